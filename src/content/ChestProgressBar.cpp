#include "content/ChestProgressBar.h"

#include <filesystem>
#include <string>

#include "platform/Assets.h"

namespace pinrise::content {

using namespace platform;

namespace {

constexpr const char* barSprite = "sprites/ui/progress_bar.svg";
constexpr const char* earnedSprite = "sprites/ui/progress_segment_earned.svg";
constexpr const char* nextSprite = "sprites/ui/progress_segment_next.svg";

constexpr Vec2 barSize{900, 150};
constexpr Vec2 backgroundSize{760, 96};
constexpr Vec2 segmentSize{60, 44};
constexpr float segmentStep = 68;   // segment width and the gap after it
constexpr float firstSegmentX = 24;  // from the background's left edge

// The bar's pictures are newer than the rest of the UI art: until a picture is in the assets the
// bar draws a plain rectangle of `fallback` instead of the placeholder.
Image& picture(UiBuilder& ui, GameObject& parent, const std::string& name, const char* sprite, Color fallback,
               Anchor anchor, Vec2 position, Vec2 size) {
  const bool present = std::filesystem::exists(ui.engine().assets().root() / sprite);
  Image& image = ui.image(parent, name, present ? sprite : "", anchor, position, size);
  image.preserveAspect = false;
  if (!present) image.color = fallback;
  image.raycastTarget = false;
  return image;
}

RectTransform& segmentRow(UiBuilder& ui, GameObject& background, const std::string& name, const char* sprite,
                          Color fallback) {
  RectTransform& row = ui.rect(background, name, anchors::stretch, {0, 0}, {0, 0});
  for (int i = 0; i < chestBarSegments; ++i) {
    const float x = firstSegmentX + segmentSize.x / 2 + segmentStep * float(i);
    picture(ui, row.gameObject(), "Segment" + std::to_string(i + 1), sprite, fallback, anchors::left, {x, 0},
            segmentSize);
  }
  return row;
}

}  // namespace

ChestProgressBar buildChestProgressBar(UiBuilder& ui, GameObject& parent, Anchor anchor, Vec2 position) {
  RectTransform& bar = ui.rect(parent, "ChestProgress", anchor, position, barSize);
  Image& background = picture(ui, bar.gameObject(), "ProgressBarBackground", barSprite, Color::hex(0x1B1F45),
                              anchors::left, {backgroundSize.x / 2, 0}, backgroundSize);
  RectTransform& earned =
      segmentRow(ui, background.gameObject(), "ProgressBarEarned", earnedSprite, palette::gold);
  RectTransform& next =
      segmentRow(ui, background.gameObject(), "ProgressBarNext", nextSprite, Color::hex(0x39E1FF, 0.55f));
  // The icon overlaps the bar's right end, as if the bar ran into the chest.
  Image& icon = ui.image(bar.gameObject(), "ChestIcon", "", anchors::right, {-barSize.y / 2, 0},
                         {barSize.y, barSize.y});
  icon.raycastTarget = false;

  ChestProgressBar out{bar.gameObject(), earned, next, icon, {}, {}, {}};
  Assets& assets = ui.engine().assets();
  out.bronze = assets.sprite("sprites/chests/chest_bronze_closed.svg");
  out.silver = assets.sprite("sprites/chests/chest_silver_closed.svg");
  out.golden = assets.sprite("sprites/chests/chest_golden_closed.svg");
  icon.sprite = out.bronze;
  return out;
}

}  // namespace pinrise::content
