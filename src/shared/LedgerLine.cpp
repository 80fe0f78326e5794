/*
 * Sums a transaction's changes per currency, then formats and logs them as one line, leaving out
 * sums of zero.
 */
#include "shared/LedgerLine.h"

#include <cstdio>

#include "platform/Log.h"

namespace pinrise {

LedgerLine::LedgerLine(std::string_view source, std::string id) : source_(source), id_(std::move(id)) {
  if (id_.empty()) id_ = "-";
}

LedgerLine& LedgerLine::add(std::string_view currency, int64_t amount) {
  if (amount == 0) return *this;
  // Repeated currencies merge where they first appeared: coins +100, then -30, become one
  // coins=+70.
  for (auto& [name, sum] : changes_)
    if (name == currency) {
      sum += amount;
      return *this;
    }
  changes_.emplace_back(std::string(currency), amount);
  return *this;
}

std::string LedgerLine::text() const {
  std::string line = "ledger " + source_ + " " + id_;
  for (const auto& [name, amount] : changes_) {
    if (amount == 0) continue;  // gains and charges of one currency that cancelled out
    // The magnitude is taken in unsigned arithmetic because negating the lowest int64_t would
    // overflow.
    line += " " + name + "=" + (amount > 0 ? "+" : "-") +
            std::to_string(amount > 0 ? uint64_t(amount) : uint64_t(0) - uint64_t(amount));
  }
  return line;
}

void LedgerLine::write(platform::Log& log) const {
  // Checks the sums, as `empty()` is not enough: +50 and -50 coins leave an entry holding 0, which
  // alone writes nothing.
  for (const auto& change : changes_)
    if (change.second != 0) {
      log.write(text());
      return;
    }
}

std::string ledgerDate(const platform::CivilDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", int(date.year), int(date.month), int(date.day));
  return text;
}

}  // namespace pinrise
