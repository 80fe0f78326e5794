/*
 * Checks reading and writing JSON: key order, the handling of repeated keys, the nesting limit,
 * large documents and broken text. The parser reports failure through the error string and returns
 * a null value, and the tests look at both. Texts are written back and parsed again to show that
 * the writer's output is valid input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Json.h"

using platform::JsonValue;
using platform::parseJson;

namespace {

// Balanced brackets: a depth of 3 gives "[[[]]]", so only the depth can be at fault.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Json, ADocumentReadsWithItsOrderAndWritesBackTheSame) {
  std::string error;
  const std::string text = R"({"b": [1, 2.5, -3e2, true, null], "a": {"z": "x\"y", "y": {}}, "b": "again"})";
  const JsonValue v = parseJson(text, error);
  ASSERT_EQ(error, "");
  ASSERT_TRUE(v.isObject());
  ASSERT_EQ(v.members().size(), 2u);
  // A repeated key keeps its first place and its last value.
  EXPECT_EQ(v.members()[0].first, "b");
  EXPECT_EQ(v.find("b")->asString(), "again");
  EXPECT_EQ(v.find("a")->members()[0].first, "z");
  EXPECT_EQ(v.find("a")->find("z")->asString(), "x\"y");
  const std::string written = platform::writeJson(v);
  // The second "b" replaces the array but keeps its place in front of "a", and the writer puts out
  // no spaces.
  EXPECT_EQ(written, R"({"b":"again","a":{"z":"x\"y","y":{}}})");
  // Text in the writer's own form passes through parser and writer without change.
  EXPECT_EQ(platform::writeJson(parseJson(written, error)), written);
}

// Whatever the text, the parser answers with a reason and its place; it never throws, aborts or
// runs out of stack.
TEST(Json, HostileTextIsRefusedWithItsPlace) {
  const struct {
    // The depth error points at the first bracket past the limit. With 64 levels allowed, bare
    // brackets fail at column 65. After {"a": the object is one level and five columns, so 63
    // brackets still fit in columns 6 to 68 and column 69 fails.
    std::string text, expected;
  } cases[] = {
      {"{\"a\": 1e400}", "line 1, column 11: number overflow parsing '1e400'"},
      {"[1,\n -1e400]", "line 2, column 7: number overflow parsing '-1e400'"},
      {nested(100000), "line 1, column 65: nested deeper than 64 levels"},
      {"{\"a\":" + nested(100000), "line 1, column 69: nested deeper than 64 levels"},
      {"{\"a\": 1,}", "line 1, column 9: syntax error while parsing object key - unexpected '}'"},
      {"", "line 1, column 1: syntax error while parsing value - unexpected end of input"},
      {"\"\xff\"", "line 1, column 2: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
      {"[1] [2]", "line 1, column 5: syntax error while parsing value - unexpected '['; expected end of input"},
  };
  for (const auto& c : cases) {
    std::string error;
    const JsonValue v = parseJson(c.text, error);
    EXPECT_TRUE(v.isNull()) << c.expected;
    // Only the start is compared, so the message may go on with further detail.
    EXPECT_EQ(error.substr(0, c.expected.size()), c.expected);
  }
}

TEST(Json, NestingUpToTheLimitReadsAndBracketsInStringsDoNotCount) {
  std::string error;
  const JsonValue deepest = parseJson(nested(platform::kJsonMaxDepth), error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(deepest.isArray());
  // One level more than the limit must fail, which together with the check above pins the limit
  // exactly.
  parseJson(nested(platform::kJsonMaxDepth + 1), error);
  EXPECT_NE(error.find("nested deeper"), std::string::npos);

  // Brackets in strings, also after an escaped quote, are text.
  const std::string text = "[\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"]";
  const JsonValue v = parseJson(text, error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(v.items().size(), 1u);
  // The escaped quote counts as one character: 200 + 1 + 200. More than 64 brackets would be
  // refused if they counted as nesting.
  EXPECT_EQ(v.items()[0].asString().size(), 401u);
}

TEST(Json, AWideDocumentOnOneLineReads) {
  // 200 KB on one line: long strings and a long object.
  std::string text = "{";
  // The comma goes before every entry but the first, which keeps the object valid. These 8000 keys
  // and "long" make the 8001 members expected below.
  for (int i = 0; i < 8000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"" + std::string(16, 'x') + "\"";
  text += ",\"long\":\"" + std::string(50000, 'y') + "\"}";
  ASSERT_GT(text.size(), 200000u);
  std::string error;
  const JsonValue v = parseJson(text, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(v.members().size(), 8001u);
}

TEST(Json, AStringThatIsNotUtf8IsWrittenWithStandIns) {
  JsonValue v = JsonValue::object();
  // The literal is split because a hex escape takes in every hex digit that follows: "\xffb" would
  // be read as one escape.
  v.set("name", JsonValue::string("a\xff" "b"));
  std::string written;
  EXPECT_NO_THROW(written = platform::writeJson(v));
  std::string error;
  EXPECT_TRUE(parseJson(written, error).isObject()) << error;
}

}  // namespace
