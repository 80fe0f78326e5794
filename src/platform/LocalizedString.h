#pragma once
// A text bound to an entry of a string table, with ordered arguments. Subscribed, it delivers its
// text at once (when the service is ready) and again after every locale change and every refresh.
// Copies (templates) take the entry and the arguments, never the subscription.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Localization.h"

namespace platform {

class LocalizedString {
 public:
  using Handler = std::function<void(const std::string&)>;

  LocalizedString() = default;
  explicit LocalizedString(std::string key, std::string table = std::string(localizationTableName))
      : tableReference(std::move(table)), entryReference(std::move(key)) {}
  LocalizedString(const LocalizedString& other);
  LocalizedString& operator=(const LocalizedString& other);
  ~LocalizedString();

  std::string tableReference = std::string(localizationTableName);
  std::string entryReference;
  std::vector<std::string> arguments;

  void setEntry(std::string table, std::string key);
  // At most one handler at a time; subscribing again replaces it.
  void subscribe(Localization& service, Handler handler);
  void unsubscribe();
  bool isSubscribed() const { return static_cast<bool>(link_); }
  // Delivers the text again with the current arguments (nothing while unsubscribed).
  void refresh();
  // The text as it reads now.
  std::string text(const Localization& service) const;

 private:
  friend class Localization;
  void deliver();
  std::shared_ptr<Localization::Link> link_;
};

}  // namespace platform
