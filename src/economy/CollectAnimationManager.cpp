/*
 * Plays a burst of coins or gems that flies from a pile to its counter. Each reference pile in the
 * scene supplies the starting places, which UpdatePilePositions records; a touch or click moves
 * its pieces to that point and records them again, so the next burst starts there. A burst itself
 * is a fresh copy of a template, placed from those records, scattered, animated and destroyed
 * after a fixed time.
 */
#include "economy/CollectAnimationManager.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace pinrise {

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// Piece i pops up, swings to the counter while its turn settles, and shrinks away; the pieces
// follow one another.
constexpr float pieceInterval = 0.1f;
// Timeline of the first piece, in seconds: pop 0 to 0.3, flight 0.5 to 1.3, turn 0.5 to 1.0,
// shrink 1.8 to 2.1. Each further piece runs 0.1 later.
constexpr float popScale = 0.5f;
constexpr float popSeconds = 0.3f;
constexpr float flyDelay = 0.5f;
constexpr float flySeconds = 0.8f;
constexpr float settleSeconds = 0.5f;
constexpr float shrinkDelay = 1.8f;
constexpr float shrinkSeconds = 0.3f;
// Has to outlast the last piece's shrink, which ends at 2.1 + 0.1 * i. Piece 8 ends at 2.9;
// templates with many more pieces need a longer time here or they vanish in mid-animation.
constexpr float pileSeconds = 3.0f;

GameObject* findPile(platform::Engine& engine, std::string_view tag) {
  // An active pile takes precedence over an inactive one with the same tag.
  if (GameObject* pile = engine.findWithTag(tag)) return pile;
  return engine.findWithTagIncludingInactive(tag);
}

// A piece's place and turn in the canvas's space (world space outside a canvas).
Vec3 placeOf(const GameObject& piece) {
  if (const platform::Transform* t = platform::Transform::of(piece)) return t->position();
  const Vec2 p = platform::matrixOf(piece).apply({0, 0});
  return {p.x, p.y, 0};
}

Vec3 turnOf(const GameObject& piece) { return {0, 0, platform::matrixOf(piece).rotationDegrees()}; }

void place(GameObject& piece, Vec3 position, Vec3 turn) {
  platform::Transform* t = platform::Transform::of(piece);
  if (!t) return;
  t->setPosition(position);
  // Turns are recorded including the parent's, but set relative to it. A recorded 30 degrees under
  // a parent turned by 10 becomes a local 20.
  const float parentTurn = platform::Transform::parentMatrix(piece).rotationDegrees();
  t->setLocalEulerAngles({turn.x, turn.y, turn.z - parentTurn});
}

void record(const GameObject* pile, std::vector<Vec3>& positions, std::vector<Vec3>& rotations) {
  // A missing pile empties both lists, and burst then falls back to the new pile's own place.
  const std::size_t n = pile ? pile->childCount() : 0;
  positions.resize(n);
  rotations.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    positions[i] = placeOf(*pile->child(i));
    rotations[i] = turnOf(*pile->child(i));
  }
}

}  // namespace

void CollectAnimationManager::onCreate() {
  // A pile set by the scene is kept; the tag is only a fallback.
  if (!coinPile) coinPile = findPile(engine(), "CoinPile");
  if (!gemPile) gemPile = findPile(engine(), "GemPile");
}

void CollectAnimationManager::onStart() { UpdatePilePositions(); }

void CollectAnimationManager::UpdatePilePositions() {
  record(coinPile.get(), initialCoinPositions, initialCoinRotations);
  record(gemPile.get(), initialGemPositions, initialGemRotations);
}

void CollectAnimationManager::onUpdate() {
  const platform::Input& in = engine().input();
  if (engine().devKeys) {
    if (in.keyWentUp(platform::Key::F)) StartCoinsCollectAnimation();
    if (in.keyWentUp(platform::Key::G)) StartGemsCollectAnimation();
  }

  if (in.touchCount() > 0) {
    const platform::Touch& touch = in.touches().front();
    // Only the first touch counts, and animationPlayed lets it move the piles once, until that
    // touch ends or is cancelled.
    if (touch.phase == platform::TouchPhase::Began && !animationPlayed) {
      movePiecesTo(coinPile.get(), touch.position);
      movePiecesTo(gemPile.get(), touch.position);
      // Without recording again, a burst would still start from the old places.
      UpdatePilePositions();
      animationPlayed = true;
    } else if (touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Cancelled) {
      animationPlayed = false;
    }
  }

  if (pcControls && in.mouseButtonDown(platform::MouseButton::Left)) {
    movePiecesTo(coinPile.get(), in.mousePosition());
    movePiecesTo(gemPile.get(), in.mousePosition());
    UpdatePilePositions();
  }
}

void CollectAnimationManager::movePiecesTo(GameObject* pile, Vec2 screenPixels) {
  if (!pile) return;
  const Vec2 at = engine().screen().screenToCanvas(screenPixels);
  // Moves the pieces, not the pile, all onto one point while keeping their depth. ScatterPile
  // later spreads the copies apart.
  for (GameObject* piece : pile->children())
    if (platform::Transform* t = platform::Transform::of(*piece)) t->setPosition({at.x, at.y, t->position().z});
}

void CollectAnimationManager::StartCoinsCollectAnimation() {
  burst(coinPileTemplate, coinPile, initialCoinPositions, initialCoinRotations, coinTarget);
}

void CollectAnimationManager::StartGemsCollectAnimation() {
  burst(gemPileTemplate, gemPile, initialGemPositions, initialGemRotations, gemTarget);
}

// Returns the new pile, or nullptr if the template or the reference is missing. The pile destroys
// itself after pileSeconds, so callers should not hold on to the raw pointer.
GameObject* CollectAnimationManager::burst(const platform::Ref<GameObject>& pileTemplate,
                                           const platform::Ref<GameObject>& referencePile,
                                           const std::vector<Vec3>& positions, const std::vector<Vec3>& rotations,
                                           Vec2 target) {
  if (!pileTemplate || !referencePile) {
    log().write("(CollectAnimationManager) NO PILE TO BURST!");
    return nullptr;
  }
  // Sharing the reference's parent puts both piles in the same anchored space, which is what lets
  // the anchored position be copied below.
  GameObject& pile = engine().instantiate(*pileTemplate, referencePile->parent());
  if (platform::Transform* t = platform::Transform::of(pile)) t->setLocalEulerAngles({});
  auto* pileRect = platform::RectTransform::of(pile);
  if (const auto* referenceRect = platform::RectTransform::of(*referencePile); pileRect && referenceRect)
    pileRect->anchoredPosition = referenceRect->anchoredPosition;

  // A template with more pieces than the reference pile starts the extra ones where the last
  // recorded piece starts, or at the pile's own place when nothing was recorded.
  const Vec3 fallbackPosition = positions.empty() ? placeOf(pile) : positions.back();
  const Vec3 fallbackTurn = rotations.empty() ? Vec3{} : rotations.back();
  for (std::size_t i = 0; i < pile.childCount(); ++i)
    place(*pile.child(i), i < positions.size() ? positions[i] : fallbackPosition,
          i < rotations.size() ? rotations[i] : fallbackTurn);

  // Must follow the placing, which would overwrite the offsets, and precede the tweens, which
  // start from the scattered places.
  ScatterPile(pile);
  pile.setActive(true);

  for (std::size_t i = 0; i < pile.childCount(); ++i) {
    GameObject& piece = *pile.child(i);
    // Piece 3 gets d = 0.3, so it pops at 0.3, flies from 0.8 to 1.6 and shrinks from 2.1 to 2.4.
    const float d = pieceInterval * float(i);
    platform::Tween::scale(piece, {popScale, popScale, 1}, popSeconds).delay(d).ease(platform::Ease::OutBack);
    platform::Tween::moveAnchored(piece, target, flySeconds).delay(d + flyDelay).ease(platform::Ease::InBack);
    platform::Tween::rotate(piece, {0, 0, 0}, settleSeconds).delay(d + flyDelay).ease(platform::Ease::Flash);
    platform::Tween::scale(piece, {0, 0, 1}, shrinkSeconds).delay(d + shrinkDelay).ease(platform::Ease::OutBack);
  }

  startTask(DestroyPile(platform::Ref<GameObject>(pile), pileSeconds));
  return &pile;
}

void CollectAnimationManager::ScatterPile(GameObject& pile) {
  platform::Random& random = engine().random();
  for (GameObject* piece : pile.children()) {
    platform::Transform* t = platform::Transform::of(*piece);
    if (!t) continue;
    // Each axis moves by up to pileScatterRange either way, so the pieces spread over a square,
    // not a circle.
    const float dx = random.range(-pileScatterRange, pileScatterRange);
    const float dy = random.range(-pileScatterRange, pileScatterRange);
    t->setLocalPosition(t->localPosition() + Vec3{dx, dy, 0});
  }
}

// The reference is taken by value because the task outlives the call that starts it. It is
// resolved only after the wait, so a pile that is already gone by then is skipped.
platform::Task CollectAnimationManager::DestroyPile(platform::Ref<GameObject> pile, float delay) {
  co_await platform::waitSeconds(delay);
  if (GameObject* p = pile.get()) p->destroy();
}

}  // namespace pinrise
