#include "shared/AmountText.h"

#include "platform/CultureFormat.h"

namespace pinrise {
namespace {

// `amount` / `unit` cut to one decimal, written with "." whatever the locale.
std::string cutToOneDecimal(int32_t amount, int32_t unit, const char* suffix) {
  const int32_t tenths = amount / (unit / 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + suffix;
}

}  // namespace

std::string abbreviateAmount(int32_t amount) {
  if (amount >= 1'000'000) return cutToOneDecimal(amount, 1'000'000, "m");
  if (amount >= 1'000) return cutToOneDecimal(amount, 1'000, "k");
  return std::to_string(amount);
}

std::string generalNumber(float value) { return platform::formatGeneralNumber(value, platform::currentCulture()); }

}  // namespace pinrise
