#include "platform/layout.h"

#include <algorithm>

namespace platform {

Rect fitToText(Rect bounds, Size text, Alignment alignment, bool wordWrap) {
    const int width = wordWrap ? bounds.width : text.width;
    const int left = alignment == Alignment::Right ? bounds.left + bounds.width - width : bounds.left;
    return {left, bounds.top, width, text.height};
}

std::vector<Rect> stackItems(Size group, int lineHeight, int count) {
    std::vector<Rect> items;
    if (count <= 0) return items;
    const int free = std::max(0, group.height - lineHeight - 5);
    const int each = free / count;
    const int top = lineHeight + 1 + (free % count) / 2;
    for (int i = 0; i < count; ++i) items.push_back({8, top + i * each, std::max(0, group.width - 10), each});
    return items;
}

int scrollToShow(int index, int top, int rows) {
    if (index < top) return index;
    if (index >= top + rows) return index - rows + 1;
    return top;
}

}  // namespace platform
