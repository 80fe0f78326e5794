#pragma once
// What one generation of the save-loop profile holds: written by tests/tools/profile_save_loop
// and checked by the preference store's kill test, so both sides read it from here.

#include <cstdint>
#include <string>
#include <variant>

namespace save_loop {

constexpr int keyCount = 50;

inline std::string key(int i) { return "loop" + std::to_string(i); }

using Value = std::variant<int32_t, float, std::string>;

// Ints, floats and strings in turn; the strings are long enough that one save spans several
// pages, so a kill can land between page writes.
inline Value value(int32_t generation, int i) {
  switch (i % 3) {
    case 0: return generation * 100 + i;
    case 1: return static_cast<float>(generation) + 0.25f * static_cast<float>(i);
    default:
      return std::string("g")
          .append(std::to_string(generation))
          .append(" '")
          .append(std::to_string(i))
          .append("' ")
          .append(static_cast<size_t>(100 + i * 20), static_cast<char>('a' + generation % 26));
  }
}

}  // namespace save_loop
