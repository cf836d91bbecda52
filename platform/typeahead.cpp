#include "platform/typeahead.h"

#include "platform/text.h"

namespace platform {

void TypeAhead::restartAfterPause(std::chrono::milliseconds now) {
    if (last_ && now - *last_ >= pause) prefix_.clear();
    last_ = now;
}

std::optional<int> TypeAhead::find(const std::vector<std::u16string>& lines) const {
    const std::u16string wanted = upperCase(prefix_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string& line = lines[i];
        if (line.size() < wanted.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < wanted.size() && same; ++k) same = upperCase(line[k]) == wanted[k];
        if (same) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<int> TypeAhead::type(char16_t c, std::chrono::milliseconds now,
                                   const std::vector<std::u16string>& lines) {
    restartAfterPause(now);
    prefix_ += c;
    return find(lines);
}

std::optional<int> TypeAhead::backspace(std::chrono::milliseconds now, const std::vector<std::u16string>& lines) {
    restartAfterPause(now);
    if (!prefix_.empty()) prefix_.pop_back();
    if (prefix_.empty()) return lines.empty() ? std::nullopt : std::optional<int>(0);
    return find(lines);
}

}  // namespace platform
