#include "session/listorder.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(SplitNameValue, splitsAtTheLastEqualsSign) {
  EXPECT_EQ(SplitNameValue("12:GVAR_X=5").name, "12:GVAR_X");
  EXPECT_EQ(SplitNameValue("12:GVAR_X=5").value, "5");
  EXPECT_EQ(SplitNameValue("a=b=-3").name, "a=b");
  EXPECT_EQ(SplitNameValue("a=b=-3").value, "-3");
  EXPECT_EQ(SplitNameValue("no value").name, "no value");
  EXPECT_EQ(SplitNameValue("no value").value, "");
  EXPECT_EQ(SplitNameValue("name=").value, "");
}

TEST(OrderLines, sortsByNameOrValueAndKeepsFileOrderForTies) {
  const std::vector<std::string> lines = {"0:GVAR_B=5", "1:gvar_a=-2", "2:GVAR_C=5", "3=oops", "4:GVAR_A=7"};
  struct Case {
    ListOrder order;
    std::vector<size_t> expected;
  };
  const Case cases[] = {
      {ListOrder::File, {0, 1, 2, 3, 4}},
      // The number in front is not part of the name; "3=oops" has none.
      {ListOrder::Name, {3, 1, 4, 0, 2}},
      // Lines without a number last; equal values in file order.
      {ListOrder::Value, {1, 0, 2, 4, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(OrderLines(lines, c.order, "%d"), c.expected) << static_cast<int>(c.order);
}

TEST(OrderLines, readsValuesAsTheIntegerFormatShowsThem) {
  // "ffffffff" through "%x" is -1, smaller than 0x10.
  const std::vector<std::string> lines = {"a=10", "b=ffffffff", "c=2"};
  EXPECT_EQ(OrderLines(lines, ListOrder::Value, "%x"), (std::vector<size_t>{1, 2, 0}));
  EXPECT_TRUE(OrderLines({}, ListOrder::Value, "%d").empty());
}

}  // namespace
}  // namespace tarnel
