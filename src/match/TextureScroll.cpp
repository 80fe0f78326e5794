#include "match/TextureScroll.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace pinrise {

void TextureScroll::onStart() {
  if (auto* renderer = gameObject().getComponent<platform::SpriteRenderer>()) material_ = &renderer->material();
}

void TextureScroll::onUpdate() {
  if (!material_) return;
  // Kept to one period: a texture offset far from zero would lose float precision over a long run.
  const double turns = engine().time().realtimeSinceStartup * double(scrollX);
  material_->mainTextureOffset = {static_cast<float>(turns - std::floor(turns)), 0.0f};
}

}  // namespace pinrise
