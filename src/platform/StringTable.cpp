/*
 * Turns CSV text into texts looked up by key and language position. load reads a file's bytes and
 * passes them to parse, which has readRecords split them into records, matches the header's
 * columns to the requested languages and then builds one entry per accepted row. Gaps are filled
 * while parsing, so find only has to look up a finished text. An entry's position in entries_ is
 * what index_ stores for its key, so the two must grow together.
 */
#include "platform/StringTable.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace platform {
namespace {

struct Field {
  std::string text;
  int column = 0;
};
struct Record {
  std::vector<Field> fields;
  // Kept apart from the record's index, because quoted line breaks and dropped blank lines make
  // the two differ.
  int line = 0;  // where the record starts
};

std::string where(std::string_view file, int line, int column) {
  return std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

// Splits the text into records. A quote left open ends the reading with one logged line; the
// records before it are kept.
std::vector<Record> readRecords(std::string_view csv, std::string_view file, Log& log) {
  std::vector<Record> records;
  std::size_t at = 0;
  int line = 1;
  // Left in place, the mark would become part of the first header cell, which would then not equal
  // "Key".
  if (csv.substr(0, 3) == "\xEF\xBB\xBF") at = 3;  // a byte-order mark from a spreadsheet
  while (at < csv.size()) {
    Record record;
    record.line = line;
    bool endOfRecord = false;
    // Each pass reads one field, and a comma asks for another pass even at the end of the text. So
    // "a," gives two fields, the second one empty.
    while (!endOfRecord) {
      Field field;
      field.column = static_cast<int>(record.fields.size()) + 1;
      if (at < csv.size() && csv[at] == '"') {
        const int openedLine = line;
        ++at;
        bool closed = false;
        while (at < csv.size()) {
          const char c = csv[at++];
          if (c == '"') {
            // A doubled quote stands for one quote character, so "a""b" in the file becomes a"b; a
            // single quote closes the field.
            if (at < csv.size() && csv[at] == '"') {
              field.text += '"';
              ++at;
            } else {
              closed = true;
              break;
            }
          } else {
            // Line breaks inside quotes belong to the text but still count, so later messages name
            // the right line.
            if (c == '\n') ++line;
            field.text += c;
          }
        }
        if (!closed) {
          // Names the line where the quote opened, since by now line has run on to the end of the
          // text. The unfinished record is dropped with the fields it already had.
          log.write(where(file, openedLine, field.column) + "quoted field is never closed; the rest of the file is ignored");
          return records;
        }
        // Text after the closing quote is kept as written, up to the next separator.
        while (at < csv.size() && csv[at] != ',' && csv[at] != '\n' && csv[at] != '\r') field.text += csv[at++];
      } else {
        while (at < csv.size() && csv[at] != ',' && csv[at] != '\n' && csv[at] != '\r') field.text += csv[at++];
      }
      record.fields.push_back(std::move(field));
      if (at < csv.size() && csv[at] == ',') {
        ++at;
        continue;
      }
      // Taking both characters when present makes CR LF, a lone LF and a lone CR each end one
      // record.
      if (at < csv.size() && csv[at] == '\r') ++at;
      if (at < csv.size() && csv[at] == '\n') ++at;
      ++line;
      endOfRecord = true;
    }
    // An empty line comes out as one empty field; it is dropped here so that it is not reported as
    // a row without a key.
    const bool blank = record.fields.size() == 1 && record.fields[0].text.empty();
    if (!blank) records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

StringTable StringTable::parse(std::string_view csv, std::string_view file, const std::vector<std::string>& languages,
                               Log& log) {
  StringTable table;
  table.languageCount_ = languages.size();
  const std::vector<Record> records = readRecords(csv, file, log);
  if (records.empty()) {
    log.write(where(file, 1, 1) + "no header row; the table is empty");
    return table;
  }
  // Which file column holds each language; -1 when the header lacks it.
  const Record& header = records.front();
  std::vector<int> columnOf(languages.size(), -1);
  if (header.fields.front().text != "Key") log.write(where(file, 1, 1) + "first column is \"" + header.fields.front().text + "\", expected \"Key\"");
  for (std::size_t i = 0; i < languages.size(); ++i) {
    // The search starts after the key column and does not stop at a match, so if the header
    // repeats a language the last such column is used.
    for (std::size_t c = 1; c < header.fields.size(); ++c)
      if (header.fields[c].text == languages[i]) columnOf[i] = static_cast<int>(c);
    if (columnOf[i] < 0) log.write(where(file, 1, static_cast<int>(i) + 2) + "no column \"" + languages[i] + "\"; its texts show the first language's");
  }
  for (std::size_t r = 1; r < records.size(); ++r) {
    const Record& record = records[r];
    const std::string& key = record.fields.front().text;
    if (key.empty()) {
      log.write(where(file, record.line, 1) + "row without a key is ignored");
      continue;
    }
    // A cell too many or too few shifts every language after it into the wrong column, so
    // the row is left out whole rather than shown half in the wrong languages.
    if (record.fields.size() != header.fields.size()) {
      log.write(std::string(file) + ":" + std::to_string(record.line) + ": " + key + ": " +
                std::to_string(record.fields.size()) + " cells, the header has " + std::to_string(header.fields.size()));
      continue;
    }
    // Checked after the cell count, so a row left out for its shape does not claim the key and a
    // later well-formed row can still supply it.
    if (table.index_.count(key)) {
      log.write(where(file, record.line, 1) + "key \"" + key + "\" appears again; the first row is kept");
      continue;
    }
    Entry entry;
    entry.texts.resize(languages.size());
    entry.own.resize(languages.size(), false);
    for (std::size_t i = 0; i < languages.size(); ++i) {
      const int c = columnOf[i];
      if (c >= 0 && static_cast<std::size_t>(c) < record.fields.size() && !record.fields[c].text.empty()) {
        entry.texts[i] = record.fields[c].text;
        entry.own[i] = true;
      }
    }
    // With languages en and de, the row "ok,Fine," shows "Fine" for de. The row "ok,," has no
    // first-language text either, so both show the key "ok".
    const std::string fallback = entry.own.empty() || !entry.own[0] ? key : entry.texts[0];
    for (std::size_t i = 0; i < languages.size(); ++i) {
      if (entry.own[i]) continue;
      entry.texts[i] = fallback;
      const int column = columnOf[i] >= 0 ? columnOf[i] + 1 : static_cast<int>(i) + 2;
      // A language without a column was already reported at the header, so it is not logged again
      // for every row. Columns in messages count from 1, hence the + 1 above.
      if (columnOf[i] >= 0)
        log.write(where(file, record.line, column) + "no " + languages[i] + " text for \"" + key + "\"; showing \"" + fallback + "\"");
    }
    // The size before the push is the position the new entry is about to take.
    table.index_.emplace(key, table.entries_.size());
    table.keys_.push_back(key);
    table.entries_.push_back(std::move(entry));
  }
  return table;
}

StringTable StringTable::load(const std::filesystem::path& file, const std::vector<std::string>& languages, Log& log) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log.write(file.string() + ": cannot read the string table; labels show their keys");
    StringTable empty;
    // Keeps languageCount() right for callers although every lookup will miss.
    empty.languageCount_ = languages.size();
    return empty;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // The temporary string lives until parse returns, and the table holds copies of its texts, so
  // nothing points into it afterwards.
  return parse(bytes.str(), file.filename().string(), languages, log);
}

// A language position out of range also gives no value. The view points into the table's own
// entry, so it must not outlive the table.
std::optional<std::string_view> StringTable::find(std::string_view key, std::size_t language) const {
  const auto it = index_.find(std::string(key));
  if (it == index_.end() || language >= languageCount_) return std::nullopt;
  return std::string_view(entries_[it->second].texts[language]);
}

bool StringTable::hasOwnText(std::string_view key, std::size_t language) const {
  const auto it = index_.find(std::string(key));
  return it != index_.end() && language < languageCount_ && entries_[it->second].own[language];
}

}  // namespace platform
