/*
 * Draws a day's set of offers, shows it as grid items and sells them against the wallet. The
 * profile store holds the draw, its date and the bought positions, so a later start on the same
 * date rebuilds the same grid with its marks. A purchase passes its checks, marks its position,
 * charges the price and then gives the goods; a refused charge takes the mark back. Positions are
 * indexes among the live grid items, so buying and marking both go through the same list, and a
 * new draw has to clear the marks.
 */
#include "economy/DailyOfferManager.h"

#include <algorithm>
#include <charconv>

#include "economy/ChestManager.h"
#include "economy/CollectAnimationManager.h"
#include "economy/PlayerInfoManager.h"
#include "economy/WalletChange.h"
#include "platform/CultureFormat.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "profile/Profile.h"
#include "shared/CommaList.h"
#include "shared/GameNames.h"
#include "shared/LedgerLine.h"
#include "shared/MenuLayout.h"

namespace pinrise {

using platform::GameObject;
namespace keys = profile::keys;
namespace item = layout::menu::offerItem;

namespace {

constexpr std::size_t kOffersPerDay = 6;

void setActive(GameObject* o, bool active) {
  if (o) o->setActive(active);
}

}  // namespace

// Looks on its own object only for the references that were left unset.
void DailyOfferManager::onCreate() {
  if (!playerInfo) playerInfo = gameObject().getComponent<PlayerInfoManager>();
  if (!chestManager) chestManager = gameObject().getComponent<ChestManager>();
}

void DailyOfferManager::onStart() { GenerateOffers(false); }

// The order is the grid's child order, and an index into the result is what the store keeps as a
// bought position. Without a grid the result is empty.
std::vector<GameObject*> DailyOfferManager::offerItems() const {
  std::vector<GameObject*> items;
  if (GameObject* grid = offerGrid.get())
    for (std::size_t i = 0; i < grid->childCount(); ++i)
      if (GameObject* c = grid->child(i); c && !c->destroyPending()) items.push_back(c);
  return items;
}

void DailyOfferManager::GenerateOffers(bool newOffers) {
  profile::Profile stored(engine());
  if (HasMidnightPassed() || stored.get(keys::generatedOffers).empty() || newOffers) {
    std::vector<std::string> list;
    std::string offer = PickRandomOffer();
    while (list.size() < kOffersPerDay) {
      // Currency offers may repeat within a day, the others may not: after coinOffer, coinOffer,
      // bronzeChestOffer, a second bronzeChestOffer is dropped and the loop picks again.
      if (offer == "coinOffer" || offer == "gemOffer" || std::find(list.begin(), list.end(), offer) == list.end())
        list.push_back(offer);
      offer = PickRandomOffer();
    }
    stored.set(keys::generatedOffers, joinCommaList(list));
    stored.set(keys::lastGeneratedOffers,
               platform::formatGeneralDateTime(engine().clock().localNow(), platform::currentCulture()));
    // The old positions would otherwise mark items of the new draw as bought.
    stored.set(keys::boughtOffers, "");
    // Durable at once: a draw that a kill loses would be drawn again, with its purchases forgotten.
    stored.save();
  }
  const std::string offers = stored.get(keys::generatedOffersForGrid);
  if (offers == "error") {
    log().write("(GenerateOffers) OFFERS HAVE NOT BEEN LOADED!");
    return;
  }
  for (const std::string& name : splitCommaList(offers)) CreateDailyOffer(name);
  // Runs after the items exist, because it switches parts of the items it finds in the grid.
  UpdateBoughtOffers();
}

// Reads the text back with the current culture, as GenerateOffers wrote it; after a change of
// culture the same text may no longer parse.
std::optional<platform::CivilDate> DailyOfferManager::drawnOn() const {
  const auto drawn =
      platform::parseGeneralDateTime(profile::Profile(engine()).get(keys::lastGeneratedOffers), platform::currentCulture());
  if (!drawn) return std::nullopt;
  return drawn->date;
}

bool DailyOfferManager::HasMidnightPassed() {
  const std::string last = profile::Profile(engine()).get(keys::lastGeneratedOffers);
  if (last.empty()) return true;
  const std::optional<platform::CivilDate> drawn = drawnOn();
  if (!drawn) {
    // Another culture's text, or damage: the day of the draw is unknown, so today is a new one.
    log().write("(HasMidnightPassed) UNREADABLE DATE OF THE LAST OFFERS, DRAWING NEW ONES: " + last);
    return true;
  }
  // Compares calendar dates, not elapsed hours: a draw made at 23:59 is out of date a minute
  // later, while a clock set back to an earlier date keeps the stored offers.
  return engine().clock().today() > *drawn;
}

std::string DailyOfferManager::PickRandomOffer() {
  if (offerNames.empty()) return {};
  return offerNames[std::size_t(engine().random().range(0, int32_t(offerNames.size())))];
}

void DailyOfferManager::CreateDailyOffer(const std::string& offerName) {
  const auto at = std::find(pinrise::dailyOfferNames.begin(), pinrise::dailyOfferNames.end(), offerName);
  if (at == pinrise::dailyOfferNames.end()) {
    log().write("(CreateDailyOffer) INCORRECT DAILY OFFER NAME!");
    return;
  }
  // The name's index picks the template, so both arrays must keep the same order: "gemOffer" is
  // found at 5 and uses offerTemplates[5].
  const GameObject* original = offerTemplates[std::size_t(at - pinrise::dailyOfferNames.begin())].get();
  GameObject* grid = offerGrid.get();
  if (!original || !grid) return;
  engine().instantiate(*original, grid);
}

void DailyOfferManager::BuyOffer() {
  GameObject* pressed = engine().ui().currentSelected();
  BuyOffer(pressed ? pressed->parent() : nullptr);
}

void DailyOfferManager::BuyOffer(GameObject* offerItem) {
  const std::vector<GameObject*> items = offerItems();
  const auto at = std::find(items.begin(), items.end(), offerItem);
  // The pointer is followed only after it was found among the live items, so a null or foreign
  // object ends in the log line below.
  const DailyOfferInfo* offer = at == items.end() ? nullptr : offerItem->getComponent<DailyOfferInfo>();
  if (!offer) {
    log().write("(BuyOffer) THE PRESSED CONTROL IS NO OFFER OF THE GRID!");
    return;
  }
  // Refused before anything is charged: a type nothing gives would take the price for nothing.
  if (!isOfferType(offer->offerType)) {
    log().write("(GiveItems) INCORRECT OFFER TYPE!");
    return;
  }
  const int32_t position = int32_t(at - items.begin());
  // Saving rewrites the whole list, so it is read afresh first; earlier purchases would be lost
  // from the store if the list in memory were stale.
  LoadBoughtOffers();
  if (std::find(boughtOfferList.begin(), boughtOfferList.end(), position) != boughtOfferList.end()) return;

  // The mark goes into the store first, so the wallet's save of the charge makes both durable.
  boughtOfferList.push_back(position);
  SaveBoughtOffers();
  const std::optional<platform::CivilDate> drawn = drawnOn();
  // The id joins position and draw date, so position 3 bought from two days' draws gives two
  // different ids; an unreadable date gives "3@?".
  LedgerLine line("offer", std::to_string(position) + "@" + (drawn ? ledgerDate(*drawn) : std::string("?")));
  if (PriceCheck(*offer, &line) != 1) {
    // Takes off the position pushed above, which is still the last one, and writes the shorter
    // list back so that the offer can be bought later.
    boughtOfferList.pop_back();
    SaveBoughtOffers();
    return;
  }
  GiveItems(*offer, &line);
  line.write(log());
  // A free offer returns from charge before the wallet is touched, so its mark cannot rely on a
  // save made there.
  profile::Profile(engine()).save();
  UpdateBoughtOffers();
}

int32_t DailyOfferManager::charge(const std::string& currency, int32_t price, bool quiet, LedgerLine* line) {
  PlayerInfoManager* wallet = playerInfo.get();
  // Tested before the free case, so an unknown currency is refused even at price 0.
  if (currency != names::coins && currency != names::gems) return 0;
  const bool coins = currency == names::coins;
  // A free offer costs nothing and needs no wallet.
  if (price <= 0) return 1;
  if (!wallet) return 0;
  const int32_t balance = coins ? wallet->availableCoins : wallet->availableGems;
  if (balance < price) {
    if (!quiet) log().write(coins ? "NOT ENOUGH GOLD!" : "NOT ENOUGH GEMS!");
    return 0;
  }
  // The price is above zero here, so negating it cannot overflow.
  const std::optional<int64_t> paid = applyToWallet(wallet, currency, -price);
  if (!paid) return 0;
  if (line) line->add(currency, *paid);
  return 1;
}

int32_t DailyOfferManager::PriceCheck(const DailyOfferInfo& clickedOffer, LedgerLine* line) {
  return charge(clickedOffer.offerPriceType, clickedOffer.offerPrice, false, line);
}

int32_t DailyOfferManager::ShopPriceCheck(const std::string& currency, int32_t price, const std::string& grade) {
  LedgerLine line("shopchest", grade + "@" + platform::formatTimestamp(engine().clock().localNow()));
  // Quiet, so a shortfall writes no "NOT ENOUGH" line; the caller learns of it from the 0.
  const int32_t paid = charge(currency, price, true, &line);
  line.write(log());
  return paid;
}

void DailyOfferManager::GiveItems(const DailyOfferInfo& offer, LedgerLine* line) {
  PlayerInfoManager* wallet = playerInfo.get();
  // A grade means a chest offer, which goes to the chest queue and leaves before the wallet
  // branches; its offerAmount is not read.
  const std::string_view grade = chestGradeOfOffer(offer.offerType);
  if (!grade.empty()) {
    if (ChestManager* chests = chestManager.get()) {
      chests->addToChestQueue(std::string(grade));
      chests->startChestQueue();
    }
    return;
  }
  CollectAnimationManager* collect = wallet ? wallet->gameObject().getComponent<CollectAnimationManager>() : nullptr;
  const auto give = [&] {
    // The offer type doubles as the wallet's name for what is given. The ledger gets the amount
    // applyToWallet returns, not the amount asked for.
    const std::optional<int64_t> given = applyToWallet(wallet, offer.offerType, offer.offerAmount);
    if (line && given) line->add(offer.offerType, *given);
  };
  if (offer.offerType == names::coins) {
    give();
    if (collect) collect->StartCoinsCollectAnimation();
  } else if (offer.offerType == names::gems) {
    give();
    if (collect) collect->StartGemsCollectAnimation();
  } else if (std::find(names::shardKinds.begin(), names::shardKinds.end(), offer.offerType) !=
             names::shardKinds.end()) {
    give();
  } else {
    log().write("(GiveItems) INCORRECT OFFER TYPE!");
  }
}

void DailyOfferManager::LoadBoughtOffers() {
  boughtOfferList.clear();
  for (const std::string& piece : splitCommaList(profile::Profile(engine()).get(keys::boughtOffers))) {
    int32_t value = 0;
    const char* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    // Keeps a piece only when all of it is one int32 number: "3" is kept, while "3x" stops at the
    // x and is dropped, as is a number too large for the type.
    if (ec == std::errc{} && ptr == end && !piece.empty()) boughtOfferList.push_back(value);
  }
}

void DailyOfferManager::SaveBoughtOffers() {
  std::vector<std::string> parts;
  for (int32_t p : boughtOfferList) parts.push_back(std::to_string(p));
  profile::Profile(engine()).set(keys::boughtOffers, joinCommaList(parts));
}

void DailyOfferManager::UpdateBoughtOffers() {
  LoadBoughtOffers();
  const std::vector<GameObject*> items = offerItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool bought =
        std::find(boughtOfferList.begin(), boughtOfferList.end(), int32_t(i)) != boughtOfferList.end();
    // A bought item stays in the grid with only its parts switched, so the positions of the items
    // after it do not shift.
    setActive(items[i]->child(item::buyControl), !bought);
    setActive(items[i]->child(item::boughtMark), bought);
    setActive(items[i]->child(item::boughtCheck), bought);
  }
}

void DailyOfferManager::ReplaceOffers() {
  // Destroying waits for the frame's end: the old items leave the count (and the picture) now.
  for (GameObject* old : offerItems()) {
    old->setActive(false);
    old->destroy();
  }
  // True forces a draw even when the stored date is still today's.
  GenerateOffers(true);
}

}  // namespace pinrise
