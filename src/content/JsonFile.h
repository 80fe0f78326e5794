#pragma once
// The first steps of reading a content file: read it, parse it, insist on an object at the top.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace pinrise::content {

// The file's bytes; or nothing, with "FILE: cannot be read" in `errors`.
inline std::optional<std::string> readContentFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back(file.generic_string() + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A content file read and handed to its reader, `read(file, text, errors)`; nothing when the file
// cannot be read.
template <class Read>
auto readContentFileWith(const std::filesystem::path& file, std::vector<std::string>& errors, Read read)
    -> decltype(read(file, std::string(), errors)) {
  const std::optional<std::string> text = readContentFile(file, errors);
  if (!text) return std::nullopt;
  return read(file, *text, errors);
}

// The top-level object of `text`; or nothing, with the reason after "NAME: " in `errors`.
inline std::optional<platform::JsonValue> readJsonObject(const std::string& name, const std::string& text,
                                                         std::vector<std::string>& errors) {
  std::string parseError;
  platform::JsonValue root = platform::parseJson(text, parseError);
  if (!parseError.empty()) {
    errors.push_back(name + ": " + parseError);
    return std::nullopt;
  }
  if (!root.isObject()) {
    errors.push_back(name + ": expected an object at the top, found " + platform::JsonValue::kindName(root.kind()));
    return std::nullopt;
  }
  return root;
}

}  // namespace pinrise::content
