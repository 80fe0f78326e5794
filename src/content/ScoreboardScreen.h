#pragma once
// The scoreboard screen's own parts, below its close control and title: the band that keeps the
// player's place and best score in sight, and the list of a hundred rows (101 for a player outside
// the hundred) with the ScoreTable that fills it the first time the screen shows. See
// shared/MenuLayout.h for the children's places.

#include "content/ScreenParts.h"

namespace pinrise::content {

void addScoreboard(UiBuilder& ui, platform::GameObject& screen);

}  // namespace pinrise::content
