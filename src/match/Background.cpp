#include "match/Background.h"

namespace pinrise {

void Background::LevelBackgroundCheck(int32_t /*currentLevel*/) {}

}  // namespace pinrise
