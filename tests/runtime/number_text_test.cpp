#include "vektext/runtime/number_text.h"

#include <gtest/gtest.h>

namespace vektext {
namespace {

TEST(NumberText, Placeholder) { EXPECT_EQ(generalText(2.5), "2.5"); }

}  // namespace
}  // namespace vektext
