#include "content/LevelSelectScreen.h"

#include "content/HudAnimations.h"
#include "content/LevelScene.h"
#include "menu/LevelSelectManager.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/LayoutGroup.h"
#include "platform/LocalizedText.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "shared/MenuLayout.h"

namespace pinrise::content {

using namespace platform;
using layout::placedAt;

namespace {

namespace at = layout::menu::levelSelect;
namespace look = layout::menu::levelButton;

// The menu's coin and gem counters sit over every screen in the top band.
constexpr float kCountersBand = 200;
constexpr Vec2 kCell{168, 184};
constexpr int kColumns = 5;
// The last button stands for every level past the tables.
constexpr int kButtons = kLevelCount + 1;

struct LookStyle {
  const char* name;
  const char* sprite;
  Color numberColor;
  float numberSize;
  Vec2 numberAt;  // from the tile's centre
};

// Locked, current and passed, in their child order. The padlock and the stars sit low in their
// pictures, so those numbers ride high.
const LookStyle kLooks[] = {
    {"Locked", "sprites/menu/level_locked.svg", palette::muted, 40, {0, 52}},
    {"Current", "sprites/menu/level_current.svg", palette::ink, 76, {0, 10}},
    {"Passed", "sprites/menu/level_passed.svg", palette::ink, 60, {0, 30}},
};

void levelButton(UiBuilder& ui, GameObject& grid, LevelSelectManager& manager, int level) {
  RectTransform& root = ui.rect(grid, "Level" + std::to_string(level), anchors::topLeft, {}, kCell);
  const std::string number = level == kButtons ? std::to_string(kLevelCount) + "+" : std::to_string(level);
  for (int part : {look::locked, look::current, look::passed}) {
    const LookStyle& style = kLooks[part];
    Image& face = ui.image(root.gameObject(), style.name, style.sprite, anchors::stretch, {}, {});
    placedAt(face.gameObject(), part);
    face.alphaHitTestMinimumThreshold = 0.1f;
    Text& label = ui.label(face.gameObject(), "Number", number, style.numberSize, anchors::center, style.numberAt,
                           {kCell.x - 30, style.numberSize * 1.6f});
    label.weight = FontWeight::Bold;
    label.color = style.numberColor;
    label.wordWrap = false;
    label.raycastTarget = false;
    // The padlock's look stays until the manager's first frame says otherwise.
    face.gameObject().setActive(part == look::locked);
  }
  auto& button = root.gameObject().addComponent<Button>();
  button.pressedScale = 0.92f;
  Ref<LevelSelectManager> owner = &manager;
  button.onClick.addListener([owner, level] {
    if (LevelSelectManager* m = owner.get()) m->LoadLevel(level);
  });
}

}  // namespace

GameObject& buildLevelSelectScreen(UiBuilder& ui, GameObject& safeArea,
                                   const std::function<void(Button&, const std::string&)>& bindButton) {
  // Opaque and full-screen: the home screen below takes no touches while it is open.
  Image& backdrop = ui.image(safeArea, "LevelSelectScreen", "", anchors::stretch, {}, {});
  backdrop.preserveAspect = false;
  backdrop.color = palette::night;
  GameObject& screen = backdrop.gameObject();
  screen.setTag("LevelSelectScreen");
  UiBuilder::shareTextSizes(screen);

  Image& close = ui.image(screen, "CloseButton", "sprites/menu/icon_close.svg", anchors::topRight, {-90, -100},
                          {120, 120});
  placedAt(close.gameObject(), at::closeButton);
  close.alphaHitTestMinimumThreshold = 0.1f;
  bindButton(close.gameObject().addComponent<Button>(), "closeButtonLevelSelect");

  Text& title = ui.label(screen, "Title", "Levels", TextRole::Title, anchors::top, {0, -kCountersBand - 70},
                         {860, textBoxHeight(TextRole::Title)});
  placedAt(title.gameObject(), at::title);
  title.color = palette::gold;
  title.gameObject().addComponent<LocalizedText>("LevelSelect");

  // The frame runs from under the title to near the bottom edge; the grid scrolls inside it.
  constexpr float top = kCountersBand + 150, bottom = 60;
  Image& frame = ui.panel(screen, "Scroll", "sprites/ui/panel_solid.svg", 48, anchors::stretch,
                          {0, (bottom - top) / 2}, {-60, -(top + bottom)});
  placedAt(frame.gameObject(), at::scroll);
  RectTransform& view = ui.rect(frame.gameObject(), "Viewport", anchors::stretch, {}, {-24, -24});
  view.gameObject().addComponent<RectMask>();
  RectTransform& content = ui.rect(view.gameObject(), "LevelsGrid", anchors::stretchTop, {}, {0, 0}, {0.5f, 1});
  GameObject& grid = content.gameObject();
  grid.setTag("LevelsGrid");
  auto& cells = grid.addComponent<GridLayoutGroup>();
  cells.cellSize = kCell;
  cells.spacing = {18, 26};
  cells.constraintCount = kColumns;
  cells.padding = {0, 0, 30, 30};
  cells.childAlignment = Alignment::UpperCenter;
  cells.alignEachRow = true;
  grid.addComponent<ContentSizeFitter>();
  auto& scroll = frame.gameObject().addComponent<ScrollRect>();
  scroll.content = &content;
  scroll.viewport = &view;
  scroll.vertical = true;
  scroll.horizontal = false;

  auto& manager = screen.addComponent<LevelSelectManager>();
  manager.levelsGrid = &grid;
  for (int level = 1; level <= kButtons; ++level) levelButton(ui, grid, manager, level);

  screen.addComponent<CanvasGroup>();
  // The menu's close sequence waits for this one's pop.
  screen.addComponent<Animator>(menuScreenController()).updateMode = AnimatorUpdateMode::UnscaledTime;
  screen.setActive(false);
  return screen;
}

}  // namespace pinrise::content
