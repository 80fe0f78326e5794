#include "content/LevelSelectScreen.h"

#include "content/HudAnimations.h"
#include "content/ScreenParts.h"
#include "content/UiBuilder.h"
#include "menu/LevelSelectManager.h"
#include "platform/ScrollRect.h"
#include "shared/MenuLayout.h"

namespace pinrise::content {

using namespace platform;

GameObject& buildLevelSelectScreen(UiBuilder& ui, GameObject& safeArea,
                                   const std::function<void(Button&, const std::string&)>& bindButton) {
  GameObject& screen = ui.rect(safeArea, "LevelSelectScreen", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  screen.setTag("LevelSelectScreen");
  Button& close = iconButton(ui, screen, "CloseButton", "sprites/ui/icon_settings.svg", anchors::topRight, {-90, -100}, 120);
  bindButton(close, "closeButtonLevelSelect");
  title(ui, screen, "Level", TextRole::Title, {0, 700}, palette::ink);
  GameObject& scroll = ui.rect(screen, "Scroll", anchors::stretch, {0, -100}, {-80, -400}).gameObject();
  RectTransform& content = ui.rect(scroll, "Content", anchors::stretchTop, {}, {0, 1600}, {0.5f, 1});
  GameObject& grid = ui.rect(content.gameObject(), "LevelsGrid", anchors::stretch, {}, {}).gameObject();
  grid.setTag("LevelsGrid");
  auto& view = scroll.addComponent<ScrollRect>();
  view.content = &content;
  screen.addComponent<LevelSelectManager>().levelsGrid = &grid;
  animateScreen(screen, menuScreenController());
  screen.setActive(false);
  return screen;
}

}  // namespace pinrise::content
