#pragma once
// Text helpers of the layer: the model keeps UTF-16, the toolkits speak UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string toUtf8(std::u16string_view s);
// Invalid UTF-8 bytes become U+FFFD; characters beyond the BMP become surrogate pairs.
std::u16string fromUtf8(std::string_view s);

// Unicode upper-case mapping of one UTF-16 code unit, independent of the user's locale.
char16_t upperCase(char16_t c);
std::u16string upperCase(std::u16string_view s);

// Lines of a text resource: LF separated, a trailing CR dropped, no empty last line for a final LF.
std::vector<std::u16string> splitLines(std::string_view utf8);

}  // namespace platform
