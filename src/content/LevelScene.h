#pragma once
// The level scenes "Level1" to "Level40", built from the table files.

#include <string>

#include "content/TableFile.h"
#include "platform/Engine.h"

namespace pinrise::content {

inline constexpr int kLevelCount = 40;

// Registers "Level1" to "Level40".
void registerLevelScenes(platform::Engine& engine);

// Builds one level scene from a table that has been read; the HUD goes on top.
void buildLevel(platform::Engine& engine, const Table& table);

// The game's pull on the ball when a table names none, units per second squared.
inline constexpr float kDefaultGravity = 320;
// The ball never goes faster: quick enough to reach the top from a flipper with room to spare,
// slow enough that it moves less than its own width in one physics step.
inline constexpr float kBallMaxSpeed = 460;

}  // namespace pinrise::content
