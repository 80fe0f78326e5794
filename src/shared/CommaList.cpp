/*
 * Splits, joins, extends and searches comma-joined strings; the search goes through the split, so
 * an item matches only as a whole.
 */
#include "shared/CommaList.h"

namespace pinrise {

std::vector<std::string> splitCommaList(std::string_view joined) {
  std::vector<std::string> items;
  if (joined.empty()) return items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = joined.find(',', start);
    // For the last item `comma` is npos, and the huge count makes substr take the rest: "a," gives
    // "a", then "".
    items.emplace_back(joined.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

std::string joinCommaList(const std::vector<std::string>& items) {
  std::string joined;
  for (const std::string& item : items) {
    // Compares addresses, so a later item equal to the first still gets its comma.
    if (&item != &items.front()) joined += ',';
    joined += item;
  }
  return joined;
}

std::string appendToCommaList(std::string_view joined, std::string_view item) {
  std::string out(joined);
  if (!out.empty()) out += ',';
  out += item;
  return out;
}

bool commaListContains(std::string_view joined, std::string_view item) {
  for (const std::string& i : splitCommaList(joined))
    if (i == item) return true;
  return false;
}

}  // namespace pinrise
