#pragma once
// Numbers and dates as a culture writes them. A culture is a BCP-47 tag ("en-US", "fr", "pt-BR").
// Every parser gives no value for text it cannot read; none of these functions throws.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace platform {

// The culture numbers and dates are written in: the device's, unless set (tests, scenarios).
const std::string& currentCulture();
void setCurrentCulture(std::string culture);

// A 32-bit float as plain text: at most 7 significant digits, no trailing zeros, no decimal
// separator for whole numbers, the culture's decimal separator otherwise, no digit grouping.
std::string formatGeneralNumber(float value, std::string_view culture);

// A whole number with the culture's digit grouping ("60,000" in en, "60.000" in de).
std::string formatGroupedInteger(long long value, std::string_view culture);

// The culture's short date, a space and its long time ("12/22/2026 10:00:00 AM" in en-US). The
// year is always written in full so that reading the text back gives the same calendar date.
// The fields are written as given: no zone conversion happens.
std::string formatGeneralDateTime(const LocalDateTime& local, std::string_view culture);
// Reads that text back in the same culture. The offset of the result is 0: the text has none.
std::optional<LocalDateTime> parseGeneralDateTime(std::string_view text, std::string_view culture);

// yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm, with the 100-nanosecond digits and `local`'s UTC offset;
// the same in every culture.
std::string formatTimestamp(const LocalDateTime& local);
// Reads that form; the fraction may have 1 to 9 digits or be left out, and "Z" stands for
// +00:00. The result keeps the written offset in `utcOffsetSeconds`.
std::optional<LocalDateTime> parseTimestamp(std::string_view text);
// The moment a LocalDateTime names, through its own offset.
Instant instantOf(const LocalDateTime& local);

}  // namespace platform
