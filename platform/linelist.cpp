#include "platform/linelist.h"

#include <stdexcept>

namespace platform {

const std::u16string& LineList::get(int index) const {
    if (index < 0 || index >= count()) throw std::out_of_range("line index " + std::to_string(index) + " out of range");
    return lines_[index];
}

void LineList::put(int index, std::u16string line) {
    if (index < 0 || index >= count()) throw std::out_of_range("line index " + std::to_string(index) + " out of range");
    lines_[index] = std::move(line);
}

}  // namespace platform
