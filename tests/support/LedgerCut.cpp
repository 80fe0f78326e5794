/*
 * Looks for a point in a run's ledger that explains the saved profile. parse turns log lines into
 * entries and readStore turns the profile into text. findCut then adds up the amounts entry by
 * entry and, where the balances match, has visibility compare the one-time entries with the store.
 * duplicates and negativeBalances are separate checks on the same data. Nothing is kept between
 * calls, and faults come back as text.
 */
#include "support/LedgerCut.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <sstream>

#include "platform/CultureFormat.h"
#include "platform/PreferenceStore.h"

namespace pinrise::ledger {
namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Empty text gives an empty list. An empty item between two commas is kept, but a comma at the end
// adds none: "a,,b," gives "a", "" and "b".
std::vector<std::string> commaList(const std::string& text) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, ',')) out.push_back(item);
  return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The whole text must be one number: "", "12x", " 5" and a value too large for 64 bits all give
// nullopt. A minus sign is read, a plus sign is not, so parse strips the plus first.
std::optional<int64_t> number(std::string_view text) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "NAME#3" or "3@2026-06-02": the part before the last `mark` and the part after it.
std::optional<std::pair<std::string, std::string>> split(const std::string& id, char mark) {
  // The search runs from the end, so a name may hold the mark itself: "A#B#3" splits into "A#B"
  // and "3". An ID with nothing on either side of the mark is refused.
  const size_t at = id.rfind(mark);
  if (at == std::string::npos || at == 0 || at + 1 == id.size()) return std::nullopt;
  return std::pair{id.substr(0, at), id.substr(at + 1)};
}

std::string get(const Stored& stored, const std::string& key, std::string fallback = "") {
  const auto it = stored.find(key);
  return it == stored.end() ? fallback : it->second;
}

// A missing key and a value that is no whole number both read as 0, which is also what a fresh
// profile holds.
int64_t getInt(const Stored& stored, const std::string& key) {
  return number(get(stored, key, "0")).value_or(0);
}

// The local date, as YYYY-MM-DD, of a stored moment: a timestamp, or a culture's date and time
// (the daily draws keep theirs that way).
std::optional<std::string> localDate(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::optional<platform::LocalDateTime> at = platform::parseTimestamp(text);
  // The first culture that can read the text decides the date, so the order matters for a text
  // that several could read, with day and month swapped. The current culture goes first.
  for (std::string_view culture : {std::string_view(platform::currentCulture()), std::string_view("en-US"),
                                   std::string_view("de"), std::string_view("ru")}) {
    if (at) break;
    at = platform::parseGeneralDateTime(text, culture);
  }
  if (!at) return std::nullopt;
  char date[16];
  // Zero padding puts year, month and day at fixed places, so that comparing two such texts also
  // compares the dates. The daily check in visibility depends on it.
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", int(at->date.year), int(at->date.month), int(at->date.day));
  return std::string(date);
}

// "DoubleCoinsUpgrade" keeps its level in "doubleCoinsLevel".
std::string upgradeLevelKey(std::string name) {
  constexpr std::string_view suffix = "Upgrade";
  // The name must be longer than the suffix, so a bare "Upgrade" is not cut to nothing and gives
  // "upgradeLevel".
  if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
  if (!name.empty()) name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
  return name + "Level";
}

// What one cut must show of one entry; empty when it does. `in`: among the first k lines.
std::string visibility(const Entry& e, bool in, const std::vector<Entry>& entries, size_t k, const Stored& stored,
                       const SkinNames& skinNames) {
  const std::string where = in ? " in the cut" : " after the cut";
  if (e.source == "skin") {
    const auto parts = split(e.id, '#');
    const auto n = parts ? number(parts->second) : std::nullopt;
    if (!n || (parts->first != "ball" && parts->first != "pin")) return "unreadable skin ID in: " + e.line;
    const std::string name = skinNames(parts->first, int(*n));
    const std::string key = parts->first == "ball" ? "ballsUnlocked" : "pinsUnlocked";
    // The fallback stands in only for a missing key: a profile without the list owns BLUE, while a
    // stored empty list owns nothing.
    const bool owned = contains(commaList(get(stored, key, "BLUE")), name);
    if (in && !owned) return "\"" + e.line + "\"" + where + ", but " + name + " is not in " + key;
    if (!in && owned) return "\"" + e.line + "\"" + where + ", but " + name + " is already in " + key;
    return {};
  }
  if (e.source == "upgrade" || e.source == "achievement") {
    const auto parts = split(e.id, '#');
    const auto level = parts ? number(parts->second) : std::nullopt;
    if (!level) return "unreadable ID in: " + e.line;
    const std::string key = e.source == "upgrade" ? upgradeLevelKey(parts->first) : parts->first + "Tier";
    // The store keeps one level and not each step, so a step shows when the stored level has
    // reached it. With 3 stored, steps 1 to 3 belong in the cut and step 4 after it.
    const int64_t storedLevel = getInt(stored, key);
    if (in && storedLevel < *level)
      return "\"" + e.line + "\"" + where + ", but " + key + " is " + std::to_string(storedLevel);
    if (!in && storedLevel >= *level)
      return "\"" + e.line + "\"" + where + ", but " + key + " is already " + std::to_string(storedLevel);
    return {};
  }
  if (e.source == "daily") {
    const auto parts = split(e.id, '@');
    if (!parts) return "unreadable daily ID in: " + e.line;
    const std::optional<std::string> last = localDate(get(stored, "lastDailyReward"));
    if (in) {
      // Only the last claim of the cut shows in the stamp, or a later one: a day whose reward is
      // a chest pays through the chest's own lines and writes no daily line.
      for (size_t i = k; i-- > 0;)
        if (entries[i].source == "daily") {
          // This compares addresses, so `e` must be an element of `entries` and not a copy. An
          // earlier daily entry passes here, because the last one in the cut has overwritten its
          // stamp and is checked in its own turn.
          if (&entries[i] != &e) return {};
          break;
        }
      // A stamp later than the entry's day is accepted; only a missing, unreadable or earlier one
      // is a fault. This needs the ID to carry its day as YYYY-MM-DD.
      if (!last || *last < parts->second)
        return "\"" + e.line + "\"" + where + ", but lastDailyReward is \"" + get(stored, "lastDailyReward") + "\"";
    } else if (last && *last >= parts->second) {
      return "\"" + e.line + "\"" + where + ", but lastDailyReward already names that day or a later one";
    }
    return {};
  }
  if (e.source == "offer" || e.source == "quest") {
    const auto parts = split(e.id, '@');
    if (!parts) return "unreadable ID in: " + e.line;
    const bool offer = e.source == "offer";
    const std::string drawKey = offer ? "lastGeneratedOffers" : "lastGeneratedQuests";
    const std::string listKey = offer ? "boughtOffers" : "claimedQuests";
    // A later day's draw has forgotten the earlier day's purchases: nothing to see either way.
    if (localDate(get(stored, drawKey)) != parts->second) return {};
    // Reached only when the draw in the store is from the entry's own day. A missing or unreadable
    // draw date is unequal to any day and has already returned as agreement.
    const bool shown = contains(commaList(get(stored, listKey)), parts->first);
    if (in && !shown) return "\"" + e.line + "\"" + where + ", but " + listKey + " is \"" + get(stored, listKey) + "\"";
    if (!in && shown) return "\"" + e.line + "\"" + where + ", but " + listKey + " already holds " + parts->first;
    return {};
  }
  // A one-time entry from any other source has no trace that is looked up here, so it counts only
  // through its amounts.
  return {};
}

std::string balancesText(const std::map<std::string, int64_t>& sums) {
  std::string text;
  for (const Currency& c : currencies()) {
    const auto it = sums.find(std::string(c.name));
    text += (text.empty() ? "" : " ") + std::string(c.name) + "=" + std::to_string(it == sums.end() ? 0 : it->second);
  }
  return text;
}

}  // namespace

// An ID of "-" and the four sources named here may repeat. Any other source counts as one-time,
// even one that visibility does not know.
bool Entry::oneTime() const {
  return id != "-" && source != "match" && source != "continue" && source != "chest" && source != "shopchest";
}

// The views point at string literals and so stay valid for the whole run. The order here is also
// the order of balances in the messages.
const std::vector<Currency>& currencies() {
  static const std::vector<Currency> all = {
      {"coins", "availableCoins"},           {"gems", "availableGems"},
      {"glassShards", "availableGlassShards"}, {"pirateShards", "availablePirateShards"},
      {"magmaShards", "availableMagmaShards"}, {"cyberShards", "availableCyberShards"},
  };
  return all;
}

std::vector<Entry> parse(std::string_view log, std::vector<std::string>& errors) {
  std::vector<Entry> entries;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    // The last line may lack its newline. `end` then becomes the end of the log, and the step past
    // it ends the loop.
    if (end == std::string_view::npos) end = log.size();
    const std::string_view line = log.substr(start, end - start);
    start = end + 1;
    if (!line.starts_with("ledger ")) continue;
    const std::vector<std::string> w = words(line);
    auto refuse = [&](const std::string& why) { errors.push_back(why + ": " + std::string(line)); };
    if (w.size() < 4) {
      refuse("a ledger line needs a source, an ID and a change");
      continue;
    }
    Entry e{w[1], w[2], {}, std::string(line)};
    // One bad change drops the whole entry, because half an entry would falsify every later sum.
    // The loop stops there, so a line adds one error at most.
    bool sound = true;
    for (size_t i = 3; i < w.size() && sound; ++i) {
      const size_t eq = w[i].find('=');
      const std::string cur = eq == std::string::npos ? w[i] : w[i].substr(0, eq);
      const std::string amount = eq == std::string::npos ? "" : w[i].substr(eq + 1);
      const bool known = std::any_of(currencies().begin(), currencies().end(),
                                     [&](const Currency& c) { return c.name == cur; });
      // The sign is required, so "coins=5" is refused. A plus is cut off before number sees it,
      // which would turn "+-5" into a valid -5; the test on amount[1] below catches that.
      const auto value = amount.size() > 1 && (amount[0] == '+' || amount[0] == '-')
                             ? number(amount[0] == '+' ? amount.substr(1) : amount)
                             : std::nullopt;
      if (!known) refuse("unknown currency " + cur);
      else if (!value || *value == 0 || (amount[0] == '+' && amount[1] == '-')) refuse("bad amount " + w[i]);
      else if (e.amounts.count(cur)) refuse(cur + " twice");
      else {
        e.amounts[cur] = *value;
        continue;
      }
      sound = false;
    }
    if (sound) entries.push_back(std::move(e));
  }
  return entries;
}

Stored readStore(const platform::PreferenceStore& store) {
  using Type = platform::PreferenceStore::Type;
  Stored stored;
  for (const std::string& key : store.keys()) {
    // The type is read without a check, which relies on keys() listing only keys that have one.
    switch (*store.typeOf(key)) {
      case Type::Int: stored[key] = std::to_string(store.getInt(key, 0)); break;
      case Type::Float: {
        // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
        std::ostringstream text;
        text << store.getFloat(key, 0.0f);
        stored[key] = text.str();
        break;
      }
      case Type::String: stored[key] = store.getString(key, ""); break;
    }
  }
  return stored;
}

Cut findCut(const std::vector<Entry>& entries, const Stored& stored, const SkinNames& skinNames, bool wholeRun) {
  std::map<std::string, int64_t> want;
  // `want` and `sums` get the same keys from the start, since two maps differ when one lacks a
  // currency, even at 0. parse lets no unknown currency in, so the key sets stay equal.
  for (const Currency& c : currencies()) want[std::string(c.name)] = getInt(stored, std::string(c.key));
  std::map<std::string, int64_t> sums;
  for (const Currency& c : currencies()) sums[std::string(c.name)] = 0;
  std::string lastWhy;
  // k = 0 is the empty cut, and each further k adds one entry. With +100 and then -100 coins and 0
  // stored, both k = 0 and k = 2 match. If the -100 bought a skin that the store shows, visibility
  // turns down 0 and 2 is the answer.
  for (size_t k = 0; k <= entries.size(); ++k) {
    if (k > 0)
      for (const auto& [cur, amount] : entries[k - 1].amounts) sums[cur] += amount;
    // The sums grow before this test, so even with wholeRun, where the shorter cuts are skipped,
    // they hold the full total at the end.
    if ((wholeRun && k != entries.size()) || sums != want) continue;
    std::string why;
    for (size_t i = 0; i < entries.size() && why.empty(); ++i)
      if (entries[i].oneTime()) why = visibility(entries[i], i < k, entries, k, stored, skinNames);
    if (why.empty()) return {k, {}};
    // A later match overwrites the reason, so the message speaks of the longest cut whose balances
    // fitted.
    lastWhy = "the balances match the first " + std::to_string(k) + " ledger lines, but " + why;
  }
  if (!lastWhy.empty()) return {std::nullopt, lastWhy};
  return {std::nullopt, "stored " + balancesText(want) + (wholeRun ? " is not" : " is no prefix of") + " the " +
                            std::to_string(entries.size()) + " ledger lines, which sum to " + balancesText(sums)};
}

// A balance that is missing or unreadable reads as 0 and is not reported.
std::vector<std::string> negativeBalances(const Stored& stored) {
  std::vector<std::string> found;
  for (const Currency& c : currencies())
    if (const int64_t v = getInt(stored, std::string(c.key)); v < 0)
      found.push_back(std::string(c.key) + " is " + std::to_string(v));
  return found;
}

// The source is part of the ID, so the same ID from two sources is no duplicate. `order` keeps the
// IDs as they first appeared, which the map would sort.
std::vector<std::string> duplicates(const std::vector<Entry>& entries) {
  std::map<std::string, std::vector<size_t>> seen;
  std::vector<std::string> order;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].oneTime()) continue;
    const std::string id = entries[i].source + " " + entries[i].id;
    if (seen[id].empty()) order.push_back(id);
    seen[id].push_back(i);
  }
  std::vector<std::string> found;
  for (const std::string& id : order)
    if (const auto& at = seen[id]; at.size() > 1) {
      std::string lines;
      // Numbers start at 1 and count parsed entries, not lines of the log: indexes 0 and 4 are
      // shown as "1, 5".
      for (size_t i : at) lines += (lines.empty() ? "" : ", ") + std::to_string(i + 1);
      found.push_back(id + " given " + std::to_string(at.size()) + " times (ledger lines " + lines + ")");
    }
  return found;
}

}  // namespace pinrise::ledger
