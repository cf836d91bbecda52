#pragma once
// Small system services of the layer, each with a backend implementation.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// MulDiv: a * b / c from a 64-bit product, halves rounded away from zero; -1 when c is 0.
inline std::int32_t mulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) return -1;
    std::int64_t p = std::int64_t(a) * b;
    bool negative = (p < 0) != (c < 0);
    std::uint64_t up = p < 0 ? std::uint64_t(-p) : std::uint64_t(p);
    std::uint64_t uc = c < 0 ? std::uint64_t(-std::int64_t(c)) : std::uint64_t(c);
    std::uint64_t q = (up + uc / 2) / uc;
    return negative ? -std::int32_t(q) : std::int32_t(q);
}

void sleepMs(int milliseconds);

// Embedded resources, looked up by type and name; nothing when absent.
std::optional<std::span<const std::uint8_t>> findResource(std::string_view type, std::string_view name);

// Opens an address with the desktop's handler and does not wait; failures are not reported.
void shellOpen(const std::u16string& address);
// Tests record the address instead of starting a browser; an empty function restores the default.
void setShellOpener(std::function<void(const std::u16string&)> opener);

// Names (not paths) of the entries of folder matching a wildcard such as "*.jpg" (letter case
// ignored, as on Windows), in sorted order, every kind of entry included ("." and ".." left
// out); none when the folder is missing.
std::vector<std::string> findFiles(const std::string& folder, const std::string& pattern);

// Writes lines in the system's code page (on Linux the locale's character set, an
// unmappable character written as '?'), CR LF after every line; replaces an existing file
// unless it is read-only. Throws std::runtime_error naming the file when it cannot be created.
void saveLines(const std::string& path, const std::vector<std::u16string>& lines);

}  // namespace platform
