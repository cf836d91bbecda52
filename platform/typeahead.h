#pragma once
// Keyboard type-ahead of a list box: typed characters select the first line that begins
// with them, ignoring case; a pause of 500 ms starts a new prefix.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class TypeAhead {
public:
    static constexpr std::chrono::milliseconds pause{500};

    // A printable character typed at time now: the line to select (and click), or
    // nothing when no line matches (the character stays in the prefix all the same).
    std::optional<int> type(char16_t c, std::chrono::milliseconds now, const std::vector<std::u16string>& lines);
    // Backspace: removes the last character; an empty prefix selects the first line.
    std::optional<int> backspace(std::chrono::milliseconds now, const std::vector<std::u16string>& lines);
    const std::u16string& prefix() const { return prefix_; }

private:
    void restartAfterPause(std::chrono::milliseconds now);
    std::optional<int> find(const std::vector<std::u16string>& lines) const;

    std::u16string prefix_;
    std::optional<std::chrono::milliseconds> last_;
};

}  // namespace platform
