#pragma once
// A table of texts by key, one column per language, read from CSV (RFC 4180: fields in double
// quotes may hold commas, line breaks and doubled quotes). The first row names the columns:
// "Key" and then the languages.
//
// A text that is missing (an empty cell, a column the header lacks) shows the first language's
// text instead, and each such hole is logged once with file, line and column, so a translator
// can find it. A row with more or fewer cells than the header (an unquoted comma in a text) is
// logged as "FILE:LINE: KEY: N cells, the header has M" and left out.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Log;

class StringTable {
 public:
  StringTable() = default;
  // `languages` are the column names expected after "Key", in the order texts are asked for.
  static StringTable parse(std::string_view csv, std::string_view fileName, const std::vector<std::string>& languages,
                           Log& log);
  // A file that cannot be read logs one line and gives an empty table.
  static StringTable load(const std::filesystem::path& file, const std::vector<std::string>& languages, Log& log);

  // The text of `key` in language column `language`; no value for an unknown key.
  std::optional<std::string_view> find(std::string_view key, std::size_t language) const;
  bool contains(std::string_view key) const { return index_.count(std::string(key)) != 0; }
  // The keys in file order.
  const std::vector<std::string>& keys() const { return keys_; }
  std::size_t languageCount() const { return languageCount_; }
  // Whether the file gave the text itself (not the stand-in) for that key and language.
  bool hasOwnText(std::string_view key, std::size_t language) const;

 private:
  struct Entry {
    std::vector<std::string> texts;
    std::vector<bool> own;
  };
  std::vector<std::string> keys_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
  std::size_t languageCount_ = 0;
};

}  // namespace platform
