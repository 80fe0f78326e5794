#pragma once
// Clips everything below its object to the object's rectangle, for drawing and for touches
// (a scroll view's viewport).

#include "platform/Component.h"

namespace platform {

class RectMask final : public Behaviour<RectMask> {};

}  // namespace platform
