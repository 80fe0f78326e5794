#pragma once
// Waiting for an object's animation to play out, as the menu's closing sequences and claims do.

#include <string>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Task.h"

namespace pinrise {

// Waits `passes` times in a row while the state on layer 0 of `animated`'s animator has played
// no more than `limit` of its length (1: to its end); an object without an animator holds
// nothing up. Each wait gives up after 600 frames, with one log line naming `owner` and the
// object: a state that loops or has no length would otherwise hold its caller for good.
platform::Task waitForAnimation(platform::Ref<platform::GameObject> animated, float limit, int passes,
                                std::string owner);

}  // namespace pinrise
