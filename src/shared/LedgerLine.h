#pragma once
// One line of the currency ledger in the debug log: every place that grants or charges a currency
// writes one, right after the change was applied and with the amounts applied, so that the log
// alone adds up to the stored balances:
//
//     ledger SOURCE ID CUR=+N [CUR=-N ...]
//
// A currency that did not change is left out, and a line with no change at all is not written.
// IDs other than "-" and the chest ones name something that can happen once per profile (a day
// claimed, an offer bought, a quest or achievement tier claimed, a level or skin bought).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Clock.h"

namespace platform {
class Log;
}

namespace pinrise {

class LedgerLine {
 public:
  LedgerLine(std::string_view source, std::string id);

  // `currency` is one of the wallet's names ("coins", "gems", "glassShards", ...).
  LedgerLine& add(std::string_view currency, int64_t amount);
  bool empty() const { return changes_.empty(); }
  std::string text() const;
  // Writes the line unless it holds no change.
  void write(platform::Log& log) const;

 private:
  std::string source_;
  std::string id_;
  std::vector<std::pair<std::string, int64_t>> changes_;
};

// "YYYY-MM-DD", the form of every date in an ID.
std::string ledgerDate(const platform::CivilDate& date);

}  // namespace pinrise
