// Uses every exported library the way an application does: types into a
// number box on the headless host, stores the control in a form file and
// loads it into a second control. Exit 0 when all of it holds.
#include <cstdio>
#include <string>

#include "vektext/control/vek_text.h"
#include "vektext/formfile/form_file.h"
#include "vektext/formfile/load_control.h"
#include "vektext/headless/headless_host.h"

int main() {
  vektext::headless::HeadlessHost host;
  vektext::vekText box(host);
  box.InitProperties();
  box.setDecPlaces(std::int16_t{2});
  host.type("12.5");
  std::printf("%s %g\n", box.Text().c_str(), box.Value());
  if (box.Text() != "12.50" || box.Value() != 12.5) return 1;

  vektext::formfile::FormFile form;
  box.WriteProperties(form.add("vekText1"));
  vektext::formfile::FormFile read = vektext::formfile::fromJson(vektext::formfile::toJson(form), "memory");

  vektext::headless::HeadlessHost otherHost;
  vektext::vekText other(otherHost);
  vektext::formfile::loadControl(other, *read.find("vekText1"), "memory");
  other.Paint();
  std::printf("%s %g\n", other.Text().c_str(), other.Value());
  return other.Text() == "12.50" && other.Value() == 12.5 ? 0 : 1;
}
