#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Localization.h"
#include "platform/LocalizedString.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "platform/StringTable.h"
#include "platform/Text.h"
#include "support/Harness.h"

using platform::Localization;
using platform::LocalizedText;
using platform::StringTable;
using testing_support::Harness;

namespace {

const std::vector<std::string> twoLanguages = {"English", "French"};

TEST(StringTableCsv, QuotedFieldsKeepCommasQuotesAndLineBreaks) {
  platform::Log log;
  log.startCapture();
  const std::string csv =
      "\xEF\xBB\xBFKey,English,French\r\n"
      "Plain,Play,Jouer\r\n"
      "Comma,\"Spend coins, tier 5\",\"Dépenser, palier 5\"\r\n"
      "Quote,\"Say \"\"hi\"\"\",\"Dis « salut »\"\n"
      "Lines,\"one\ntwo\",\"un\r\ndeux\"\n"  // lines 5 to 7
      "\n"
      "Empty quoted,\"\",Vide\n"
      "Last,End,Fin";  // no line break at the end
  const StringTable table = StringTable::parse(csv, "t.csv", twoLanguages, log);
  EXPECT_EQ(table.keys(), (std::vector<std::string>{"Plain", "Comma", "Quote", "Lines", "Empty quoted", "Last"}));
  EXPECT_EQ(table.find("Plain", 1), "Jouer");
  EXPECT_EQ(table.find("Comma", 0), "Spend coins, tier 5");
  EXPECT_EQ(table.find("Quote", 0), "Say \"hi\"");
  EXPECT_EQ(table.find("Lines", 0), "one\ntwo");
  EXPECT_EQ(table.find("Lines", 1), "un\r\ndeux");
  EXPECT_EQ(table.find("Last", 1), "Fin");
  EXPECT_FALSE(table.find("Nope", 0));
  EXPECT_FALSE(table.find("Plain", 2));
  // An empty English text has nothing to stand in with but the key.
  EXPECT_EQ(table.find("Empty quoted", 0), "Empty quoted");
  EXPECT_EQ(log.captured(), std::vector<std::string>{"t.csv:9:2: no English text for \"Empty quoted\"; showing \"Empty quoted\""});
}

TEST(StringTableCsv, HolesShowTheFirstLanguageAndNameFileLineAndColumn) {
  platform::Log log;
  log.startCapture();
  const std::string csv =
      "Key,English,French\n"
      "\"Multi\nline key\",\"a\nb\",\n"  // lines 2 to 4
      "Blank,Blank,\n"
      ",orphan,orphelin\n"
      "Blank,again,encore\n";
  const StringTable table = StringTable::parse(csv, "t.csv", twoLanguages, log);
  EXPECT_EQ(table.find("Multi\nline key", 1), "a\nb");
  EXPECT_EQ(table.find("Blank", 1), "Blank");
  EXPECT_FALSE(table.hasOwnText("Blank", 1));
  EXPECT_TRUE(table.hasOwnText("Blank", 0));
  EXPECT_EQ(log.captured(), (std::vector<std::string>{
                                "t.csv:2:3: no French text for \"Multi\nline key\"; showing \"a\nb\"",
                                "t.csv:5:3: no French text for \"Blank\"; showing \"Blank\"",
                                "t.csv:6:1: row without a key is ignored",
                                "t.csv:7:1: key \"Blank\" appears again; the first row is kept",
                            }));
}

// An unquoted comma in a text pushes every later language one column on; a row that does not
// have the header's cells is reported and left out, and the rows around it stay whole.
TEST(StringTableCsv, ARowWithoutTheHeadersCellCountIsReportedAndLeftOut) {
  platform::Log log;
  log.startCapture();
  const std::vector<std::string> three = {"English", "French", "German"};
  const std::string csv =
      "Key,English,French,German\n"
      "Before,Before,Avant,Vorher\n"
      "Comma,Keep it, go,Garde-la,Halten\n"
      "Short,Only English\n"
      "\"Wrapped\nkey\",x,y\n"  // lines 5 and 6
      "Quoted,\"Keep it, go\",Garde-la,Halten\n"
      "After,After,Après,Nachher";
  const StringTable table = StringTable::parse(csv, "t.csv", three, log);
  EXPECT_EQ(table.keys(), (std::vector<std::string>{"Before", "Quoted", "After"}));
  EXPECT_EQ(table.find("Quoted", 2), "Halten");
  EXPECT_EQ(table.find("After", 2), "Nachher");
  EXPECT_EQ(log.captured(), (std::vector<std::string>{
                                "t.csv:3: Comma: 5 cells, the header has 4",
                                "t.csv:4: Short: 2 cells, the header has 4",
                                "t.csv:5: Wrapped\nkey: 3 cells, the header has 4",
                            }));
}

TEST(StringTableCsv, AMissingColumnOrAnOpenQuoteIsLoggedAndTheRestIsKept) {
  platform::Log log;
  log.startCapture();
  const StringTable noFrench = StringTable::parse("Key,English,German\nPlay,Play,Spielen\n", "t.csv", twoLanguages, log);
  EXPECT_EQ(noFrench.find("Play", 1), "Play");
  EXPECT_EQ(log.captured(), std::vector<std::string>{"t.csv:1:3: no column \"French\"; its texts show the first language's"});

  log.clearCaptured();
  const StringTable open =
      StringTable::parse("Key,English,French\nPlay,Play,Jouer\nBroken,\"never closed,x\nMore,More,Plus\n", "t.csv",
                         twoLanguages, log);
  EXPECT_EQ(open.keys(), std::vector<std::string>{"Play"});
  EXPECT_EQ(log.captured(), std::vector<std::string>{"t.csv:3:2: quoted field is never closed; the rest of the file is ignored"});

  log.clearCaptured();
  EXPECT_TRUE(StringTable::parse("", "t.csv", twoLanguages, log).keys().empty());
  EXPECT_EQ(log.captured(), std::vector<std::string>{"t.csv:1:1: no header row; the table is empty"});
}

TEST(LocalizationArguments, OrderedPlaceholdersAreReplaced) {
  const struct {
    const char* pattern;
    std::vector<std::string> arguments;
    const char* out;
  } cases[] = {
      {"Level {0}", {"3"}, "Level 3"},
      {"{1} of {0}", {"a", "b"}, "b of a"},
      {"{0}{0}", {"x"}, "xx"},
      {"Level {0}", {}, "Level {0}"},        // no argument: the placeholder stays
      {"{2}", {"a"}, "{2}"},
      {"{", {"a"}, "{"},
      {"{0", {"a"}, "{0"},
      {"{x}", {"a"}, "{x}"},
      {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::formatArguments(c.pattern, c.arguments), c.out) << c.pattern;
}

StringTable smallTable(platform::Log& log) {
  const Localization service(log);
  std::vector<std::string> columns;
  for (const auto& locale : service.availableLocales()) columns.push_back(locale.column);
  return StringTable::parse(
      "Key,English,French,German,Italian,Portuguese,Russian,Spanish\n"
      "Play,Play,Jouer,Spielen,Gioca,Jogar,Играть,Jugar\n"
      "Level,Level {0},Niveau {0},Level {0},Livello {0},Nível {0},Уровень {0},Nivel {0}\n",
      "small.csv", columns, log);
}

TEST(Localization, TheSevenLocalesInTheirFixedOrder) {
  platform::Log log;
  Localization service(log);
  std::vector<std::string> codes;
  for (const auto& locale : service.availableLocales()) codes.push_back(locale.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "fr", "de", "it", "pt-BR", "ru", "es"}));
}

TEST(Localization, InitializationCompletesInTheFrameLoopAndLabelsThenShowTheirEntries) {
  Harness h;
  Localization& service = h.engine->localization();
  service.initializationFrames = 3;
  auto& label = h.engine->createObject("Label").addComponent<platform::Text>();
  label.setText("placeholder");
  label.gameObject().addComponent<LocalizedText>("Paused");
  h.step(2);
  EXPECT_FALSE(service.isInitialized());
  EXPECT_EQ(label.text(), "placeholder");
  h.step();
  ASSERT_TRUE(service.isInitialized());
  EXPECT_EQ(label.text(), "Paused");  // the game's own table, from the assets
  service.selectLocale(5);
  EXPECT_EQ(label.text(), "Пауза");
  for (const auto& line : h.logLines()) EXPECT_EQ(line.find("LocalizationTable.csv"), std::string::npos) << line;
}

TEST(Localization, BoundLabelsFollowTheLocaleOnlyWhileEnabled) {
  Harness h;
  Localization& service = h.engine->localization();
  service.initializeWith(smallTable(h.log));
  auto& label = h.engine->createObject("Label").addComponent<platform::Text>();
  auto& binding = label.gameObject().addComponent<LocalizedText>("Level", std::vector<std::string>{"7"});
  EXPECT_EQ(label.text(), "Level 7");
  service.selectLocale(1);
  EXPECT_EQ(label.text(), "Niveau 7");
  binding.setArguments({"8"});
  EXPECT_EQ(label.text(), "Niveau 8");
  binding.setEnabled(false);
  service.selectLocale(2);
  EXPECT_EQ(label.text(), "Niveau 8");
  binding.setEnabled(true);
  EXPECT_EQ(label.text(), "Level 8");
  binding.setEntry("LocalizationTable", "Play");
  EXPECT_EQ(label.text(), "Spielen");

  // A copy made from a template binds itself, not the original's label.
  auto& original = h.engine->createTemplate("Template");
  original.addComponent<platform::Text>();
  original.addComponent<LocalizedText>("Play");
  auto& copy = h.engine->instantiate(original);
  EXPECT_EQ(copy.getComponent<platform::Text>()->text(), "Spielen");
  service.selectLocale(6);
  EXPECT_EQ(copy.getComponent<platform::Text>()->text(), "Jugar");
  EXPECT_EQ(label.text(), "Jugar");
}

TEST(Localization, UnknownEntriesAndLocalesAreLoggedOnceAndChangeNothing) {
  Harness h;
  Localization& service = h.engine->localization();
  service.initializeWith(smallTable(h.log));
  h.log.clearCaptured();
  auto& label = h.engine->createObject("Label").addComponent<platform::Text>();
  auto& binding = label.gameObject().addComponent<LocalizedText>("No such key");
  EXPECT_EQ(label.text(), "No such key");
  binding.refresh();
  binding.setEntry("OtherTable", "Play");
  EXPECT_EQ(label.text(), "Play");
  EXPECT_FALSE(service.selectLocale(7));
  EXPECT_FALSE(service.selectLocale(-1));
  EXPECT_EQ(service.selectedLocaleIndex(), 0);
  EXPECT_EQ(h.logLines(), (std::vector<std::string>{
                              "Localization: no entry \"No such key\" in table \"LocalizationTable\"",
                              "Localization: no entry \"Play\" in table \"OtherTable\"",
                              "Localization: no locale 7; the locale stays en",
                              "Localization: no locale -1; the locale stays en",
                          }));
}

TEST(Localization, AStringThatDiesOrUnsubscribesInsideANotificationIsSafe) {
  platform::Log log;
  Localization service(log);
  service.initializeWith(smallTable(log));
  auto first = std::make_unique<platform::LocalizedString>("Play");
  auto second = std::make_unique<platform::LocalizedString>("Level");
  int secondCalls = 0;
  first->subscribe(service, [&](const std::string& text) {
    if (text == "Jouer") second.reset();
  });
  second->subscribe(service, [&](const std::string&) { ++secondCalls; });
  EXPECT_EQ(secondCalls, 1);
  service.selectLocale(1);
  EXPECT_EQ(secondCalls, 1);
  service.selectLocale(2);
  first.reset();
  service.selectLocale(3);
  // A string that outlives its service stays quiet and can still be unsubscribed.
  platform::LocalizedString survivor("Play");
  {
    Localization shortLived(log);
    shortLived.initializeWith(smallTable(log));
    survivor.subscribe(shortLived, [](const std::string&) {});
  }
  survivor.refresh();
  survivor.unsubscribe();
}

TEST(Localization, TheSystemLanguageCanBeReplacedForTests) {
  platform::Log log;
  Localization service(log);
  EXPECT_FALSE(service.systemLanguage().empty());
  service.overrideSystemLanguage("ja");
  EXPECT_EQ(service.systemLanguage(), "ja");
}

}  // namespace
