// Adds up the ledger lines of one or more runs' logs and compares the sums with the balances
// stored in the profile those runs played on, which started fresh (every balance 0). Also finds
// any one-time ID that appears twice (a day claimed twice, an offer bought twice, ...).
//
// Usage: ledger_check PROFILE_PATH LOG...
// Prints the sums; exits 0 when everything adds up, 1 with one line a fault, 2 on bad input.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace {

const char* const kCurrencies[][2] = {
    {"coins", "availableCoins"},
    {"gems", "availableGems"},
    {"glassShards", "availableGlassShards"},
    {"pirateShards", "availablePirateShards"},
    {"magmaShards", "availableMagmaShards"},
    {"cyberShards", "availableCyberShards"},
};

// Sources whose ID names no single event: they may repeat.
const std::set<std::string> kRepeatable = {"match", "continue", "chest", "shopchest"};

bool knownCurrency(const std::string& name) {
  for (const auto& c : kCurrencies)
    if (name == c[0]) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: ledger_check PROFILE_PATH LOG...\n");
    return 2;
  }
  std::map<std::string, int64_t> sums;
  std::map<std::string, int> seen;
  int faults = 0, lines = 0;
  const auto fault = [&](const std::string& what) {
    std::fprintf(stderr, "ledger_check: %s\n", what.c_str());
    ++faults;
  };

  for (int i = 2; i < argc; ++i) {
    std::ifstream log(argv[i]);
    if (!log) {
      std::fprintf(stderr, "ledger_check: cannot read %s\n", argv[i]);
      return 2;
    }
    std::string text;
    while (std::getline(log, text)) {
      if (text.rfind("ledger ", 0) != 0) continue;
      ++lines;
      std::istringstream words(text.substr(7));
      std::string source, id, change;
      if (!(words >> source >> id)) {
        fault("a line without source or ID: " + text);
        continue;
      }
      if (!kRepeatable.count(source) && ++seen[source + " " + id] == 2) fault("given twice: " + source + " " + id);
      int changes = 0;
      while (words >> change) {
        const auto eq = change.find('=');
        const std::string name = change.substr(0, eq == std::string::npos ? 0 : eq);
        const std::string amount = eq == std::string::npos ? "" : change.substr(eq + 1);
        if (!knownCurrency(name) || amount.size() < 2 || (amount[0] != '+' && amount[0] != '-') ||
            amount.find_first_not_of("0123456789", 1) != std::string::npos || amount == "+0" || amount == "-0") {
          fault("a change not written as CUR=+N or CUR=-N: " + text);
          continue;
        }
        sums[name] += std::stoll(amount);
        ++changes;
      }
      if (changes == 0) fault("a line with no change: " + text);
    }
  }

  platform::Log storeLog;
  auto store = platform::PreferenceStore::openFile(argv[1], storeLog);
  if (!store || !store->isPersistent()) {
    std::fprintf(stderr, "ledger_check: cannot open the profile %s\n", argv[1]);
    return 2;
  }
  std::printf("ledger_check: %d ledger lines\n", lines);
  for (const auto& [currency, key] : kCurrencies) {
    const int64_t stored = store->getInt(key, 0);
    const int64_t logged = sums[currency];
    std::printf("  %-13s logged %lld, stored %lld\n", currency, (long long)logged, (long long)stored);
    if (stored != logged) fault(std::string(currency) + ": the log adds up to " + std::to_string(logged) +
                                ", the profile holds " + std::to_string(stored));
    if (stored < 0) fault(std::string(currency) + ": a negative balance");
  }
  return faults == 0 ? 0 : 1;
}
