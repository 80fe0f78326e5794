/*
 * Checks the comma-joined text form of a list, in which items are compared whole and the empty
 * text means no items.
 */
#include "shared/CommaList.h"

#include <gtest/gtest.h>

namespace pinrise {
namespace {

TEST(CommaList, SplitsJoinsAndAppendsAsStored) {
  const struct {
    const char* joined;
    std::vector<std::string> items;
  } cases[] = {
      {"", {}},
      {"3", {"3"}},
      {"1,2,10", {"1", "2", "10"}},
      // Empty and repeated items are kept: the stored text comes back unchanged.
      {"a,,a", {"a", "", "a"}},
      {",", {"", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.joined);
    EXPECT_EQ(splitCommaList(c.joined), c.items);
    EXPECT_EQ(joinCommaList(c.items), c.joined);
  }
  // The first item gets no leading comma. A whole item must match, so "2" is not found inside
  // "12".
  EXPECT_EQ(appendToCommaList("", "4"), "4");
  EXPECT_EQ(appendToCommaList("4", "4"), "4,4");
  EXPECT_TRUE(commaListContains("1,12,3", "12"));
  EXPECT_FALSE(commaListContains("1,12,3", "2"));
  EXPECT_FALSE(commaListContains("", ""));
}

}  // namespace
}  // namespace pinrise
