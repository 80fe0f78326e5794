#pragma once
// "SampleScene": a gallery of every kind of widget, for checking the look and feel by eye.

namespace platform {
class Engine;
}

namespace pinrise::content {

void buildSampleScene(platform::Engine& engine);

}  // namespace pinrise::content
