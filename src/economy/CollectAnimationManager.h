#pragma once
// The collect burst of the menu, on the object tagged "MenuManager": when the player gains coins
// or gems, a small pile of pieces bursts out where the player last touched the screen and flies
// to the coin or the gem counter while the wallet counts up. It only animates; it never changes
// a balance.
//
// The reference piles (tags "CoinPile" and "GemPile") mark where each piece starts: their
// children follow the player's touches. A burst copies a pile template into the reference pile's
// parent; template piece i starts at reference piece i, so a template and its reference pile
// have the same number of pieces.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace pinrise {

class CollectAnimationManager : public platform::Behaviour<CollectAnimationManager> {
 public:
  // The largest random offset of a piece from its start, on each axis, in the pile's units.
  float pileScatterRange = 60;
  // Also follow mouse clicks, for desktops.
  bool pcControls = false;
  // The current touch has already moved the piles.
  bool animationPlayed = false;

  // --- configuration ---
  platform::Ref<platform::GameObject> coinPileTemplate;
  platform::Ref<platform::GameObject> gemPileTemplate;

  // --- found by tag when created ---
  platform::Ref<platform::GameObject> coinPile;
  platform::Ref<platform::GameObject> gemPile;

  // Where each reference piece starts (canvas positions) and its rotation (Euler degrees), by
  // child index; as many as the pile has pieces.
  std::vector<platform::Vec3> initialCoinPositions, initialGemPositions;
  std::vector<platform::Vec3> initialCoinRotations, initialGemRotations;

  // Where the pieces fly: the counters, in the pile's anchored units.
  static constexpr platform::Vec2 coinTarget{-229.4f, -93.6f};
  static constexpr platform::Vec2 gemTarget{79.5f, -94.0f};

  void StartCoinsCollectAnimation();
  void StartGemsCollectAnimation();

  void UpdatePilePositions();

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  // Points every reference piece of `pile` at `screenPixels`.
  void movePiecesTo(platform::GameObject* pile, platform::Vec2 screenPixels);
  platform::GameObject* burst(const platform::Ref<platform::GameObject>& pileTemplate,
                              const platform::Ref<platform::GameObject>& referencePile,
                              const std::vector<platform::Vec3>& positions, const std::vector<platform::Vec3>& rotations,
                              platform::Vec2 target);
  void ScatterPile(platform::GameObject& pile);
  platform::Task DestroyPile(platform::Ref<platform::GameObject> pile, float delay);
};

}  // namespace pinrise
