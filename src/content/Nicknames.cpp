/*
 * Checks the bots' nicknames and hands them back as a plain vector. loadNicknames gives
 * readNicknames to the shared file reader as the parser of the text, and readNicknames tests each
 * item of the "nicknames" array on its own and then against the names before it. Problems gather
 * in the caller's `errors`, so one pass can report several of them.
 */
#include "content/Nicknames.h"

#include <cctype>
#include <map>

#include "content/JsonFile.h"
#include "content/RecordReader.h"
#include "menu/ScoreTable.h"
#include "platform/Json.h"

namespace pinrise::content {

using platform::JsonValue;

namespace {

constexpr std::size_t kShortest = 4, kLongest = 14;

std::string lowered(const std::string& s) {
  std::string out = s;
  // The cast matters: std::tolower is undefined for a negative char, which a byte of a non-ASCII
  // letter can be.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Letters and digits, with at most one hyphen between two of them.
bool oneWord(const std::string& s) {
  int hyphens = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isalnum(c)) continue;
    if (c != '-' || i == 0 || i + 1 == s.size() || ++hyphens > 1) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> readNicknames(const std::filesystem::path& file, const std::string& text,
                                                      std::vector<std::string>& errors) {
  using Names = std::vector<std::string>;
  return readContentObject<Names>(file, text, errors, [&](const JsonValue& root, RecordReader& r) {
    r.onlyKnown(root, "", {"nicknames"});
    Names names;
    std::map<std::string, std::string> seen;  // lowered name -> where it stands first
    const std::size_t bots = std::size_t(ScoreTable::kBots);
    r.forEachItem(root, "", "nicknames", bots * 2, true, [&](const JsonValue& item, const std::string& at) {
      if (!r.expect(item, at, JsonValue::Kind::String)) return;
      const std::string& name = item.asString();
      // One chain, so a name gets one reason at most. It enters `seen` only after passing the
      // other tests, so a repeat is measured against an acceptable name.
      if (lowered(name) == lowered(ScoreTable::kPlayerName))
        r.error(at, "is the player's own name");
      else if (name.size() < kShortest || name.size() > kLongest)
        r.error(at, "must be 4 to 14 characters");
      else if (!oneWord(name))
        r.error(at, "may hold only letters, digits and one hyphen between them");
      else if (auto [it, fresh] = seen.emplace(lowered(name), at); !fresh)
        r.error(at, "repeats " + it->second);
      names.push_back(name);
    });
    // Counts the raw items, not `names`, which lacks the items that were not strings.
    if (const JsonValue* list = root.find("nicknames"); list && list->isArray() && list->items().size() != bots)
      r.error("nicknames", "must hold " + std::to_string(bots) + " names, one for each bot");
    return names;
  });
}

std::optional<std::vector<std::string>> loadNicknames(const std::filesystem::path& file,
                                                      std::vector<std::string>& errors) {
  return readContentFileWith(file, errors, readNicknames);
}

}  // namespace pinrise::content
