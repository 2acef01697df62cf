#pragma once
// Stored values between Qt and the control, one conversion for both Qt hosts
// and for every way a value arrives (a QVariantMap from C++, an object from
// JavaScript, a property written by Designer or a form loader). Keyed by
// property: the control's property table says what each key holds.
//
//   key         given                       stored as
//   BackColor   0x80000005 (any integer)    Long, the 32-bit pattern (a system colour)
//   MaxValue    3000000000 (qlonglong)      Double 3e9: every other integer a number
//   Style       1.0 (a JavaScript number)   Long 1: a whole number that fits is an integer
//   Value       12.5                        Double 12.5
//   Text        "4.25"                      String
//   Font        QFont                       Font (through the host's resolution)

#include <QFont>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <string_view>

#include "vektext/control/vek_text.h"
#include "vektext/platform/property_store.h"
#include "vektext/runtime/variant.h"

namespace vektext::qt {

// A QFont as the control's font object, at the host's resolution.
using FontFromQt = std::function<FontRef(const QFont&)>;
// A font object as the QFont the host shows.
using FontToQt = std::function<QFont(const Font&)>;

// A Qt value as the variant stored under `key`. Integers of any width and
// signedness, enumerations, whole and fractional doubles, strings, fonts;
// an unknown type converts through its text, else Type mismatch (13).
Variant storedValue(std::string_view key, const QVariant& value, const FontFromQt& font);
// Every entry of `values` by storedValue, in the map's order.
PropertyStore storedValues(const QVariantMap& values, const FontFromQt& font);

// A property's variant as the Qt value of its type: colours as their 32-bit
// pattern (quint32), the other integers as int, singles as float.
QVariant qtValue(const vekText::PropertyInfo& property, const Variant& value, const FontToQt& font);

}  // namespace vektext::qt
