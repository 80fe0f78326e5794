/*
 * Builds the quests screen on top of the generic list screen, whose automatic column layout it
 * switches off in favour of fixed positions. The quest manager sits on the screen object and is
 * handed the content, the chest panels, one card template per quest record and the achievements
 * list. Cards and panels are put together with their claim buttons and check marks hidden. The
 * last three functions find parts of the finished screen again by child position and name, so
 * those must stay in step with the building code.
 */
#include "content/QuestScreen.h"

#include <memory>
#include <string>

#include "content/AchievementList.h"
#include "content/CardParts.h"
#include "content/MenuScreens.h"
#include "content/QuestCards.h"
#include "content/ShopScreen.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectMask.h"
#include "progression/AchievementManager.h"
#include "progression/QuestInfo.h"
#include "progression/QuestManager.h"
#include "shared/GameNames.h"
#include "shared/MenuLayout.h"

namespace pinrise::content {

using namespace platform;
namespace menuAt = layout::menu;

namespace {

// The list's content is as wide as the canvas, so that a card placed at x = 540 from its left
// edge stands in the middle of the list.
constexpr float kContentWidth = 1080;
// Twice the 60 by which the wider content sticks out on each side is what separates this from
// `kContentWidth`.
constexpr float kListWidth = 960;
constexpr Vec2 kCard{900, 200};
// The chest panels above the cards; the fifth card's centre is 386.5 below the content's top, the
// first card's bottom edge four cards and a half lower. The achievements follow.
constexpr float kChestsHeight = 270;
// Cards step by 218, their height of 200 and a gap of 18, and the 100 is half a card: 386.5 + 872
// + 100 = 1358.5, so the achievements start at 1373.5.
constexpr float kCardsBottom = 386.5f + 218 * 4 + 100;
constexpr float kAchievementsTop = kCardsBottom + 15;
// The fill runs from 678 left of its track (empty) to 11.2 left (full): as wide as that run.
constexpr float kTrackWidth = 656;
constexpr float kFillWidth = 667;
// The claim button over the right end of a done card's full bar; wide enough for every language.
constexpr Vec2 kClaimAt{666, -46};
// Centred at 666 and 300 wide, the button spans 516 to 816 and ends where the track does (160 +
// 656). The progress text, 160 to 460, stays clear of it.
constexpr Vec2 kClaimSize{300, 112};

// "open" pops the card in; "claim" (on its own layer, whose length the claim waits for) shrinks
// the claim button away. Every state is one-shot with a length, so no wait meets a loop.
std::shared_ptr<const AnimatorController> cardController() {
  const Vec3 full{1, 1, 1};
  auto c = std::make_shared<AnimatorController>();
  c->triggers = {"open", "claim"};
  AnimatorLayer& base = c->layers.emplace_back();
  base.states = {{"Idle", scaleClip("", 0.01f, full, full)}, {"Open", scaleClip("", 0.25f, {0.85f, 0.85f, 1}, full)}};
  // Starting from any state lets the trigger play the pop again, even when the layer already rests
  // in "Open".
  base.transitions = {{.from = AnimatorTransition::anyState, .to = "Open", .trigger = "open"}};
  AnimatorLayer& claim = c->layers.emplace_back();
  claim.name = "Claim";
  claim.states = {{"Idle", scaleClip("ClaimButton", 0.01f, full, full)},
                  {"Claim", scaleClip("ClaimButton", 0.35f, full, {0, 0, 1})}};
  // No transition leads out of "Claim", so the button stays at zero scale once it has shrunk.
  claim.transitions = {{.from = "Idle", .to = "Claim", .trigger = "claim"}};
  return c;
}

const char* iconOf(const std::string& questType) {
  if (questType == "coinsCollected") return "sprites/ui/icon_coin.svg";
  if (questType == "gemsCollected") return "sprites/ui/icon_gem.svg";
  if (questType == "pupsCollected") return "sprites/ui/star.svg";
  if (questType == "segmentsFinished") return "sprites/ui/icon_trophy.svg";
  return "sprites/ui/icon_video.svg";
}

std::string descriptionKey(const std::string& questType) {
  // The three ad kinds share one text; any other kind has its own, such as "Quest_coinsCollected".
  if (questType.ends_with("AdWatched")) return "Quest_Bonus";
  return "Quest_" + questType;
}

// 0 Icon, 1 Description, 2 Reward, 3 Track / 0 Holder / 0 Fill, 4 Progress, 5 ClaimButton,
// 6 RewardIcon, 7 BonusButton (bonus quests) or Spacer, 8 ClaimedMark.
GameObject& cardTemplate(UiBuilder& ui, const QuestRecord& record) {
  GameObject& card = ui.engine().createTemplate(record.questName);
  auto& r = card.addComponent<RectTransform>();
  r.anchorMin = r.anchorMax = {0, 1};
  r.sizeDelta = kCard;
  card.setTag("Quest");
  auto& face = card.addComponent<Image>();
  face.sprite = ui.engine().assets().slicedSprite("sprites/ui/panel.svg", 48, 48, 48, 48);
  face.raycastTarget = false;
  // Assigns through the base type, so just the record part of the new component is overwritten and
  // its other members keep their initial values.
  static_cast<QuestRecord&>(card.addComponent<QuestInfo>()) = record;

  decoration(ui, card, "Icon", iconOf(record.questType), anchors::left, {80, 10}, {110, 110});
  Text& what = ui.label(card, "Description", "", TextRole::Body, anchors::left, {410, 50},
                        {500, textBoxHeight(TextRole::Body)}, HorizontalAlignment::Left);
  localize(what, descriptionKey(record.questType), {std::to_string(record.questAmount)});
  Text& reward = ui.label(card, "Reward", std::to_string(record.rewardAmount), TextRole::Heading, anchors::right,
                          {-150, 40}, {150, textBoxHeight(TextRole::Heading)}, HorizontalAlignment::Right);
  reward.color = palette::gold;

  // The position is that of the track's centre, so half the width is added to put its left edge at
  // 160, in line with the description's.
  Image& track = ui.panel(card, "Track", "sprites/ui/slider_track.svg", 16, anchors::left, {160 + kTrackWidth / 2, -45},
                          {kTrackWidth, 40});
  track.raycastTarget = false;
  // Clips the fill to the track; without it the empty bar would show to the left of the card.
  track.gameObject().addComponent<RectMask>();
  GameObject& holder = ui.rect(track.gameObject(), "Holder", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  Image& fill = ui.panel(holder, "Fill", "sprites/ui/slider_fill.svg", 16, anchors::left, {-678, 0}, {kFillWidth, 40});
  fill.raycastTarget = false;
  // With the pivot on the left edge, x is where the fill begins. At -678 it ends at -678 + 667 =
  // -11, just outside the track; at -11.2 it reaches 655.8 and covers nearly all of the 656.
  if (auto* fr = fill.gameObject().getComponent<RectTransform>()) fr->pivot = {0, 0.5f};
  ui.label(card, "Progress", "0 / " + std::to_string(record.questAmount), TextRole::Caption, anchors::left,
           {310, -45}, {300, textBoxHeight(TextRole::Caption)});

  Button& claim = ui.localizedButton(card, "ClaimButton", kGreenButton, "Quest_Claim", "Claim", anchors::left, kClaimAt, kClaimSize);
  bindMenuButton(claim, "questClaimButton");
  claim.gameObject().setActive(false);
  decoration(ui, card, "RewardIcon", record.rewardType == names::gems ? "sprites/ui/icon_gem.svg" : "sprites/ui/icon_coin.svg",
        anchors::right, {-50, 40}, {70, 70});
  if (record.questType.ends_with("AdWatched")) {
    // Cuts the ending off the kind to name the button type: "commonAdWatched" gives "common", and
    // so "commonAdQuest".
    const std::string rarity = record.questType.substr(0, record.questType.size() - std::string("AdWatched").size());
    Button& bonus = iconButton(ui, card, "BonusButton", "sprites/ui/icon_video.svg", anchors::left, {80, 10}, 110);
    bindMenuButton(bonus, rarity + "AdQuest");
  } else {
    // An empty child that holds place 7, so that the claimed mark is child 8 on every card.
    ui.rect(card, "Spacer", anchors::center, {0, 0}, {0, 0});
  }
  // Shares the claim button's centre, so the mark appears where the button was.
  Image& mark = decoration(ui, card, "ClaimedMark", "sprites/ui/check.svg", anchors::left, kClaimAt, {96, 96});
  mark.gameObject().setActive(false);
  card.addComponent<Animator>(cardController());
  return card;
}

// 0 Body / (0 Picture, 1 Counter / 0 Text), 1 ClaimButton, 2 ClaimedMark.
void chestPanel(UiBuilder& ui, GameObject& chests, const std::string& name, const std::string& grade, float x,
                QuestManager& manager) {
  // At x = -220 and 220 the two panels, 420 wide, run from -430 to -10 and from 10 to 430, which
  // leaves a gap of 20 between them.
  Image& panel = ui.panel(chests, name, "sprites/ui/panel.svg", 48, anchors::center, {x, 0}, {420, 250});
  panel.raycastTarget = false;
  GameObject& body = ui.rect(panel.gameObject(), "Body", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  decoration(ui, body, "Picture", "sprites/chests/chest_" + grade + "_closed.svg", anchors::left, {100, 45}, {130, 110});
  GameObject& counter = ui.rect(body, "Counter", anchors::right, {-110, 50}, {180, 80}).gameObject();
  Text& count = ui.label(counter, "Text", "0 / " + std::string(grade == names::bronze ? "2" : "5"), TextRole::Heading,
                         anchors::stretch, {0, 0}, {0, 0});
  count.color = palette::gold;
  Button& claim = ui.localizedButton(panel.gameObject(), "ClaimButton", kGreenButton, "Quest_Claim", "Claim", anchors::center,
                                     {0, -62}, kClaimSize);
  // The listener keeps a Ref and asks it again at each click, so a click does nothing once the
  // reference gives null.
  Ref<QuestManager> quests = &manager;
  claim.onClick.addListener([quests, grade] {
    if (QuestManager* q = quests.get()) q->ClaimRewardChest(grade);
  });
  claim.gameObject().setActive(false);
  Image& mark = decoration(ui, panel.gameObject(), "ClaimedMark", "sprites/ui/check.svg", anchors::center, {0, -62}, {90, 90});
  mark.gameObject().setActive(false);
}

}  // namespace

GameObject& buildQuestScreen(UiBuilder& ui, GameObject& safeArea, GameObject& menuManager) {
  GameObject& screen = buildListScreen(ui, safeArea, "QuestScreen", "Quests", "closeButtonQuests", "");
  addQuestsTimer(ui, screen, menuManager);
  GameObject& content = *screen.child(menuAt::listScreen::scroll)->child(0);
  // The manager places its cards itself.
  if (auto* column = content.getComponent<VerticalLayoutGroup>()) column->setEnabled(false);
  if (auto* fitter = content.getComponent<ContentSizeFitter>()) fitter->setEnabled(false);
  // The width is an addition to the 960 of the list, 120 here, to reach 1080. The height is a
  // starting value that ends where the achievements begin.
  if (auto* r = content.getComponent<RectTransform>()) r->sizeDelta = {kContentWidth - kListWidth, kAchievementsTop};

  auto& manager = screen.addComponent<QuestManager>();
  manager.questScrollArea = &content;
  // The centre lies 145 below the content's top, so the strip runs from 10 to 280 down. The fifth
  // card's top edge is at 386.5 - 100 = 286.5, just under it.
  GameObject& chests =
      ui.rect(content, "QuestsTitle", anchors::top, {0, -kChestsHeight / 2 - 10}, {kListWidth, kChestsHeight}).gameObject();
  // With both anchors on one point the size given is the real size, and the strip stays centred
  // however wide the content is.
  chests.getComponent<RectTransform>()->anchorMin = chests.getComponent<RectTransform>()->anchorMax = {0.5f, 1};
  manager.questRewardChests = &chests;
  chestPanel(ui, chests, "BronzeQuestChest", names::bronze, -220, manager);
  chestPanel(ui, chests, "SilverQuestChest", names::silver, 220, manager);

  Engine& engine = ui.engine();
  std::vector<std::string> errors;
  const auto records = loadQuestCards(engine.assets().root() / "data" / "quests.json", errors);
  for (const std::string& e : errors) engine.log().write(e);
  // Templates are stored by position, so the records must keep the order of `questTemplateNames`.
  // If the file was refused, the errors are logged and the screen is still built, with no template
  // set here.
  if (records)
    for (std::size_t i = 0; i < records->size(); ++i) manager.questTemplates[i] = &cardTemplate(ui, (*records)[i]);
  // The list sizes the content to everything it holds.
  manager.achievementManager = &buildAchievementList(ui, content, kAchievementsTop);
  return screen;
}

// Follows the same path as buildQuestScreen: the scroll child of the list screen, then its first
// child. Null when there is no scroll child.
GameObject* questCardsOf(GameObject& questScreen) {
  GameObject* scroll = questScreen.child(menuAt::listScreen::scroll);
  return scroll ? scroll->child(0) : nullptr;
}

GameObject* questAchievementsOf(GameObject& questScreen) {
  GameObject* cards = questCardsOf(questScreen);
  return cards ? cards->find("Achievements") : nullptr;
}

// "QuestsTitle" is the name buildQuestScreen gives the strip that holds both chest panels.
GameObject* questChestsOf(GameObject& questScreen) {
  GameObject* cards = questCardsOf(questScreen);
  return cards ? cards->find("QuestsTitle") : nullptr;
}

}  // namespace pinrise::content
