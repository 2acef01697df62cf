// The form-file reader under libFuzzer. Any input either is refused with a
// vektext::Error, or reads; what reads must write, the written text must
// read back to the same form, and writing that gives the same text again.
// Each stored vekText is also loaded into a control on the headless host, as
// a form's Open does: a load that is not refused must give a control that
// can be shown.
//
// A finding is an exception other than vektext::Error, a sanitizer report,
// or a broken round trip (abort).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vektext/control/vek_text.h"
#include "vektext/formfile/form_file.h"
#include "vektext/formfile/load_control.h"
#include "vektext/headless/headless_host.h"
#include "vektext/runtime/error.h"

namespace {

using namespace vektext;
using namespace vektext::formfile;

[[noreturn]] void broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "round trip broken: %s\n%s\n", what, detail.c_str());
  std::abort();
}

bool sameForms(const FormFile& a, const FormFile& b) {
  if (a.controls.size() != b.controls.size()) return false;
  for (std::size_t i = 0; i < a.controls.size(); ++i) {
    const StoredControl& x = a.controls[i];
    const StoredControl& y = b.controls[i];
    if (x.name() != y.name() || x.className() != y.className() || x.entries() != y.entries()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  FormFile form;
  try {
    form = fromJson(input, "fuzz.json");
  } catch (const Error&) {
    return 0;  // refused: that is allowed
  }

  // Whatever reads must write (no Error here), and read back the same.
  const std::string text = toJson(form);
  FormFile again;
  try {
    again = fromJson(text, "written.json");
  } catch (const Error& e) {
    broken("the written text does not read", e.description() + "\n" + text);
  }
  if (!sameForms(form, again)) broken("the form read back differs", text);
  if (toJson(again) != text) broken("writing the form read back gives another text", text);

  for (StoredControl& stored : form.controls) {
    if (stored.className() != kControlClass) continue;
    headless::HeadlessHost host;
    vekText control(host);
    try {
      loadControl(control, stored, "fuzz.json");
    } catch (const Error&) {
      continue;  // refused, saying why
    }
    // A load that was not refused promises a control that can be shown.
    try {
      control.Paint();
    } catch (const Error& e) {
      broken("a loaded control cannot be shown", e.description() + "\n" + text);
    }
  }
  return 0;
}
