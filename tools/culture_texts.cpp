// culture_texts: prints numbers and dates as each of the game's seven languages writes them, and
// reads the dates back. The desktop and the browser build must print the same lines (make
// test-web compares them): the browser build carries its own, smaller copy of ICU's data.

#include <cstdio>
#include <string>

#include "platform/Clock.h"
#include "platform/CultureFormat.h"

int main() {
  const char* cultures[] = {"en-US", "fr-FR", "de-DE", "it-IT", "pt-BR", "ru-RU", "es-ES", "en", "pt", "es-MX"};
  const float numbers[] = {0.0f, 1.5f, -2.25f, 1234.5f, 0.001f, 60000.0f, 3.1415927f, 1e7f};
  const long long counts[] = {0, 999, 1000, 60000, 1234567, -98765, 2147483647LL};
  platform::LocalDateTime moments[3];
  moments[0].date = {2026, 12, 22};
  moments[0].hour = 10;
  moments[1].date = {2027, 1, 3};
  moments[1].hour = 23;
  moments[1].minute = 5;
  moments[1].second = 9;
  moments[2].date = {1999, 7, 31};
  moments[2].hour = 0;
  moments[2].minute = 30;
  for (const char* culture : cultures) {
    for (float n : numbers) std::printf("%s number %g: %s\n", culture, double(n), platform::formatGeneralNumber(n, culture).c_str());
    for (long long n : counts)
      std::printf("%s grouped %lld: %s\n", culture, n, platform::formatGroupedInteger(n, culture).c_str());
    for (const auto& moment : moments) {
      const std::string text = platform::formatGeneralDateTime(moment, culture);
      const auto back = platform::parseGeneralDateTime(text, culture);
      std::printf("%s date: %s (reads back %s)\n", culture, text.c_str(),
                  back && back->date == moment.date && back->hour == moment.hour && back->minute == moment.minute
                      ? "the same"
                      : "otherwise");
    }
  }
  std::printf("timestamp: %s\n", platform::formatTimestamp(moments[1]).c_str());
  return 0;
}
