/*
 * Asks SDL for the preferred locales, builds a tag from the first one and cuts the language part
 * out of that tag.
 */
#include "platform/SystemLanguage.h"

#include <SDL.h>

#include <cctype>

namespace platform {

std::string systemCulture() {
  std::string culture;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language && *locales[0].language) {
      culture = locales[0].language;
      if (locales[0].country && *locales[0].country) culture += std::string("-") + locales[0].country;
    }
    // SDL hands over the list to be freed; culture already holds copies.
    SDL_free(locales);
  }
  if (culture.empty() || culture == "C" || culture == "POSIX") return "en-US";
  return culture;
}

std::string systemLanguage() {
  std::string culture = systemCulture();
  std::string language;
  for (char c : culture) {
    if (c == '-' || c == '_') break;
    // The cast matters because tolower is undefined for negative char values.
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return language;
}

}  // namespace platform
