#include "content/AchievementList.h"

#include <memory>
#include <string>

#include "content/AchievementTiers.h"
#include "content/CardParts.h"
#include "content/MenuScreens.h"
#include "content/ScreenParts.h"
#include "menu/ChangeDynamicString2Args.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Assets.h"
#include "platform/CultureFormat.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RectMask.h"
#include "progression/AchievementManager.h"
#include "progression/QuestInfo.h"
#include "shared/GameNames.h"
#include "shared/RankTiers.h"

namespace pinrise::content {

using namespace platform;

namespace {

constexpr float kTitleHeight = 110;
constexpr float kPadding = 15;
// Where the manager puts its list (centre, from the content's top left) and its rows.
constexpr Vec2 kListAt{540, -8688.5f};
constexpr Vec2 kContainer{1037, 275};
constexpr Vec2 kCard{900, 250};
// The fill runs from 1011 left of the track's centre (empty) to 345 left (full); the track is as
// wide as that run, so the full fill covers it.
constexpr float kTrackWidth = 668;
constexpr float kFillWidth = 677;
constexpr Vec2 kClaimAt{666, -50};
constexpr Vec2 kClaimSize{300, 112};
constexpr int kTiers = 5;

const char* iconOf(const std::string& kind) {
  if (kind == "gamesPlayed") return "sprites/world/ball.svg";
  if (kind == "goldSpent") return "sprites/ui/icon_coin.svg";
  if (kind == "gemsEarned") return "sprites/ui/icon_gem.svg";
  if (kind == "skinsBought") return "sprites/menu/nav_skins.svg";
  if (kind == "scoreboardTop") return "sprites/menu/nav_scoreboard.svg";
  if (kind == "segmentsCompleted") return "sprites/ui/icon_trophy.svg";
  if (kind == "chestsOpened") return "sprites/chests/chest_golden_closed.svg";
  return "sprites/ui/star.svg";
}

// "show" and "open" pop the container in, "hide" shrinks it away at once, "claim" shrinks its
// claim button. A container starts hidden, so that the screen's opening never shows the cards for
// a frame before they pop in. Every state is one-shot with a length, so the claim's waits always
// end; each starts the button at full size again, since a state that did not would keep it shrunk.
std::shared_ptr<const AnimatorController> containerController() {
  const Vec3 full{1, 1, 1}, none{0, 0, 1};
  auto state = [&](const char* name, float length, Vec3 from, Vec3 to) {
    auto clip = scaleClip("", length, from, to);
    clip->track("Card/ClaimButton", AnimatedProperty::LocalScale).key(0, full).key(length, full);
    return AnimatorState{name, clip};
  };
  auto c = std::make_shared<AnimatorController>();
  c->triggers = {"show", "hide", "open", "claim"};
  AnimatorLayer& base = c->layers.emplace_back();
  AnimatorState claim{"Claim", scaleClip("Card/ClaimButton", 0.35f, full, none)};
  base.states = {state("Hidden", 0.01f, none, none),
                 state("Show", 0.3f, {0.6f, 0.6f, 1}, full), state("Open", 0.25f, {0.2f, 0.2f, 1}, full), claim};
  for (auto [trigger, to] : {std::pair{"show", "Show"}, {"hide", "Hidden"}, {"open", "Open"}, {"claim", "Claim"}})
    base.transitions.push_back({.from = AnimatorTransition::anyState, .to = to, .trigger = trigger});
  return c;
}

void container(UiBuilder& ui, GameObject& list, const QuestRecord& tier,
               const std::shared_ptr<const AnimatorController>& controller) {
  RectTransform& box = ui.rect(list, tier.questName, anchors::topLeft, {0, 0}, kContainer);
  GameObject& holder = box.gameObject();
  // Room for a frame around the card; the card itself is child 1, where the list looks for it.
  ui.rect(holder, "Frame", anchors::stretch, {0, 0}, {0, 0});

  Image& face = ui.panel(holder, "Card", "sprites/ui/panel.svg", 48, anchors::center, {0, 0}, kCard);
  face.raycastTarget = false;
  GameObject& card = face.gameObject();
  static_cast<QuestRecord&>(card.addComponent<QuestInfo>()) = tier;

  decoration(ui, card, "Icon", iconOf(tier.questType), anchors::left, {85, 20}, {120, 120});
  Text& what = ui.label(card, "Description", "", TextRole::Body, anchors::left, {430, 60},
                        {500, textBoxHeight(TextRole::Body)}, HorizontalAlignment::Left);
  // A scoreboard card names the rank its tier stands for: "Reach the top 10,000".
  const int32_t target = tier.questType == "scoreboardTop" ? widestRankFor(tier.questAmount) : tier.questAmount;
  const std::string amount = formatGroupedInteger(target, currentCulture());
  localize(what, "Ach_" + tier.questType, {amount});
  Text& reward = ui.label(card, "Reward", std::to_string(tier.rewardAmount), TextRole::Heading, anchors::right,
                          {-150, 55}, {150, textBoxHeight(TextRole::Heading)}, HorizontalAlignment::Right);
  reward.color = palette::gold;

  Image& track = ui.panel(card, "Track", "sprites/ui/slider_track.svg", 16, anchors::left,
                          {170 + kTrackWidth / 2, -50}, {kTrackWidth, 40});
  track.raycastTarget = false;
  track.gameObject().addComponent<RectMask>();
  GameObject& trackHolder = ui.rect(track.gameObject(), "Holder", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  Image& fill = ui.panel(trackHolder, "Fill", "sprites/ui/slider_fill.svg", 16, anchors::center, {-1011, 0},
                         {kFillWidth, 40});
  fill.raycastTarget = false;
  if (auto* fr = RectTransform::of(fill.gameObject())) fr->pivot = {0, 0.5f};
  ui.label(card, "Progress", "0 / " + std::to_string(tier.questAmount), TextRole::Caption, anchors::left, {330, -50},
           {300, textBoxHeight(TextRole::Caption)});

  Button& claim = ui.localizedButton(card, "ClaimButton", kGreenButton, "Quest_Claim", "Claim", anchors::left,
                                     kClaimAt, kClaimSize);
  claim.gameObject().setActive(false);
  decoration(ui, card, "RewardIcon", tier.rewardType == names::gems ? "sprites/ui/icon_gem.svg" : "sprites/ui/icon_coin.svg",
             anchors::right, {-50, 55}, {70, 70});
  GameObject& stars = ui.rect(card, "Tier", anchors::left, {85, -62}, {150, 30}).gameObject();
  for (int i = 0; i < kTiers; ++i) {
    Image& star = decoration(ui, stars, "Star" + std::to_string(i + 1), "sprites/ui/star.svg", anchors::left,
                             {15 + 30.0f * float(i), 0}, {28, 28});
    if (i >= tier.questTier) star.color = Color{1, 1, 1, 0.22f};
  }
  Image& mark = decoration(ui, card, "ClaimedMark", "sprites/ui/check.svg", anchors::left, kClaimAt, {96, 96});
  mark.gameObject().setActive(false);

  auto& animation = holder.addComponent<Animator>(controller);
  animation.updateMode = AnimatorUpdateMode::UnscaledTime;
}

}  // namespace

AchievementManager& buildAchievementList(UiBuilder& ui, GameObject& content, float top) {
  Engine& engine = ui.engine();
  GameObject& titleBox =
      ui.rect(content, "AchievementsTitle", anchors::top, {0, -top - kTitleHeight / 2}, {960, kTitleHeight}).gameObject();
  Text& titleText = ui.label(titleBox, "Text", "", TextRole::Heading, anchors::stretch, {0, 0}, {0, 0});
  titleText.color = palette::gold;
  auto& title = titleText.gameObject().addComponent<ChangeDynamicString2Args>();
  title.localeString.entryReference = "Achievements_Title";
  title.stringText = &titleText;

  // Centred on the manager's own place, with its top edge just below the title, so that the rows
  // it lays out from its top left land under the title.
  const float listTop = top + kTitleHeight + kPadding;
  const float height = 2 * (-kListAt.y - listTop);
  GameObject& list = ui.rect(content, "Achievements", anchors::topLeft, kListAt, {kContainer.x, height}).gameObject();

  std::vector<std::string> errors;
  const auto tiers = loadAchievementTiers(engine.assets().root() / "data" / "achievements.json", errors);
  for (const std::string& e : errors) engine.log().write(e);
  const auto controller = containerController();
  if (tiers)
    for (const QuestRecord& tier : tiers->tiers) container(ui, list, tier, controller);

  auto& manager = list.addComponent<AchievementManager>();
  if (tiers) manager.totalAchievmentsCount = tiers->totalAchievmentsCount;
  manager.achievementCountText = &title;
  manager.scrollRectHeight = &content;
  // The rows as the opening animation lays them out, so that the list reads right before it.
  layOutAchievementRows(list);
  Ref<AchievementManager> claims = &manager;
  for (GameObject* c : list.children())
    if (GameObject* button = c->find("Card/ClaimButton"))
      if (auto* b = button->getComponent<Button>()) b->onClick.addListener([claims] {
        if (AchievementManager* m = claims.get()) m->ClaimAchievement();
      });
  manager.RefreshAchievementsUI();
  return manager;
}

}  // namespace pinrise::content
