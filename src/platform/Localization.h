#pragma once
// The localization service: the string table "LocalizationTable" in seven languages, the locale
// the player chose, and the localized strings that follow it. Owned by the engine for the whole
// run, across scenes.
//
// Initialization reads the table file; it starts with the first frame and completes a set number
// of frames later, so that code that waits for it is written to wait (the table may come from a
// slower source on other targets). Until then lookups give the key and no text is delivered;
// strings subscribed before that get their text when it completes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/StringTable.h"

namespace platform {

class Log;
class LocalizedString;

struct Locale {
  std::string code;    // a BCP-47 tag: "en", "pt-BR"
  std::string column;  // the table column of its texts: "English"
};

inline constexpr std::string_view localizationTableName = "LocalizationTable";

class Localization {
 public:
  explicit Localization(Log& log);
  ~Localization();
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // English, French, German, Italian, Portuguese (Brazil), Russian, Spanish: always this order.
  const std::vector<Locale>& availableLocales() const { return locales_; }

  // --- initialization ---
  // The table file read when initialization starts; by default the engine's assets'
  // "strings/LocalizationTable.csv".
  void setTableFile(std::filesystem::path file) { tableFile_ = std::move(file); }
  const std::filesystem::path& tableFile() const { return tableFile_; }
  // Frames from the start of initialization to its completion (at least 1).
  int initializationFrames = 1;
  bool isInitialized() const { return initialized_; }
  // Completes initialization at once with this table (tests, tools).
  void initializeWith(StringTable table);
  // The engine calls this once a frame.
  void update();

  // --- the current locale ---
  int selectedLocaleIndex() const { return selected_; }
  const Locale& selectedLocale() const { return locales_[static_cast<std::size_t>(selected_)]; }
  // Makes the locale at `index` current and refreshes every subscribed string. An index outside
  // the list logs one line and changes nothing.
  bool selectLocale(int index);

  // --- texts ---
  const StringTable& table() const { return table_; }
  // The entry's text in the current locale with "{0}", "{1}", ... replaced by the arguments; the
  // key itself when the table or the entry is unknown (logged once per key).
  std::string text(std::string_view tableName, std::string_view key, const std::vector<std::string>& arguments = {}) const;

  // --- the device ---
  // The system's language code ("de"), or what a test put in its place.
  std::string systemLanguage() const;
  void overrideSystemLanguage(std::optional<std::string> language) { systemLanguage_ = std::move(language); }

 private:
  friend class LocalizedString;
  // What the service keeps of a subscribed string; the string owns it, the service only watches.
  struct Link {
    Localization* service = nullptr;
    LocalizedString* owner = nullptr;
    std::function<void(const std::string&)> handler;
  };
  void attach(const std::shared_ptr<Link>& link);
  void notifyAll();

  Log& log_;
  std::vector<Locale> locales_;
  std::filesystem::path tableFile_;
  StringTable table_;
  int selected_ = 0;
  int framesLeft_ = -1;  // -1: not started
  bool initialized_ = false;
  std::optional<std::string> systemLanguage_;
  std::vector<std::weak_ptr<Link>> links_;
  mutable std::unordered_set<std::string> reportedMissing_;
};

// Replaces "{N}" by argument N; a placeholder without an argument stays as written.
std::string formatArguments(std::string_view pattern, const std::vector<std::string>& arguments);

}  // namespace platform
