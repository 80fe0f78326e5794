/*
 * Builds a demo scene of widgets in code: a small world behind, then canvas sections at fixed
 * offsets. The icon and ease panels come before the buttons, because the click handlers need the
 * badge's animator and the gallery that those panels create. A click on Pop sets a trigger, the
 * animator plays the clip and the clip's event raises the count; a click on Eases restarts the
 * moving dots. The Pop, Eases and slider handlers keep Refs and test them at each use, since they
 * run after the building functions have returned.
 */
#include "content/SampleScene.h"

#include <cstdio>

#include "content/UiBuilder.h"
#include "match/TextureScroll.h"
#include "menu/CustomButtonHitbox.h"
#include "menu/ScreenOrientationManager.h"
#include "platform/AnimationEventReceiver.h"
#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/CameraShake.h"
#include "platform/Input.h"
#include "platform/LayoutGroup.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"

namespace pinrise::content {
namespace {

using namespace platform;

// Counts the pop animation's clip event on the badge and shows the count.
class PopCounter final : public Behaviour<PopCounter>, public AnimationEventReceiver {
 public:
  // Filled in by `buildIcons`. While it is unset or its text is gone, pops are still counted, just
  // not shown.
  Ref<Text> label;
  int pops = 0;
  // Counts events, not button presses: `pops` rises when the clip passes its "onPopped" mark.
  // False tells the caller that the name was not one of ours.
  bool onAnimationEvent(std::string_view name) override {
    if (name != "onPopped") return false;
    ++pops;
    if (Text* t = label.get()) t->setText("Pops: " + std::to_string(pops));
    return true;
  }
};

// Runs every ease side by side: each dot moves across its lane, waits, and jumps back.
class EaseGallery final : public Behaviour<EaseGallery> {
 public:
  // Parallel to `eases`: the dot at an index moves with the ease at the same index, so the two
  // must grow together.
  std::vector<Ref<GameObject>> dots;
  std::vector<Ease> eases;
  // Anchored x of the start and end of a lane, shared by the dots.
  float from = 0, to = 0;

  // Puts the dots back at `from` and starts them together, so the lanes can be compared. A dot
  // that no longer exists is skipped; the others must have a RectTransform. Only x changes: y is
  // read back from the dot, which keeps it in its own lane.
  void replay() {
    for (std::size_t i = 0; i < dots.size(); ++i)
      if (GameObject* dot = dots[i].get()) {
        auto* r = dot->getComponent<RectTransform>();
        r->anchoredPosition.x = from;
        Tween::moveAnchored(*dot, {to, r->anchoredPosition.y}, 1.2f).delay(0.2f).ease(eases[i]);
      }
  }

 protected:
  void onStart() override { startTask(loop()); }

 private:
  // A move takes 0.2 s of delay plus 1.2 s of travel, so a wait of 2.4 s leaves the dots resting
  // at the far end for 1 s. The Eases button calls `replay` without touching this wait: pressed 2
  // s into a round, its run is restarted by the loop 0.4 s later.
  Task loop() {
    for (;;) {
      replay();
      co_await waitSeconds(2.4f);
    }
  }
};

// The back key (Escape on the desktop) leaves the gallery for the menu.
class BackToMenu final : public Behaviour<BackToMenu> {
 protected:
  void onUpdate() override {
    // Loading is skipped when no "MainMenu" is registered, so the gallery also runs in a setup
    // without the menu.
    if (engine().input().keyWentUp(Key::Escape) && engine().hasScene("MainMenu")) engine().loadScene("MainMenu");
  }
};

// Idle waits for the "pop" trigger, Pop plays once and falls back to Idle. Scale and rotation both
// end on the values they start from, so the badge returns to rest without a jump.
std::shared_ptr<const AnimatorController> popController() {
  auto idle = std::make_shared<AnimationClip>();
  idle->length = 1;
  auto pop = std::make_shared<AnimationClip>();
  pop->length = 0.5f;
  pop->track("", AnimatedProperty::LocalScale)
      .key(0, Vec3{1, 1, 1})
      .key(0.15f, Vec3{1.45f, 1.45f, 1})
      .key(0.35f, Vec3{0.9f, 0.9f, 1})
      .key(0.5f, Vec3{1, 1, 1});
  pop->track("", AnimatedProperty::Rotation).key(0, 0.0f).key(0.15f, 18.0f).key(0.35f, -8.0f).key(0.5f, 0.0f);
  // Fires at the peak, the same 0.15 s at which the scale reaches 1.45 and the rotation 18. The
  // name must match the one `PopCounter` compares with.
  pop->event(0.15f, "onPopped");
  auto c = std::make_shared<AnimatorController>();
  c->triggers = {"pop"};
  AnimatorLayer& base = c->layers.emplace_back();
  base.states = {{"Idle", idle}, {"Pop", pop}};
  // The trigger leads out of Pop as well as Idle; without the Pop to Pop entry, a click during the
  // half second of the clip would have no transition to take.
  base.transitions = {{.from = "Idle", .to = "Pop", .trigger = "pop"},
                      {.from = "Pop", .to = "Idle", .hasExitTime = true},
                      {.from = "Pop", .to = "Pop", .trigger = "pop"}};
  return c;
}

// A single looping state with no trigger, so it needs nobody to start it. The first and last keys
// are equal, which hides the seam of the loop.
std::shared_ptr<const AnimatorController> bobController() {
  auto bob = std::make_shared<AnimationClip>();
  bob->length = 1.2f;
  bob->loop = true;
  bob->track("", AnimatedProperty::AnchoredPosition)
      .key(0, Vec2{0, 0})
      .key(0.6f, Vec2{-18, 18})
      .key(1.2f, Vec2{0, 0});
  auto c = std::make_shared<AnimatorController>();
  c->layers.emplace_back().states = {{"Bob", bob}};
  return c;
}

void buildWorld(Engine& engine) {
  GameObject& camera = engine.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<Transform>();
  camera.addComponent<Camera>().backgroundColor = palette::night;
  camera.addComponent<CameraShake>();

  // A band of light drifting behind the title.
  GameObject& background = engine.createObject("Background");
  background.addComponent<Transform>().setLocalPosition({0, 88.5f, 0});
  auto& stripes = background.addComponent<SpriteRenderer>();
  stripes.sprite = engine.assets().sprite("sprites/world/stripes.svg");
  stripes.size = {108, 15};
  // Below the bumpers, which keep the default order and share the band's height of 88.5.
  stripes.sortingOrder = -10;
  background.addComponent<pinrise::TextureScroll>().scrollX = 0.05f;

  // Bumpers beside the title, so a shake shows.
  const Vec3 bumpers[] = {{-47, 88.5f, 0}, {47, 88.5f, 0}};
  for (const Vec3& at : bumpers) {
    GameObject& b = engine.createObject("Bumper");
    b.addComponent<Transform>().setLocalPosition(at);
    auto& s = b.addComponent<SpriteRenderer>();
    s.sprite = engine.assets().sprite("sprites/world/bumper.svg");
    s.size = {9, 9};
  }
}

// The layout group places the buttons, so they are given no position of their own. Three of 310
// with two gaps of 30 take 990 of the row's 1020; a fourth would not fit at this size.
GameObject& buildButtons(UiBuilder& ui, GameObject& canvas, Ref<Animator> popTarget, Ref<EaseGallery> eases) {
  auto& row = ui.rect(canvas, "Buttons", anchors::top, {0, -205}, {1020, 130});
  auto& layout = row.gameObject().addComponent<HorizontalLayoutGroup>();
  layout.spacing = 30;
  layout.childAlignment = Alignment::MiddleCenter;
  Engine& engine = ui.engine();
  auto& shake = ui.button(row.gameObject(), "ShakeButton", "sprites/ui/button.svg", "Shake!", anchors::center, {}, {310, 120});
  // Captures the engine itself through the reference, not the local name or `ui`, so the handler
  // still works once this function has returned. The camera is looked up at each click.
  shake.onClick.addListener([&engine] {
    if (CameraShake* s = CameraShake::onMainCamera(engine)) s->shakeOnce(4, 4, 0.1f, 1);
  });
  auto& pop = ui.button(row.gameObject(), "PopButton", "sprites/ui/button_blue.svg", "Pop", anchors::center, {}, {310, 120});
  pop.gameObject().addComponent<pinrise::CustomButtonHitbox>();
  pop.onClick.addListener([popTarget] {
    if (Animator* a = popTarget.get()) a->setTrigger("pop");
  });
  auto& ease = ui.button(row.gameObject(), "EaseButton", "sprites/ui/button_green.svg", "Eases", anchors::center, {}, {310, 120});
  ease.onClick.addListener([eases] {
    if (EaseGallery* g = eases.get()) g->replay();
  });
  return row.gameObject();
}

void buildVolume(UiBuilder& ui, GameObject& canvas) {
  auto& box = ui.rect(canvas, "Volume", anchors::top, {0, -330}, {1000, 80});
  Text& label = ui.label(box.gameObject(), "VolumeLabel", "Music 75 %", 38, anchors::left, {160, 0}, {320, 80},
                         HorizontalAlignment::Left);
  label.color = palette::muted;
  Image& track = ui.panel(box.gameObject(), "Slider", "sprites/ui/slider_track.svg", {24, 18}, anchors::right, {-320, 0}, {620, 40});
  auto& slider = track.gameObject().addComponent<Slider>();
  auto& area = ui.rect(track.gameObject(), "FillArea", anchors::stretch, {}, {});
  Image& fill = ui.panel(area.gameObject(), "Fill", "sprites/ui/slider_fill.svg", {24, 18}, anchors::stretch, {}, {});
  Image& handle = ui.image(area.gameObject(), "Handle", "sprites/ui/slider_handle.svg", anchors::left, {}, {72, 72});
  slider.fillRect = fill.rectTransform();
  slider.handleRect = handle.rectTransform();
  slider.targetGraphic = &handle;
  // Must agree with the "Music 75 %" written into the label above: setting the value without
  // notifying leaves the text as it is.
  slider.setValueWithoutNotify(0.75f);
  Ref<Text> shown = &label;
  // Adding 0.5 before the cast rounds to the nearest percent: 0.748 gives 75.3 and shows 75, where
  // the cast alone would show 74.
  slider.onValueChanged.addListener([shown](float v) {
    if (Text* t = shown.get()) t->setText("Music " + std::to_string(static_cast<int>(v * 100 + 0.5f)) + " %");
  });
}

void buildLanguages(UiBuilder& ui, GameObject& canvas) {
  Image& panel = ui.panel(canvas, "Languages", "sprites/ui/panel_solid.svg", 48, anchors::top, {0, -600}, {1020, 400});
  auto& list = panel.gameObject().addComponent<VerticalLayoutGroup>();
  list.padding = {36, 36, 26, 26};
  list.spacing = 4;
  // Stretches the lines across the column, from the 900 they are made with to 1020 - 2 * 36 = 948.
  list.controlChildCrossSize = true;
  const char* lines[] = {
      "EN  Keep the ball alive and reach the exit!",
      "FR  Garde la balle en jeu et atteins la sortie !",
      "DE  Halte den Ball im Spiel und erreiche den Ausgang!",
      "IT  Tieni la palla in gioco e raggiungi l’uscita!",
      "PT  Mantenha a bola em jogo e chegue à saída!",
      "RU  Не упусти мяч и доберись до выхода!",
      "ES  ¡Mantén la bola en juego y llega a la salida!",
  };
  for (const char* line : lines) {
    Text& t = ui.label(panel.gameObject(), "Line", line, 36, anchors::topLeft, {}, {900, 48}, HorizontalAlignment::Left);
    // With wrapping off, a translation too long for its line shrinks instead of breaking into a
    // second one.
    t.autoSize = true;
    t.wordWrap = false;
  }
}

void buildIcons(UiBuilder& ui, GameObject& canvas) {
  Image& panel = ui.panel(canvas, "Icons", "sprites/ui/panel_solid.svg", 48, anchors::topLeft, {285, -1090}, {510, 400});
  auto& grid = ui.rect(panel.gameObject(), "Grid", anchors::top, {0, -140}, {430, 260});
  auto& layout = grid.gameObject().addComponent<GridLayoutGroup>();
  layout.cellSize = {110, 110};
  layout.spacing = {40, 20};
  // Three columns need 3 * 110 + 2 * 40 = 410 of the grid's 430, and two rows need 240 of its 260,
  // so there is room for six icons.
  layout.constraintCount = 3;
  layout.childAlignment = Alignment::MiddleCenter;
  const auto icons = ui.inlineIcons();
  for (std::size_t i = 0; i < icons.size(); ++i) {
    Image& icon = ui.image(grid.gameObject(), "Icon" + std::to_string(i), "", anchors::center, {}, {110, 110});
    // The icons arrive as finished sprites rather than paths, so the image is made first and
    // handed its sprite here.
    icon.sprite = icons[i];
  }
  Image& badge = ui.image(panel.gameObject(), "PopBadge", "sprites/ui/star.svg", anchors::bottomLeft, {110, 75}, {110, 110});
  badge.gameObject().addComponent<Animator>(popController());
  // Sits on the same object as the animator whose clip raises the event.
  auto& counter = badge.gameObject().addComponent<PopCounter>();
  Text& count = ui.label(panel.gameObject(), "PopCount", "Pops: 0", 38, anchors::bottomLeft, {330, 75}, {260, 70},
                         HorizontalAlignment::Left);
  count.color = palette::gold;
  counter.label = &count;
}

// Adds one lane per ease, a name on the left and a dot on the right, and returns the gallery for
// the Eases button to replay.
EaseGallery& buildEases(UiBuilder& ui, GameObject& canvas) {
  Image& panel = ui.panel(canvas, "Eases", "sprites/ui/panel_solid.svg", 48, anchors::topRight, {-285, -1090}, {510, 400});
  auto& gallery = panel.gameObject().addComponent<EaseGallery>();
  const std::pair<const char*, Ease> eases[] = {
      {"linear", Ease::Linear},       {"inQuad", Ease::InQuad},   {"outQuad", Ease::OutQuad},
      {"inOutQuad", Ease::InOutQuad}, {"inCubic", Ease::InCubic}, {"outCubic", Ease::OutCubic},
      {"inOutCubic", Ease::InOutCubic}, {"inBack", Ease::InBack}, {"outBack", Ease::OutBack},
      {"inOutBack", Ease::InOutBack}, {"flash", Ease::Flash}};
  gallery.from = 232;
  gallery.to = 450;
  // Eleven lanes at steps of 33 run from -34 to -364 in a panel 400 high. A twelfth would be
  // centred at -397, across the bottom edge, so adding an ease means a smaller step or a taller
  // panel.
  float y = -34;
  for (const auto& [name, ease] : eases) {
    Text& t = ui.label(panel.gameObject(), std::string("Ease_") + name, name, 24, anchors::topLeft, {105, y}, {170, 33},
                       HorizontalAlignment::Right);
    t.color = palette::muted;
    Image& dot = ui.image(panel.gameObject(), std::string("Dot_") + name, "sprites/ui/icon_gem.svg", anchors::topLeft,
                          {gallery.from, y}, {30, 30});
    gallery.dots.emplace_back(&dot.gameObject());
    gallery.eases.push_back(ease);
    y -= 33;
  }
  return gallery;
}

void buildRows(UiBuilder& ui, GameObject& canvas) {
  Image& frame = ui.panel(canvas, "RowList", "sprites/ui/panel_solid.svg", 48, anchors::bottom, {0, 320}, {1020, 580});
  auto& view = ui.rect(frame.gameObject(), "Viewport", anchors::stretch, {}, {-24, -24});
  view.gameObject().addComponent<RectMask>();
  // The pivot at the top edge makes the content grow downwards when the fitter sets its height:
  // 100 rows of 90, 99 gaps of 10 and 20 of padding come to 10010, far more than the viewport
  // shows.
  auto& content = ui.rect(view.gameObject(), "Content", anchors::stretchTop, {}, {0, 0}, {0.5f, 1});
  auto& column = content.gameObject().addComponent<VerticalLayoutGroup>();
  column.padding = {10, 10, 10, 10};
  column.spacing = 10;
  column.controlChildCrossSize = true;
  content.gameObject().addComponent<ContentSizeFitter>();
  auto& scroll = frame.gameObject().addComponent<ScrollRect>();
  scroll.content = &content;
  scroll.viewport = &view;
  for (int i = 1; i <= 100; ++i) {
    Image& row = ui.panel(content.gameObject(), "Row" + std::to_string(i), "sprites/ui/row.svg", 32, anchors::topLeft,
                          {}, {900, 90});
    row.gameObject().addComponent<Button>().pressedScale = 0.98f;
    ui.label(row.gameObject(), "Name", "Row " + std::to_string(i), 36, anchors::left, {190, 0}, {320, 80},
             HorizontalAlignment::Left);
    char score[64];
    // Whole-number arithmetic gives one decimal: row 7 makes 259 and shows 25.9k, row 100 shows
    // 370.0k.
    std::snprintf(score, sizeof score, "%d.%dk <sprite=0>", i * 37 / 10, (i * 37) % 10);
    Text& s = ui.label(row.gameObject(), "Score", score, 36, anchors::right, {-170, 0}, {300, 80},
                       HorizontalAlignment::Right);
    s.color = palette::gold;
  }
}

}  // namespace

void buildSampleScene(Engine& engine) {
  buildWorld(engine);
  UiBuilder ui(engine);
  GameObject& canvas = ui.canvas("SampleCanvas");
  canvas.addComponent<pinrise::ScreenOrientationManager>();
  canvas.addComponent<BackToMenu>();

  Text& title = ui.label(canvas, "Title", "Pinrise widgets <sprite=0> <sprite=1>", 66, anchors::top, {0, -72}, {1000, 110});
  title.weight = FontWeight::Bold;
  buildVolume(ui, canvas);
  buildLanguages(ui, canvas);
  Text& tags = ui.label(canvas, "SpriteTags",
                        "Chest: 250 <sprite=0>  12 <sprite=1>  3 <sprite=2> 2 <sprite=3> 1 <sprite=4> 5 <sprite=5>", 40,
                        anchors::top, {0, -842}, {1000, 70});
  tags.autoSize = true;
  tags.wordWrap = false;
  buildIcons(ui, canvas);
  EaseGallery& eases = buildEases(ui, canvas);
  buildRows(ui, canvas);
  // Looks the badge up by the names given in `buildIcons`, which must have run before this;
  // renaming the panel or the badge there means changing this path too.
  Animator* pop = canvas.find("Icons/PopBadge")->getComponent<Animator>();
  buildButtons(ui, canvas, pop, &eases);

  // The tutorial's pointing hand, bobbing at the Pop button; the holder places it, the clip moves it.
  auto& holder = ui.rect(canvas, "HintHand", anchors::top, {110, -300}, {90, 112});
  Image& hand = ui.image(holder.gameObject(), "Hand", "sprites/ui/hand.svg", anchors::center, {}, {90, 112});
  // The hand overlaps the Pop button and the volume slider, so it must let presses through to
  // them.
  hand.raycastTarget = false;
  hand.gameObject().addComponent<Animator>(bobController());
}

}  // namespace pinrise::content
