// Types into a number box through the installed library; exit 0 when the
// box shows and holds what it should.
#include <cstdio>
#include <string>

#include "vektext/control/vek_text.h"
#include "vektext/headless/headless_host.h"

int main() {
  vektext::headless::HeadlessHost host;
  vektext::vekText box(host);
  box.InitProperties();
  box.setDecPlaces(std::int16_t{2});
  host.type("12.5");
  std::printf("%s %g\n", box.Text().c_str(), box.Value());
  return box.Text() == "12.50" && box.Value() == 12.5 ? 0 : 1;
}
