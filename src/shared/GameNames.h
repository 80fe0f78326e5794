#pragma once
// The names the game chooses by: currencies and their stored balances, chest grades and the
// order matches earn chests in, sound effects, and the menu's screens. Each is spelled here once;
// every other file names the constant. Choices compare exactly and case-sensitively.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "profile/ProfileKeys.h"

namespace pinrise::names {

// --- currencies ---
inline constexpr const char* coins = "coins";
inline constexpr const char* gems = "gems";
inline constexpr const char* glassShards = "glassShards";
inline constexpr const char* pirateShards = "pirateShards";
inline constexpr const char* magmaShards = "magmaShards";
inline constexpr const char* cyberShards = "cyberShards";
// A match counter that is no currency: never stored as a balance.
inline constexpr const char* score = "score";

struct Currency {
  std::string_view name;
  profile::IntPref balance;
};

// In the fixed order rewards are listed in.
inline constexpr std::array<Currency, 6> currencies{{
    {coins, profile::keys::availableCoins},
    {gems, profile::keys::availableGems},
    {glassShards, profile::keys::availableGlassShards},
    {pirateShards, profile::keys::availablePirateShards},
    {magmaShards, profile::keys::availableMagmaShards},
    {cyberShards, profile::keys::availableCyberShards},
}};

// The kinds of skin shard, the currencies after coins and gems.
inline constexpr std::array<const char*, 4> shardKinds = {glassShards, pirateShards, magmaShards, cyberShards};

// The stored balance of a currency; nullopt for any other name, "score" included.
constexpr std::optional<profile::IntPref> walletKeyFor(std::string_view currency) {
  if (const Currency* c = profile::findByName(currencies, &Currency::name, currency)) return c->balance;
  return std::nullopt;
}

// --- chest grades ---
inline constexpr const char* bronze = "bronze";
inline constexpr const char* silver = "silver";
inline constexpr const char* golden = "golden";
inline constexpr const char* platinum = "platinum";
inline constexpr const char* ad = "ad";
inline constexpr std::array<const char*, 5> chestGrades = {bronze, silver, golden, platinum, ad};
// The grades that matches earn, in turn.
inline constexpr std::array<const char*, 3> chestCycle = {bronze, silver, golden};

// Where `grade` stands in `chestGrades`; nullopt for any other name.
constexpr std::optional<std::size_t> chestGradeIndex(std::string_view grade) {
  for (std::size_t i = 0; i < chestGrades.size(); ++i)
    if (grade == chestGrades[i]) return i;
  return std::nullopt;
}

// --- sound effects, as the audio manager plays them ---
namespace sound {
inline constexpr const char* achievement = "achievement";
inline constexpr const char* quest = "quest";
inline constexpr const char* chestUnlock = "chestUnlock";
inline constexpr const char* chestOpen = "chestOpen";
inline constexpr const char* upgrade = "upgrade";
inline constexpr const char* click = "click";
inline constexpr const char* coin = "coin";
inline constexpr const char* gem = "gem";
inline constexpr const char* pup = "pup";
inline constexpr const char* gameOver = "gameOver";
inline constexpr const char* teleport = "teleport";
inline constexpr const char* bouncer = "bouncer";
inline constexpr const char* bounce = "bounce";
inline constexpr const char* cardDraw = "cardDraw";
// A flipper's clack and the ball's launch, which the match adds to the menu's fourteen.
inline constexpr const char* flipper = "flipper";
inline constexpr const char* launch = "launch";
}  // namespace sound

// --- the menu's screens, and its state with none open ---
namespace screen {
inline constexpr const char* upgrades = "upgrades";
inline constexpr const char* scoreboard = "scoreboard";
inline constexpr const char* settings = "settings";
inline constexpr const char* shop = "shop";
inline constexpr const char* chestunbox = "chestunbox";
inline constexpr const char* skins = "skins";
inline constexpr const char* quests = "quests";
inline constexpr const char* dailyrewards = "dailyrewards";
inline constexpr const char* levelselect = "levelselect";
inline constexpr const char* home = "home";
inline constexpr std::array<const char*, 9> all = {upgrades, scoreboard, settings,     shop,       chestunbox,
                                                   skins,    quests,     dailyrewards, levelselect};
}  // namespace screen

}  // namespace pinrise::names
