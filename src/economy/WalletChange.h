#pragma once
// A change of one currency through the wallet, answering with what the wallet really applied: the
// amount for the ledger line of the caller. A gain that met the balance's ceiling applied only
// the part that fit.

#include <cstdint>
#include <optional>
#include <string>

namespace pinrise {

class PlayerInfoManager;

// Nothing where the change was refused or there is no wallet.
std::optional<int64_t> applyToWallet(PlayerInfoManager* wallet, const std::string& currency, int32_t amount);

}  // namespace pinrise
