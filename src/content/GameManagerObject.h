#pragma once
// The object tagged "GameManager" of a level scene, with every component the match keeps on it:
// the controller, the HUD, the chest progress bar, the skin applier and the match's chest opener,
// in the order they are called each frame. Every other match component finds them by that tag;
// the HUD's and the unbox screen's builders only configure them.

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace pinrise::content {

platform::GameObject& buildGameManagerObject(platform::Engine& engine);

}  // namespace pinrise::content
