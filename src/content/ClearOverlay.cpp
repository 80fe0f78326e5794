#include "content/ClearOverlay.h"

#include "content/UiBuilder.h"
#include "match/LevelClearOverlay.h"
#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"

namespace pinrise::content {

using namespace platform;

GameObject& buildLevelClearOverlay(Engine& engine) {
  UiBuilder ui(engine);
  GameObject& root = engine.createTemplate("LevelClearOverlay");
  root.addComponent<RectTransform>();
  // Over the HUD (10), so the points pass over the score on their way in.
  root.addComponent<Canvas>().sortingOrder = 30;
  root.addComponent<CanvasGroup>().blocksRaycasts = false;

  Image& veil = ui.image(root, "Veil", "", anchors::stretch, {0, 0}, {0, 0});
  veil.color = Color{0.02f, 0.02f, 0.07f, 0};
  veil.raycastTarget = false;
  // Placed by their centres in canvas units: anchored at the canvas's bottom left corner.
  Image& burst = ui.image(root, "Burst", kBurstPicture, anchors::bottomLeft, {0, 0}, {kBurstSide, kBurstSide});
  burst.raycastTarget = false;
  burst.setAlpha(0);
  Text& points = ui.label(root, "Points", "+10000", 84, anchors::bottomLeft, {0, 0}, {560, 130});
  points.weight = FontWeight::Bold;
  points.color = palette::gold;
  points.wordWrap = false;
  points.verticalAlignment = VerticalAlignment::Middle;
  points.setAlpha(0);

  auto& overlay = root.addComponent<pinrise::LevelClearOverlay>();
  overlay.veil = veil;
  overlay.flash = burst;
  overlay.points = points;
  return root;
}

}  // namespace pinrise::content
