#pragma once
// Compares two picture files pixel by pixel, for screenshot tests that allow small differences
// (font hinting, filtering) but catch a wrong layout or a missing element.

#include <filesystem>
#include <string>

namespace platform {

struct PictureDifference {
  bool comparable = false;     // both loaded and of one size
  std::string error;           // why not, when not
  double meanDifference = 0;   // mean absolute channel difference, 0..255
  double differingShare = 0;   // share of pixels with a channel off by more than 48
};

PictureDifference comparePictures(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace platform
