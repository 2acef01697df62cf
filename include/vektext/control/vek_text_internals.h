#pragma once
// For tools and tests only, not for hosts: the control's internal procedures,
// reached from outside without making them part of its interface. A host
// drives the control through its properties and notifications alone.

#include <string>
#include <string_view>

#include "vektext/control/vek_text.h"

namespace vektext {

class vekTextInternals {
 public:
  static std::string FormatValue(const vekText& c, double v) { return c.FormatValue(v); }
  static double LeadingNumber(std::string_view text) { return vekText::LeadingNumber(text); }
  static std::string DisplayPattern(const vekText& c) { return c.DisplayPattern(); }
  static void RefreshDisplay(vekText& c) { c.RefreshDisplay(); }
  static void PlaceConstituents(vekText& c) { c.PlaceConstituents(); }
  static void LayoutForStyle(vekText& c) { c.LayoutForStyle(); }
};

}  // namespace vektext
