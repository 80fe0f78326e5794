// The game's string table against the code and the screens: every key the code binds exists in
// every language, and no text of the table overflows the label that shows it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/LanguageControls.h"
#include "content/Scenes.h"
#include "platform/Assets.h"
#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/LocalizedText.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "support/Harness.h"

using testing_support::Harness;
namespace fs = std::filesystem;

namespace {

const fs::path repo = fs::path(PINRISE_TEST_DATA).parent_path().parent_path().parent_path();

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The keys the code and the content data point labels at.
std::set<std::string> keysUsed() {
  std::set<std::string> keys;
  const std::regex patterns[] = {
      std::regex(R"re(LocalizedText>\(\s*"([^"]+)")re"),
      std::regex(R"re(ChangeLocaleStringKey\(\s*"([^"]+)"\s*\))re"),
      std::regex(R"re(LocalizedString[({]\s*"([^"]+)")re"),
      std::regex(R"re(setEntry\([^,()]*,\s*"([^"]+)"\s*\))re"),
      std::regex(R"re("skinName"\s*:\s*"([^"]+)")re"),
  };
  for (const fs::path& folder : {repo / "src", repo / "assets" / "data"}) {
    if (!fs::exists(folder)) continue;
    for (const auto& file : fs::recursive_directory_iterator(folder)) {
      const std::string ext = file.path().extension().string();
      if (ext != ".cpp" && ext != ".h" && ext != ".json") continue;
      const std::string text = readFile(file.path());
      if (text.find("Localize") == std::string::npos && text.find("ChangeLocaleStringKey") == std::string::npos &&
          text.find("setEntry") == std::string::npos &&
          text.find("skinName") == std::string::npos)
        continue;
      for (const auto& pattern : patterns)
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
          keys.insert((*it)[1].str());
    }
  }
  return keys;
}

std::set<std::string> placeholders(std::string_view text) {
  static const std::regex placeholder(R"(\{[0-9]+\})");
  std::set<std::string> out;
  const std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

struct Table {
  Table() {
    const platform::Localization service(log);
    std::vector<std::string> columns;
    for (const auto& locale : service.availableLocales()) columns.push_back(locale.column);
    log.startCapture();
    table = platform::StringTable::load(repo / "assets" / "strings" / "LocalizationTable.csv", columns, log);
  }
  platform::Log log;
  platform::StringTable table;
};

TEST(LocalizationTable, EveryEntryHasEveryLanguageWithTheSamePlaceholders) {
  Table t;
  EXPECT_EQ(t.log.captured(), std::vector<std::string>{});
  ASSERT_FALSE(t.table.keys().empty());
  for (const auto& key : t.table.keys()) {
    const auto english = placeholders(*t.table.find(key, 0));
    for (std::size_t language = 0; language < 7; ++language) {
      EXPECT_TRUE(t.table.hasOwnText(key, language)) << key << " in language " << language;
      EXPECT_EQ(placeholders(*t.table.find(key, language)), english) << key << " in language " << language;
    }
  }
}

TEST(LocalizationTable, EveryKeyTheGameNamesExists) {
  Table t;
  std::set<std::string> keys = keysUsed();
  // Entries the screens still to come point their labels at by these keys.
  for (const char* key : {"Maxed Out", "Free", "Skins_Pins", "Skins_Balls", "Skins_Select", "Skins_Selected",
                          "Achievements_2-5", "Achievements_5-5", "Achievements_9-5", "BLUE"})
    keys.insert(key);
  EXPECT_GT(keys.size(), 10u);
  for (const auto& key : keys) EXPECT_TRUE(t.table.contains(key)) << "\"" << key << "\" is not in the table";
}

// The table entry a label shows: its binding, or the English text it was built with ("Level 2"
// is "Level {0}" with "2").
struct Shown {
  std::string key;
  std::vector<std::string> arguments;
};

std::optional<Shown> entryOf(const platform::Text& label, const platform::StringTable& table) {
  if (const auto* binding = label.gameObject().getComponent<platform::LocalizedText>())
    return Shown{binding->string.entryReference, binding->string.arguments};
  for (const auto& key : table.keys()) {
    const std::string english(*table.find(key, 0));
    const auto at = english.find("{0}");
    if (at == std::string::npos) {
      if (english == label.text()) return Shown{key, {}};
      continue;
    }
    const std::string before = english.substr(0, at), after = english.substr(at + 3);
    const std::string& text = label.text();
    if (english.find('{', at + 3) == std::string::npos && !(before + after).empty() &&
        text.size() > before.size() + after.size() && text.rfind(before, 0) == 0 &&
        text.compare(text.size() - after.size(), after.size(), after) == 0)
      return Shown{key, {text.substr(before.size(), text.size() - before.size() - after.size())}};
  }
  return std::nullopt;
}

TEST(LocalizationTable, NoTextOverflowsItsLabelInAnyLanguage) {
  Harness h;
  std::string error;
  ASSERT_TRUE(h.engine->assets().fonts().load({h.engine->assets().root() / "fonts"}, error)) << error;
  pinrise::content::registerScenes(*h.engine);
  const platform::StringTable* table = nullptr;
  int checked = 0;
  for (const char* scene : {"MainMenu", "Level1", "SampleScene"}) {
    h.engine->loadScene(scene);
    h.step(2);
    if (std::string(scene) == "Level1") {
      // Long numbers where the labels show them.
      for (auto* root : h.engine->roots())
        for (auto* label : root->getComponentsInChildren<platform::Text>(true))
          if (label->text().rfind("Level ", 0) == 0) label->setText("Level 40");
    }
    table = &h.engine->localization().table();
    for (auto* root : h.engine->roots()) {
      for (auto* label : root->getComponentsInChildren<platform::Text>(true)) {
        const auto shown = entryOf(*label, *table);
        if (!shown) continue;
        const std::string original = label->text();
        for (std::size_t language = 0; language < 7; ++language) {
          label->setText(platform::formatArguments(*table->find(shown->key, language), shown->arguments));
          EXPECT_FALSE(label->isTruncated()) << scene << ": \"" << label->text() << "\" (" << shown->key
                                             << ") overflows " << label->gameObject().name();
          ++checked;
        }
        label->setText(original);
      }
    }
  }
  EXPECT_GE(checked, 7 * 8);  // the menu, the pause and game-over screens have at least that many
}

}  // namespace
