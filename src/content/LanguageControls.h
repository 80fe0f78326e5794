#pragma once
// The language row of the settings screen: the current language's flag between two arrows.

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace pinrise::content {

// Adds "LanguageControls" as the last child of `parent` (a rectangle 560 x 180 in its centre):
// child 0 "PreviousLanguage", child 1 "Flag", child 2 "NextLanguage". The LanguageManager sits on
// "LanguageControls".
platform::GameObject& addLanguageControls(platform::Engine& engine, platform::GameObject& parent);

}  // namespace pinrise::content
