#pragma once
// The text side of scenario scripts: splitting a line into words, quoting, and reading the values
// the commands take (numbers, moments, durations). Nothing here touches the engine, so every rule
// of the script syntax can be checked on its own.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

namespace pinrise::app {

struct ScriptWord {
  std::string text;     // quotes removed and escapes resolved
  bool quoted = false;  // written in double quotes: `"~"` is text, `~` is the operator
  friend bool operator==(const ScriptWord&, const ScriptWord&) = default;
};

struct ScriptLine {
  std::vector<ScriptWord> words;  // empty for blank and comment lines
  std::string written;            // the line as written, trimmed, without its comment
};

// Splits one line. A `#` at the start of the line, or standing alone as a word (`frames 60 # why`),
// starts a comment; `#Tag/Child` is a word, as is anything inside double quotes. Quoted words
// take \" \\ \n \r \t. No value and `error` set for an unclosed quote, an unknown escape, or a
// quote that is glued to other text.
std::optional<ScriptLine> splitScriptLine(std::string_view line, std::string& error);

// `text` in double quotes with the escapes splitScriptLine reads, so that output stays one line
// per value and can be pasted back into a script.
std::string inQuotes(std::string_view text);

// A whole decimal number that fits 64 bits ("-3", "42"; no "+", no spaces).
std::optional<int64_t> parseInteger(std::string_view text);
// A finite decimal number ("2.5", "-1", "1e3"); no "nan" or "inf".
std::optional<double> parseNumber(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
// The shortest text that reads back as exactly `value`.
std::string formatFloat(float value);

// "2026-12-22T10:00:00+01:00", "2026-12-22T09:00Z", "...T10:00:00.250-05:30": a moment with the
// UTC offset it was written in (seconds east of UTC). Seconds and their fraction are optional;
// the offset is not.
struct ZonedMoment {
  platform::Instant instant;
  int32_t utcOffsetSeconds = 0;
};
std::optional<ZonedMoment> parseIsoMoment(std::string_view text, std::string& error);

// "1d", "1h30m", "90s", "2.5s", "0.5h": numbers each followed by d, h, m or s, summed.
std::optional<std::chrono::nanoseconds> parseDuration(std::string_view text, std::string& error);

}  // namespace pinrise::app
