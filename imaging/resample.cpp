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

    // Columns are the same on every row: their byte offsets and fractions once per call.
    // Indices are clamped so that no position, however reached, reads outside the source.
    const std::uint32_t lastColumn = std::uint32_t(sw - 1);
    std::vector<std::uint32_t> columns(std::size_t(dw) * 3);
    std::uint32_t sx = 0;
    for (int x = 0; x < dw; ++x, sx += xscale) {
        std::uint32_t ix = std::min(sx >> 16, lastColumn);
        std::uint32_t right = std::min(ix + 1, lastColumn);
        columns[std::size_t(x) * 3] = ix * 3;
        columns[std::size_t(x) * 3 + 1] = right * 3;
        columns[std::size_t(x) * 3 + 2] = sx & 0xFFFF;
    }

    const std::uint32_t lastRow = std::uint32_t(sh - 1);
    std::uint32_t sy = 0;
    for (int y = 0; y < dh; ++y, sy += yscale, dstRow += stride) {
        const std::uint32_t iy = std::min(sy >> 16, lastRow);
        const std::uint8_t* row1 = src.scanLine(int(iy));
        const std::uint8_t* row2 = iy < lastRow ? src.scanLine(int(iy + 1)) : row1;
        const std::uint32_t fy = sy & 0xFFFF;
        const std::uint32_t whi = 65536 - fy;
        const std::uint32_t wlo = fy + 1;  // the lower row always weighs one unit more

        const std::uint32_t* column = columns.data();
        std::uint8_t* out = dstRow;
        for (int x = 0; x < dw; ++x, column += 3, out += 3) {
            const std::uint32_t fx = column[2];
            const std::uint32_t w12 = mulDiv16(fx, whi), w11 = whi - w12;
            const std::uint32_t w22 = mulDiv16(fx, wlo), w21 = wlo - w22;
            const std::uint8_t* a = row1 + column[0];
            const std::uint8_t* b = row1 + column[1];
            const std::uint8_t* c = row2 + column[0];
            const std::uint8_t* d = row2 + column[1];
            for (int i = 0; i < 3; ++i)
                out[i] = std::uint8_t((a[i] * w11 + b[i] * w12 + c[i] * w21 + d[i] * w22) >> 16);
        }
    }
}

}  // namespace imaging
