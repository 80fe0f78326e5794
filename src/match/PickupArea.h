#pragma once
// What the three pickups share: the ball's entry closes the pickup's trigger area at once, so that
// the ball bouncing in it again while the collect animation plays takes nothing twice.

namespace platform {
class Collider2D;
class GameObject;
}  // namespace platform

namespace pinrise {

// True when `other` is the ball: the pickup's trigger areas are then switched off. The ball's own
// rule pays for this first entry.
bool closeOnBallEntry(platform::GameObject& pickup, platform::Collider2D& other);

// Whether the pickup has a collect animation to wait for; without one it goes at once.
bool hasCollectAnimation(const platform::GameObject& pickup);

}  // namespace pinrise
