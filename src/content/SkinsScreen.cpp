/*
 * Builds the inside of the skins screen: tab headers, the stage with its three previews, arrows,
 * the skin's name, the buy button and the two grids of tiles. Buttons call the SkinsScreenManager
 * added to the screen. That manager gets its side previews, buy button and button sprites as
 * pointers, while other parts carry tags to be found by. Child order matters, for drawing and for
 * code that reads children by index. Last, the screen's animator gets an extra layer that slides
 * the previews and raises events by name.
 */
#include "content/SkinsScreen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/ScreenParts.h"
#include "content/SkinRecords.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Assets.h"
#include "platform/LayoutGroup.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "progression/ChangeSkinString.h"
#include "progression/SkinInfo.h"
#include "progression/SkinsScreenManager.h"
#include "shared/MenuLayout.h"

namespace pinrise::content {

using namespace platform;
using layout::placedAt;
namespace at = layout::menu::skins;

namespace {

constexpr const char* kBallOutline = "sprites/world/ball.svg";
constexpr const char* kPinOutline = "sprites/world/flipper.svg";
constexpr const char* kPadlock = "sprites/ui/padlock.svg";
constexpr const char* kSpecialPadlock = "sprites/ui/padlock_special.svg";

// The screen's card is 1040 x 1680 around its centre.
constexpr float kHeadersY = 640;
// Two headers with 24 between them: their centres lie (440 + 24) / 2 = 232 to either side of the
// middle, which is kHeaderX.
constexpr Vec2 kHeaderSize{440, 116};
constexpr float kHeaderX = 232;
constexpr Vec2 kStageAt{0, 360};
constexpr Vec2 kStageSize{800, 400};
// Where a side preview waits, out of the stage's mask; the slide brings it to the centre.
constexpr float kOffStage = 820;
// Half a preview is 300 wide and half the stage 400, so a preview waiting at 820 has its near edge
// at 520, well outside the mask.
constexpr Vec2 kPreviewSize{600, 280};
constexpr float kSlide = 0.28f;
constexpr float kNameY = 118;
constexpr Vec2 kBuyAt{0, -2};
constexpr float kBuyWidth = 860;
constexpr Vec2 kGridAt{0, -456};
constexpr Vec2 kGridSize{960, 700};
constexpr float kCell = 200;
// Four tiles of 200 with three gaps of 24 take 872 units, which fits the 936 that a tab's scroll
// area leaves of the grid's 960.
constexpr int kColumns = 4;

// An image that lets touches through, for everything laid over a button or shown only to be looked
// at.
Image& picture(UiBuilder& ui, GameObject& parent, const std::string& name, const std::string& sprite, Anchor a,
               Vec2 pos, Vec2 size) {
  Image& i = ui.image(parent, name, sprite, a, pos, size);
  i.raycastTarget = false;
  return i;
}

// Fills the parent but keeps the picture's proportions, as the preview itself does, so that a veil
// lies exactly over an outline of the same shape.
Image& fitted(UiBuilder& ui, GameObject& parent, const std::string& name, const std::string& sprite) {
  Image& i = picture(ui, parent, name, sprite, anchors::stretch, {0, 0}, {0, 0});
  i.preserveAspect = true;
  return i;
}

// The five lock pictures of a preview, in the order the screen reads them: 0 the flipper lock,
// 1 the special flipper lock, 2 the ball lock, 3 the special ball lock, 4 the padlock. A lock is a
// dark veil over the skin's outline; the special ones are tinted and crowned with a star.
void previewLocks(UiBuilder& ui, GameObject& preview, bool tagged) {
  struct Lock {
    const char* name;
    const char* tag;
    const char* outline;
    Color veil;
    bool crown;
  };
  // The order gives the child indexes 0 to 3, so a new kind of lock cannot be put in between
  // without changing the code that reads them.
  const Lock locks[] = {
      {"PinLock", "PinLocked", kPinOutline, Color{0.03f, 0.04f, 0.12f, 0.62f}, false},
      {"SpecialPinLock", "SpecialPinLocked", kPinOutline, Color{0.32f, 0.05f, 0.10f, 0.58f}, true},
      {"BallLock", "BallLocked", kBallOutline, Color{0.03f, 0.04f, 0.12f, 0.62f}, false},
      {"SpecialBallLock", "SpecialBallLocked", kBallOutline, Color{0.30f, 0.18f, 0.02f, 0.55f}, true},
  };
  for (const Lock& l : locks) {
    Image& veil = fitted(ui, preview, l.name, l.outline);
    veil.color = l.veil;
    if (l.crown) picture(ui, veil.gameObject(), "Crown", "sprites/ui/star.svg", anchors::center, {0, 112}, {84, 84});
    // Only the centre preview is tagged. The side previews have the same children without tags, so
    // a search by tag cannot land on one of them.
    if (tagged) veil.gameObject().setTag(l.tag);
    // Every lock starts hidden; a preview shows none until one is switched on.
    veil.gameObject().setActive(false);
  }
  // Made after the veils, which gives it index 4 and draws it on top of them.
  Image& padlock = picture(ui, preview, "Padlock", kPadlock, anchors::center, {0, 0}, {104, 122});
  if (tagged) padlock.gameObject().setTag("LockedIcon");
  padlock.gameObject().setActive(false);
}

// One of the stage's three previews: the skin's picture with its lock pictures as children, so
// they move and fade along with it. The ball outline is only the first picture it shows.
Image& preview(UiBuilder& ui, GameObject& stage, const std::string& name, float x, bool tagged) {
  Image& p = picture(ui, stage, name, kBallOutline, anchors::center, {x, 0}, kPreviewSize);
  p.preserveAspect = true;
  previewLocks(ui, p.gameObject(), tagged);
  return p;
}

// The pose between slides: the viewed skin in the centre and one preview waiting out of sight on
// each side. A single key for each track holds it there.
std::shared_ptr<AnimationClip> restClip() {
  auto c = std::make_shared<AnimationClip>();
  c->length = 0.01f;
  c->track("Stage/SkinPreview", AnimatedProperty::AnchoredPosition).key(0, Vec2{0, 0});
  c->track("Stage/PrevSkinPreview", AnimatedProperty::AnchoredPosition).key(0, Vec2{-kOffStage, 0});
  c->track("Stage/NextSkinPreview", AnimatedProperty::AnchoredPosition).key(0, Vec2{kOffStage, 0});
  return c;
}

// The viewed skin leaves to one side while the new one comes in from the other; as it arrives the
// centre takes its picture and everything is back at rest in the same frame.
std::shared_ptr<AnimationClip> slideClip(bool next) {
  // For the next skin the centre leaves to -820 while the incoming preview starts at +820; for the
  // previous one both signs are swapped. The incoming start is always -out.
  const float out = next ? -kOffStage : kOffStage;
  const std::string incoming = next ? "Stage/NextSkinPreview" : "Stage/PrevSkinPreview";
  // The keys at 0.28 and 0.2801 make a jump: the way back takes a ten-thousandth of a second, too
  // short to be seen as movement.
  constexpr float kBack = kSlide + 0.0001f;
  auto c = std::make_shared<AnimationClip>();
  c->length = kSlide + 0.02f;
  c->track("Stage/SkinPreview", AnimatedProperty::AnchoredPosition)
      .key(0, Vec2{0, 0})
      .key(kSlide, Vec2{out, 0})
      .key(kBack, Vec2{0, 0});
  c->track(incoming, AnimatedProperty::AnchoredPosition)
      .key(0, Vec2{-out, 0})
      .key(kSlide, Vec2{0, 0})
      .key(kBack, Vec2{-out, 0});
  // The leaving skin fades to a fifth of its strength by the end of the slide and is opaque again
  // once it has jumped back with the new picture.
  c->track("Stage/SkinPreview", AnimatedProperty::Alpha).key(0, 1.0f).key(kSlide, 0.2f).key(kBack, 1.0f);
  // Raised as the slide ends and just before the jump back, so the centre already has the new
  // picture when it returns to the middle. Raised later, the old skin would flash up there.
  c->event(kSlide, "updateCenterSkin");
  // Comes at 0.30, after the jump, when all previews are at rest again. Both event names are plain
  // text and must match what handles them.
  c->event(c->length, "FinishPreviewAnimation");
  return c;
}

// The screen's opening and closing as every menu screen's, and a second layer for the preview.
std::shared_ptr<const AnimatorController> withPreviewSlide(const AnimatorController& screen) {
  // Works on a copy, since the controller passed in is shared and constant; other holders of it do
  // not get the preview layer.
  auto c = std::make_shared<AnimatorController>(screen);
  c->triggers.push_back("skinPreviewNext");
  c->triggers.push_back("skinPreviewPrev");
  // The reference points into the layers vector, so no further layer may be added while it is in
  // use.
  AnimatorLayer& slide = c->layers.emplace_back();
  slide.name = "Preview";
  slide.states = {{"Rest", restClip()}, {"SlideNext", slideClip(true)}, {"SlidePrev", slideClip(false)}};
  // The triggers act from any state, so a slide can start at rest or during another slide. The way
  // back to Rest needs no trigger: it follows when the slide has played out.
  slide.transitions = {{.from = AnimatorTransition::anyState, .to = "SlideNext", .trigger = "skinPreviewNext"},
                       {.from = AnimatorTransition::anyState, .to = "SlidePrev", .trigger = "skinPreviewPrev"},
                       {.from = "SlideNext", .to = "Rest", .hasExitTime = true},
                       {.from = "SlidePrev", .to = "Rest", .hasExitTime = true}};
  return c;
}

// A label whose string-table key can be changed while the screen is in use: ChangeSkinString holds
// a pointer to the LocalizedText beside it, which therefore has to be added first.
Text& bindableLabel(UiBuilder& ui, GameObject& parent, const std::string& name, const std::string& key, TextRole role,
                    Anchor a, Vec2 pos, Vec2 size) {
  Text& t = ui.label(parent, name, key, role, a, pos, size);
  t.raycastTarget = false;
  auto& word = t.gameObject().addComponent<LocalizedText>(key);
  t.gameObject().addComponent<pinrise::ChangeSkinString>().localeStringEvent = &word;
  return t;
}

// Builds one tile of a grid, a button that carries its own skin record. Its three children are
// read by index, so they keep the order lock, picture, ring.
void skinButton(UiBuilder& ui, GameObject& grid, const SkinRecord& record, pinrise::SkinsScreenManager& manager) {
  // Any type other than "ball" is treated as a flipper, in the name, the special number and the
  // picture size alike.
  const bool ball = record.skinType == "ball";
  const std::string name = (ball ? "BallSkin" : "PinSkin") + std::to_string(record.skinNumber);
  Image& tile = ui.image(grid, name, "sprites/ui/skin_tile.svg", anchors::topLeft, {}, {kCell, kCell});
  auto& info = tile.gameObject().addComponent<pinrise::SkinInfo>();
  // Copies the catalogue's record into the record part of the component only, so the tile does not
  // depend on the catalogue after the build.
  static_cast<SkinRecord&>(info) = record;
  Button& button = tile.gameObject().addComponent<Button>();
  // The listener keeps Refs by value instead of references to locals, and tests both before use,
  // in case the screen or the tile is gone by then.
  Ref<pinrise::SkinsScreenManager> screen = &manager;
  Ref<GameObject> self = &tile.gameObject();
  button.onClick.addListener([screen, self] {
    if (screen && self) screen->selectSkin(*self.get());
  });
  // 0: the lock, a darker tile with a padlock in its corner, hidden once the skin is owned.
  Image& lock = picture(ui, tile.gameObject(), "Lock", "sprites/ui/skin_tile.svg", anchors::stretch, {0, 0}, {0, 0});
  lock.color = Color{0.35f, 0.35f, 0.45f, 1};
  // The last skin of each kind, ball 15 or flipper 13, gets the special padlock. These are the
  // catalogue's counts written as plain numbers, so they have to change along with them.
  const bool special = record.skinNumber == (ball ? 15 : 13);
  // A child of the lock, so hiding the lock hides the padlock too.
  picture(ui, lock.gameObject(), "Padlock", special ? kSpecialPadlock : kPadlock, anchors::bottomRight, {-34, 38},
          {48, 56});
  // 1: the skin itself.
  Image& skin = picture(ui, tile.gameObject(), "Picture", skinPicture(record.skinType, record.skinNumber),
                        anchors::center, {0, 6}, ball ? Vec2{128, 128} : Vec2{176, 84});
  skin.preserveAspect = true;
  // 2: the ring around the one viewed.
  Image& ring = picture(ui, tile.gameObject(), "Highlight", "sprites/ui/skin_ring.svg", anchors::stretch, {0, 0},
                        {0, 0});
  ring.gameObject().setTag("SkinHighlight");
  // Only the image is switched off and its object stays active, unlike the preview locks, whose
  // whole objects are inactive.
  ring.setEnabled(false);
}

// A tab at `place`: 0 SkinTabX / 0 ScrollArea / 0 XSkinButtons, and 1 the pressed look of its own
// header, over the header while the tab shows.
GameObject& tab(UiBuilder& ui, GameObject& screen, bool balls, const std::vector<SkinRecord>& records,
                pinrise::SkinsScreenManager& manager) {
  GameObject& t = ui.rect(screen, balls ? "BallsTab" : "PinsTab", anchors::center, kGridAt, kGridSize).gameObject();
  t.setTag(balls ? "BallsTab" : "PinsTab");
  // This object and the two inside it are each the first child of their parent; the layers split
  // the tab, the area that clips and the content that scrolls.
  GameObject& inner = ui.rect(t, balls ? "SkinTabBalls" : "SkinTabPins", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  RectTransform& area = ui.rect(inner, "ScrollArea", anchors::stretch, {0, 0}, {-24, -24});
  area.gameObject().addComponent<RectMask>();
  // Anchored to the top with its pivot on the upper edge, so the content grows downwards and the
  // first row stays put when its height changes.
  RectTransform& content = ui.rect(area.gameObject(), balls ? "BallSkinButtons" : "PinSkinButtons", anchors::stretchTop,
                                   {}, {0, 0}, {0.5f, 1});
  content.gameObject().setTag(balls ? "BallButtons" : "PinButtons");
  auto& cells = content.gameObject().addComponent<GridLayoutGroup>();
  cells.cellSize = {kCell, kCell};
  cells.spacing = {24, 24};
  cells.constraintCount = kColumns;
  cells.padding = {0, 0, 20, 20};
  cells.childAlignment = Alignment::UpperCenter;
  // Centres a last row that is not full: 15 balls in four columns make rows of 4, 4, 4 and 3, and
  // 13 flippers leave a single tile.
  cells.alignEachRow = true;
  // Fits the content to its tiles. Four rows are 4 * 200 + 3 * 24 = 872 tall before padding, more
  // than the 676 of the visible area, so the grid has to scroll.
  content.gameObject().addComponent<ContentSizeFitter>();
  auto& scroll = area.gameObject().addComponent<ScrollRect>();
  scroll.content = &content;
  scroll.viewport = &area;
  scroll.vertical = true;
  scroll.horizontal = false;
  // Tiles appear in the order of the records, which the catalogue reader has sorted by number.
  for (const SkinRecord& r : records) skinButton(ui, content.gameObject(), r, manager);

  const std::string key = balls ? "Skins_Balls" : "Skins_Pins";
  // The tab is centred on the grid, so the header's place is converted: 640 - (-456) = 1096 above
  // the tab's centre is where the plain header lies. Being a child of the tab, it comes and goes
  // with it. Its touches are left on, so a press on the shown tab's header stops here instead of
  // reaching the toggle below.
  Image& pressed = ui.panel(t, "ActiveHeader", kGoldButton, 48, anchors::center,
                            {balls ? kHeaderX : -kHeaderX, kHeadersY - kGridAt.y}, kHeaderSize);
  Text& word = ui.label(pressed.gameObject(), "Label", key, TextRole::Button, anchors::stretch, {0, 2}, {-40, -24});
  word.raycastTarget = false;
  localize(word, key);
  return t;
}

}  // namespace

// Fills a screen that already exists. `title` must already have a LocalizedText, which is used
// without a test.
void fillSkinsScreen(UiBuilder& ui, GameObject& screen, Text& title) {
  Engine& engine = ui.engine();
  std::vector<std::string> errors;
  const auto catalogue = loadSkinCatalogue(engine.assets().root() / "data" / "skins.json", errors);
  for (const std::string& e : errors) engine.log().write(e);
  // If the catalogue is refused, the errors are logged and the screen is still built in full, only
  // without tiles in its grids.
  const SkinCatalogue skins = catalogue ? *catalogue : SkinCatalogue{};

  auto& manager = screen.addComponent<pinrise::SkinsScreenManager>();

  title.gameObject().setTag("SkinTitle");
  auto& word = *title.gameObject().getComponent<LocalizedText>();
  title.gameObject().addComponent<pinrise::ChangeSkinString>().localeStringEvent = &word;

  // The listeners below capture this by value and test it on each press, so none of them reaches a
  // manager that is gone.
  Ref<pinrise::SkinsScreenManager> m = &manager;
  // 2: the tab headers; the shown tab covers its own with a pressed one.
  GameObject& headers = ui.rect(screen, "TabHeaders", anchors::center, {0, kHeadersY}, {2 * kHeaderSize.x + 24, kHeaderSize.y}).gameObject();
  // Flippers come first and stand on the left, balls on the right.
  for (bool balls : {false, true}) {
    Button& b = wordButton(ui, headers, balls ? "BallsTabButton" : "PinsTabButton", kBlueButton,
                           balls ? "Skins_Balls" : "Skins_Pins", {balls ? kHeaderX : -kHeaderX, 0}, kHeaderSize);
    // Both headers call the same toggle. This is enough with two tabs, as the header of the shown
    // one is covered.
    b.onClick.addListener([m] {
      if (m) m->ToggleSkinTab();
    });
  }

  // 3: the stage, its spotlight painted in: one opaque picture under the slide, copied rather
  // than blended on every frame of it.
  Image& stageBack = ui.image(screen, "Stage", "sprites/ui/skin_stage.svg", anchors::center, kStageAt, kStageSize);
  stageBack.raycastTarget = false;
  GameObject& stage = stageBack.gameObject();
  // Clips the previews to the stage, which is what hides the two waiting at either side.
  stage.addComponent<RectMask>();
  // The slide clips find the previews by path, such as "Stage/SkinPreview", so the names of the
  // stage and its previews must stay the same as in restClip and slideClip.
  Image& center = preview(ui, stage, "SkinPreview", 0, true);
  center.gameObject().setTag("SkinPreview");
  // The side previews go to the manager as pointers since they have no tags; the centre one is
  // tagged instead.
  manager.prevSkinPreview = &preview(ui, stage, "PrevSkinPreview", -kOffStage, false);
  manager.nextSkinPreview = &preview(ui, stage, "NextSkinPreview", kOffStage, false);

  // 4, 5: the arrows.
  for (bool next : {false, true}) {
    Button& arrow = iconButton(ui, screen, next ? "NextSkinButton" : "PrevSkinButton",
                               next ? "sprites/ui/arrow_right.svg" : "sprites/ui/arrow_left.svg", anchors::center,
                               {next ? 450.0f : -450.0f, kStageAt.y}, 120);
    arrow.onClick.addListener([m, next] {
      if (!m) return;
      if (next)
        m->nextSkin();
      else
        m->prevSkin();
    });
  }

  // 6: the viewed skin's name.
  Text& name = bindableLabel(ui, screen, "SkinName", "BLUE", TextRole::Title, anchors::center, {0, kNameY},
                             {760, textBoxHeight(TextRole::Title)});
  name.gameObject().setTag("SkinName");

  // 7: the buy button, its label the price, the unlock condition or the choice.
  // Two lines for the longer unlock texts.
  const Vec2 buySize{kBuyWidth, std::max(140.0f, textBoxHeight(TextRole::Body, 2) + 24)};
  Image& buy = ui.panel(screen, "BuyButton", kBlueButton, 48, anchors::center, kBuyAt, buySize);
  buy.alphaHitTestMinimumThreshold = 0.1f;
  // One handler for every use of the button; whether a press buys or chooses is left to buySkin.
  buy.gameObject().addComponent<Button>().onClick.addListener([m] {
    if (m) m->buySkin();
  });
  Text& price = bindableLabel(ui, buy.gameObject(), "SkinUnlockCondition", "Skins_Selected", TextRole::Body,
                              anchors::stretch, {0, 6}, {-48, -24});
  price.gameObject().setTag("SkinUnlockCondition");
  // The icons in the order the price texts name them: 0 gem, 1 coin, 2 cyber, 3 glass, 4 magma,
  // 5 pirate shards.
  price.spriteAsset.clear();
  // This order differs from the shop's icon tags: there coins are 0 and gems 1, here gems are 0
  // and coins 1. Text written for one label shows the wrong icon in the other.
  for (const char* icon : {"sprites/ui/icon_gem.svg", "sprites/ui/icon_coin.svg", "sprites/ui/icon_shard_cyber.svg",
                           "sprites/ui/icon_shard_glass.svg", "sprites/ui/icon_shard_magma.svg",
                           "sprites/ui/icon_shard_pirate.svg"})
    price.spriteAsset.push_back(engine.assets().sprite(icon));
  manager.buyButton = &buy;
  // The faces the buy button can change between. It starts with the blue one, the same picture as
  // the equip sprite.
  manager.gemButtonSprite = engine.assets().slicedSprite(kGreenButton, 48, 48, 48, 48);
  manager.shardButtonSprite = engine.assets().slicedSprite("sprites/ui/button_shard.svg", 48, 48, 48, 48);
  manager.achievementButtonSprite = engine.assets().slicedSprite("sprites/ui/button_violet.svg", 48, 48, 48, 48);
  manager.equipButtonSprite = engine.assets().slicedSprite(kBlueButton, 48, 48, 48, 48);

  // 8: the shelf the grids lie on.
  Image& shelf = ui.panel(screen, "Shelf", "sprites/ui/panel_solid.svg", 48, anchors::center, kGridAt, kGridSize);
  shelf.raycastTarget = false;

  placedAt(tab(ui, screen, false, skins.pins, manager), at::pinsTab);
  GameObject& balls = placedAt(tab(ui, screen, true, skins.balls, manager), at::ballsTab);
  // The screen starts on the flippers. The balls' tab is built in full and only hidden, so
  // switching tabs creates nothing new.
  balls.setActive(false);
  // Extends the controller the screen already has, so the opening animation must be set up before
  // this call. A screen without an Animator is left without the slide.
  if (auto* animator = screen.getComponent<Animator>())
    animator->setController(withPreviewSlide(*animator->controller()));
}

}  // namespace pinrise::content
