#include "platform/picturefit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

Rect fitPicture(int width, int height, int areaWidth, int areaHeight) {
    if (width <= 0 || height <= 0) return Rect{};
    const std::int64_t cw = std::max(areaWidth, 0), ch = std::max(areaHeight, 0);
    const std::int64_t pw = width, ph = height;
    std::int64_t w = pw, h = ph;
    // trunc(cw / (pw / ph)) is exactly cw * ph / pw; floating point could land one pixel short.
    if (pw > cw || ph > ch) {
        if (pw > ph) {
            w = cw;
            h = cw * ph / pw;
            if (h > ch) {
                h = ch;
                w = ch * pw / ph;
            }
        } else {
            h = ch;
            w = ch * pw / ph;
            if (w > cw) {
                w = cw;
                h = cw * ph / pw;
            }
        }
    }
    return Rect{int((cw - w) / 2), int((ch - h) / 2), int(w), int(h)};
}

Bitmap stretchNearest(const Bitmap& source, int width, int height) {
    if (width <= 0 || height <= 0) return Bitmap();
    Bitmap result(width, height);
    if (source.empty()) return result;

    const Bitmap* from = &source;
    Bitmap expanded;
    if (source.pixelFormat() != PixelFormat::Bgr24) {
        expanded = source;
        expanded.setPixelFormat(PixelFormat::Bgr24);
        from = &expanded;
    }
    const std::int64_t sw = from->width(), sh = from->height();
    std::vector<std::size_t> columns(std::size_t(width), 0);
    for (int x = 0; x < width; ++x) columns[std::size_t(x)] = std::size_t(x * sw / width) * 3;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = from->scanLine(int(y * sh / height));
        std::uint8_t* out = result.scanLine(y);
        for (int x = 0; x < width; ++x, out += 3) {
            const std::uint8_t* pixel = in + columns[std::size_t(x)];
            out[0] = pixel[0];
            out[1] = pixel[1];
            out[2] = pixel[2];
        }
    }
    return result;
}

}  // namespace platform
