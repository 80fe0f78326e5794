/*
 * Writes a skin's name to the log, just as content set it.
 */
#include "progression/SkinInfo.h"

#include "platform/Log.h"

namespace pinrise {

void SkinInfo::PrintSkinName() const { log().write(skinName); }

}  // namespace pinrise
