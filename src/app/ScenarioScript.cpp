/*
 * Turns script text into typed values and back: a line is cut into words that remember their
 * quoting, and a single piece of text is read as an integer, a decimal, a moment or a duration. No
 * state is kept between calls. The value readers accept a text only if all of it matches, and give
 * an empty optional otherwise. The splitter and the moment and duration readers also say why in
 * `error`, which they leave untouched on success. inQuotes and formatFloat go the other way, from
 * a value to text.
 */
#include "app/ScenarioScript.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace pinrise::app {
namespace {

// Plain comparisons, unlike std::isspace and std::isdigit, ignore the locale and accept negative
// chars, so the bytes of UTF-8 letters count as ordinary word characters.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<ScriptLine> splitScriptLine(std::string_view line, std::string& error) {
  ScriptLine out;
  // `first` and `last` bound the raw text from the start of the first word to the end of the
  // latest one; npos means no word has been read yet.
  std::size_t i = 0, first = std::string_view::npos, last = 0;
  const std::size_t n = line.size();
  while (true) {
    while (i < n && isBlank(line[i])) ++i;
    if (i == n) break;
    // A lone `#` after the words is a comment; `#Tag/...` is a path and must stay a word.
    if (line[i] == '#' && (out.words.empty() || i + 1 == n || isBlank(line[i + 1]))) break;
    const std::size_t start = i;
    ScriptWord word;
    if (line[i] == '"') {
      // Set before any text is read, so `""` still yields a word: empty, but quoted.
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          word.text += c;
          continue;
        }
        // A backslash that ends the line escapes nothing; `closed` is still false, so this is
        // reported as an unclosed quote.
        if (i == n) break;
        switch (const char e = line[i++]) {
          case '"': word.text += '"'; break;
          case '\\': word.text += '\\'; break;
          case 'n': word.text += '\n'; break;
          case 'r': word.text += '\r'; break;
          case 't': word.text += '\t'; break;
          default: error = std::string("unknown escape \\") + e + " in a quoted word"; return std::nullopt;
        }
      }
      if (!closed) {
        error = "a quote is not closed";
        return std::nullopt;
      }
      if (i < n && !isBlank(line[i])) {
        error = "text right after a closing quote";
        return std::nullopt;
      }
    } else {
      // Outside quotes a backslash or an inner `#` has no special meaning: `a#b\n` stays one word,
      // exactly as typed.
      while (i < n && !isBlank(line[i])) {
        if (line[i] == '"') {
          error = "a quote inside a word (quote the whole word)";
          return std::nullopt;
        }
        word.text += line[i++];
      }
    }
    if (first == std::string_view::npos) first = start;
    last = i;
    out.words.push_back(std::move(word));
  }
  // Cut from the raw line, so quotes and escapes stay as typed: `  say "a b"  # why` gives `say "a
  // b"`.
  if (first != std::string_view::npos) out.written = std::string(line.substr(first, last - first));
  return out;
}

std::string inQuotes(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

std::optional<int64_t> parseInteger(std::string_view text) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops without an error at the first character it can't use ("12x" gives 12), so the
  // end must be compared too. A number beyond 64 bits comes back as an error in `ec`.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads a whole decimal number as from_chars does (no sign '+', no spaces, no hex). The browser
// build's libc++ has no floating-point from_chars; its C library reads only the "C" locale.
template <class T>
bool readDecimal(std::string_view text, T& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  // strtod would skip leading blanks and accept a '+' or hex digits, which from_chars does not, so
  // these are turned away first.
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  if (text.find_first_of("xX") != std::string_view::npos) return false;
  // strtod needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an old ERANGE would otherwise
  // reject a good number.
  errno = 0;
  const double read = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  value = static_cast<T>(read);
  return true;
#else
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size();
#endif
}

std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  // "inf" and "nan" are valid input to the conversion itself; isfinite is what keeps them out.
  if (!readDecimal(text, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> parseFloat(std::string_view text) {
  float value = 0;
  if (!readDecimal(text, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string formatFloat(float value) {
  char buffer[64];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  // The shortest text that reads back as the same float, as to_chars gives it.
  for (int digits = 1; digits <= 9; ++digits) {
    // Nine significant digits are enough to tell any two floats apart, so a finite value matches
    // by the last pass at the latest; 0.1f already matches with one digit.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
#else
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is built from the range it returns.
  return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
#endif
}

std::optional<ZonedMoment> parseIsoMoment(std::string_view text, std::string& error) {
  const std::string shape = "expected a moment like 2026-12-22T10:00:00+01:00 (or ...Z for UTC)";
  std::size_t at = 0;
  // Reads exactly `count` digits. On failure `at` stays put but `value` may be half written, so
  // callers must give up.
  auto digits = [&](std::size_t count, int32_t& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t k = 0; k < count; ++k) {
      if (!isDigit(text[at + k])) return false;
      value = value * 10 + (text[at + k] - '0');
    }
    at += count;
    return true;
  };
  // Moves on only when the character matches, so it also serves to test for optional parts.
  auto literal = [&](char c) {
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  };

  platform::CivilDate date;
  int32_t hour = 0, minute = 0, second = 0, nanos = 0;
  if (!digits(4, date.year) || !literal('-') || !digits(2, date.month) || !literal('-') || !digits(2, date.day) ||
      !literal('T') || !digits(2, hour) || !literal(':') || !digits(2, minute)) {
    error = shape;
    return std::nullopt;
  }
  if (literal(':')) {
    if (!digits(2, second)) {
      error = shape;
      return std::nullopt;
    }
    if (literal('.')) {
      int32_t places = 0;
      while (at < text.size() && isDigit(text[at])) {
        if (++places > 9) {
          error = "more than 9 decimal places in the seconds";
          return std::nullopt;
        }
        // The limit of nine places keeps `nanos` below 1,000,000,000, inside an int32_t.
        nanos = nanos * 10 + (text[at++] - '0');
      }
      if (places == 0) {
        error = shape;
        return std::nullopt;
      }
      // Scales the fraction to nanoseconds: ".25" gives 25 after two places, and seven more tens
      // make 250,000,000.
      for (int32_t k = places; k < 9; ++k) nanos *= 10;
    }
  }

  int32_t offset = 0;
  if (literal('Z')) {
    offset = 0;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const int32_t sign = text[at++] == '-' ? -1 : 1;
    int32_t oh = 0, om = 0;
    if (!digits(2, oh)) {
      error = shape;
      return std::nullopt;
    }
    if (at < text.size()) {
      // The result is ignored because the colon is optional: "+01:00", "+0100" and "+01" all give
      // 3600.
      literal(':');
      if (!digits(2, om)) {
        error = shape;
        return std::nullopt;
      }
    }
    if (oh > 18 || om > 59) {
      error = "UTC offset out of range";
      return std::nullopt;
    }
    offset = sign * (oh * 3600 + om * 60);
  } else {
    error = "the moment needs its UTC offset (+01:00, -05:30 or Z)";
    return std::nullopt;
  }
  if (at != text.size()) {
    error = shape;
    return std::nullopt;
  }

  // The nanosecond clock spans about 1678 to 2262; keep well inside it.
  if (date.year < 1700 || date.year > 2200) {
    error = "year out of range (1700 to 2200)";
    return std::nullopt;
  }
  // Must come before the table lookup below, which uses the month as an index.
  if (date.month < 1 || date.month > 12) {
    error = "month out of range";
    return std::nullopt;
  }
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  constexpr int32_t monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int32_t daysInMonth = monthDays[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
  if (date.day < 1 || date.day > daysInMonth) {
    error = "day out of range for that month";
    return std::nullopt;
  }
  if (hour > 23 || minute > 59 || second > 59) {
    error = "time of day out of range";
    return std::nullopt;
  }

  using namespace std::chrono;
  // Local time minus the offset is UTC: 10:00 at +01:00 is 36000 - 3600 = 32400 seconds into the
  // day, or 09:00.
  const int64_t localSeconds = platform::daysFromCivil(date) * 86400 + hour * 3600 + minute * 60 + second;
  return ZonedMoment{platform::Instant{} + seconds(localSeconds - offset) + nanoseconds(nanos), offset};
}

std::optional<std::chrono::nanoseconds> parseDuration(std::string_view text, std::string& error) {
  constexpr int64_t maxNanos = std::numeric_limits<int64_t>::max() / 2;
  if (text.empty()) {
    error = "expected a duration like 1d, 1h30m or 2.5s";
    return std::nullopt;
  }
  int64_t total = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    while (at < text.size() && (isDigit(text[at]) || text[at] == '.')) ++at;
    const std::string_view number = text.substr(start, at - start);
    // An empty number means a sign or a letter came where a digit was due ("-1h", "h"); reaching
    // the end means the unit is missing ("90").
    if (number.empty() || at == text.size()) {
      error = "expected a duration like 1d, 1h30m or 2.5s (a number, then d, h, m or s)";
      return std::nullopt;
    }
    int64_t unit = 0;
    switch (text[at++]) {
      case 'd': unit = 86'400'000'000'000; break;
      case 'h': unit = 3'600'000'000'000; break;
      case 'm': unit = 60'000'000'000; break;
      case 's': unit = 1'000'000'000; break;
      default: error = "unknown unit in a duration (d, h, m or s)"; return std::nullopt;
    }
    // Whole units exactly; only the fraction goes through floating point.
    const std::size_t dot = number.find('.');
    const auto whole = parseInteger(number.substr(0, dot));
    const auto fraction = dot == std::string_view::npos ? std::optional<double>(0.0)
                                                        : parseNumber(std::string("0") + std::string(number.substr(dot)));
    // ".5h" has no whole part and counts as 0 plus the fraction, while a lone "." is refused.
    // "1.2.3" fails because its fraction reads as "0.2.3".
    if ((dot != 0 && !whole) || !fraction || (dot == 0 && number.size() == 1)) {
      error = "bad number \"" + std::string(number) + "\" in a duration";
      return std::nullopt;
    }
    const int64_t wholeUnits = whole.value_or(0);
    // Dividing the limit, rather than multiplying first, keeps the product below from overflowing.
    if (wholeUnits > maxNanos / unit) {
      error = "duration too long";
      return std::nullopt;
    }
    // "2.5s" adds 2 * 1,000,000,000 + 500,000,000. Units may come in any order and repeat: "1h1h"
    // is two hours.
    total += wholeUnits * unit + std::llround(*fraction * double(unit));
    if (total > maxNanos) {
      error = "duration too long";
      return std::nullopt;
    }
  }
  return std::chrono::nanoseconds(total);
}

}  // namespace pinrise::app
