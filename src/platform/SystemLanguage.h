#pragma once
// The device's own language settings, as the operating system reports them.

#include <string>

namespace platform {

// The first preferred locale as a BCP-47 tag ("de-DE", "pt-BR"); "en-US" when the system names
// none or only the "C" locale.
std::string systemCulture();
// Its language part, lower case ("de", "pt").
std::string systemLanguage();

}  // namespace platform
