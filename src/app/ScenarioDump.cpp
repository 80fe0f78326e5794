/*
 * Prints an object tree or the preference store as plain text, one item per line. The tree is
 * written by recursion, parent before children, and both dumps pass their strings through
 * inQuotes.
 */
#include "app/ScenarioDump.h"

#include <ostream>

#include "app/ScenarioScript.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"

namespace pinrise::app {
namespace {

void dumpObject(const platform::GameObject& object, int depth, std::ostream& out) {
  out << std::string(std::size_t(depth) * 2, ' ') << object.name();
  if (object.tag() != "Untagged") out << " #" << object.tag();
  out << (object.activeSelf() ? " active" : " inactive");
  if (const std::string* text = labelText(object)) out << ' ' << inQuotes(*text);
  out << '\n';
  // A child waiting to be destroyed is left out with its whole subtree; the object the dump starts
  // from is not tested.
  for (const platform::GameObject* child : object.children())
    if (!child->destroyPending()) dumpObject(*child, depth + 1, out);
}

}  // namespace

// The pointer refers to the label's own string, so it must not be kept after the component is
// gone.
const std::string* labelText(const platform::GameObject& object) {
  const auto* label = object.getComponent<platform::Text>();
  return label ? &label->text() : nullptr;
}

void dumpPrefs(const platform::PreferenceStore& prefs, std::ostream& out) {
  using Type = platform::PreferenceStore::Type;
  for (const std::string& key : prefs.keys()) {
    const auto type = prefs.typeOf(key);
    // Tested before anything is written, so a key without a type leaves no partial line.
    if (!type) continue;
    out << key << ' ';
    switch (*type) {
      case Type::Int: out << "int " << prefs.getInt(key, 0); break;
      case Type::Float: out << "float " << formatFloat(prefs.getFloat(key, 0)); break;
      case Type::String: out << "string " << inQuotes(prefs.getString(key, "")); break;
    }
    out << '\n';
  }
}

void dumpTree(const platform::GameObject& object, std::ostream& out) { dumpObject(object, 0, out); }

}  // namespace pinrise::app
