#include "platform/TextSizeGroup.h"

#include <algorithm>
#include <map>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/LocalizedText.h"
#include "platform/Text.h"

namespace platform {

void TextSizeGroup::collect(GameObject& object, std::vector<Text*>& out) const {
  for (GameObject* child : object.children()) {
    if (child->getComponent<TextSizeGroup>()) continue;  // a nested screen sizes its own labels
    if (Text* t = child->getComponent<Text>(); t && t->autoSize && !t->styleName.empty()) out.push_back(t);
    collect(*child, out);
  }
}

std::vector<Text*> TextSizeGroup::members() const {
  std::vector<Text*> out;
  if (Text* t = gameObject().getComponent<Text>(); t && t->autoSize && !t->styleName.empty()) out.push_back(t);
  collect(gameObject(), out);
  return out;
}

void TextSizeGroup::apply() {
  const std::vector<Text*> labels = members();
  // A hidden label keeps the text of the language it was last shown in; bring it up to date once
  // per language so that it is sized by what it will say.
  Localization& service = engine().localization();
  if (service.isInitialized() && service.selectedLocaleIndex() != localeSeen_) {
    localeSeen_ = service.selectedLocaleIndex();
    for (Text* t : labels)
      // A binding switched off leaves its label to whoever sets it (a name, a number).
      if (auto* bound = t->gameObject().getComponent<LocalizedText>();
          bound && bound->enabled() && !bound->string.isSubscribed())
        t->setText(bound->string.text(service));
  }
  std::map<std::string, float, std::less<>> sizes;
  for (Text* t : labels) {
    const float need = t->fittingFontSize();
    auto [it, added] = sizes.try_emplace(t->styleName, need);
    if (!added) it->second = std::min(it->second, need);
  }
  for (Text* t : labels) t->fontSizeCap = sizes[t->styleName];
}

}  // namespace platform
