// Checks that the source folders include one another one way only:
//
//   app -> content -> match, economy, progression, menu -> shared -> profile -> platform
//
// A file may include its own folder and the folders below its own. The four feature folders are
// peers: a header of one never includes another (a peer is forward-declared), a .cpp file may.
// Outside platform only the C++ standard library is included with <...>: third-party and system
// headers stay in the platform layer, and so do the platform headers that include them, directly
// or through another such header. The one kind of peer include a header may hold, a base class,
// is listed by name below.
//
// Usage: include_check SRC_DIR. Prints one line per broken include, "FILE:LINE: include: rule",
// and exits 1 if there was any, 2 if SRC_DIR cannot be read.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
  std::string folder;
  int rank;
};

// Lower ranks sit below higher ones; equal ranks are peers.
const std::vector<Layer> layers = {
    {"platform", 0}, {"profile", 1}, {"shared", 2},  {"match", 3},
    {"economy", 3},  {"progression", 3}, {"menu", 3}, {"content", 4}, {"app", 5},
};

std::optional<int> rankOf(const std::string& folder) {
  for (const Layer& l : layers)
    if (l.folder == folder) return l.rank;
  return std::nullopt;
}

std::string below(int rank) {
  std::string out;
  for (int r = rank - 1; r >= 0; --r)
    for (const Layer& l : layers)
      if (l.rank == r) out += (out.empty() ? "" : ", ") + l.folder;
  return out.empty() ? "none" : out;
}

const std::set<std::string> standardHeaders = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno", "cfenv",
    "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "codecvt", "compare", "complex",
    "concepts", "condition_variable", "coroutine", "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio",
    "cstdlib", "cstring", "ctime", "cuchar", "cwchar", "cwctype", "deque", "exception", "execution", "expected",
    "filesystem", "format", "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip", "ios",
    "iosfwd", "iostream", "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory",
    "memory_resource", "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges",
    "ratio", "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span", "sstream",
    "stack", "stdexcept", "stop_token", "streambuf", "string", "string_view", "syncstream", "system_error", "thread",
    "tuple", "type_traits", "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray",
    "variant", "vector", "version"};

struct Include {
  int line;
  std::string name;
  bool angled;
};

std::vector<Include> includesOf(const fs::path& file) {
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos || text[i] != '#') continue;
    i = text.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || text.compare(i, 7, "include") != 0) continue;
    i = text.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (text[i] != '"' && text[i] != '<')) continue;
    const char close = text[i] == '"' ? '"' : '>';
    const std::size_t end = text.find(close, i + 1);
    if (end == std::string::npos) continue;
    out.push_back({line, text.substr(i + 1, end - i - 1), close == '>'});
  }
  return out;
}

// A class that derives from a peer's class cannot forward-declare its base; each such include is
// named here with the class it serves, and no other peer include is let into a header.
struct PeerBase {
  std::string header, include;
};
const std::vector<PeerBase> peerBases = {
    {"match/GameChestManager.h", "economy/ChestOpener.h"},  // the match's opener on the shared core
};

bool isPeerBase(const std::string& header, const std::string& include) {
  return std::any_of(peerBases.begin(), peerBases.end(),
                     [&](const PeerBase& p) { return p.header == header && p.include == include; });
}

bool isSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// "platform/X.h" for every platform header that reaches a header outside the standard library.
std::set<std::string> platformInternals(const fs::path& src) {
  std::map<std::string, std::vector<Include>> headers;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(src / "platform", ec))
    if (e.path().extension() == ".h") headers["platform/" + e.path().filename().string()] = includesOf(e.path());
  std::set<std::string> internal;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, includes] : headers) {
      if (internal.contains(name)) continue;
      const bool reaches = std::any_of(includes.begin(), includes.end(), [&](const Include& inc) {
        if (inc.angled) return !standardHeaders.contains(inc.name);
        const std::string full = inc.name.find('/') == std::string::npos ? "platform/" + inc.name : inc.name;
        return internal.contains(full);
      });
      if (reaches) grew = internal.insert(name).second;
    }
  }
  return internal;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: include_check SRC_DIR\n";
    return 2;
  }
  const fs::path src = argv[1];
  if (!fs::is_directory(src)) {
    std::cerr << "include_check: " << src.string() << ": not a folder\n";
    return 2;
  }
  const std::set<std::string> internals = platformInternals(src);

  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file() && isSource(e.path())) files.push_back(e.path());
  std::sort(files.begin(), files.end());

  int broken = 0;
  for (const fs::path& file : files) {
    const fs::path rel = fs::relative(file, src);
    const std::string folder = rel.begin()->string();
    const std::string shown = (src / rel).generic_string();
    const std::optional<int> rank = rankOf(folder);
    auto fail = [&](const Include& inc, const std::string& rule) {
      const char open = inc.angled ? '<' : '"', close = inc.angled ? '>' : '"';
      std::cout << shown << ":" << inc.line << ": " << open << inc.name << close << ": " << rule << "\n";
      ++broken;
    };
    if (!rank) {
      std::cout << shown << ": the folder \"" << folder << "\" is not one of the layers\n";
      ++broken;
      continue;
    }
    const bool header = file.extension() == ".h";
    for (const Include& inc : includesOf(file)) {
      if (inc.angled) {
        if (folder != "platform" && !standardHeaders.contains(inc.name))
          fail(inc, "only platform includes headers outside the C++ standard library");
        continue;
      }
      const std::size_t slash = inc.name.find('/');
      if (slash == std::string::npos) {
        fail(inc, "name the folder: \"" + folder + "/" + inc.name + "\"");
        continue;
      }
      const std::string target = inc.name.substr(0, slash);
      const std::optional<int> targetRank = rankOf(target);
      if (!targetRank) {
        fail(inc, "\"" + target + "\" is not one of the layers");
      } else if (target == folder) {
        continue;
      } else if (*targetRank > *rank) {
        fail(inc, folder + " may include only its own folder and the layers below (" + below(*rank) + ")");
      } else if (*targetRank == *rank && header && !isPeerBase(rel.generic_string(), inc.name)) {
        fail(inc, "a header of " + folder + " does not include its peer " + target +
                      ": forward-declare what it needs and include the header in the .cpp");
      } else if (target == "platform" && internals.contains(inc.name)) {
        fail(inc, "a platform-internal header (it reaches a third-party header) is for platform only");
      }
    }
  }
  if (broken) std::cout << broken << " include" << (broken == 1 ? "" : "s") << " against the layer rule\n";
  return broken ? 1 : 0;
}
