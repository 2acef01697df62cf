// The number the text on show denotes, and Value made that number.
//
// The change processing, the spinner and the focus-exit commit all need the
// number of the text on show. Reading a long text costs a pass over it, and
// most texts the control reads are texts it has just formatted itself, so the
// number is kept while it is known:
//   - showValue writes a formatted Value, whose number is mostly worked out
//     from Value itself (formattedNumber: Value when the text is Value padded
//     with zeros, else Value rounded to the decimals); then the change
//     notification that the write raises starts with it known;
//   - every change notification forgets the number of the old text (every
//     change of the text raises one, whoever made it);
//   - the change processing leaves the number of the text it accepted known.
// Otherwise the text is read when the number is asked for, once.
//
// In the same way the change processing knows when the text on show is
// LastText itself: in the notification of showValue(LastText)'s write (a
// host shows the text written as it was written), as long as the
// processing writes nothing else, LastText needs no copy of the text. And
// the position of the point in a formatted text is known from its length,
// until the next change of the text.

#include <cstdint>
#include <optional>
#include <string>

#include "vektext/control/vek_text.h"
#include "vektext/runtime/number_text.h"

namespace vektext {
namespace {

// Holds a value for the length of a call, also when an error ends it.
template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& slot, T value) : slot_(slot), saved_(std::move(slot)) { slot_ = std::move(value); }
  ~ScopedValue() { slot_ = std::move(saved_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& slot_;
  T saved_;
};

}  // namespace

void vekText::textChanging() {
  ++textChanges_;
  shown_ = writing_ ? NumberOnShow{true, *writing_} : NumberOnShow{};
  lastTextOnShow_ = writingLastText_;
  pointOnShow_ = writingPoint_;
  writing_.reset();  // only the write's own notification starts with them
  writingLastText_ = false;
  writingPoint_ = -1;
}

std::int64_t vekText::pointOnShow() {
  return pointOnShow_ >= 0 ? pointOnShow_ : static_cast<std::int64_t>(pointPosition(TxtBox.text()));
}

std::optional<double> vekText::numberOnShow() {
  if (!shown_.known) shown_ = {true, strictNumber(TxtBox.text())};
  return shown_.number;
}

double vekText::leadingNumberOnShow() {
  // A text that is a whole number starts with that number.
  if (shown_.known && shown_.number) return *shown_.number;
  return LeadingNumber(TxtBox.text());
}

void vekText::showValue(const std::string& formatted) {
  const std::optional<double> number = formattedNumber(f_.Value, f_.DecPlaces);
  const std::uint64_t changesBefore = textChanges_;
  {
    const ScopedValue<std::optional<double>> writing(writing_, number);
    const ScopedValue<bool> writingLastText(writingLastText_, &formatted == &f_.LastText);
    // Exactly DecPlaces decimals behind the point, when there are any.
    const ScopedValue<std::int64_t> writingPoint(
        writingPoint_, f_.DecPlaces > 0 ? static_cast<std::int64_t>(formatted.size()) - f_.DecPlaces : 0);
    TxtBox.setText(formatted);  // a different text runs the change processing inside
  }
  // Nothing ran: the text already was `formatted`.
  if (textChanges_ == changesBefore && number) shown_ = {true, number};
  if (auto onShow = numberOnShow()) f_.Value = *onShow;
}

}  // namespace vektext
