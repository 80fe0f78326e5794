#pragma once
// Checks a profile left by a killed run against the run's currency ledger, the "ledger SOURCE ID
// CUR=+N ..." lines of its debug log. The store holds a consistent cut when some count k of the
// run's first ledger lines sums to every stored balance (a fresh profile starts at 0) and every
// one-time purchase or claim among those k lines is visible in the store while none after them
// is: a kill may lose the end of a run, never half of an action.
//
// Shared by the kill-and-restart test and its soak; its own tests feed it small made-up logs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class PreferenceStore;
}

namespace pinrise::ledger {

struct Entry {
  std::string source;
  std::string id;
  std::map<std::string, int64_t> amounts;  // currency -> signed change
  std::string line;                        // as logged, for messages
  // Whether `id` names something that may happen once per profile.
  bool oneTime() const;
};

// The ledger lines of a debug log, in order; other lines are skipped. A line that starts like a
// ledger line but does not parse is reported in `errors`.
std::vector<Entry> parse(std::string_view log, std::vector<std::string>& errors);

// The store as text: every key with its value (ints and floats in decimal).
using Stored = std::map<std::string, std::string>;
Stored readStore(const platform::PreferenceStore& store);

// The six balances, in the ledger's currency names, with the profile key each is kept in.
struct Currency {
  std::string_view name;
  std::string_view key;
};
const std::vector<Currency>& currencies();

// Names skin `number` of `kind` ("ball" or "pin") as the owned lists write it.
using SkinNames = std::function<std::string(std::string_view kind, int number)>;

struct Cut {
  std::optional<size_t> lines;  // k, when the store holds a consistent cut
  std::string why;              // otherwise what no k could explain
};
// The smallest consistent k; with `wholeRun` only k = entries.size() is tried.
Cut findCut(const std::vector<Entry>& entries, const Stored& stored, const SkinNames& skinNames,
            bool wholeRun = false);

// A balance below zero, one line each.
std::vector<std::string> negativeBalances(const Stored& stored);

// A one-time ID given more than once, one line each.
std::vector<std::string> duplicates(const std::vector<Entry>& entries);

}  // namespace pinrise::ledger
