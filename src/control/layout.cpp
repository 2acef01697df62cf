// The display refresh and the arrangement of the three constituents.
//
//   RefreshDisplay     derive the limits, show Value, PlaceConstituents, LayoutForStyle
//   PlaceConstituents  heights, UpDown1's and Text2's places, stacking order
//   LayoutForStyle     show or hide UpDown1 and Text2, widths (also on Resize)
//
// All lengths are twips. w is UpDown1's width (never changed, 195 as created),
// t is TxtBox's top (never changed, 0).

#include "control/rules.h"
#include "runtime/arith16.h"
#include "vektext/control/arrangement.h"
#include "vektext/control/vek_text.h"
#include "vektext/runtime/number_text.h"

namespace vektext {

using arrangement::BareGap;
using arrangement::ButtonGap;
using arrangement::ButtonHeightGap;

void vekText::RefreshDisplay() {
  // Limits: MaxValueLen from the MaxValue held now; a spinner's MaxLength no
  // longer than its bound needs; an unset MaxLength becomes 14 digits plus
  // decimals; an unset spinner bound becomes fourteen nines.
  f_.MaxValueLen = add16(intLength(f_.MaxValue), decimalsWidth(f_.DecPlaces));
  if (f_.Style == AsSpinner && f_.MaxLength > f_.MaxValueLen) f_.MaxLength = f_.MaxValueLen;
  if (f_.MaxLength == 0) f_.MaxLength = add16(14, decimalsWidth(f_.DecPlaces));
  if (f_.MaxValue == 0.0 && f_.Style == AsSpinner) f_.MaxValue = 99999999999999.0;
  if (sub16(f_.MaxLength, f_.DecPlaces) < 2) f_.DecPlaces = sub16(f_.MaxLength, 2);
  f_.IntDigits = sub16(sub16(f_.MaxLength, f_.DecPlaces), f_.DecPlaces > 0 ? 1 : 0);
  if (f_.DecPlaces < 0) f_.DecPlaces = 0;

  // A plain text box keeps its text: only the numeric styles show Value.
  // Wherever Value is shown, it becomes the number on show, also when the
  // text already showed it.
  if (f_.Style != AsTextBox) {
    f_.LastText = FormatValue(f_.Value);
    showValue(f_.LastText);
  }
  TxtBox.setMaxLength(f_.MaxLength);
  PlaceConstituents();
  LayoutForStyle();
  if (f_.Style == AsNumBox || f_.Style == AsSpinner) showValue(FormatValue(Value()));
}

void vekText::PlaceConstituents() {
  const std::int32_t W = UserControl.width();
  const std::int32_t H = UserControl.height();
  const std::int32_t w = UpDown1.width();
  const std::int32_t t = TxtBox.top();
  TxtBox.setHeight(H);
  UpDown1.setHeight(H - ButtonHeightGap);
  UpDown1.setLeft(W - w - ButtonGap);
  UpDown1.setTop(t);
  Text2.setHeight(H);
  Text2.setWidth(w + 30);
  Text2.setLeft(W - 260);
  Text2.setTop(0);
  Text2.zOrder();
  UpDown1.zOrder();  // front to back: UpDown1, Text2, TxtBox
}

void vekText::LayoutForStyle() {
  const std::int32_t W = UserControl.width();
  const std::int32_t w = UpDown1.width();
  if (f_.Style == AsSpinner) {
    UpDown1.setVisible(true);
    Text2.setVisible(true);
    if (UserControl.borderStyle() == FixedSingle) {
      TxtBox.setWidth(W - w - ButtonGap);
      return;
    }
    // Without a border the button sits inside Text2's field.
    Text2.setTop(UpDown1.top());
    UpDown1.setLeft(W - w - 25);
    TxtBox.setWidth(W - w - ButtonGap);
    UpDown1.setTop(30);
  } else {
    UpDown1.setVisible(false);
    Text2.setVisible(false);
    TxtBox.setWidth(UserControl.borderStyle() == FixedSingle ? W - ButtonGap : W - BareGap);
  }
}

}  // namespace vektext
