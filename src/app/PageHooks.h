#pragma once
// What the browser page may ask of the running game: the back navigation, and the few readings
// its own test drives the page with (the scene, a preference, where an element is on the canvas).

namespace platform {
class Engine;
}

namespace pinrise::app {

// Hands the page the engine for the hooks below; the browser build calls it before its frames.
void attachPageHooks(platform::Engine& engine);

}  // namespace pinrise::app
