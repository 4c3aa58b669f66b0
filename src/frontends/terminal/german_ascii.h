// German text for a terminal that shows only ASCII: umlauts and sharp s as the two letters
// German writes for them (ä as ae, ß as ss), a few typographic signs as their ASCII forms.
#pragma once

#include <string>
#include <string_view>

namespace karomatik {

// `utf8` with ä ö ü Ä Ö Ü ß written as ae oe ue Ae Oe Ue ss, typographic quotes, dashes,
// the ellipsis and the no-break space as ASCII; any other non-ASCII character, and every
// byte that is no part of valid UTF-8, as one '?'. ASCII passes unchanged.
[[nodiscard]] std::string asciiGerman(std::string_view utf8);

// The ASCII for one Unicode code point as asciiGerman writes it ("?" for one it lacks).
[[nodiscard]] std::string_view asciiGermanCodePoint(char32_t codePoint);

}  // namespace karomatik
