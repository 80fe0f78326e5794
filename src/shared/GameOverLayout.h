#pragma once
// The out-of-lives screen of a level scene, "GameOverScreen" (tag "GameOverScreen", HUDCanvas
// child 6, see HudLayout.h):
//
//   GameOverScreen
//   └─ 0 Card
//       ├─ 0 TotalGemsText: the wallet's gems (its gem picture hangs off its left edge)
//       └─ 1 YourGems, 2 Title, 3 ContinueQuestion, 4 ContinueButton, 5 GiveUpButton

#include "shared/LayoutPath.h"

namespace pinrise::layout::gameOver {

inline constexpr int card = 0;

namespace cardChild {
inline constexpr int totalGemsText = 0;
}

inline constexpr NamedPath paths[] = {
    {"card", card},
    {"totalGemsText", {card, cardChild::totalGemsText}},
};

inline constexpr ScreenLayout contract{"GameOver", paths};

}  // namespace pinrise::layout::gameOver
