#pragma once
// Pictures a scene will soon show, asked for while another scene plays, so that the renderer
// makes them a strip at a time over the frames before the switch and the first frame of the new
// scene finds them made. Sizes are in world units; the renderer turns them into the pixels it
// will draw at, whatever the window's size.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

namespace platform {

struct PictureRequest {
  Sprite sprite;
  Vec2 worldSize;                  // as the sprite renderer will draw it
  float orthographicSize = 96.0f;  // of the camera that will show it
};

class PictureRequests {
 public:
  // What a scene shows, for the game's `variant` of it (the level of play it is shown at).
  using ScenePictures = std::function<std::vector<PictureRequest>(int variant)>;

  void setScenePictures(std::string scene, ScenePictures pictures) { scenes_[std::move(scene)] = std::move(pictures); }
  // The scene's pictures replace whatever was asked for before: only the next scene is kept
  // waiting. A scene with no pictures registered asks for nothing.
  void prepareScene(std::string_view scene, int variant = 0) {
    auto it = scenes_.find(std::string(scene));
    prepare(it == scenes_.end() ? std::vector<PictureRequest>{} : it->second(variant));
  }
  void prepare(std::vector<PictureRequest> pictures) {
    wanted_ = std::move(pictures);
    ++serial_;
  }

  // Hidden parts of the UI that may be shown at any moment (a menu's closed screens): the
  // renderer makes their pictures and texts in the spare time of the frames before, at the sizes
  // they are drawn at once shown and at rest, and keeps them while they are listed here, so that
  // the frames in which one of them first appears make nothing. Replaces the list before.
  void prepareHidden(std::vector<Ref<GameObject>> roots) { hidden_ = std::move(roots); }
  const std::vector<Ref<GameObject>>& hidden() const { return hidden_; }

  // For the renderer: the current wish list and a number that changes with every new one.
  const std::vector<PictureRequest>& wanted() const { return wanted_; }
  unsigned serial() const { return serial_; }

 private:
  std::unordered_map<std::string, ScenePictures> scenes_;
  std::vector<PictureRequest> wanted_;
  unsigned serial_ = 0;
  std::vector<Ref<GameObject>> hidden_;
};

}  // namespace platform
