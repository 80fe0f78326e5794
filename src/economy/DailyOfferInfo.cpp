/*
 * Tests offer type texts against the known lists, cutting the suffix off a chest type to find its
 * grade.
 */
#include "economy/DailyOfferInfo.h"

#include <algorithm>

#include "shared/GameNames.h"

namespace pinrise {

std::string_view chestGradeOfOffer(std::string_view offerType) {
  constexpr std::string_view suffix = "Chest";
  if (offerType.size() <= suffix.size() || !offerType.ends_with(suffix)) return {};
  // A returned grade points into the caller's text, which must outlive it.
  const std::string_view grade = offerType.substr(0, offerType.size() - suffix.size());
  for (const char* g : names::chestGrades)
    if (grade == g && grade != names::ad) return grade;
  return {};
}

bool isOfferType(std::string_view offerType) {
  return std::any_of(offerTypes.begin(), offerTypes.end(), [&](const char* t) { return offerType == t; });
}

}  // namespace pinrise
