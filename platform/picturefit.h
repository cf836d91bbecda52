#pragma once
// Display rule of the picture view: a picture larger than the area is shrunk in
// proportion, each dimension truncated, and centred; a picture that fits keeps its size.
#include "platform/bitmap.h"
#include "platform/widgets.h"

namespace platform {

Rect fitPicture(int width, int height, int areaWidth, int areaHeight);
// Plain nearest-pixel resize into a 24-bit bitmap (an 8-bit source is expanded first).
Bitmap stretchNearest(const Bitmap& source, int width, int height);

}  // namespace platform
