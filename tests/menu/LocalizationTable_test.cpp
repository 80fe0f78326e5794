// The game's string table against the code and the screens: every key the code binds exists in
// every language, and no text of the table overflows the label that shows it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/LanguageControls.h"
#include "content/Scenes.h"
#include "content/UiBuilder.h"
#include "platform/Assets.h"
#include "platform/CultureFormat.h"
#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/LocalizedText.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "progression/QuestInfo.h"
#include "shared/CommaList.h"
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

// Entries that the screens still to come, and the routines that fill their labels, show.
std::set<std::string> keysForScreensToCome() {
  // The upgrades and achievements screens and the menu's settings.
  std::set<std::string> keys{"Maxed Out", "Free",  "Achievements_Title", "Menu",
                             "Lives",     "Language", "Music",            "SoundEffects"};
  return keys;
}

// The names of the skins in the catalogue.
std::vector<std::string> skinNames() {
  std::vector<std::string> out;
  const std::string text = readFile(repo / "assets" / "data" / "skins.json");
  static const std::regex name(R"re("skinName"\s*:\s*"([^"]+)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1].str());
  return out;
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
  keys.merge(keysForScreensToCome());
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

// Every label that shows a table text, in every scene the game builds (hidden screens too), gets
// each language's text in its own box: the text must fit inside the box less its style's padding,
// whole words, at no less than the style's minimum size.
TEST(LocalizationTable, EveryTextFitsItsLabelInEveryLanguage) {
  Harness h;
  std::string error;
  ASSERT_TRUE(h.engine->assets().fonts().load({h.engine->assets().root() / "fonts"}, error)) << error;
  pinrise::content::registerScenes(*h.engine);
  const auto& locales = h.engine->localization().availableLocales();
  std::set<std::string> placed;
  // Every quest card template made today, so that each one's texts are measured.
  std::vector<std::string> allQuests(pinrise::questTemplateNames.begin(), pinrise::questTemplateNames.end());
  h.prefs->setString("savedQuests", pinrise::joinCommaList(allQuests));
  h.prefs->setString("lastGeneratedQuests", platform::formatGeneralDateTime(h.engine->clock().localNow(),
                                                                            platform::currentCulture()));
  for (const char* scene : {"MainMenu", "Level1", "SampleScene"}) {
    h.engine->loadScene(scene);
    h.step(2);
    const platform::StringTable& table = h.engine->localization().table();
    const auto measure = [&](platform::Text* label) {
      auto shown = entryOf(*label, table);
      if (!shown) return;
      const std::string where = std::string(scene) + " " + label->gameObject().path() + " \"" + shown->key + "\"";
      placed.insert(shown->key);
      const auto* style = pinrise::content::findTextStyle(label->styleName);
      if (!style) {
        ADD_FAILURE() << where << ": shows a table text but has no text style";
        return;
      }
      if (!label->autoSize || label->fontSizeMax > style->size || label->fontSizeMin < style->minimum ||
          label->margins.left < style->padX || label->margins.right < style->padX ||
          label->margins.top < style->padY || label->margins.bottom < style->padY)
        ADD_FAILURE() << where << ": does not keep the sizes and padding of the style \"" << style->name << "\"";
      // Arguments the scene leaves empty are filled in at run time: a level, a count.
      for (std::string& argument : shown->arguments)
        if (argument.empty()) argument = "40";
      const std::string original = label->text();
      const float cap = label->fontSizeCap;
      label->fontSizeCap = std::numeric_limits<float>::infinity();
      const platform::Rect box = platform::rectOf(label->gameObject());
      const float innerWidth = box.w - label->margins.left - label->margins.right;
      // A box too low for one line at the style's size shrinks every language alike.
      const float innerHeight = box.h - label->margins.top - label->margins.bottom;
      const float line = h.engine->assets().fonts().lineHeight(label->weight, style->size);
      if (innerHeight + 0.5f < line)
        ADD_FAILURE() << where << ": inside its padding the box is " << innerHeight << " high, one line of the style \""
                      << style->name << "\" needs " << line;
      for (std::size_t language = 0; language < locales.size(); ++language) {
        label->setText(platform::formatArguments(*table.find(shown->key, language), shown->arguments));
        const float size = label->renderedFontSize();
        if (!label->isTruncated() && !label->splitsWords() && size >= style->minimum) continue;
        // How much wider than the box the longest line is at the style's minimum.
        const float margins = label->margins.left + label->margins.right;
        const float overflow =
            (label->preferredSize().x - margins) * style->minimum / label->fontSizeMax - innerWidth;
        ADD_FAILURE() << where << " in " << locales[language].code << ": \"" << label->text() << "\" at size "
                      << size << (label->isTruncated() ? " is cut" : label->splitsWords() ? " splits a word" : "")
                      << "; at the minimum " << style->minimum << " its longest line is " << overflow
                      << " wider than the " << innerWidth << " inside the padding";
      }
      label->setText(original);
      label->fontSizeCap = cap;
    };
    for (auto* root : h.engine->roots())
      for (auto* label : root->getComponentsInChildren<platform::Text>(true)) measure(label);
    // The skins screen's name and price labels show each skin's name and each unlock text in turn.
    const std::pair<const char*, std::vector<std::string>> turns[] = {
        {"SkinName", skinNames()},
        {"SkinUnlockCondition", {"Skins_Select", "Achievements_2-5", "Achievements_5-5", "Achievements_9-5"}},
    };
    for (const auto& [tag, keys] : turns) {
      platform::GameObject* o = h.engine->findWithTagIncludingInactive(tag);
      if (!o) continue;
      for (const std::string& key : keys) {
        o->getComponent<platform::LocalizedText>()->setEntry(std::string(platform::localizationTableName), key);
        measure(o->getComponent<platform::Text>());
      }
    }
  }
  // Every entry is shown by a label reached here, or waits for a screen still to come.
  Table t;
  const std::set<std::string> later = keysForScreensToCome();
  std::string notPlaced;
  for (const auto& key : t.table.keys()) {
    if (placed.count(key)) continue;
    if (!later.count(key)) ADD_FAILURE() << "no label in the built scenes shows \"" << key << "\"";
    notPlaced += " \"" + key + "\"";
  }
  RecordProperty("NotPlaced", notPlaced);
}

}  // namespace
