#pragma once
// Sizes the shrink-to-fit labels below its object together: labels that carry the same
// `styleName` all take the size the tightest of them needs, so that one word that has to shrink in
// one language does not leave it smaller than its neighbours. A label belongs to the nearest group
// above it; hidden labels count too, so that nothing changes size when a part of the screen
// appears.

#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

class Text;

class TextSizeGroup final : public Behaviour<TextSizeGroup> {
 public:
  TextSizeGroup() = default;
  TextSizeGroup(const TextSizeGroup&) = default;

  // Sets every member's cap; runs late every frame and whenever the group is enabled.
  void apply();
  // The labels this group sizes, hidden ones included.
  std::vector<Text*> members() const;

 protected:
  void onEnable() override { apply(); }
  void onLateUpdate() override { apply(); }

 private:
  void collect(GameObject& object, std::vector<Text*>& out) const;
  int localeSeen_ = -1;
};

}  // namespace platform
