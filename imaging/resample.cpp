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

    // Source rows repacked as they are first needed: blue and red 32 bits apart in one 64-bit
    // word, green alone. A weighted sum stays below 2^24, so the two channels of a word never
    // spill into each other and one multiplication serves both. Two rows are kept: the pair
    // in use, each row packed once as the destination rows move down.
    struct PackedRow {
        int row = -1;
        std::uint64_t* blueRed;
        std::uint32_t* green;
    };
    std::vector<std::uint64_t> blueRed(2 * std::size_t(sw));
    std::vector<std::uint32_t> green(2 * std::size_t(sw));
    PackedRow packed[2] = {{-1, blueRed.data(), green.data()}, {-1, blueRed.data() + sw, green.data() + sw}};
    auto packedRow = [&](int row, int keep) -> const PackedRow& {
        for (const PackedRow& p : packed)
            if (p.row == row) return p;
        PackedRow& p = packed[0].row == keep ? packed[1] : packed[0];
        const std::uint8_t* in = src.scanLine(row);
        for (int x = 0; x < sw; ++x, in += 3) {
            p.blueRed[x] = in[0] | std::uint64_t(in[2]) << 32;
            p.green[x] = in[1];
        }
        p.row = row;
        return p;
    };

    const int lastRow = sh - 1;
    std::uint32_t sy = 0;
    for (int y = 0; y < dh; ++y, sy += yscale, dstRow += stride) {
        const int iy = int(std::min(sy >> 16, std::uint32_t(lastRow)));
        const PackedRow& upper = packedRow(iy, -1);
        const PackedRow& lower = iy < lastRow ? packedRow(iy + 1, iy) : upper;
        const std::uint64_t* br1 = upper.blueRed;
        const std::uint64_t* br2 = lower.blueRed;
        const std::uint32_t* g1 = upper.green;
        const std::uint32_t* g2 = lower.green;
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
