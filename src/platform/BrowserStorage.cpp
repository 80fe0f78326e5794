#include "platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's script (web/pre.js) owns the mount and the sync state; see Module.profileSync.
EM_JS(void, pageSyncProfile, (), {
  if (Module['profileSync']) Module['profileSync']();
});
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
bool runsInBrowser() { return true; }
void syncBrowserStorage() { pageSyncProfile(); }
#else
bool runsInBrowser() { return false; }
void syncBrowserStorage() {}
#endif

std::filesystem::path browserProfileFolder() { return "/profile"; }

}  // namespace platform
