/*
 * Pins down how scenario script text is read: a line cut into words, then numbers, durations and
 * dated moments, and values written back in a form the same readers accept. Each reader's result
 * tests false on refusal, so the tests assert it before dereferencing. The tables pair an input
 * with its expected outcome and stream the input into the failure message, which names the row
 * that broke. The error string is made fresh for each row, so a message cannot carry over from the
 * row before.
 */
#include <gtest/gtest.h>

#include "app/ScenarioScript.h"

using namespace pinrise::app;
using namespace std::chrono;

namespace {

// The flag records whether the word was quoted, and comparing words checks it along with the text.
// That is how a bare ~ stays distinct from the text "~" in the expect-text row.
ScriptWord bare(std::string t) { return {std::move(t), false}; }
ScriptWord inq(std::string t) { return {std::move(t), true}; }

TEST(ScenarioScript, SplitsWordsQuotesAndComments) {
  struct Case {
    std::string line;
    std::vector<ScriptWord> words;
    // The line as typed, less its outer blanks and comment: inner spacing, quotes and escapes
    // stay, so "  frames   60  # wait a second  " gives "frames   60".
    std::string written;
  };
  // A hash that is the first thing on the line comments out all of it, even with no space after
  // it. Later on, a hash opens a comment when a blank or the line's end follows.
  const std::vector<Case> cases = {
      {"", {}, ""},
      {"   \t ", {}, ""},
      {"# a whole-line comment", {}, ""},
      {"#no space after the hash", {}, ""},
      {"   # indented comment", {}, ""},
      {"frames 60", {bare("frames"), bare("60")}, "frames 60"},
      {"  frames   60  # wait a second  ", {bare("frames"), bare("60")}, "frames   60"},
      {"frames 60 #", {bare("frames"), bare("60")}, "frames 60"},
      // A hash that starts a word is a tag path, not a comment.
      {"tap #GameOverScreen/[0]/..", {bare("tap"), bare("#GameOverScreen/[0]/..")}, "tap #GameOverScreen/[0]/.."},
      {"dump-tree #Tag # and a comment", {bare("dump-tree"), bare("#Tag")}, "dump-tree #Tag"},
      // Inside quotes nothing is special but the escapes.
      {R"(expect-log "a # b  c")", {bare("expect-log"), inq("a # b  c")}, R"(expect-log "a # b  c")"},
      {R"(set-pref string k "say \"hi\" \\ done")", {bare("set-pref"), bare("string"), bare("k"), inq(R"(say "hi" \ done)")},
       R"(set-pref string k "say \"hi\" \\ done")"},
      {R"(x "line\nbreak\ttab")", {bare("x"), inq("line\nbreak\ttab")}, R"(x "line\nbreak\ttab")"},
      {R"(expect-text /A ~ "~")", {bare("expect-text"), bare("/A"), bare("~"), inq("~")}, R"(expect-text /A ~ "~")"},
      {R"(x "")", {bare("x"), inq("")}, R"(x "")"},
      {"frames 60\r", {bare("frames"), bare("60")}, "frames 60"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto line = splitScriptLine(c.line, error);
    ASSERT_TRUE(line) << c.line << ": " << error;
    EXPECT_EQ(line->words, c.words) << c.line;
    EXPECT_EQ(line->written, c.written) << c.line;
  }
}

TEST(ScenarioScript, RejectsBrokenQuoting) {
  // In the second row the text stops right after the backslash, so the escape has no character to
  // read; that counts as an unclosed quote, not as an unknown escape.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"(expect-log "no end)", "a quote is not closed"},
      {R"(expect-log "ends in a backslash\)", "a quote is not closed"},
      {R"(expect-log "glued"on)", "text right after a closing quote"},
      {R"(expect-log half"quoted")", "a quote inside a word (quote the whole word)"},
      {R"(expect-log "bad \q escape")", "unknown escape \\q in a quoted word"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(splitScriptLine(text, error)) << text;
    EXPECT_EQ(error, message) << text;
  }
}

TEST(ScenarioScript, QuotingReadsBackAsTheSameText) {
  for (const std::string text : {"", "plain", "two words", "q\"uo\"te", "back\\slash", "multi\nline\r\ttab", "# hash"}) {
    std::string error;
    // The leading x makes the quoted value the second word, so even the empty text must come back
    // as a word of its own.
    const auto line = splitScriptLine("x " + inQuotes(text), error);
    ASSERT_TRUE(line) << error;
    ASSERT_EQ(line->words.size(), 2u);
    EXPECT_EQ(line->words[1], inq(text));
    EXPECT_EQ(inQuotes(text).find('\n'), std::string::npos) << "a quoted value stays on one line";
  }
}

TEST(ScenarioScript, ReadsNumbersStrictly) {
  EXPECT_EQ(parseInteger("42"), 42);
  EXPECT_EQ(parseInteger("-3"), -3);
  EXPECT_EQ(parseInteger("9223372036854775807"), INT64_MAX);
  // The whole text must be the number, so blanks at either end are refused. The last value is
  // INT64_MAX plus one and must fail, not wrap or clamp.
  for (const char* bad : {"", "+1", "1.0", "1e3", " 1", "1 ", "0x10", "9223372036854775808"})
    EXPECT_FALSE(parseInteger(bad)) << bad;

  EXPECT_EQ(parseNumber("2.5"), 2.5);
  EXPECT_EQ(parseNumber("-1"), -1.0);
  EXPECT_EQ(parseNumber("1e3"), 1000.0);
  for (const char* bad : {"", "nan", "inf", "-inf", "1e999", "2.5s", "1,5"}) EXPECT_FALSE(parseNumber(bad)) << bad;
  // 1e39 fits a double but exceeds the largest float, about 3.4e38, so it must be refused and not
  // turned into infinity.
  EXPECT_FALSE(parseFloat("1e39")) << "beyond float";
}

TEST(ScenarioScript, FloatsPrintShortestAndReadBackExactly) {
  EXPECT_EQ(formatFloat(0.1f), "0.1");
  EXPECT_EQ(formatFloat(3.0f), "3");
  EXPECT_EQ(formatFloat(-0.25f), "-0.25");
  // 16777217 is 2^24 + 1, which a float cannot hold: the literal is already 16777216 here, and
  // that is the value to get back. One third has no finite decimal form, so its printed digits
  // must be enough to pick the same float.
  for (const float v : {0.1f, 1.0f / 3.0f, 1e-8f, 16777217.0f, 3.4e38f, -7.125f}) {
    const auto back = parseFloat(formatFloat(v));
    ASSERT_TRUE(back) << formatFloat(v);
    EXPECT_EQ(*back, v) << formatFloat(v);
  }
}

TEST(ScenarioScript, ReadsDurations) {
  // Parts add up, so 1d2h3m4s is 24 + 2 hours, 3 minutes and 4 seconds. The 36500d row is about
  // 3.2e18 ns, still within a signed 64-bit count, which ends near 9.2e18.
  const std::vector<std::pair<std::string, nanoseconds>> good = {
      {"1d", hours(24)},
      {"1h30m", minutes(90)},
      {"2.5s", milliseconds(2500)},
      {"0.5h", minutes(30)},
      {".25s", milliseconds(250)},
      {"1d2h3m4s", hours(26) + minutes(3) + seconds(4)},
      {"0s", nanoseconds(0)},
      {"0.000000001s", nanoseconds(1)},
      {"36500d", hours(24) * 36500},
  };
  for (const auto& [text, want] : good) {
    std::string error;
    const auto got = parseDuration(text, error);
    ASSERT_TRUE(got) << text << ": " << error;
    EXPECT_EQ(*got, want) << text;
  }
  // 1d1 fails on its last number, which has no unit. 999999999d is well formed but comes to about
  // 8.6e22 ns, more than 64 bits hold.
  for (const char* bad : {"", "1", "d", "1x", "-1d", "1.2.3s", ".s", "1h 30m", "1d1", "999999999d"}) {
    std::string error;
    EXPECT_FALSE(parseDuration(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ScenarioScript, ReadsMomentsWithTheirOffset) {
  const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
    return platform::Instant{sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s}};
  };
  struct Case {
    std::string text;
    platform::Instant instant;
    int32_t offset;
  };
  // The instant is the written time minus its offset: 00:30 at +05:30 is 19:00 UTC on the day
  // before, and 00:30 at -05:30 is 06:00 UTC. The offset is kept beside it in seconds, negative
  // west of UTC.
  const std::vector<Case> good = {
      {"2026-12-22T10:00:00+01:00", utc(2026, 12, 22, 9, 0, 0), 3600},
      {"2026-12-22T10:00:00Z", utc(2026, 12, 22, 10, 0, 0), 0},
      {"2026-12-22T10:00Z", utc(2026, 12, 22, 10, 0, 0), 0},
      {"2026-12-22T00:30:00-05:30", utc(2026, 12, 22, 6, 0, 0), -19800},
      {"2026-12-22T00:30:00+0530", utc(2026, 12, 21, 19, 0, 0), 19800},
      {"2026-12-22T10:00:00+02", utc(2026, 12, 22, 8, 0, 0), 7200},
      {"2028-02-29T23:59:59+00:00", utc(2028, 2, 29, 23, 59, 59), 0},
      {"2026-01-01T00:00:00.25Z", utc(2026, 1, 1, 0, 0, 0) + milliseconds(250), 0},
  };
  for (const Case& c : good) {
    std::string error;
    const auto got = parseIsoMoment(c.text, error);
    ASSERT_TRUE(got) << c.text << ": " << error;
    EXPECT_EQ(got->instant, c.instant) << c.text;
    EXPECT_EQ(got->utcOffsetSeconds, c.offset) << c.text;
  }
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"2026-12-22T10:00:00", "the moment needs its UTC offset (+01:00, -05:30 or Z)"},
      {"2026-12-22", "expected a moment like 2026-12-22T10:00:00+01:00 (or ...Z for UTC)"},
      {"2026-12-22 10:00:00Z", "expected a moment like 2026-12-22T10:00:00+01:00 (or ...Z for UTC)"},
      {"2026-12-22T10:00:00Zjunk", "expected a moment like 2026-12-22T10:00:00+01:00 (or ...Z for UTC)"},
      {"2026-13-01T00:00:00Z", "month out of range"},
      {"2027-02-29T00:00:00Z", "day out of range for that month"},
      {"2026-04-31T00:00:00Z", "day out of range for that month"},
      {"2026-12-22T24:00:00Z", "time of day out of range"},
      {"2026-12-22T10:00:60Z", "time of day out of range"},
      {"2026-12-22T10:00:00+19:00", "UTC offset out of range"},
      {"2300-01-01T00:00:00Z", "year out of range (1700 to 2200)"},
  };
  for (const auto& [text, message] : bad) {
    std::string error;
    EXPECT_FALSE(parseIsoMoment(text, error)) << text;
    EXPECT_EQ(error, message) << text;
  }
}

}  // namespace
