#pragma once
// The record of one daily offer, on the offer's object template: what it gives and what it costs.
// Set by content, never written by code.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace pinrise {

// What content says of one offer.
struct DailyOfferRecord {
  std::string offerName;
  // One of `offerTypes`.
  std::string offerType;
  // How much of a currency or shard kind it gives; a chest offer gives one chest and ignores it.
  int32_t offerAmount = 0;
  // "coins" or "gems".
  std::string offerPriceType;
  int32_t offerPrice = 0;
};

class DailyOfferInfo : public platform::Behaviour<DailyOfferInfo>, public DailyOfferRecord {
 public:
  const DailyOfferRecord& record() const { return *this; }
  DailyOfferRecord& record() { return *this; }
};

// The fourteen offers in draw order; each names the template of the same name.
inline constexpr std::array<const char*, 14> dailyOfferNames = {
    "bronzeChestOffer",    "silverChestOffer",     "goldenChestOffer",     "platinumChestOffer",
    "coinOffer",           "gemOffer",             "glassShardCoinOffer",  "glassShardGemOffer",
    "magmaShardCoinOffer", "magmaShardGemOffer",   "pirateShardCoinOffer", "pirateShardGemOffer",
    "cyberShardCoinOffer", "cyberShardGemOffer"};

// What an offer may give.
inline constexpr std::array<const char*, 10> offerTypes = {
    "bronzeChest", "silverChest", "goldenChest", "platinumChest", "coins",
    "gems",        "glassShards", "pirateShards", "magmaShards",  "cyberShards"};

// What an offer may cost.
inline constexpr std::array<const char*, 2> offerPriceTypes = {"coins", "gems"};

// The chest grade a chest offer gives ("bronzeChest" gives "bronze"), or empty for other types.
std::string_view chestGradeOfOffer(std::string_view offerType);
bool isOfferType(std::string_view offerType);

}  // namespace pinrise
