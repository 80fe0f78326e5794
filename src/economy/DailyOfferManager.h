#pragma once
// The shop's daily offers, on the object tagged "MenuManager": six offers drawn once per local
// calendar day from the fourteen of `dailyOfferNames`, shown as items of the offer grid and each
// bought at most once that day. It also takes the price of the shop's fixed chests.
//
// An offer item is an instance of its offer's template: it carries the DailyOfferInfo, its child 1
// is the buy control and its children 2 and 3 the marks of a bought offer (shared/MenuLayout.h).
// A purchase is durable with its charge: the bought mark is stored before the wallet charges, and
// the wallet's save writes both.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/DailyOfferInfo.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace pinrise {

class ChestManager;
class LedgerLine;
class PlayerInfoManager;

class DailyOfferManager : public platform::Behaviour<DailyOfferManager> {
 public:
  // --- configuration ---
  platform::Ref<platform::GameObject> offerGrid;
  platform::Ref<PlayerInfoManager> playerInfo;
  platform::Ref<ChestManager> chestManager;
  // The templates in the order of `dailyOfferNames`; an empty one makes no item.
  std::array<platform::Ref<platform::GameObject>, dailyOfferNames.size()> offerTemplates;

  // --- state ---
  std::vector<std::string> offerNames{pinrise::dailyOfferNames.begin(), pinrise::dailyOfferNames.end()};
  // Grid positions of the offers bought today.
  std::vector<int32_t> boughtOfferList;

  // Buys the offer of `item`, an item of the grid (the parent of the pressed buy control).
  // Anything else is logged and buys nothing.
  void BuyOffer(platform::GameObject* item);
  // The same for the UI's selected element, when that is an offer's buy control.
  void BuyOffer();
  // Charges `price` of "coins" or "gems" when the wallet can pay it: 1 when it did, else 0.
  // `grade` is the chest the shop sells for the price, named in the ledger line of the charge.
  int32_t ShopPriceCheck(const std::string& currency, int32_t price, const std::string& grade);
  // Today's offers give way to a new draw (the clock's midnight).
  void ReplaceOffers();

  // The local date of the stored draw, when its text reads in the current culture.
  std::optional<platform::CivilDate> drawnOn() const;

  // The grid's items, without those being destroyed.
  std::vector<platform::GameObject*> offerItems() const;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void GenerateOffers(bool newOffers);
  bool HasMidnightPassed();
  std::string PickRandomOffer();
  void CreateDailyOffer(const std::string& offerName);
  // Both add what they applied to `line`, the purchase's ledger line.
  int32_t PriceCheck(const DailyOfferInfo& clickedOffer, LedgerLine* line = nullptr);
  void GiveItems(const DailyOfferInfo& offer, LedgerLine* line = nullptr);
  void LoadBoughtOffers();
  void SaveBoughtOffers();
  void UpdateBoughtOffers();
  // Charges without logging; `quiet` keeps the shortfall lines out of the log.
  int32_t charge(const std::string& currency, int32_t price, bool quiet, LedgerLine* line);
};

}  // namespace pinrise
