#pragma once
// Pieces the list cards of the quests screen share: pictures that take no touches, and the short
// one-shot scale clips their animations are made of.

#include <memory>
#include <string>

#include "content/UiBuilder.h"
#include "platform/AnimatorController.h"

namespace pinrise::content {

// A picture that lets touches through to what lies under it.
platform::Image& decoration(UiBuilder& ui, platform::GameObject& parent, const std::string& name,
                            const std::string& sprite, Anchor a, platform::Vec2 at, platform::Vec2 size);

// Scales the object at `path` (empty: the animated object itself) from `from` to `to`; one-shot.
std::shared_ptr<platform::AnimationClip> scaleClip(const std::string& path, float length, platform::Vec3 from,
                                                   platform::Vec3 to);

}  // namespace pinrise::content
