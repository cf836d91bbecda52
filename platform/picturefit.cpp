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

void NearestStretch::map(const Bitmap& picture, int width, int height) {
    picture_ = &picture;
    height_ = height;
    columns_.resize(std::size_t(std::max(width, 0)));
    for (int x = 0; x < width; ++x) columns_[std::size_t(x)] = int(std::int64_t(x) * picture.width() / width);
}

void NearestStretch::row(int y, int x, int count, std::uint8_t* out, Order order) const {
    const Bitmap& picture = *picture_;
    const std::uint8_t* in = picture.scanLine(int(std::int64_t(y) * picture.height() / height_));
    const int* column = columns_.data() + x;
    const int red = order == Order::Rgb ? 0 : 2, blue = 2 - red;
    if (picture.pixelFormat() == PixelFormat::Bgr24) {
        for (int i = 0; i < count; ++i, out += 3) {
            const std::uint8_t* pixel = in + 3 * std::size_t(column[i]);
            out[blue] = pixel[0];
            out[1] = pixel[1];
            out[red] = pixel[2];
        }
    } else {
        const auto& palette = picture.palette();
        for (int i = 0; i < count; ++i, out += 3) {
            // An index past the palette shows black, as a converted bitmap does.
            const std::uint8_t index = in[column[i]];
            const PaletteEntry c = index < palette.size() ? palette[index] : PaletteEntry{};
            out[blue] = c.blue;
            out[1] = c.green;
            out[red] = c.red;
        }
    }
}

Bitmap stretchNearest(const Bitmap& source, int width, int height) {
    if (width <= 0 || height <= 0) return Bitmap();
    Bitmap result(width, height);
    if (source.empty()) return result;
    NearestStretch stretch;
    stretch.map(source, width, height);
    for (int y = 0; y < height; ++y) stretch.row(y, 0, width, result.scanLine(y), NearestStretch::Order::Bgr);
    return result;
}

}  // namespace platform
