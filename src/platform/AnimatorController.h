#pragma once
// What an Animator plays: layers of named states, each playing a clip, and the transitions
// between them. Built once (in code, or from content) and shared by every animator that uses it,
// template copies included, so it is held as shared_ptr<const AnimatorController>.
//
//   AnimatorController c;
//   c.triggers = {"open", "close"};
//   AnimatorLayer& base = c.layers.emplace_back();
//   base.states = {{"Closed", closedClip}, {"Opening", openClip}, {"Open", idleClip}};
//   base.transitions = {{.from = "Closed", .to = "Opening", .trigger = "open"},
//                       {.from = "Opening", .to = "Open", .hasExitTime = true},
//                       {.from = AnimatorTransition::anyState, .to = "Closed", .trigger = "close"}};

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"

namespace platform {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: a state that shows nothing and lasts 0 s
  float speed = 1;
};

// Transitions are instant. One fires when all of its conditions hold: its trigger is set (and is
// then used up), and the state has played to its exit time (normalized, so 1 = once through).
// A transition with neither condition never fires.
struct AnimatorTransition {
  static constexpr const char* anyState = "Any State";

  std::string from;     // a state of the layer, or `anyState`
  std::string to;
  std::string trigger;  // empty: no trigger needed
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  // Checked in order, "any state" ones before the current state's own; the first that holds fires.
  std::vector<AnimatorTransition> transitions;

  const AnimatorState* findState(std::string_view stateName) const {
    for (const AnimatorState& s : states)
      if (s.name == stateName) return &s;
    return nullptr;
  }
  // The default state, or the first when the default names no state; nullptr for an empty layer.
  const AnimatorState* entryState() const {
    if (const AnimatorState* s = findState(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
  }
};

struct AnimatorController {
  std::vector<std::string> triggers;  // the parameters; all of them are triggers
  std::vector<AnimatorLayer> layers;  // 0 is the base layer; later layers write over earlier ones
};

}  // namespace platform
