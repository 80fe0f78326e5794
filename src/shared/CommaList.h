#pragma once
// Lists kept in one string of the profile (owned skins, claimed quests, drawn and bought offers,
// drawn shard kinds): the items joined by "," without spaces. An empty string is an empty list;
// appending does not look for the item already being there.

#include <string>
#include <string_view>
#include <vector>

namespace pinrise {

// "" gives no items; "a,,b" gives "a", "", "b", as it was stored.
std::vector<std::string> splitCommaList(std::string_view joined);
std::string joinCommaList(const std::vector<std::string>& items);
// `joined` with `item` after its last item.
std::string appendToCommaList(std::string_view joined, std::string_view item);
bool commaListContains(std::string_view joined, std::string_view item);

}  // namespace pinrise
