#pragma once
// What a level scene shows after the match is given up, "PostGameGUI" (tag "PostGameGUI", the
// HUD root's child 3, see HudLayout.h):
//
//   PostGameGUI
//   ├─ 0 NewHighscoreScreen (built hidden)
//   │   └─ 0 Trophy, 1 Title, 2 ScoreCard: 0 Caption, 1 HighscoreText; 3 TapToContinue
//   └─ 1 MatchResults (tag "MatchResults")
//       ├─ 0 ResultsPanel (built hidden)
//       │   ├─ 0 OpenChestsButton: shown when chests were earned, instead of 7 and 8
//       │   ├─ 1 Ribbon, 2 Title, 3 ScoreRow, 4 CoinsRow, 5 GemsRow, 6 Divider
//       │   ├─ 7 PlayAgainButton
//       │   └─ 8 HomeButton
//       └─ 1 DoubleOffer (built hidden): the offer laid over the panel's lower section

#include "shared/LayoutPath.h"

namespace pinrise::layout::postGame {

inline constexpr int highscoreScreen = 0;
inline constexpr int results = 1;

namespace highscore {
inline constexpr int scoreCard = 2;
}
namespace scoreCard {
inline constexpr int highscoreText = 1;
}

namespace resultsChild {
inline constexpr int panel = 0;
inline constexpr int doubleOffer = 1;
}  // namespace resultsChild

namespace panel {
inline constexpr int openChestsButton = 0;
inline constexpr int playAgainButton = 7;
inline constexpr int homeButton = 8;
}  // namespace panel

namespace path {
inline constexpr LayoutPath highscoreText{highscoreScreen, highscore::scoreCard, scoreCard::highscoreText};
inline constexpr LayoutPath panel{results, resultsChild::panel};
}  // namespace path

inline constexpr NamedPath paths[] = {
    {"highscoreScreen", highscoreScreen},
    {"scoreCard", {highscoreScreen, highscore::scoreCard}},
    {"highscoreText", path::highscoreText},
    {"results", results},
    {"resultsPanel", path::panel},
    {"openChestsButton", path::panel.then(panel::openChestsButton)},
    {"playAgainButton", path::panel.then(panel::playAgainButton)},
    {"homeButton", path::panel.then(panel::homeButton)},
    {"doubleOffer", {results, resultsChild::doubleOffer}},
};

inline constexpr ScreenLayout contract{"PostGame", paths};

}  // namespace pinrise::layout::postGame
