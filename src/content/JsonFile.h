#pragma once
// The first steps of reading a content file: read it, parse it, insist on an object at the top.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/RecordReader.h"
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

// A content file's text read as one top-level object and handed to `build(root, reader)`, which
// gives what it made of it; nothing at all when the text, or anything the reader was told of,
// has a problem, each problem appended to `errors` as "FILE: FIELD: REASON".
template <class T, class Build>
std::optional<T> readContentObject(const std::filesystem::path& file, const std::string& text,
                                   std::vector<std::string>& errors, Build build) {
  const std::size_t before = errors.size();
  const std::string name = file.generic_string();
  const std::optional<platform::JsonValue> parsed = readJsonObject(name, text, errors);
  if (!parsed) return std::nullopt;
  RecordReader reader(name, errors);
  T made = build(*parsed, reader);
  if (errors.size() != before) return std::nullopt;
  return made;
}

}  // namespace pinrise::content
