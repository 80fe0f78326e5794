#pragma once
// The scoreboard bots' nicknames, from assets/data/nicknames.json: exactly one per bot, each a
// single word of 4 to 14 letters and digits (a hyphen may join two parts once), none alike in any
// case, and none the player's own "YOU". A file with any problem gives no names at all.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pinrise::content {

std::optional<std::vector<std::string>> readNicknames(const std::filesystem::path& file, const std::string& text,
                                                      std::vector<std::string>& errors);
std::optional<std::vector<std::string>> loadNicknames(const std::filesystem::path& file,
                                                      std::vector<std::string>& errors);

}  // namespace pinrise::content
