#pragma once
// How the match and the menu write numbers for the player.

#include <cstdint>
#include <string>

namespace pinrise {

// 1000 to 999999 as thousands cut (not rounded) to one decimal with a "k", 1000000 and above as
// millions with an "m"; smaller and negative amounts as plain integers.
std::string abbreviateAmount(int32_t amount);

// A float as the HUD writes multipliers and timers: at most 7 significant digits, no trailing
// zeros, no decimal point for whole numbers (2 -> "2", 1.5 -> "1.5"), and the decimal separator
// of the device's culture (1.5 -> "1,5" in French).
std::string generalNumber(float value);

}  // namespace pinrise
