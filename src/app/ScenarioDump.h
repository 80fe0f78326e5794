#pragma once
// What `dump-prefs` and `dump-tree` print: stable, one item a line, so that two runs can be
// diffed and a line can be pasted back into an expectation.

#include <iosfwd>
#include <string>

namespace platform {
class GameObject;
class PreferenceStore;
}  // namespace platform

namespace pinrise::app {

// The text of the label on `object`, or null when it has none.
const std::string* labelText(const platform::GameObject& object);

// Every key in name order: `KEY TYPE VALUE`, TYPE being int, float or string; strings quoted and
// escaped, floats in the shortest form that reads back exactly.
void dumpPrefs(const platform::PreferenceStore& prefs, std::ostream& out);

// `object` and everything below it, two spaces of indent per level:
// `NAME [#TAG] active|inactive ["LABEL TEXT"]`. The tag is left out when it is "Untagged"; the
// flag is the object's own, so a child of an inactive object still says what it would be.
void dumpTree(const platform::GameObject& object, std::ostream& out);

}  // namespace pinrise::app
