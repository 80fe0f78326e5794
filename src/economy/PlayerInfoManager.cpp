/*
 * Keeps the wallet's balances and lets the on-screen counters follow them. A coin or gem change is
 * checked against the balance, applied, saved and only then handed to a counting task, which moves
 * the shown number in steps and has the menu redraw it. Several counts may overlap, each working
 * off its own part of the shared pending sum. Shards get the same check and save but have no
 * counter. LoadPlayerData has to run before a change: changes start from the fields, and saving
 * writes all of them, so unloaded zeros would replace the stored wallet.
 */
#include "economy/PlayerInfoManager.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "menu/MenuUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "profile/Profile.h"
#include "shared/GameNames.h"
#include "shared/MatchArithmetic.h"

namespace pinrise {

namespace {

namespace keys = profile::keys;
namespace ranged = profile::ranged;

constexpr float gainPause = 1.5f;
constexpr int32_t countStep = 100;
constexpr float stepPause = 0.05f;

// Ties a shard name to its balance field through a member pointer, so one code path serves every
// kind and a new kind needs only a new row in the table.
struct ShardKind {
  std::string_view name;
  int32_t PlayerInfoManager::*balance;
  std::string_view refusal;
};

constexpr std::array<ShardKind, 4> shardTable{{
    {names::glassShards, &PlayerInfoManager::availableGlassShards, "NOT ENOUGH GLASS SHARDS TO BUY THIS!"},
    {names::pirateShards, &PlayerInfoManager::availablePirateShards, "NOT ENOUGH PIRATE SHARDS TO BUY THIS!"},
    {names::magmaShards, &PlayerInfoManager::availableMagmaShards, "NOT ENOUGH MAGMA SHARDS TO BUY THIS!"},
    {names::cyberShards, &PlayerInfoManager::availableCyberShards, "NOT ENOUGH CYBER SHARDS TO BUY THIS!"},
}};

const ShardKind* shardKind(std::string_view type) {
  for (const ShardKind& k : shardTable)
    if (k.name == type) return &k;
  return nullptr;
}

// Worked out in 64 bits: -INT32_MIN is no int32.
bool covers(int32_t balance, int32_t amount) { return amount >= 0 || int64_t(balance) + amount >= 0; }

// Pending sums are 64-bit because overlapping counts can add up past int32; this brings the
// difference back into the counter's range.
int32_t clampToInt(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

}  // namespace

void PlayerInfoManager::onStart() { menu_ = gameObject().getComponent<MenuUIManager>(); }

void PlayerInfoManager::LoadPlayerData() {
  const profile::Profile p(engine());
  playerName = p.get(keys::playerName);
  availableCoins = p.readClamped(ranged::availableCoins);
  availableGems = p.readClamped(ranged::availableGems);
  levelReached = p.readClamped(ranged::levelReached);
  availableGlassShards = p.readClamped(ranged::availableGlassShards);
  availablePirateShards = p.readClamped(ranged::availablePirateShards);
  availableMagmaShards = p.readClamped(ranged::availableMagmaShards);
  availableCyberShards = p.readClamped(ranged::availableCyberShards);
  // A count still running goes on moving the counter by what it has left, so the counter starts
  // that far behind and still ends on the balance.
  shownCoins = clampToInt(int64_t(availableCoins) - pendingCoins_);
  // With 500 gems stored and 200 still pending, the counter restarts at 300 and the running count
  // brings it to 500.
  shownGems = clampToInt(int64_t(availableGems) - pendingGems_);
}

void PlayerInfoManager::SavePlayerData() {
  profile::Profile p(engine());
  p.set(keys::playerName, playerName);
  p.set(keys::availableCoins, availableCoins);
  p.set(keys::availableGems, availableGems);
  p.set(keys::levelReached, levelReached);
  p.set(keys::availableGlassShards, availableGlassShards);
  p.set(keys::availableMagmaShards, availableMagmaShards);
  p.set(keys::availablePirateShards, availablePirateShards);
  p.set(keys::availableCyberShards, availableCyberShards);
  p.save();
}

bool PlayerInfoManager::ModifyPlayerCoins(int32_t amount) {
  // The check comes before any write, so a refused spend leaves the balance, the profile and the
  // counter alone. A balance of 50 covers -50 but not -51.
  if (!covers(availableCoins, amount)) {
    log().write("NOT ENOUGH COINS TO BUY THIS!");
    return false;
  }
  const int32_t before = availableCoins;
  availableCoins = saturatingAdd(availableCoins, amount);
  const int32_t change = availableCoins - before;  // less than `amount` only where a gain saturated
  if (change < 0) {
    profile::Profile p(engine());
    // Negating is in range here: the check kept the new balance at 0 or above, so the change is no
    // lower than -INT32_MAX.
    p.set(keys::goldSpentStat, saturatingAdd(p.get(keys::goldSpentStat), -change));
  }
  SavePlayerData();
  // Counts the applied change and not the requested amount; otherwise a saturated gain would carry
  // the counter past the balance.
  startCount(names::coins, change);
  return true;
}

bool PlayerInfoManager::ModifyPlayerGems(int32_t amount) {
  if (!covers(availableGems, amount)) {
    log().write("NOT ENOUGH GEMS TO BUY THIS!");
    return false;
  }
  const int32_t before = availableGems;
  availableGems = saturatingAdd(availableGems, amount);
  const int32_t change = availableGems - before;
  SavePlayerData();
  startCount(names::gems, change);
  return true;
}

bool PlayerInfoManager::ModifyPlayerShards(const std::string& type, int32_t amount) {
  const ShardKind* kind = shardKind(type);
  if (!kind) {
    log().write("(ModifyPlayerShards) INCORRECT SHARD TYPE!");
    SavePlayerData();
    return false;
  }
  int32_t& balance = this->*(kind->balance);
  if (!covers(balance, amount)) {
    log().write(kind->refusal);
    return false;
  }
  balance = saturatingAdd(balance, amount);
  SavePlayerData();
  return true;
}

int32_t PlayerInfoManager::availableShards(const std::string& type) const {
  const ShardKind* kind = shardKind(type);
  return kind ? this->*(kind->balance) : 0;
}

int32_t* PlayerInfoManager::shardBalance(const std::string& type) {
  const ShardKind* kind = shardKind(type);
  return kind ? &(this->*(kind->balance)) : nullptr;
}

// Expects the balance to include the change already. Pending is raised before the task starts, so
// the task finds its part there to work off; if no task starts, that part is taken back and shown
// in one go.
void PlayerInfoManager::startCount(const char* currencyType, int32_t change) {
  const bool coins = std::string_view(currencyType) == names::coins;
  (coins ? pendingCoins_ : pendingGems_) += change;
  if (startTask(GraduallyModifyCurrency(currencyType, change))) return;
  // A wallet on an inactive object runs no tasks: its counter shows the balance at once.
  (coins ? pendingCoins_ : pendingGems_) -= change;
  int32_t& shown = coins ? shownCoins : shownGems;
  shown = saturatingAdd(shown, change);
  redraw(currencyType);
}

void PlayerInfoManager::redraw(const std::string& currencyType) {
  if (MenuUIManager* menu = menu_.get()) menu->updateText(currencyType);
}

// The currency name is taken by value because the coroutine outlives its caller's arguments across
// the waits.
platform::Task PlayerInfoManager::GraduallyModifyCurrency(std::string currencyType, int32_t amount) {
  const bool coins = currencyType == names::coins;
  int32_t& shown = coins ? shownCoins : shownGems;
  int64_t& pending = coins ? pendingCoins_ : pendingGems_;
  ++runningCounts_;
  animatingCurrency = true;
  // Shown and pending move by the same part in opposite directions, which keeps their sum on the
  // balance after each step.
  const auto show = [&](int32_t part) {
    shown = saturatingAdd(shown, part);
    pending -= part;
    redraw(currencyType);
  };

  int32_t remaining = amount;
  // Gains wait while the collect burst flies to the counter.
  if (amount >= 1) co_await platform::waitSeconds(gainPause);
  const int32_t step = amount >= 1 ? countStep : -countStep;
  // Division truncates towards zero, so the loop works for both signs: 250 shows 100, 100 and then
  // the remaining 50 below, while -250 shows -100, -100 and -50. Amounts under 100 skip the loop.
  while (remaining / countStep != 0) {
    remaining -= step;
    show(step);
    co_await platform::waitSeconds(stepPause);
  }
  if (remaining != 0) show(remaining);

  SavePlayerData();
  // Counts can overlap, so the flag drops only when the last one ends.
  if (--runningCounts_ == 0) animatingCurrency = false;
}

}  // namespace pinrise
