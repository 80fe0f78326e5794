/*
 * Walks a text path from the scene roots or a tagged object to one game object, or says which step
 * failed. The path is first cut at its slashes; then `at` moves one step per segment: to a child
 * by name or index, to the parent, or to a match at any depth below. While `at` is null the walk
 * stands at the scene itself, whose roots serve as its children. The first step that finds nothing
 * ends the walk with a null object and a message.
 */
#include "app/ScenarioPath.h"

#include <deque>
#include <optional>
#include <vector>

#include "app/ScenarioScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace pinrise::app {
namespace {

// Empty pieces are kept, because they carry the `//` search: "A//B" gives "A", "" and "B". Even
// empty input gives one piece, so the result always has a front. The pieces are views into the
// caller's text and must not outlive it.
std::vector<std::string_view> segmentsOf(std::string_view rest) {
  std::vector<std::string_view> out;
  while (true) {
    const auto slash = rest.find('/');
    out.push_back(rest.substr(0, slash));
    if (slash == std::string_view::npos) return out;
    rest.remove_prefix(slash + 1);
  }
}

// "[3]" gives 3; anything else is a name.
std::optional<std::size_t> indexSegment(std::string_view segment) {
  // "[]" is too short to hold a number and counts as a name, as does "[-1]".
  if (segment.size() < 3 || segment.front() != '[' || segment.back() != ']') return std::nullopt;
  const auto n = parseInteger(segment.substr(1, segment.size() - 2));
  if (!n || *n < 0) return std::nullopt;
  return static_cast<std::size_t>(*n);
}

// Breadth first, so the shallowest match wins; inactive objects count, objects on their way out do not.
platform::GameObject* findBelow(const std::vector<platform::GameObject*>& start, std::string_view name) {
  std::deque<platform::GameObject*> queue(start.begin(), start.end());
  while (!queue.empty()) {
    platform::GameObject* o = queue.front();
    queue.pop_front();
    // Dropped before its children are queued, so nothing below a dying object can match either.
    if (o->destroyPending()) continue;
    if (o->name() == name) return o;
    queue.insert(queue.end(), o->children().begin(), o->children().end());
  }
  return nullptr;
}

std::string failed(std::string_view segment, const std::string& why) {
  return "segment " + inQuotes(segment) + ": " + why;
}

}  // namespace

PathResult resolvePath(const platform::Engine& engine, std::string_view path) {
  if (path.empty() || (path.front() != '/' && path.front() != '#'))
    return {nullptr, "a path starts with / (from a scene root) or # (a tag)"};

  platform::GameObject* at = nullptr;
  std::vector<std::string_view> segments;
  if (path.front() == '#') {
    segments = segmentsOf(path.substr(1));
    const std::string_view tag = segments.front();
    at = engine.findWithTagIncludingInactive(tag);
    if (!at) return {nullptr, failed("#" + std::string(tag), "no object has the tag " + inQuotes(tag))};
    // With the tag removed, "#Player" alone leaves no segments, and the tagged object itself is
    // the result.
    segments.erase(segments.begin());
  } else {
    segments = segmentsOf(path.substr(1));
  }

  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::string_view segment = segments[i];
    const std::string where = at ? at->path() : std::string("the scene");
    if (segment.empty()) {
      // `//Name`: an empty segment followed by a name searches every depth below.
      const bool search = i + 1 < segments.size() && !segments[i + 1].empty() && segments[i + 1] != ".." &&
                          !indexSegment(segments[i + 1]);
      // `//..` and `//[3]` end here too, since the search needs a plain name to look for.
      if (!search) return {nullptr, "empty segment in the path (a trailing /, or // not followed by a name)"};
      // Takes the name along with the empty segment, so the loop goes on after both. "//Ball"
      // arrives as "" and "Ball" and searches from the scene roots.
      const std::string_view name = segments[++i];
      platform::GameObject* found = findBelow(at ? at->children() : engine.roots(), name);
      if (!found) return {nullptr, failed("//" + std::string(name), "nothing below " + where + " is named " + inQuotes(name))};
      at = found;
      continue;
    }
    if (segment == "..") {
      // A root has no parent, so `..` cannot climb from it back to the scene.
      if (!at || !at->parent()) return {nullptr, failed(segment, where + " has no parent")};
      at = at->parent();
      continue;
    }
    const std::vector<platform::GameObject*>& candidates = at ? at->children() : engine.roots();
    platform::GameObject* next = nullptr;
    if (const auto index = indexSegment(segment)) {
      if (*index < candidates.size()) next = candidates[*index];
      if (!next)
        return {nullptr, failed(segment, where + " has " + std::to_string(candidates.size()) +
                                             (at ? (candidates.size() == 1 ? " child" : " children")
                                                 : (candidates.size() == 1 ? " root" : " roots")))};
    } else {
      // Among siblings with the same name the first one wins; an index can reach the others.
      for (platform::GameObject* c : candidates)
        if (c->name() == segment && !c->destroyPending()) {
          next = c;
          break;
        }
      if (!next)
        return {nullptr, failed(segment, at ? where + " has no child named " + inQuotes(segment)
                                            : "no scene root is named " + inQuotes(segment))};
    }
    at = next;
  }
  if (!at) return {nullptr, "the path names no object"};
  return {at, {}};
}

}  // namespace pinrise::app
