#pragma once
// The profile's folder in a browser: an IndexedDB-backed folder that the page mounts and loads
// before the game starts (web/pre.js). Files written there reach IndexedDB only when the folder
// is synced, which the preference store asks for after each save.

#include <filesystem>

namespace platform {

// Whether the game runs in a browser page.
bool runsInBrowser();
// The folder the page mounts for the profile ("/profile").
std::filesystem::path browserProfileFolder();
// Writes the mounted folder out to the browser's storage, in the background. Saves made while a
// write is under way are folded into one more write after it. A refusal (storage full, private
// mode) is reported once on the console; the game plays on from memory.
void syncBrowserStorage();

}  // namespace platform
