/*
 * Checks the log line that records a change of balance: a kind, a reference and the signed net
 * change of each currency, built by chained calls and written only if something changed.
 */
#include "shared/LedgerLine.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/Log.h"

namespace pinrise {
namespace {

TEST(LedgerLine, SignsEveryAmountAndLeavesOutWhatDidNotChange) {
  struct Case {
    LedgerLine line;
    const char* text;
  };
  // Currencies keep the order they were added in. A zero is left out, -100 and +250 coins become
  // +150, and an empty reference prints as "-".
  const Case cases[] = {
      {LedgerLine("match", "-").add("coins", 120).add("gems", 0).add("magmaShards", 5),
       "ledger match - coins=+120 magmaShards=+5"},
      {LedgerLine("offer", "2@2026-06-03").add("gems", -20).add("coins", 5000),
       "ledger offer 2@2026-06-03 gems=-20 coins=+5000"},
      // A price and a gain of one currency are one net change.
      {LedgerLine("offer", "0@2026-06-03").add("coins", -100).add("coins", 250), "ledger offer 0@2026-06-03 coins=+150"},
      {LedgerLine("continue", "").add("gems", -10), "ledger continue - gems=-10"},
      {LedgerLine("skin", "ball#3").add("gems", std::numeric_limits<int32_t>::min()),
       "ledger skin ball#3 gems=-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line.text(), c.text);
}

TEST(LedgerLine, WritesNothingWithoutAChange) {
  platform::Log log;
  log.startCapture(false);
  LedgerLine("quest", "coinQ1@2026-06-01").add("coins", 0).write(log);
  // Gaining 30 and losing 30 nets to zero, so nothing is written.
  LedgerLine("quest", "gemQ1@2026-06-01").add("gems", 30).add("gems", -30).write(log);
  LedgerLine("daily", "2@2026-06-02").add("gems", 15).write(log);
  EXPECT_EQ(log.captured(), std::vector<std::string>{"ledger daily 2@2026-06-02 gems=+15"});
}

TEST(LedgerLine, DatesAreZeroPadded) {
  // Padding to four and two digits keeps dates sorting correctly as text.
  EXPECT_EQ(ledgerDate({2026, 6, 1}), "2026-06-01");
  EXPECT_EQ(ledgerDate({999, 12, 31}), "0999-12-31");
}

}  // namespace
}  // namespace pinrise
