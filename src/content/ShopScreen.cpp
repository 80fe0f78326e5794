/*
 * Builds the shop's object tree and hands its parts to the managers that run it. buildShopScreen
 * takes the list screen's content object, fills it from top to bottom with the chest row, the free
 * chest, the offers header and the offer grid, and stores pointers to timers, grid and templates
 * in the TimeManager and DailyOfferManager. The grid itself is left empty here: offerTemplates
 * only prepares one template for each known offer name. Pictures and labels laid over a button
 * give up their touches so that the button beneath gets them.
 */
#include "content/ShopScreen.h"

#include <string>

#include "content/DailyOffers.h"
#include "content/MenuScreens.h"
#include "economy/AdChest.h"
#include "economy/ChestManager.h"
#include "economy/DailyOfferManager.h"
#include "economy/FreeChest.h"
#include "economy/TimeManager.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "shared/AudioManager.h"
#include "shared/GameNames.h"
#include "shared/MenuLayout.h"

namespace pinrise::content {

using namespace platform;
using layout::placedAt;
namespace menuAt = layout::menu;

namespace {

// Three cards of 296 in a list row.
constexpr Vec2 kCard{296, 380};
// Also the grid's spacing: three cards and two gaps take 3 * 296 + 2 * 20 = 928 units across, and
// the chest row sets its cards at -316, 0 and 316 to match.
constexpr float kGap = 20;
constexpr const char* kCardPanel = "sprites/ui/panel.svg";

// The inline icons of labels, in UiBuilder::inlineIcons' order.
const char* iconTag(const std::string& currency) { return currency == names::gems ? "<sprite=1>" : "<sprite=0>"; }

// A price of 50 in gems gives "<sprite=1> 50" and 5000 coins give "<sprite=0> 5000". Any currency
// other than gems gets the first icon.
std::string priceText(const std::string& currency, int32_t price) {
  return std::string(iconTag(currency)) + " " + std::to_string(price);
}

// Types are matched by their exact text. Whatever matches none of them, coins included, gets the
// coin, so a new offer type needs its own line here.
const char* pictureOf(const DailyOfferRecord& offer) {
  const std::string& t = offer.offerType;
  if (t == "bronzeChest") return "sprites/chests/chest_bronze_closed.svg";
  if (t == "silverChest") return "sprites/chests/chest_silver_closed.svg";
  if (t == "goldenChest") return "sprites/chests/chest_golden_closed.svg";
  if (t == "platinumChest") return "sprites/chests/chest_platinum_closed.svg";
  if (t == names::gems) return "sprites/ui/icon_gem.svg";
  if (t == names::glassShards) return "sprites/ui/icon_shard_glass.svg";
  if (t == names::pirateShards) return "sprites/ui/icon_shard_pirate.svg";
  if (t == names::magmaShards) return "sprites/ui/icon_shard_magma.svg";
  if (t == names::cyberShards) return "sprites/ui/icon_shard_cyber.svg";
  return "sprites/ui/icon_coin.svg";
}

// A card's name, in two lines where a language needs them.
Text& cardTitle(UiBuilder& ui, GameObject& card, const std::string& key, float y) {
  // The box is always two lines tall, so a name that wraps in one language needs no different
  // layout from one that does not.
  Text& t = ui.label(card, "Title", key, TextRole::Caption, anchors::top, {0, y}, {272, textBoxHeight(TextRole::Caption, 2)});
  t.color = palette::gold;
  t.raycastTarget = false;
  localize(t, key);
  return t;
}

// A pill that shows a price or a word; a picture only, the card around it takes the touch.
Image& pricePill(UiBuilder& ui, GameObject& card, const char* sprite, const std::string& text, Vec2 at) {
  // The label inside is stretched with negative sizes, which are insets: 28 off the width and 16
  // off the height leave 224 by 80 of the 252 by 96 pill.
  Image& pill = ui.panel(card, "Price", sprite, 48, anchors::bottom, at, {252, 96});
  pill.raycastTarget = false;
  Text& t = ui.label(pill.gameObject(), "Label", text, TextRole::Button, anchors::stretch, {0, 4}, {-28, -16});
  t.raycastTarget = false;
  return pill;
}

// Makes one row of the list with its title on the left. The right half stays free, and the offers
// header puts its countdown there through the returned row.
GameObject& sectionHeader(UiBuilder& ui, GameObject& content, const std::string& name, const std::string& key) {
  const float height = textBoxHeight(TextRole::Heading);
  GameObject& row = ui.rect(content, name, anchors::top, {}, {kListRowWidth, height}).gameObject();
  // 240 is half the label's width of 480, so the text starts at the row's left edge.
  Text& t = ui.label(row, "Title", key, TextRole::Heading, anchors::left, {240, 0}, {480, height},
                     HorizontalAlignment::Left);
  t.color = palette::gold;
  localize(t, key);
  return row;
}

// One offer's template: 0 Reward (card, picture and amount), 1 BuyButton, 2 BoughtShade,
// 3 BoughtCheck.
GameObject& offerTemplate(UiBuilder& ui, const DailyOfferRecord& offer) {
  // A template lives outside the screen's tree; the shop's manager receives a pointer to it
  // through offerTemplates.
  GameObject& item = ui.engine().createTemplate(offer.offerName);
  auto& r = item.addComponent<RectTransform>();
  r.sizeDelta = kCard;
  // Assigns only the record part of the component: the cast picks the DailyOfferRecord base, so
  // the fields DailyOfferInfo adds keep their own values.
  static_cast<DailyOfferRecord&>(item.addComponent<DailyOfferInfo>()) = offer;

  Image& card = ui.panel(item, "Reward", kCardPanel, 48, anchors::stretch, {0, 0}, {0, 0});
  card.raycastTarget = false;
  // The places come from shared/MenuLayout.h and match the order in which the four children are
  // made. A child added or moved here has to be changed there as well.
  placedAt(card.gameObject(), menuAt::offerItem::reward);
  Image& picture = ui.image(card.gameObject(), "Picture", pictureOf(offer), anchors::top, {0, -112}, {176, 176});
  picture.raycastTarget = false;
  // An offer with a chest grade shows "x1" whatever its offerAmount says; any other shows its
  // amount, so 250 coins read "x250".
  const bool chest = !chestGradeOfOffer(offer.offerType).empty();
  Text& amount = ui.label(card.gameObject(), "Amount", "x" + std::to_string(chest ? 1 : offer.offerAmount),
                          TextRole::Heading, anchors::center, {0, -48}, {260, textBoxHeight(TextRole::Heading)});
  amount.raycastTarget = false;

  // The button stands 68 above the card's bottom edge and is 100 tall, so 18 units of the card
  // stay visible below it.
  Button& buy = ui.button(item, "BuyButton", kGreenButton, priceText(offer.offerPriceType, offer.offerPrice),
                          anchors::bottom, {0, 68}, {252, 100});
  placedAt(buy.gameObject(), menuAt::offerItem::buyControl);
  bindMenuButton(buy, "buyOffer");

  // Made after the card and the button, so that it darkens both, and before the check, which has
  // to stay bright on top of it.
  Image& shade = ui.panel(item, "BoughtShade", kCardPanel, 48, anchors::stretch, {0, 0}, {0, 0});
  shade.color = Color::hex(0x20223A, 0.72f);
  shade.raycastTarget = false;
  placedAt(shade.gameObject(), menuAt::offerItem::boughtMark);
  Image& check = ui.image(item, "BoughtCheck", "sprites/ui/check.svg", anchors::center, {0, 10}, {150, 150});
  check.raycastTarget = false;
  placedAt(check.gameObject(), menuAt::offerItem::boughtCheck);
  // A template starts in the state of an offer not yet bought, with both marks hidden.
  shade.gameObject().setActive(false);
  check.gameObject().setActive(false);
  return item;
}

// Reads the offers and gives the manager one template for each name it knows.
void offerTemplates(UiBuilder& ui, DailyOfferManager& offers) {
  Engine& engine = ui.engine();
  std::vector<std::string> errors;
  const auto records = loadDailyOffers(engine.assets().root() / "data" / "offers.json", errors);
  // Problems are logged before the result is tested, so they are reported even when no records
  // come back. In that case the manager's templates stay as they were.
  for (const std::string& e : errors) engine.log().write(e);
  if (!records) return;
  for (const DailyOfferRecord& offer : *records)
    for (std::size_t i = 0; i < dailyOfferNames.size(); ++i)
      if (offer.offerName == dailyOfferNames[i]) offers.offerTemplates[i] = &offerTemplate(ui, offer);
}

// A fixed chest of the shop: the whole card is its button.
GameObject& fixedChest(UiBuilder& ui, GameObject& row, const std::string& name, const std::string& titleKey,
                       const char* picture, const std::string& price, float x, const char* buttonType) {
  // Cards in the chest row are 400 tall, the full height of the row, and 20 taller than those in
  // the offer grid.
  Image& card = ui.panel(row, name, kCardPanel, 48, anchors::center, {x, 0}, {kCard.x, 400});
  card.alphaHitTestMinimumThreshold = 0.1f;
  Button& button = card.gameObject().addComponent<Button>();
  bindMenuButton(button, buttonType);
  cardTitle(ui, card.gameObject(), titleKey, -56);
  // The picture covers much of the card, so it must let touches through to the card's button.
  ui.image(card.gameObject(), "Picture", picture, anchors::center, {0, 18}, {200, 200}).raycastTarget = false;
  pricePill(ui, card.gameObject(), kGoldButton, price, {0, 68});
  return card.gameObject();
}

// Builds the bonus chest and links it with the clock in both directions: the AdChest gets the
// clock, the chest manager, its button and its timer panel, while the clock gets the AdChest and
// the text to count down in. Unlike a fixed chest, only its pill can be pressed.
GameObject& bonusChest(UiBuilder& ui, GameObject& row, float x, TimeManager& clock, ChestManager& chests) {
  Image& card = ui.panel(row, "AdChest", kCardPanel, 48, anchors::center, {x, 0}, {kCard.x, 400});
  // The card is no button here, so it takes no touches of its own.
  card.raycastTarget = false;
  auto& chest = card.gameObject().addComponent<pinrise::AdChest>();
  cardTitle(ui, card.gameObject(), "Shop_BonusChest", -56);
  ui.image(card.gameObject(), "Picture", "sprites/chests/chest_ad_closed.svg", anchors::center, {0, 18}, {200, 200})
      .raycastTarget = false;

  Image& face = ui.panel(card.gameObject(), "WatchAdButton", kGreenButton, 48, anchors::bottom, {0, 68}, {268, 100});
  face.alphaHitTestMinimumThreshold = 0.1f;
  Button& take = face.gameObject().addComponent<Button>();
  Text& claim = ui.label(face.gameObject(), "Label", "Shop_Claim", TextRole::Button, anchors::stretch, {0, 4}, {-8, -10});
  claim.raycastTarget = false;
  localize(claim, "Shop_Claim");
  // The claim is bound to the component itself; the click sound is a second, separate listener on
  // the same button.
  take.onClick.bind(chest, &pinrise::AdChest::GetBonusChest);
  take.onClick.addListener([] { pinrise::playSound(names::sound::click); });

  // Lies at the same spot as the claim button and is drawn over it while both are active. Neither
  // is hidden here; the chest is handed both objects below.
  Image& panel = ui.panel(card.gameObject(), "AdTimerPanel", kBlueButton, 48, anchors::bottom, {0, 68}, {252, 100});
  panel.color = Color::hex(0x8A90C0);
  panel.raycastTarget = false;
  Text& timer = ui.label(panel.gameObject(), "AdChestTimer", "00:00:00", TextRole::Button, anchors::stretch, {0, 4},
                         {-28, -16});
  timer.raycastTarget = false;

  chest.timeManager = &clock;
  chest.watchAdButton = &take.gameObject();
  chest.adTimerPanel = &panel.gameObject();
  chest.chestManager = &chests;
  // From here on the clock holds raw pointers into this card, so the card has to live as long as
  // the clock uses them.
  clock.adChest = &chest;
  clock.adChestTimer = &timer;
  return card.gameObject();
}

// Shown only in the shop lesson, where the lesson's hand points: at its pill on the right.
GameObject& freeChest(UiBuilder& ui, GameObject& content, ChestManager& chests) {
  Image& banner = ui.panel(content, "FreeChest", "sprites/menu/gift_banner.svg", 48, anchors::top, {}, {kListRowWidth, 230});
  banner.alphaHitTestMinimumThreshold = 0.1f;
  auto& gift = banner.gameObject().addComponent<pinrise::FreeChest>();
  gift.chestManager = &chests;
  // The banner itself is the button. The picture, the words and the pill on it all give up their
  // touches, so a press on any of them counts as one on the banner.
  Button& button = banner.gameObject().addComponent<Button>();
  button.onClick.bind(gift, &pinrise::FreeChest::GetFreeChest);
  button.onClick.addListener([] { pinrise::playSound(names::sound::click); });
  ui.image(banner.gameObject(), "Picture", "sprites/chests/chest_silver_closed.svg", anchors::left, {130, 6},
           {190, 190})
      .raycastTarget = false;
  // One line between the chest picture and the banner's edge, above the pill: two lines reached
  // over the banner's top edge and, in the longer languages, into the pill.
  Text& words = ui.label(banner.gameObject(), "Label", "Shop_FreeChest", TextRole::Heading, anchors::center, {110, 52},
                         {660, textBoxHeight(TextRole::Heading, 1)});
  words.color = palette::ink;
  words.raycastTarget = false;
  localize(words, "Shop_FreeChest");
  // Only looks like a button: it shows where to press, and its centre at 250 puts it in the right
  // half of the banner.
  Image& pill = ui.panel(banner.gameObject(), "Open", kGreenButton, 48, anchors::center, {250, -58}, {300, 112});
  pill.raycastTarget = false;
  Text& open = ui.label(pill.gameObject(), "Label", "Shop_Claim", TextRole::Button, anchors::stretch, {0, 4}, {-28, -16});
  open.raycastTarget = false;
  localize(open, "Shop_Claim");
  return banner.gameObject();
}

}  // namespace

// The list screen must be built first, because everything else hangs in the tree it returns. The
// managers are wired along the way, each pointer as soon as its object exists.
GameObject& buildShopScreen(UiBuilder& ui, GameObject& safeArea, GameObject& manager) {
  GameObject& screen = buildListScreen(ui, safeArea, "ShopScreen", "Shop", "closeButtonShop", "");
  // Between the title and the list.
  Text& caption = ui.label(screen, "Caption", "Shop_Caption", TextRole::Body, anchors::top, {0, -196},
                           {760, textBoxHeight(TextRole::Body)});
  caption.color = palette::muted;
  caption.raycastTarget = false;
  localize(caption, "Shop_Caption");
  // The content object is the first child of the scroll. Rows added to it appear in the order of
  // the calls below.
  GameObject& content = *screen.child(menuAt::listScreen::scroll)->child(0);
  // The three components are used without a test, so `manager` must already carry all of them when
  // the shop is built.
  auto& offers = *manager.getComponent<pinrise::DailyOfferManager>();
  auto& clock = *manager.getComponent<pinrise::TimeManager>();
  auto& chests = *manager.getComponent<pinrise::ChestManager>();
  clock.dailyOfferManager = &offers;

  sectionHeader(ui, content, "ChestsHeader", "Shop_Chests");
  GameObject& row = ui.rect(content, "ChestRow", anchors::top, {}, {kListRowWidth, 400}).gameObject();
  // 296 + 20 = 316 to the left of the centre; the platinum chest stands as far to the right, with
  // the golden one between them.
  bonusChest(ui, row, -(kCard.x + kGap), clock, chests);
  fixedChest(ui, row, "GoldenChestButton", "Shop_GoldenChest", "sprites/chests/chest_golden_closed.svg",
             priceText(names::coins, 5000), 0, "shopGoldenChest");
  fixedChest(ui, row, "PlatinumChestButton", "Shop_PlatinumChest", "sprites/chests/chest_platinum_closed.svg",
             priceText(names::gems, 50), kCard.x + kGap, "shopPlatinumChest");
  freeChest(ui, content, chests);

  GameObject& header = sectionHeader(ui, content, "OffersHeader", "Shop_DailyOffers");
  // The mirror image of the title's place: half of the 440 width in from the right edge, so that
  // the text ends at the edge of the row.
  Text& timer = ui.label(header, "NewOffersTimer", "Shop_NewOffersIn", TextRole::Body, anchors::right, {-220, 0},
                         {440, textBoxHeight(TextRole::Heading)}, HorizontalAlignment::Right);
  timer.color = palette::muted;
  // The countdown is the argument of the localized sentence, so the words around it can differ by
  // language. It shows zero until the clock writes to it.
  localize(timer, "Shop_NewOffersIn", {"00:00:00"});
  clock.newOffersTimer = &timer;

  // Two rows of cards and the gap between them, 2 * 380 + 20 = 780 units, which makes room for six
  // offers in three columns.
  GameObject& grid = ui.rect(content, "OfferGrid", anchors::top, {}, {kListRowWidth, 2 * kCard.y + kGap}).gameObject();
  grid.setTag("OfferGrid");
  auto& cells = grid.addComponent<GridLayoutGroup>();
  cells.cellSize = kCard;
  cells.spacing = {kGap, kGap};
  cells.constraintCount = 3;
  offers.offerGrid = &grid;
  offerTemplates(ui, offers);
  return screen;
}

Text& addQuestsTimer(UiBuilder& ui, GameObject& questScreen, GameObject& manager) {
  // Under the title, above the list.
  Text& timer = ui.label(questScreen, "NewQuestsTimer", "Quests_NewQuestsIn", TextRole::Body, anchors::top, {0, -196},
                         {760, textBoxHeight(TextRole::Body)});
  timer.color = palette::muted;
  localize(timer, "Quests_NewQuestsIn", {"00:00:00"});
  // The label is built even if `manager` has no TimeManager; it then simply stays at zero.
  // buildShopScreen, by contrast, requires the clock.
  if (auto* clock = manager.getComponent<pinrise::TimeManager>()) clock->newQuestsTimer = &timer;
  return timer;
}

}  // namespace pinrise::content
