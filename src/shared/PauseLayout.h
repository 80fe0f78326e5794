#pragma once
// The pause corner of a level scene, "Settings" (HUDCanvas child 4, see HudLayout.h):
//
//   Settings
//   ├─ 0 SettingsButton ("gameSettings"), the pause button
//   └─ 1 SettingsScreen (built hidden): Card with Title, Sound, Language, ResumeButton, GiveUpButton
//
// The chest overview's settings corner, "ChestSettings", is laid out the same way.

#include "shared/LayoutPath.h"

namespace pinrise::layout::pause {

inline constexpr int button = 0;
inline constexpr int screen = 1;

inline constexpr NamedPath paths[] = {
    {"settingsButton", button},
    {"settingsScreen", screen},
};

inline constexpr ScreenLayout contract{"Pause", paths};

}  // namespace pinrise::layout::pause
