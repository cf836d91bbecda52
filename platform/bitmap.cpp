#include "platform/bitmap.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

namespace {

std::size_t bytesPerRow(int width, PixelFormat format) {
    std::size_t bytes = std::size_t(width) * (format == PixelFormat::Bgr24 ? 3 : 1);
    return (bytes + 3) & ~std::size_t(3);
}

}  // namespace

Bitmap::Bitmap(int width, int height, PixelFormat format, bool bottomUp)
    : format_(format), bottomUp_(bottomUp) {
    if (width < 0 || height < 0)
        throw std::invalid_argument("Bitmap size " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is negative");
    std::size_t row = bytesPerRow(width, format);
    if (height > 0 && row > pixels_.max_size() / std::size_t(height))
        throw std::length_error("Bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels is too large");
    pixels_.assign(row * std::size_t(height), 0);
    width_ = width;
    height_ = height;
    // A Windows 8-bit DIB always has room for 256 colours; unused entries stay black.
    if (format == PixelFormat::Indexed8) palette_.assign(256, PaletteEntry{});
}

void Bitmap::setPixelFormat(PixelFormat format) {
    if (format == format_) return;
    if (format == PixelFormat::Indexed8)
        throw std::invalid_argument("A 24-bit bitmap cannot be turned into an 8-bit one");

    Bitmap converted(width_, height_, PixelFormat::Bgr24, bottomUp_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = scanLine(y);
        std::uint8_t* out = converted.scanLine(y);
        for (int x = 0; x < width_; ++x, out += 3) {
            // An index past the palette shows black rather than reading outside it.
            PaletteEntry c = in[x] < palette_.size() ? palette_[in[x]] : PaletteEntry{};
            out[0] = c.blue;
            out[1] = c.green;
            out[2] = c.red;
        }
    }
    pixels_ = std::move(converted.pixels_);
    palette_.clear();
    format_ = PixelFormat::Bgr24;
}

std::size_t Bitmap::rowBytes() const { return bytesPerRow(width_, format_); }

std::uint8_t* Bitmap::scanLine(int y) {
    return const_cast<std::uint8_t*>(std::as_const(*this).scanLine(y));
}

const std::uint8_t* Bitmap::scanLine(int y) const {
    if (y < 0 || y >= height_)
        throw std::out_of_range("Scan line " + std::to_string(y) + " is outside the bitmap (height " +
                                std::to_string(height_) + ")");
    std::size_t stored = std::size_t(bottomUp_ ? height_ - 1 - y : y);
    return pixels_.data() + stored * rowBytes();
}

}  // namespace platform
