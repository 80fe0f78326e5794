/*
 * Makes the touch-free pictures and the two-key scale clips that card builders would otherwise set
 * up by hand each time.
 */
#include "content/CardParts.h"

#include "platform/Image.h"

namespace pinrise::content {

using namespace platform;

Image& decoration(UiBuilder& ui, GameObject& parent, const std::string& name, const std::string& sprite, Anchor a,
                  Vec2 at, Vec2 size) {
  Image& i = ui.image(parent, name, sprite, a, at, size);
  i.raycastTarget = false;
  return i;
}

// A length of 0.2 gives keys at 0 and 0.2; the length should be above zero to keep them apart.
std::shared_ptr<AnimationClip> scaleClip(const std::string& path, float length, Vec3 from, Vec3 to) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = length;
  clip->loop = false;
  clip->track(path, AnimatedProperty::LocalScale).key(0, from).key(length, to);
  return clip;
}

}  // namespace pinrise::content
