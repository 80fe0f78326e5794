/*
 * Looks up texts for the selected locale and pushes them to subscribed strings. update counts down
 * to loading the table and ends in initializeWith, which, like selectLocale, goes through
 * notifyAll to make the strings deliver. Strings own their links and the service holds them
 * weakly, so either side may be destroyed first.
 */
#include "platform/Localization.h"

#include <algorithm>

#include "platform/LocalizedString.h"
#include "platform/Log.h"
#include "platform/SystemLanguage.h"

namespace platform {

Localization::Localization(Log& log)
    : log_(log),
      locales_{{"en", "English"}, {"fr", "French"},     {"de", "German"}, {"it", "Italian"},
               {"pt-BR", "Portuguese"}, {"ru", "Russian"}, {"es", "Spanish"}} {}

Localization::~Localization() {
  // Strings that outlive the service keep their link; the null service makes their deliver return
  // early.
  for (auto& weak : links_)
    if (auto link = weak.lock()) link->service = nullptr;
}

void Localization::initializeWith(StringTable table) {
  table_ = std::move(table);
  framesLeft_ = 0;
  // Must be set before notifyAll, since both it and deliver do nothing until then.
  initialized_ = true;
  notifyAll();
}

void Localization::update() {
  if (initialized_) return;
  // The frame count is read once, on the first call: with 3, the table loads in the third update.
  if (framesLeft_ < 0) framesLeft_ = std::max(1, initializationFrames);
  if (--framesLeft_ > 0) return;
  std::vector<std::string> columns;
  // Columns keep the locale order because text passes selected_ to the table as the column index.
  for (const auto& locale : locales_) columns.push_back(locale.column);
  initializeWith(StringTable::load(tableFile_, columns, log_));
}

bool Localization::selectLocale(int index) {
  if (index < 0 || index >= static_cast<int>(locales_.size())) {
    log_.write("Localization: no locale " + std::to_string(index) + "; the locale stays " + selectedLocale().code);
    return false;
  }
  selected_ = index;
  notifyAll();
  return true;
}

std::string Localization::text(std::string_view tableName, std::string_view key,
                               const std::vector<std::string>& arguments) const {
  std::optional<std::string_view> found;
  if (tableName == localizationTableName) found = table_.find(key, static_cast<std::size_t>(selected_));
  if (!found) {
    const std::string name = std::string(tableName) + "/" + std::string(key);
    // Misses before initialization are not recorded, so they can still be logged later. The locale
    // is not part of the name, so a switch does not repeat the line.
    if (initialized_ && reportedMissing_.insert(name).second)
      log_.write("Localization: no entry \"" + std::string(key) + "\" in table \"" + std::string(tableName) + "\"");
    return std::string(key);
  }
  return formatArguments(*found, arguments);
}

std::string Localization::systemLanguage() const {
  return systemLanguage_ ? *systemLanguage_ : platform::systemLanguage();
}

void Localization::attach(const std::shared_ptr<Link>& link) {
  std::erase_if(links_, [](const std::weak_ptr<Link>& weak) { return weak.expired(); });
  links_.push_back(link);
}

void Localization::notifyAll() {
  if (!initialized_) return;
  // Handlers may subscribe or unsubscribe strings: walk a snapshot.
  const std::vector<std::weak_ptr<Link>> snapshot = links_;
  for (const auto& weak : snapshot)
    if (auto link = weak.lock(); link && link->owner) link->owner->deliver();
}

std::string formatArguments(std::string_view pattern, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t at = 0; at < pattern.size();) {
    if (pattern[at] == '{') {
      std::size_t end = at + 1;
      std::size_t index = 0;
      // Takes at most three digits, so "{1000}" stays as written. With two arguments "a" and "b",
      // "{0}/{2}" becomes "a/{2}".
      while (end < pattern.size() && end - at <= 3 && pattern[end] >= '0' && pattern[end] <= '9')
        index = index * 10 + static_cast<std::size_t>(pattern[end++] - '0');
      if (end > at + 1 && end < pattern.size() && pattern[end] == '}' && index < arguments.size()) {
        out += arguments[index];
        at = end + 1;
        continue;
      }
    }
    out += pattern[at++];
  }
  return out;
}

}  // namespace platform
