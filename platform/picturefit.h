#pragma once
// Display rule of the picture view: a picture larger than the area is shrunk in
// proportion, each dimension truncated, and centred; a picture that fits keeps its size.
// The shrinking is a plain nearest-pixel stretch, the one every backend draws with.
#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/widgets.h"

namespace platform {

Rect fitPicture(int width, int height, int areaWidth, int areaHeight);

// A picture stretched to a size by nearest pixel (the one at or before each position), handed out
// a row at a time so that no stretched copy of the whole picture is needed.
class NearestStretch {
public:
    enum class Order { Bgr, Rgb };

    // Stretches picture, which must outlive the use, to width x height; keeps its working memory
    // from one picture to the next.
    void map(const Bitmap& picture, int width, int height);
    // count pixels of row y of the stretched picture from column x on, 3 bytes each in this order.
    // An 8-bit picture goes through its palette; an index past it shows black.
    void row(int y, int x, int count, std::uint8_t* out, Order order) const;

private:
    const Bitmap* picture_ = nullptr;
    int height_ = 0;
    std::vector<int> columns_;  // the picture's column for each stretched one
};

// The whole stretched picture as a 24-bit bitmap.
Bitmap stretchNearest(const Bitmap& source, int width, int height);

}  // namespace platform
