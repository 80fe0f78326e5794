/*
 * Ties an entry to a handler through a Link shared with the service. subscribe attaches a new link
 * and delivers at once if the service is ready; later deliveries come from notifyAll by way of the
 * link's owner, or from refresh.
 */
#include "platform/LocalizedString.h"

namespace platform {

LocalizedString::LocalizedString(const LocalizedString& other)
    : tableReference(other.tableReference), entryReference(other.entryReference), arguments(other.arguments) {}

// The target keeps its own subscription, and its handler sees the new entry only at the next
// delivery.
LocalizedString& LocalizedString::operator=(const LocalizedString& other) {
  tableReference = other.tableReference;
  entryReference = other.entryReference;
  arguments = other.arguments;
  return *this;
}

LocalizedString::~LocalizedString() { unsubscribe(); }

void LocalizedString::setEntry(std::string table, std::string key) {
  tableReference = std::move(table);
  entryReference = std::move(key);
}

void LocalizedString::subscribe(Localization& service, Handler handler) {
  unsubscribe();
  link_ = std::make_shared<Localization::Link>();
  link_->service = &service;
  link_->owner = this;
  link_->handler = std::move(handler);
  service.attach(link_);
  deliver();
}

void LocalizedString::unsubscribe() {
  if (!link_) return;
  // A running delivery may still hold the link, so clearing the owner is what stops notifyAll from
  // reaching this string.
  link_->owner = nullptr;
  link_.reset();
}

void LocalizedString::refresh() { deliver(); }

std::string LocalizedString::text(const Localization& service) const {
  return service.text(tableReference, entryReference, arguments);
}

void LocalizedString::deliver() {
  if (!link_ || !link_->service || !link_->service->isInitialized()) return;
  // The handler may unsubscribe this string: keep the link alive through the call.
  const auto link = link_;
  link->handler(text(*link->service));
}

}  // namespace platform
