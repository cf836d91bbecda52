#include "imaging/resample.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/system.h"

namespace imaging {

namespace {

// MulDiv(a, b, 65536) for non-negative operands whose product fits 32 bits.
inline std::uint32_t mulDiv16(std::uint32_t a, std::uint32_t b) { return (a * b + 32768u) >> 16; }

}  // namespace

void resample(platform::Bitmap& src, platform::Bitmap& dst) {
    using platform::PixelFormat;
    src.setPixelFormat(PixelFormat::Bgr24);
    dst.setPixelFormat(PixelFormat::Bgr24);
    if (src.width() == dst.width() && src.height() == dst.height()) {
        dst = src;
        return;
    }
    // The stride is taken from rows 0 and 1; check before any pixel is touched.
    if (dst.height() < 2) throw std::out_of_range("The resampled picture needs at least two rows");
    if (src.empty()) throw std::out_of_range("There is no picture to resample");

    const int sw = src.width(), sh = src.height();
    const int dw = dst.width(), dh = dst.height();
    std::uint8_t* dstRow = dst.scanLine(0);
    const std::ptrdiff_t stride = dst.scanLine(1) - dstRow;
    if (dw == 0) return;

    // The scales are unsigned 16.16 positions; MulDiv's 32-bit result is taken as it is.
    const std::uint32_t xscale = std::uint32_t(platform::mulDiv(sw - 1, 65536, dw));
    const std::uint32_t yscale = std::uint32_t(platform::mulDiv(sh - 1, 65536, dh));

    // Columns are the same on every row: their indices and fractions once per call.
    // Indices are clamped so that no position, however reached, reads outside the source.
    const std::uint32_t lastColumn = std::uint32_t(sw - 1);
    struct Column {
        std::uint32_t left, right, fx;
    };
    auto columns = std::vector<Column>(std::size_t(dw));
    std::uint32_t sx = 0;
    for (auto& column : columns) {
        const std::uint32_t ix = std::min(sx >> 16, lastColumn);
        column = {ix, std::min(ix + 1, lastColumn), sx & 0xFFFF};
        sx += xscale;
    }

    // The source repacked: blue and red 32 bits apart in one 64-bit word, green alone. A weighted
    // sum stays below 2^24, so the two channels of a word never spill into each other and one
    // multiplication serves both.
    std::vector<std::uint64_t> blueRed(std::size_t(sw) * std::size_t(sh));
    std::vector<std::uint32_t> green(blueRed.size());
    for (int y = 0; y < sh; ++y) {
        const std::uint8_t* in = src.scanLine(y);
        for (std::size_t x = 0, i = std::size_t(y) * std::size_t(sw); x < std::size_t(sw); ++x, ++i, in += 3) {
            blueRed[i] = in[0] | std::uint64_t(in[2]) << 32;
            green[i] = in[1];
        }
    }

    const std::uint32_t lastRow = std::uint32_t(sh - 1);
    std::uint32_t sy = 0;
    for (int y = 0; y < dh; ++y, sy += yscale, dstRow += stride) {
        const std::uint32_t iy = std::min(sy >> 16, lastRow);
        const std::size_t upper = std::size_t(iy) * std::size_t(sw);
        const std::size_t lower = iy < lastRow ? upper + std::size_t(sw) : upper;
        const std::uint64_t* br1 = blueRed.data() + upper;
        const std::uint64_t* br2 = blueRed.data() + lower;
        const std::uint32_t* g1 = green.data() + upper;
        const std::uint32_t* g2 = green.data() + lower;
        const std::uint32_t fy = sy & 0xFFFF;
        const std::uint32_t whi = 65536 - fy;
        const std::uint32_t wlo = fy + 1;  // the lower row always weighs one unit more

        std::uint8_t* out = dstRow;
        for (const Column& c : columns) {
            const std::uint32_t w12 = mulDiv16(c.fx, whi), w11 = whi - w12;
            const std::uint32_t w22 = mulDiv16(c.fx, wlo), w21 = wlo - w22;
            const std::uint64_t br =
                br1[c.left] * w11 + br1[c.right] * w12 + br2[c.left] * w21 + br2[c.right] * w22;
            const std::uint32_t g = g1[c.left] * w11 + g1[c.right] * w12 + g2[c.left] * w21 + g2[c.right] * w22;
            out[0] = std::uint8_t(br >> 16);
            out[1] = std::uint8_t(g >> 16);
            out[2] = std::uint8_t(br >> 48);
            out += 3;
        }
    }
}

}  // namespace imaging
