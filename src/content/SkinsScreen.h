#pragma once
// What the skins screen holds past its title (child 0) and back button (child 1): the tab
// headers, the preview stage with its arrows, the name, the buy button, and the two tabs of skin
// buttons at children 9 and 10, with the screen's SkinsScreenManager and the preview's slide.

#include "content/UiBuilder.h"

namespace pinrise::content {

void fillSkinsScreen(UiBuilder& ui, platform::GameObject& screen, platform::Text& title);

}  // namespace pinrise::content
