#pragma once
// The fourteen daily offers of assets/data/offers.json: one record per offer name, checked field
// by field. A file with any problem gives no offers at all (the shop then shows none) rather
// than some of them wrong.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "economy/DailyOfferInfo.h"

namespace pinrise::content {

// The records in the order of `dailyOfferNames`; nothing when the text has any problem, each one
// appended to `errors` as "FILE: FIELD: REASON".
std::optional<std::vector<DailyOfferRecord>> readDailyOffers(const std::filesystem::path& file, const std::string& text,
                                                             std::vector<std::string>& errors);
std::optional<std::vector<DailyOfferRecord>> loadDailyOffers(const std::filesystem::path& file,
                                                             std::vector<std::string>& errors);

}  // namespace pinrise::content
