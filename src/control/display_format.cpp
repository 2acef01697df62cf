// The display format of the numeric styles and the reading of a number at the
// start of a text. The pattern "#...#0.00" describes the format; the integer
// part is never cut, so only DecPlaces decides the text.

#include <string>

#include "vektext/control/vek_text.h"
#include "vektext/runtime/number_text.h"

namespace vektext {

std::string vekText::FormatValue(double v) const {
  return formatFixed(v, f_.DecPlaces);
}

double vekText::LeadingNumber(std::string_view text) {
  return leadingNumber(text);
}

std::string vekText::DisplayPattern() const {
  std::string pattern(f_.IntDigits > 1 ? static_cast<std::size_t>(f_.IntDigits - 1) : 0, '#');
  pattern += '0';
  if (f_.DecPlaces > 0) {
    pattern += '.';
    pattern.append(static_cast<std::size_t>(f_.DecPlaces), '0');
  }
  return pattern;
}

}  // namespace vektext
