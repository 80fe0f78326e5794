#pragma once
// The game's own content files as the tests read them, and the check that a reader refuses each
// of a list of edits of one with the error the edit must give.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// `assets/` of the source tree.
inline std::filesystem::path sourceAssets() {
  return std::filesystem::path(PINRISE_TEST_DATA).parent_path().parent_path().parent_path() / "assets";
}

inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces `from` with `to` in the file's text; the reader must then give nothing, with `error`
// in one of its lines.
struct FileEdit {
  std::string from, to, error;
};

template <class Read>
void expectEachEditRefused(const std::filesystem::path& file, std::span<const FileEdit> edits, Read read) {
  const std::string good = fileText(file);
  for (const FileEdit& edit : edits) {
    SCOPED_TRACE(edit.error);
    std::string text = good;
    const auto at = text.find(edit.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, edit.from.size(), edit.to);
    std::vector<std::string> errors;
    EXPECT_FALSE(read(file, text, errors));
    bool found = false;
    for (const std::string& e : errors) found |= e.find(edit.error) != std::string::npos;
    EXPECT_TRUE(found) << (errors.empty() ? std::string("no error") : errors.front());
  }
}

}  // namespace testing_support
