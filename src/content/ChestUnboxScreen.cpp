/*
 * Builds the screen on which chests are opened, the reward overview that lies over it, and the
 * item template for that overview. Each add function makes one piece with its pictures, texts and
 * animator, and the screen builder puts the pieces together in stacking order at the places the
 * shared layout names. The animators are driven by named triggers, so the code that runs the
 * screen only has to fire them. Buttons get their behaviour from the caller through bindButton,
 * and a chest opener receives its grades, icons and item template in a separate step.
 */
#include "content/ChestUnboxScreen.h"

#include <memory>

#include "content/ChestGrades.h"
#include "content/UiBuilder.h"
#include "economy/UnboxRewardAnimationHandler.h"
#include "match/GameChestManager.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Assets.h"
#include "platform/CanvasGroup.h"
#include "platform/LayoutGroup.h"
#include "platform/LocalizedText.h"
#include "shared/ChestOverviewLayout.h"
#include "shared/ChestUnboxLayout.h"

namespace pinrise::content {

using namespace platform;
using layout::placedAt;
namespace unboxAt = layout::chestUnbox;
namespace overviewAt = layout::chestOverview;

namespace {

constexpr const char* raysSprite = "sprites/ui/chest_rays.svg";
constexpr const char* cardSprite = "sprites/ui/panel_solid.svg";
constexpr const char* pillSprite = "sprites/ui/row.svg";
constexpr const char* blueButton = "sprites/ui/button_blue.svg";
constexpr const char* greenButton = "sprites/ui/button_green.svg";
constexpr const char* coinIcon = "sprites/ui/icon_coin.svg";
constexpr const char* gemIcon = "sprites/ui/icon_gem.svg";

// Where the chest sits; the drop-in starts well above it. The chest pictures leave a margin
// around the chest, so they are drawn a little larger than their own size.
constexpr Vec2 chestAt{0, 170};
constexpr float chestScale = 1.3f;

// Scale keys for the chest go through here, because a key sets the whole scale and would otherwise
// lose the enlargement. The squash of 1.14 by 0.86 becomes 1.482 by 1.118.
Vec3 scaled(float x, float y) { return {x * chestScale, y * chestScale, 1}; }

using Clip = std::shared_ptr<AnimationClip>;

// Times in the clips made here run from 0 to `length`. A clip plays once unless `loop` is set.
Clip clip(float length, bool loop = false) {
  auto c = std::make_shared<AnimationClip>();
  c->length = length;
  c->loop = loop;
  return c;
}

// The controller is moved into a shared constant object, so its states and transitions must be
// complete before this call. Unscaled time keeps the animation running while the game's time is
// slowed or stopped.
Animator& addAnimator(GameObject& object, AnimatorController controller) {
  auto& animator = object.addComponent<Animator>(std::make_shared<const AnimatorController>(std::move(controller)));
  animator.updateMode = AnimatorUpdateMode::UnscaledTime;
  return animator;
}

// Rays that glow softly behind the waiting chest; opening it flares them up and they stay
// shining brighter until the next chest resets them. They hold still between: a picture this
// large that changes at all is drawn again over its whole area, every frame it changes.
void animateEffect(GameObject& effect) {
  // Fades in over 0.3 and then holds at 0.55, since the clip does not loop.
  Clip waiting = clip(0.3f);
  waiting->track("", AnimatedProperty::LocalScale).key(0, Vec3{0.9f, 0.9f, 1});
  waiting->track("", AnimatedProperty::Alpha).key(0, 0.0f).key(0.3f, 0.55f);

  // Starts at the waiting clip's scale of 0.9 and close to its final alpha, 0.6 after 0.55, so the
  // flare grows out of the waiting picture without a visible jump. Full alpha is reached at 0.2,
  // before the growth ends at 0.45.
  Clip flare = clip(0.45f);
  flare->track("", AnimatedProperty::LocalScale).key(0, Vec3{0.9f, 0.9f, 1}).key(0.45f, Vec3{1.3f, 1.3f, 1});
  flare->track("", AnimatedProperty::Alpha).key(0, 0.6f).key(0.2f, 1.0f);

  // A single pose with no length. It repeats the flare's last values, scale 1.3 and alpha 1, so
  // the change of state cannot be seen; change the two together.
  Clip shining = clip(0);
  shining->track("", AnimatedProperty::LocalScale).key(0, Vec3{1.3f, 1.3f, 1});
  shining->track("", AnimatedProperty::Alpha).key(0, 1.0f);

  AnimatorController c;
  c.triggers = {"ResetEffect", "EndEffect"};
  AnimatorLayer& base = c.layers.emplace_back();
  base.states = {{"ChestUnboxEffect", waiting}, {"EffectFlare", flare}, {"EffectShine", shining}};
  // Both triggers work from any state, so a new chest can reset the rays in the middle of a flare.
  // The last transition has no trigger and is taken when the flare has played out.
  base.transitions = {{.from = AnimatorTransition::anyState, .to = "ChestUnboxEffect", .trigger = "ResetEffect"},
                      {.from = AnimatorTransition::anyState, .to = "EffectFlare", .trigger = "EndEffect"},
                      {.from = "EffectFlare", .to = "EffectShine", .hasExitTime = true}};
  addAnimator(effect, std::move(c));
}

// A new chest drops in and lands with a squash; opening it pops it.
void animateChest(GameObject& chest) {
  // The height runs from 870 down to 170 at 0.28, up to 206 at 0.38 and back to 170 at 0.5: a fall
  // with one small bounce.
  Clip drop = clip(0.5f);
  drop->track("", AnimatedProperty::AnchoredPosition)
      .key(0, Vec2{chestAt.x, chestAt.y + 700})
      .key(0.28f, chestAt)
      .key(0.38f, Vec2{chestAt.x, chestAt.y + 36})
      .key(0.5f, chestAt);
  // Tall and narrow during the fall, flattest at 0.32, just after the landing at 0.28, then a
  // slight stretch before the resting size.
  drop->track("", AnimatedProperty::LocalScale)
      .key(0, scaled(0.9f, 1.1f))
      .key(0.28f, scaled(0.9f, 1.1f))
      .key(0.32f, scaled(1.14f, 0.86f))
      .key(0.42f, scaled(0.97f, 1.03f))
      .key(0.5f, scaled(1, 1));

  Clip pop = clip(0.35f);
  // Puts the chest at its resting place at once. Without this key, a chest opened in the middle of
  // its drop would pop in the air.
  pop->track("", AnimatedProperty::AnchoredPosition).key(0, chestAt);
  pop->track("", AnimatedProperty::LocalScale)
      .key(0, scaled(1, 1))
      .key(0.12f, scaled(1.2f, 1.2f))
      .key(0.35f, scaled(1, 1));

  AnimatorController c;
  c.triggers = {"NewChest", "SkipChestAnim"};
  AnimatorLayer& base = c.layers.emplace_back();
  // Idle has no clip, so the chest keeps the position and scale it was built with until the first
  // trigger.
  base.states = {{"Idle", nullptr}, {"Drop", drop}, {"Pop", pop}};
  base.transitions = {{.from = AnimatorTransition::anyState, .to = "Drop", .trigger = "NewChest"},
                      {.from = AnimatorTransition::anyState, .to = "Pop", .trigger = "SkipChestAnim"}};
  addAnimator(chest, std::move(c));
}

// Each reward springs out of the chest.
void animateRewardPanel(GameObject& panel) {
  // Grows past its full size to 1.08 at 0.24 and settles at 0.4. The fade is over by 0.16, so the
  // overshoot is seen at full strength.
  Clip reveal = clip(0.4f);
  reveal->track("", AnimatedProperty::LocalScale)
      .key(0, Vec3{0.5f, 0.5f, 1})
      .key(0.24f, Vec3{1.08f, 1.08f, 1})
      .key(0.4f, Vec3{1, 1, 1});
  reveal->track("", AnimatedProperty::Alpha).key(0, 0.0f).key(0.16f, 1.0f);
  // The card sound as the reward shows, from the panel's own handler.
  reveal->event(0.02f, std::string(UnboxRewardAnimationHandler::eventName));

  AnimatorController c;
  c.triggers = {"NewReward"};
  AnimatorLayer& base = c.layers.emplace_back();
  base.states = {{"Idle", nullptr}, {"Reveal", reveal}};
  base.transitions = {{.from = AnimatorTransition::anyState, .to = "Reveal", .trigger = "NewReward"}};
  addAnimator(panel, std::move(c));
}

// A hint that breathes so that the eye finds it.
void animateHint(GameObject& hint) {
  // The first and last keys are equal, so the loop starts again without a jump.
  Clip breathe = clip(1.2f, true);
  breathe->track("", AnimatedProperty::LocalScale)
      .key(0, Vec3{1, 1, 1})
      .key(0.6f, Vec3{1.07f, 1.07f, 1})
      .key(1.2f, Vec3{1, 1, 1});
  AnimatorController c;
  // A single state with no triggers: nothing has to start the hint or stop it.
  c.layers.emplace_back().states = {{"Breathe", breathe}};
  addAnimator(hint, std::move(c));
}

// The English text is what the label is created with; the key and the arguments go to the
// LocalizedText on the same object.
Text& localizedLabel(UiBuilder& ui, GameObject& parent, const std::string& name, const std::string& key,
                     const std::string& english, TextRole role, Vec2 at, Vec2 box,
                     std::vector<std::string> arguments = {}) {
  Text& t = ui.label(parent, name, english, role, anchors::center, at, box);
  t.gameObject().addComponent<LocalizedText>(key, std::move(arguments));
  return t;
}

// A wallet pill above the overview: the balance after the match with its icon, at the places
// its layout gives them.
void totalPill(UiBuilder& ui, GameObject& overview, const std::string& name, const char* icon, Vec2 at, int place,
               int amountAt, int iconAt) {
  RectTransform& holder = ui.rect(overview, name, anchors::center, at, {400, 112});
  placedAt(holder.gameObject(), place);
  Image& pill = ui.panel(holder.gameObject(), "Pill", pillSprite, 32, anchors::stretch, {0, 0}, {0, 0});
  placedAt(pill.gameObject(), overviewAt::total::pill);
  pill.raycastTarget = false;
  // The two children are wrapped in functions so that they can be made in either order further
  // down.
  const auto amount = [&] {
    // The text starts where the icon ends. In the 400 wide pill it is 260 wide and centred at 234,
    // so it runs from 104 to 364, and the icon, centred at 62 and 84 wide, covers 20 to 104.
    Text& t = ui.label(pill.gameObject(), "Amount", "0", 52, anchors::stretch, {34, 4}, {-140, -20},
                       HorizontalAlignment::Right);
    t.weight = FontWeight::Bold;
    t.autoSize = true;
    t.wordWrap = false;
    placedAt(t.gameObject(), amountAt);
  };
  const auto picture = [&] {
    Image& i = ui.image(pill.gameObject(), "Icon", icon, anchors::left, {62, 0}, {84, 84});
    i.raycastTarget = false;
    placedAt(i.gameObject(), iconAt);
  };
  // The child with the lower place is made first, so the order of creation agrees with the places
  // even where the coin and gem pills differ.
  if (iconAt < amountAt) {
    picture();
    amount();
  } else {
    amount();
    picture();
  }
}

// Lays the parts out from top to bottom without overlap: the pills span 574 to 686, the card -410
// to 490 and the buttons -695 to -545.
GameObject& buildOverview(UiBuilder& ui, GameObject& unbox,
                          const std::function<void(Button&, const std::string&)>& bindButton) {
  RectTransform& overview = ui.rect(unbox, "Overview", anchors::stretch, {0, 0}, {0, 0});
  GameObject& o = placedAt(overview.gameObject(), unboxAt::overview);
  UiBuilder::shareTextSizes(o);

  Image& card = ui.panel(o, "Card", cardSprite, 48, anchors::center, {0, 40}, {960, 900});
  placedAt(card.gameObject(), overviewAt::card);
  Text& title = localizedLabel(ui, card.gameObject(), "Title", "Rewards", "Rewards", TextRole::Title, {0, 350},
                               {800, textBoxHeight(TextRole::Title)});
  title.color = palette::gold;

  // The items are a child of the overview, not of the card, so their position is counted from the
  // overview's centre. They span -350 to 290, below the title, whose centre is at 350 in the card
  // and so at 390 here.
  placedAt(addOverviewItems(ui, o, {0, -30}, {880, 640}), overviewAt::items);

  Button& home =
      ui.localizedButton(o, "HomeButton", blueButton, "Home", "Home", anchors::center, {-240, -620}, {430, 150});
  placedAt(home.gameObject(), overviewAt::homeButton);
  bindButton(home, "chestOverviewHome");
  Button& again =
      ui.localizedButton(o, "PlayAgainButton", greenButton, "PlayAgain", "Play again", anchors::center, {240, -620},
                         {430, 150});
  placedAt(again.gameObject(), overviewAt::playAgainButton);
  bindButton(again, "chestOverviewPlayAgain");

  totalPill(ui, o, "CoinsTotal", coinIcon, {-230, 630}, overviewAt::coinsTotal, overviewAt::coinsPill::amount,
            overviewAt::coinsPill::icon);
  totalPill(ui, o, "GemsTotal", gemIcon, {230, 630}, overviewAt::gemsTotal, overviewAt::gemsPill::amount,
            overviewAt::gemsPill::icon);
  return o;
}

}  // namespace

// Makes the empty grid that holds the reward items. At the size the overview asks for, 880 by 640,
// there is room for three columns, 3 x 270 + 2 x 20 = 850, and two rows, 2 x 300 + 24 = 624, which
// makes six items.
GameObject& addOverviewItems(UiBuilder& ui, GameObject& parent, Vec2 at, Vec2 size) {
  RectTransform& items = ui.rect(parent, "Items", anchors::center, at, size);
  auto& grid = items.gameObject().addComponent<GridLayoutGroup>();
  grid.cellSize = {270, 300};
  grid.spacing = {20, 24};
  grid.constraintCount = 3;
  grid.childAlignment = Alignment::MiddleCenter;
  grid.alignEachRow = true;
  return items.gameObject();
}

GameObject& addChestEffect(UiBuilder& ui, GameObject& parent, Vec2 at) {
  Image& effect = ui.image(parent, "Effect", raysSprite, anchors::center, at, {1100, 1100});
  effect.color = palette::gold.withAlpha(0.45f);
  // The picture is 1100 units square, so as a touch target it would catch taps over much of the
  // screen.
  effect.raycastTarget = false;
  animateEffect(effect.gameObject());
  return effect.gameObject();
}

GameObject& addChest(UiBuilder& ui, GameObject& parent, Vec2 at) {
  RectTransform& chest = ui.rect(parent, "Chest", anchors::center, at, {560, 560});
  // Has to equal the resting scale of the clips: no clip sets it before the first trigger, and
  // another value would make the chest change size when the drop ends.
  chest.setLocalScale(scaled(1, 1));
  // The open and closed pictures lie exactly over each other and start without a sprite. Only the
  // closed one is active at first, and neither takes touches.
  Image& open = ui.image(chest.gameObject(), "OpenChest", "", anchors::center, {0, 0}, {560, 560});
  placedAt(open.gameObject(), unboxAt::chestChild::openChest);
  open.raycastTarget = false;
  open.gameObject().setActive(false);
  Image& closed = ui.image(chest.gameObject(), "ClosedChest", "", anchors::center, {0, 0}, {560, 560});
  placedAt(closed.gameObject(), unboxAt::chestChild::closedChest);
  closed.raycastTarget = false;
  animateChest(chest.gameObject());
  return chest.gameObject();
}

GameObject& addRewardPanel(UiBuilder& ui, GameObject& parent) {
  Image& panel = ui.panel(parent, "RewardPanel", "sprites/ui/card_glow.svg", 48, anchors::center, {0, -330}, {720, 280});
  panel.raycastTarget = false;
  // Turning off the panel's own raycast target covers just its background; the group also lets
  // touches through its texts and icon, so that a tap on the reward still reaches the tap area.
  panel.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
  Text& step = ui.label(panel.gameObject(), "StepText", "1 / 3", 40, anchors::center, {0, 96}, {400, 56});
  placedAt(step.gameObject(), unboxAt::rewardPanelChild::stepText);
  step.color = palette::muted;
  Image& reward = ui.image(panel.gameObject(), "RewardIcon", coinIcon, anchors::center, {-190, -22}, {150, 150});
  placedAt(reward.gameObject(), unboxAt::rewardPanelChild::rewardIcon);
  reward.raycastTarget = false;
  Text& amount = ui.label(panel.gameObject(), "RewardAmount", "0", 100, anchors::center, {90, -22}, {400, 150},
                          HorizontalAlignment::Left);
  placedAt(amount.gameObject(), unboxAt::rewardPanelChild::rewardAmount);
  amount.weight = FontWeight::Bold;
  amount.color = palette::gold;
  amount.autoSize = true;
  amount.wordWrap = false;
  // Sits on the same object as the animator, whose reveal clip raises the event this handler is
  // named for.
  panel.gameObject().addComponent<UnboxRewardAnimationHandler>();
  animateRewardPanel(panel.gameObject());
  // Starts hidden, after all of its children and components are in place. The texts and the coin
  // icon set above are only starting values.
  panel.gameObject().setActive(false);
  return panel.gameObject();
}

GameObject& addChestsLeftText(UiBuilder& ui, GameObject& parent) {
  // The argument "1" matches the number in the English text, so both forms say the same until the
  // count is set.
  Text& left = localizedLabel(ui, parent, "ChestsLeftText", "Chests_Left", "Chests left: 1", TextRole::Heading,
                              {0, 800}, {900, textBoxHeight(TextRole::Heading)}, {"1"});
  left.color = palette::muted;
  return left.gameObject();
}

// Shares its position with the text for continuing, so only one of the two should be active at a
// time.
GameObject& addTapToOpenText(UiBuilder& ui, GameObject& parent) {
  Text& tapToOpen =
      localizedLabel(ui, parent, "TapToOpenText", "TapToOpen", "Tap to open", TextRole::Heading, {0, -560}, {900, 100});
  animateHint(tapToOpen.gameObject());
  return tapToOpen.gameObject();
}

GameObject& addTapToContinueText(UiBuilder& ui, GameObject& parent) {
  Text& tapToContinue =
      localizedLabel(ui, parent, "TapToContinueText", "TapToContinue", "Tap to continue", TextRole::Body, {0, -560},
                     {900, 90});
  tapToContinue.color = palette::muted;
  // Hidden at the start because the text for opening is active in the same spot.
  tapToContinue.gameObject().setActive(false);
  return tapToContinue.gameObject();
}

Button& addChestTapArea(UiBuilder& ui, GameObject& parent) {
  // The whole screen but the top band, where the settings button sits.
  Image& tapArea = ui.image(parent, "TapArea", "", anchors::stretch, {0, -120}, {0, -240});
  tapArea.preserveAspect = false;
  // Fully transparent but still a raycast target, which gives the button an area to be tapped.
  // With the offsets above, a parent 1920 high gets a tap area 1680 high, leaving the top 240
  // free.
  tapArea.color = Color{0, 0, 0, 0};
  return tapArea.gameObject().addComponent<Button>();
}

Button& addOpenAllButton(UiBuilder& ui, GameObject& parent) {
  return ui.localizedButton(parent, "OpenAllButton", greenButton, "OpenAll", "Open all", anchors::center, {0, -760},
                            {520, 140});
}

// Calls bindButton once for each of the four buttons, two here and two in the overview, with a
// name for the button's purpose. The function must not be empty, since calling an empty
// std::function throws.
GameObject& buildChestUnboxScreen(UiBuilder& ui, GameObject& parent,
                                  const std::function<void(Button&, const std::string& buttonType)>& bindButton) {
  // No backdrop of its own: the post-game background already darkens the table behind it.
  RectTransform& root = ui.rect(parent, "ChestUnboxScreen", anchors::stretch, {0, 0}, {0, 0});
  GameObject& unbox = root.gameObject();
  unbox.setTag("ChestUnboxScreen");
  UiBuilder::shareTextSizes(unbox);

  // Later children are drawn over earlier ones, so this order is also the stacking order, with the
  // rays behind the chest and the chest behind the reward.
  placedAt(addChestEffect(ui, unbox, chestAt), unboxAt::effect);
  placedAt(addChest(ui, unbox, chestAt), unboxAt::chest);
  placedAt(addRewardPanel(ui, unbox), unboxAt::rewardPanel);
  placedAt(addChestsLeftText(ui, unbox), unboxAt::chestsLeftText);
  placedAt(addTapToOpenText(ui, unbox), unboxAt::tapToOpenText);
  placedAt(addTapToContinueText(ui, unbox), unboxAt::tapToContinueText);
  Button& tap = addChestTapArea(ui, unbox);
  placedAt(tap.gameObject(), unboxAt::tapArea);
  bindButton(tap, "chestContinue");
  // Made after the tap area, which stretches over this spot as well; the other way round, the tap
  // area would take the button's touches.
  Button& openAll = addOpenAllButton(ui, unbox);
  placedAt(openAll.gameObject(), unboxAt::openAllButton);
  bindButton(openAll, "chestOpenAll");

  // Comes last so that the overview lies over all the chest pieces.
  buildOverview(ui, unbox, bindButton);
  return unbox;
}

// Makes the template for one reward in the overview. It has no parent, and its size equals the
// grid's cell of 270 by 300, which the positions inside it are measured for.
GameObject& buildChestOverviewItem(UiBuilder& ui) {
  GameObject& item = ui.engine().createTemplate("ChestOverviewItem");
  auto& r = item.addComponent<RectTransform>();
  r.sizeDelta = {270, 300};
  Image& back = item.addComponent<Image>();
  back.sprite = ui.engine().assets().slicedSprite(pillSprite, 32, 32, 32, 32);
  back.type = Image::Type::Sliced;
  back.raycastTarget = false;
  // The amount covers 14 to 90 above the bottom edge and the icon begins at 103, which leaves a
  // gap of 13 between them.
  Text& amount = ui.label(item, "Amount", "0", 56, anchors::bottom, {0, 52}, {250, 76});
  placedAt(amount.gameObject(), overviewAt::item::amount);
  amount.weight = FontWeight::Bold;
  amount.autoSize = true;
  amount.wordWrap = false;
  Image& icon = ui.image(item, "Icon", coinIcon, anchors::top, {0, -112}, {170, 170});
  placedAt(icon.gameObject(), overviewAt::item::icon);
  icon.raycastTarget = false;
  return item;
}

void configureGameChestManager(UiBuilder& ui, GameChestManager& opener) { configureChestOpener(ui, opener); }

void configureChestOpener(UiBuilder& ui, ChestOpener& opener) {
  // If the grades file has a problem, this step leaves the grades unset, and the icons and the
  // item template below are still assigned.
  configureChestGrades(ui.engine(), opener);
  const std::vector<Sprite> icons = ui.inlineIcons();  // coin, gem, then the four shard kinds
  // The icons are taken by position without a size check, so inlineIcons must give at least six in
  // this order. A change of order there would swap the pictures of the rewards.
  opener.coinIcon = icons[0];
  opener.gemIcon = icons[1];
  opener.glassShardIcon = icons[2];
  opener.pirateShardIcon = icons[3];
  opener.magmaShardIcon = icons[4];
  opener.cyberShardIcon = icons[5];
  opener.overviewItemTemplate = buildChestOverviewItem(ui);
}

}  // namespace pinrise::content
