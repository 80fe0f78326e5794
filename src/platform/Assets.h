#pragma once
// The game's files: pictures and fonts, found under one assets folder. Pictures are read once
// and shared; a missing or broken one logs one line naming the file and draws as a placeholder.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Sprite.h"

namespace platform {

class Log;
class FontLibrary;

class Assets {
 public:
  explicit Assets(Log& log);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // The folder the relative paths start from.
  void setRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }
  // The assets built next to the program (set by the build), or "assets" in the working folder.
  static std::filesystem::path defaultRoot();

  // "sprites/ball.svg". The same path gives the same sprite. Nine-slice borders may be given
  // once, the first time a path is asked for.
  Sprite sprite(std::string_view relativePath);
  Sprite slicedSprite(std::string_view relativePath, float left, float bottom, float right, float top);
  // A picture made by the game (a table's walls) under a name of its own: the same name and
  // bytes give the same sprite, so what was rasterized for it is found again. `error` as for
  // decodeSprite.
  Sprite generatedSprite(const std::string& name, std::string bytes, std::string& error);
  // A plain white square, for images without a picture.
  static const Sprite& white();
  // What a picture that cannot be drawn shows instead.
  static const Sprite& placeholderSprite();

  FontLibrary& fonts() { return *fonts_; }

 private:
  Log& log_;
  std::filesystem::path root_;
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_map<std::string, Sprite> generated_;
  std::unique_ptr<FontLibrary> fonts_;
};

// Reads a picture from memory; on failure gives a placeholder and the reason in `error`.
// Exposed for the renderer and tests.
Sprite decodeSprite(std::string path, std::string bytes, std::string& error);

}  // namespace platform
