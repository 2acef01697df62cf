// The property store: first-stored order, a key written again keeping its
// place, and its index agreeing with its entries after clear() and copies.

#include "vektext/platform/property_store.h"

#include <gtest/gtest.h>

namespace vektext {
namespace {

using Entries = std::vector<std::pair<std::string, Variant>>;

TEST(PropertyStore, KeepsFirstStoredOrderAndFindsEveryKey) {
  PropertyStore store;
  store.set("B", std::int16_t{1});
  store.set("A", std::string("x"));
  store.set("B", 2.5);  // keeps its place, takes the new value and type
  EXPECT_EQ(store.entries(), (Entries{{"B", Variant(2.5)}, {"A", Variant(std::string("x"))}}));
  ASSERT_NE(store.find("B"), nullptr);
  EXPECT_EQ(*store.find("B"), Variant(2.5));
  EXPECT_EQ(store.find("b"), nullptr);  // keys are case-sensitive
  EXPECT_EQ(store.find("C"), nullptr);
  EXPECT_EQ(store.readProperty("C", std::int16_t{7}), Variant(std::int16_t{7}));
}

TEST(PropertyStore, ClearEmptiesTheIndexToo) {
  PropertyStore store;
  store.set("A", 1.0);
  store.set("B", 2.0);
  store.clear();
  EXPECT_EQ(store.find("A"), nullptr);
  store.set("B", 3.0);
  store.set("A", 4.0);
  EXPECT_EQ(store.entries(), (Entries{{"B", Variant(3.0)}, {"A", Variant(4.0)}}));
}

TEST(PropertyStore, ACopyIsIndependent) {
  PropertyStore original;
  original.set("A", 1.0);
  PropertyStore copy = original;
  copy.set("A", 2.0);
  copy.set("B", 3.0);
  original.clear();
  EXPECT_EQ(original.find("A"), nullptr);
  ASSERT_NE(copy.find("A"), nullptr);
  EXPECT_EQ(*copy.find("A"), Variant(2.0));
  EXPECT_EQ(copy.entries().size(), 2u);
}

}  // namespace
}  // namespace vektext
