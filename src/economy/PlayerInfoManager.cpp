#include "economy/PlayerInfoManager.h"
namespace pinrise {
void PlayerInfoManager::onStart() {}
void PlayerInfoManager::LoadPlayerData() {}
void PlayerInfoManager::SavePlayerData() {}
bool PlayerInfoManager::ModifyPlayerCoins(int32_t) { return false; }
bool PlayerInfoManager::ModifyPlayerGems(int32_t) { return false; }
bool PlayerInfoManager::ModifyPlayerShards(const std::string&, int32_t) { return false; }
}  // namespace pinrise
