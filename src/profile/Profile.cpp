#include "profile/Profile.h"

namespace pinrise::profile {

bool Profile::has(std::string_view key) const { return store_.hasKey(key); }

void Profile::remove(std::string_view key) { store_.deleteKey(key); }

bool Profile::save() { return store_.save(); }

}  // namespace pinrise::profile
