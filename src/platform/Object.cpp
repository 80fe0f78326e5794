#include "platform/Object.h"

#include <algorithm>

namespace platform {
namespace {
thread_local RefCollector* activeCollector = nullptr;
}

RefCollector* RefCollector::current() { return activeCollector; }

RefCollector::RefCollector(std::vector<RefBase*>& into) : refs_(into), previous_(activeCollector) {
  activeCollector = this;
}

RefCollector::~RefCollector() { activeCollector = previous_; }

void RefCollector::remove(RefBase* ref) {
  // Temporaries made while copying die soon after; they are near the end.
  auto it = std::find(refs_.rbegin(), refs_.rend(), ref);
  if (it != refs_.rend()) refs_.erase(std::next(it).base());
}

}  // namespace platform
