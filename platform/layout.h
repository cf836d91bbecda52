#pragma once
// Layout arithmetic of the layer's controls, the same on every platform.
#include <vector>

#include "platform/widgets.h"

namespace platform {

// A label sized to its text: one line keeps its left edge, or its right edge when right-aligned;
// wrapped text keeps its width and takes the text's height.
Rect fitToText(Rect bounds, Size text, Alignment alignment, bool wordWrap);

// Radio items stacked in a group of this size under a caption lineHeight high: they share the
// height below the caption evenly, the remainder split above and below, indented from the frame.
std::vector<Rect> stackItems(Size group, int lineHeight, int count);

// The top line of a list that shows rows whole lines at a time, scrolled from top by whole lines
// just far enough to show line index.
int scrollToShow(int index, int top, int rows);

}  // namespace platform
