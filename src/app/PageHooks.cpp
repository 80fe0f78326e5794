#include "app/PageHooks.h"

#include <cstdio>
#include <string>

#include "app/ScenarioDump.h"
#include "app/ScenarioPath.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FrameStats.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace {

platform::Engine* page = nullptr;
std::string answer;  // the last hook's text, valid until the next call

const char* give(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

namespace pinrise::app {

void attachPageHooks(platform::Engine& engine) { page = &engine; }

}  // namespace pinrise::app

// Called by the page's script; the names are exported by the link (cmake/WebPage.cmake).
extern "C" {

// The browser's back navigation is the phone's back key.
void pinrise_page_back() {
  if (!page) return;
  page->input().keyDown(platform::Key::Escape);
  page->input().keyUp(platform::Key::Escape);
}

const char* pinrise_page_scene() { return give(page ? page->activeSceneName() : ""); }

// A preference as text: "" when the key is missing.
const char* pinrise_page_pref(const char* key) {
  if (!page) return give("");
  platform::PreferenceStore& prefs = page->prefs();
  switch (prefs.typeOf(key).value_or(platform::PreferenceStore::Type::Int)) {
    case platform::PreferenceStore::Type::Int:
      return give(prefs.hasKey(key) ? std::to_string(prefs.getInt(key, 0)) : "");
    case platform::PreferenceStore::Type::Float: return give(std::to_string(prefs.getFloat(key, 0)));
    case platform::PreferenceStore::Type::String: return give(prefs.getString(key, ""));
  }
  return give("");
}

// "1" when the object at the scenario path is active in the hierarchy, "0" when it is not, ""
// when there is none.
const char* pinrise_page_active(const char* path) {
  if (!page) return give("");
  const auto found = pinrise::app::resolvePath(*page, path);
  return give(found.object ? (found.object->activeInHierarchy() ? "1" : "0") : "");
}

// The centre of a UI element as fractions of the canvas, from its top left: "0.5 0.91"; "" when
// there is no such element.
const char* pinrise_page_where(const char* path) {
  if (!page) return give("");
  const auto found = pinrise::app::resolvePath(*page, path);
  if (!found.object) return give("");
  const platform::Vec2 centre = platform::matrixOf(*found.object).apply(platform::rectOf(*found.object).center());
  const platform::Screen& screen = page->screen();
  const platform::Vec2 at = screen.canvasToScreen(centre);
  char text[64];
  std::snprintf(text, sizeof text, "%.4f %.4f", at.x / float(screen.width()), 1.0f - at.y / float(screen.height()));
  return give(text);
}

// The text of the label at the scenario path; "" when there is none.
const char* pinrise_page_text(const char* path) {
  if (!page) return give("");
  const auto found = pinrise::app::resolvePath(*page, path);
  const std::string* text = found.object ? pinrise::app::labelText(*found.object) : nullptr;
  return give(text ? *text : "");
}

// Sets an int preference, as a scenario's set-pref does: the browser check gives the player a
// wallet to find again after a reload. The game saves it with everything else.
void pinrise_page_set_int(const char* key, int value) {
  if (page) page->prefs().setInt(key, value);
}

const char* pinrise_page_time_zone() { return give(page ? page->clock().zone().id() : ""); }

// Where the last second of frames went, as the development overlay writes it.
const char* pinrise_page_frame_stats() {
  if (!page) return give("");
  std::string parts;
  const std::string frames = platform::FrameStats::describe(page->frameStats().lastSecond(), parts);
  return give(frames + "; " + parts);
}

// The slowest frame of the last second and where its time went, in milliseconds:
// "total logic physics layout drawing".
const char* pinrise_page_slowest_frame() {
  if (!page) return give("");
  const platform::FrameStats::Sample s = page->frameStats().slowestInLastSecond();
  char text[128];
  std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f %.1f", s.total() * 1000, s.logic * 1000, s.physics * 1000,
                s.layout * 1000, s.drawing * 1000);
  return give(text);
}

}  // extern "C"
