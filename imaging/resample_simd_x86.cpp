// The resampler's inner loops on SSE2, AVX2 and AVX-512 lanes. Each computes exactly the reference's
// sums: every weight and every partial sum is a whole number below 2^32 (fx * whi + 32768 and
// 255 * 65537 both fit), so lanes of 32 bits, or pairs of 16-bit products summed into 32 bits,
// give the same bits as the plain loop.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "imaging/resample_simd.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define VELMORA_RESAMPLE_X86 1
// GCC 12's AVX-512 intrinsics start from an "undefined" vector that its own flow analysis then
// reports as uninitialised; the headers are sound.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

namespace imaging::detail {

#ifdef VELMORA_RESAMPLE_X86

namespace {

// Two source rows kept in a path's own layout, each prepared once as the destination moves down.
template <typename Fill>
class RowPair {
public:
    RowPair(std::size_t rowSize, Fill fill) : fill_(fill) {
        const auto storage = workspace<unsigned char, Workspace::PackedRows>(2 * rowSize);
        slots_[0] = {-1, storage.data()};
        slots_[1] = {-1, storage.data() + rowSize};
    }
    // The prepared row; keep names a row that must stay (the other one of the pair).
    template <typename T>
    const T* get(int row, int keep) {
        for (const Slot& s : slots_)
            if (s.row == row) return reinterpret_cast<const T*>(s.data);
        Slot& s = slots_[0].row == keep ? slots_[1] : slots_[0];
        fill_(row, s.data);
        s.row = row;
        return reinterpret_cast<const T*>(s.data);
    }

private:
    struct Slot {
        int row;
        unsigned char* data;
    };
    Slot slots_[2];
    Fill fill_;
};

__attribute__((target("sse2"))) inline __m128i load(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

template <typename Fill>
RowPair<Fill> makeRowPair(std::size_t rowSize, Fill fill) {
    return RowPair<Fill>(rowSize, fill);
}

// ---- SSE2 ---------------------------------------------------------------------------------
//
// Each source row is spread out to the destination's columns once: per channel and column a
// 32-bit word holding the left pixel's byte in its low half and the right neighbour's in its
// high half. A weight w (at most 65536) is split into 256 * h + l, both small enough for
// pmaddwd, which then gives a * h_left + b * h_right in one 32-bit lane; the sum is
// 256 * (upper h-sum + lower h-sum) + (upper l-sum + lower l-sum).

__attribute__((target("sse2"))) void sse2RowWeights(const std::uint16_t* fx16, int count, std::uint32_t w,
                                                    std::uint32_t* high, std::uint32_t* low) {
    // w12 = (fx * w + 32768) >> 16 from the 16-bit halves of the product; w itself when w = 65536.
    const bool full = w == 65536;
    const __m128i wv = _mm_set1_epi16(short(w & 0xFFFF));
    const __m128i wh = _mm_set1_epi16(short(w >> 8));
    const __m128i wl = _mm_set1_epi16(short(w & 0xFF));
    const __m128i byte = _mm_set1_epi16(0xFF);
    for (int x = 0; x < count; x += 8) {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fx16 + x));
        __m128i w12 = f;
        if (!full)
            w12 = _mm_add_epi16(_mm_mulhi_epu16(f, wv), _mm_srli_epi16(_mm_mullo_epi16(f, wv), 15));
        // w11 = w - w12, split without leaving 16 bits: borrow from the high part when needed.
        const __m128i h12 = _mm_srli_epi16(w12, 8);
        const __m128i l12 = _mm_and_si128(w12, byte);
        const __m128i h11 = _mm_add_epi16(_mm_sub_epi16(wh, h12), _mm_cmpgt_epi16(l12, wl));
        const __m128i l11 = _mm_and_si128(_mm_sub_epi16(wl, l12), byte);
        auto* h = reinterpret_cast<__m128i*>(high + x);
        auto* l = reinterpret_cast<__m128i*>(low + x);
        _mm_storeu_si128(h, _mm_unpacklo_epi16(h11, h12));
        _mm_storeu_si128(h + 1, _mm_unpackhi_epi16(h11, h12));
        _mm_storeu_si128(l, _mm_unpacklo_epi16(l11, l12));
        _mm_storeu_si128(l + 1, _mm_unpackhi_epi16(l11, l12));
    }
}

__attribute__((target("sse2"))) void sse2Row(const std::uint32_t* upper, const std::uint32_t* lower,
                                             const std::uint32_t* weights, int dw, std::size_t plane,
                                             std::uint8_t* out) {
    const std::uint32_t* high1 = weights;
    const std::uint32_t* low1 = weights + plane;
    const std::uint32_t* high2 = weights + 2 * plane;
    const std::uint32_t* low2 = weights + 3 * plane;
    const __m128i green = _mm_set1_epi32(0xFF00);
    const __m128i red = _mm_set1_epi32(0xFF0000);
    const __m128i low24 = _mm_set_epi32(0, 0xFFFFFF, 0, 0xFFFFFF);
    const __m128i high24 = _mm_set_epi32(0xFFFFFF, 0, 0xFFFFFF, 0);
    const __m128i low48 = _mm_set_epi32(0, 0, 0xFFFF, -1);
    for (int x0 = 0;; x0 += 4) {
        if (x0 > dw - 4) x0 = dw - 4;  // the last group overlaps the one before
        const __m128i h1 = load(high1 + x0), l1 = load(low1 + x0);
        const __m128i h2 = load(high2 + x0), l2 = load(low2 + x0);
        __m128i sum[3];
        for (int c = 0; c < 3; ++c) {
            const __m128i e1 = load(upper + c * plane + x0);
            const __m128i e2 = load(lower + c * plane + x0);
            const __m128i h = _mm_add_epi32(_mm_madd_epi16(e1, h1), _mm_madd_epi16(e2, h2));
            const __m128i l = _mm_add_epi32(_mm_madd_epi16(e1, l1), _mm_madd_epi16(e2, l2));
            sum[c] = _mm_add_epi32(_mm_slli_epi32(h, 8), l);
        }
        // Bits 16..23 of each sum are the byte: gather them as 0x00RRGGBB per pixel...
        const __m128i pixels = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(sum[0], 16),
                                                         _mm_and_si128(_mm_srli_epi32(sum[1], 8), green)),
                                            _mm_and_si128(sum[2], red));
        // ...then close the gaps: two pixels to 6 bytes per half, the halves to 12 bytes.
        const __m128i pairs = _mm_or_si128(_mm_and_si128(pixels, low24),
                                           _mm_srli_epi64(_mm_and_si128(pixels, high24), 8));
        const __m128i packed =
            _mm_or_si128(_mm_and_si128(pairs, low48), _mm_slli_si128(_mm_srli_si128(pairs, 8), 6));
        std::uint8_t* o = out + 3 * x0;
        if (x0 + 6 <= dw) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), packed);  // 4 spare bytes, overwritten next
        } else {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o), packed);
            const int tail = _mm_cvtsi128_si32(_mm_srli_si128(packed, 8));
            std::memcpy(o + 8, &tail, 4);
        }
        if (x0 == dw - 4) break;
    }
}

}  // namespace

bool resampleSse2(const ResampleGrid& grid) {
    const int dw = grid.dstWidth;
    if (dw < 4) return false;
    const std::size_t plane = (std::size_t(dw) + 7) & ~std::size_t(7);

    // Per channel and destination column: left byte | right byte << 16.
    auto spread = [&](int row, unsigned char* data) {
        auto* e = reinterpret_cast<std::uint32_t*>(data);
        const std::uint8_t* in = grid.src0 + row * grid.srcStride;
        for (int x = 0; x < dw; ++x) {
            const std::uint8_t* a = in + 3 * grid.left[x];
            const std::uint8_t* b = in + 3 * grid.right[x];
            e[x] = a[0] | std::uint32_t(b[0]) << 16;
            e[plane + x] = a[1] | std::uint32_t(b[1]) << 16;
            e[2 * plane + x] = a[2] | std::uint32_t(b[2]) << 16;
        }
    };
    auto rows = makeRowPair(3 * plane * sizeof(std::uint32_t), spread);

    const auto fx16 = workspace<std::uint16_t, Workspace::Fractions>(plane);
    for (int x = 0; x < dw; ++x) fx16[std::size_t(x)] = std::uint16_t(grid.fx[x]);
    std::fill(fx16.begin() + dw, fx16.end(), std::uint16_t(0));
    const auto weights = workspace<std::uint32_t, Workspace::Weights>(4 * plane);

    std::uint8_t* dstRow = grid.dst0;
    std::uint32_t sy = 0;
    for (int y = 0; y < grid.dstHeight; ++y, sy += grid.yscale, dstRow += grid.dstStride) {
        const RowWeights r = rowWeights(grid, sy);
        const std::uint32_t* upper = rows.get<std::uint32_t>(r.upper, -1);
        const std::uint32_t* lower = rows.get<std::uint32_t>(r.lower, r.upper);
        sse2RowWeights(fx16.data(), dw, r.whi, weights.data(), weights.data() + plane);
        sse2RowWeights(fx16.data(), dw, r.wlo, weights.data() + 2 * plane, weights.data() + 3 * plane);
        sse2Row(upper, lower, weights.data(), dw, plane, dstRow);
    }
    return true;
}

// ---- AVX2 and AVX-512 ------------------------------------------------------------------------
//
// Blocks of 8 (AVX2) or 16 (AVX-512) destination columns, 4 in each 128-bit lane. For an
// enlargement the 4 columns of a lane read at most 5 neighbouring source pixels, 15 bytes, so one
// 16-byte load per lane and source row, and a byte shuffle per channel, put each column's left
// (or right) byte in a 32-bit lane. Then the four products are plain 32-bit multiplications.

namespace {

template <int Lanes>
struct alignas(64) Block {
    std::uint8_t pick[6][16 * Lanes];  // per channel: the left pixel's byte, then the right one's
    std::uint32_t base[Lanes];         // first source pixel of each lane
    std::uint32_t x0;
};

// Reads 16 bytes past a source position: rows are copied with room to spare.
constexpr std::size_t kRowSlack = 16;

// The blocks of a row, the last one overlapping the one before when the width is not a multiple
// of the block; empty when some lane would reach further than its 16 bytes (a shrink).
template <int Lanes>
std::span<const Block<Lanes>> makeBlocks(const ResampleGrid& grid) {
    constexpr std::size_t width = 4 * Lanes;
    const std::size_t dw = std::size_t(grid.dstWidth);
    const auto blocks = workspace<Block<Lanes>, Workspace::Blocks>((dw + width - 1) / width);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        Block<Lanes>& b = blocks[k];
        b.x0 = std::uint32_t(k * width < dw - width ? k * width : dw - width);
        std::memset(b.pick, 0x80, sizeof b.pick);
        for (int lane = 0; lane < Lanes; ++lane) {
            const std::uint32_t first = b.x0 + 4 * std::uint32_t(lane);
            const std::uint32_t base = grid.left[first];
            b.base[lane] = base;
            for (int j = 0; j < 4; ++j) {
                // Unsigned: a column left of the base (a position that wrapped) is far out too.
                const std::uint32_t l = grid.left[first + j] - base, r = grid.right[first + j] - base;
                if (l > 4 || r > 4) return {};
                for (int c = 0; c < 3; ++c) {
                    b.pick[2 * c][16 * lane + 4 * j] = std::uint8_t(3 * l + c);
                    b.pick[2 * c + 1][16 * lane + 4 * j] = std::uint8_t(3 * r + c);
                }
            }
        }
    }
    return blocks;
}

// Runs rowFunction(upper, lower, whi, wlo, dstRow) for every destination row over copies of the
// source rows with slack after them.
template <typename RowFunction>
void forEachRow(const ResampleGrid& grid, RowFunction rowFunction) {
    const std::size_t bytes = 3 * std::size_t(grid.srcWidth);
    auto copyRow = [&](int row, unsigned char* data) {
        std::memcpy(data, grid.src0 + row * grid.srcStride, bytes);
        std::memset(data + bytes, 0, kRowSlack);
    };
    auto rows = makeRowPair(bytes + kRowSlack, copyRow);
    std::uint8_t* dstRow = grid.dst0;
    std::uint32_t sy = 0;
    for (int y = 0; y < grid.dstHeight; ++y, sy += grid.yscale, dstRow += grid.dstStride) {
        const RowWeights r = rowWeights(grid, sy);
        const std::uint8_t* upper = rows.template get<std::uint8_t>(r.upper, -1);
        const std::uint8_t* lower = rows.template get<std::uint8_t>(r.lower, r.upper);
        rowFunction(upper, lower, r.whi, r.wlo, dstRow);
    }
}

// Byte 2 of each 32-bit sum is the result: to byte 3j + channel of its 128-bit lane.
#define VELMORA_TO_CHANNEL(c)                                                                           \
    (c == 0 ? 2 : -1), (c == 1 ? 2 : -1), (c == 2 ? 2 : -1), (c == 0 ? 6 : -1), (c == 1 ? 6 : -1),    \
        (c == 2 ? 6 : -1), (c == 0 ? 10 : -1), (c == 1 ? 10 : -1), (c == 2 ? 10 : -1), (c == 0 ? 14 : -1), \
        (c == 1 ? 14 : -1), (c == 2 ? 14 : -1), -1, -1, -1, -1

__attribute__((target("avx2"))) void avx2Row(const std::uint8_t* upper, const std::uint8_t* lower,
                                             const Block<2>* blocks, std::size_t count, const std::uint32_t* fx,
                                             std::uint32_t whi, std::uint32_t wlo, std::uint8_t* out) {
    const __m256i vwhi = _mm256_set1_epi32(int(whi));
    const __m256i vwlo = _mm256_set1_epi32(int(wlo));
    const __m256i half = _mm256_set1_epi32(32768);
    const __m256i toBlue = _mm256_setr_epi8(VELMORA_TO_CHANNEL(0), VELMORA_TO_CHANNEL(0));
    const __m256i toGreen = _mm256_setr_epi8(VELMORA_TO_CHANNEL(1), VELMORA_TO_CHANNEL(1));
    const __m256i toRed = _mm256_setr_epi8(VELMORA_TO_CHANNEL(2), VELMORA_TO_CHANNEL(2));
    const __m256i joinLanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    for (std::size_t k = 0; k < count; ++k) {
        const Block<2>& b = blocks[k];
        const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fx + b.x0));
        const __m256i w12 = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(f, vwhi), half), 16);
        const __m256i w11 = _mm256_sub_epi32(vwhi, w12);
        const __m256i w22 = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(f, vwlo), half), 16);
        const __m256i w21 = _mm256_sub_epi32(vwlo, w22);
        const std::size_t at0 = 3 * std::size_t(b.base[0]), at1 = 3 * std::size_t(b.base[1]);
        const __m256i r1 = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + at0))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + at1)), 1);
        const __m256i r2 = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + at0))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + at1)), 1);
        __m256i sum[3];
        for (int c = 0; c < 3; ++c) {
            const __m256i pickLeft = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.pick[2 * c]));
            const __m256i pickRight = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.pick[2 * c + 1]));
            const __m256i p11 = _mm256_mullo_epi32(_mm256_shuffle_epi8(r1, pickLeft), w11);
            const __m256i p12 = _mm256_mullo_epi32(_mm256_shuffle_epi8(r1, pickRight), w12);
            const __m256i p21 = _mm256_mullo_epi32(_mm256_shuffle_epi8(r2, pickLeft), w21);
            const __m256i p22 = _mm256_mullo_epi32(_mm256_shuffle_epi8(r2, pickRight), w22);
            sum[c] = _mm256_add_epi32(_mm256_add_epi32(p11, p12), _mm256_add_epi32(p21, p22));
        }
        const __m256i pixels =
            _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(sum[0], toBlue), _mm256_shuffle_epi8(sum[1], toGreen)),
                            _mm256_shuffle_epi8(sum[2], toRed));
        const __m256i joined = _mm256_permutevar8x32_epi32(pixels, joinLanes);
        std::uint8_t* o = out + 3 * std::size_t(b.x0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm256_castsi256_si128(joined));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + 16), _mm256_extracti128_si256(joined, 1));
    }
}

// Four lanes of 16 source bytes, each from its own position in the row.
__attribute__((target("avx512f,avx512bw"))) inline __m512i lanes512(const std::uint8_t* row,
                                                                    const std::uint32_t* base) {
    const __m128i* at[4];
    for (int lane = 0; lane < 4; ++lane) at[lane] = reinterpret_cast<const __m128i*>(row + 3 * std::size_t(base[lane]));
    __m512i v = _mm512_castsi128_si512(_mm_loadu_si128(at[0]));
    v = _mm512_inserti32x4(v, _mm_loadu_si128(at[1]), 1);
    v = _mm512_inserti32x4(v, _mm_loadu_si128(at[2]), 2);
    return _mm512_inserti32x4(v, _mm_loadu_si128(at[3]), 3);
}

__attribute__((target("avx512f,avx512bw"))) void avx512Row(const std::uint8_t* upper, const std::uint8_t* lower,
                                                           const Block<4>* blocks, std::size_t count,
                                                           const std::uint32_t* fx, std::uint32_t whi,
                                                           std::uint32_t wlo, std::uint8_t* out) {
    const __m512i vwhi = _mm512_set1_epi32(int(whi));
    const __m512i vwlo = _mm512_set1_epi32(int(wlo));
    const __m512i half = _mm512_set1_epi32(32768);
    alignas(64) static const std::int8_t to[3][64] = {
        {VELMORA_TO_CHANNEL(0), VELMORA_TO_CHANNEL(0), VELMORA_TO_CHANNEL(0), VELMORA_TO_CHANNEL(0)},
        {VELMORA_TO_CHANNEL(1), VELMORA_TO_CHANNEL(1), VELMORA_TO_CHANNEL(1), VELMORA_TO_CHANNEL(1)},
        {VELMORA_TO_CHANNEL(2), VELMORA_TO_CHANNEL(2), VELMORA_TO_CHANNEL(2), VELMORA_TO_CHANNEL(2)}};
    const __m512i toBlue = _mm512_load_si512(to[0]);
    const __m512i toGreen = _mm512_load_si512(to[1]);
    const __m512i toRed = _mm512_load_si512(to[2]);
    const __m512i joinLanes = _mm512_setr_epi32(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 3, 7, 11, 15);
    for (std::size_t k = 0; k < count; ++k) {
        const Block<4>& b = blocks[k];
        const __m512i f = _mm512_loadu_si512(fx + b.x0);
        const __m512i w12 = _mm512_srli_epi32(_mm512_add_epi32(_mm512_mullo_epi32(f, vwhi), half), 16);
        const __m512i w11 = _mm512_sub_epi32(vwhi, w12);
        const __m512i w22 = _mm512_srli_epi32(_mm512_add_epi32(_mm512_mullo_epi32(f, vwlo), half), 16);
        const __m512i w21 = _mm512_sub_epi32(vwlo, w22);
        const __m512i r1 = lanes512(upper, b.base);
        const __m512i r2 = lanes512(lower, b.base);
        __m512i sum[3];
        for (int c = 0; c < 3; ++c) {
            const __m512i pickLeft = _mm512_load_si512(b.pick[2 * c]);
            const __m512i pickRight = _mm512_load_si512(b.pick[2 * c + 1]);
            const __m512i p11 = _mm512_mullo_epi32(_mm512_shuffle_epi8(r1, pickLeft), w11);
            const __m512i p12 = _mm512_mullo_epi32(_mm512_shuffle_epi8(r1, pickRight), w12);
            const __m512i p21 = _mm512_mullo_epi32(_mm512_shuffle_epi8(r2, pickLeft), w21);
            const __m512i p22 = _mm512_mullo_epi32(_mm512_shuffle_epi8(r2, pickRight), w22);
            sum[c] = _mm512_add_epi32(_mm512_add_epi32(p11, p12), _mm512_add_epi32(p21, p22));
        }
        const __m512i pixels =
            _mm512_or_si512(_mm512_or_si512(_mm512_shuffle_epi8(sum[0], toBlue), _mm512_shuffle_epi8(sum[1], toGreen)),
                            _mm512_shuffle_epi8(sum[2], toRed));
        // 48 bytes, the block's pixels (a masked store is slow on some processors).
        const __m512i joined = _mm512_permutexvar_epi32(joinLanes, pixels);
        std::uint8_t* o = out + 3 * std::size_t(b.x0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), _mm512_castsi512_si256(joined));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 32), _mm512_extracti32x4_epi32(joined, 2));
    }
}

#undef VELMORA_TO_CHANNEL

}  // namespace

bool resampleAvx2(const ResampleGrid& grid) {
    if (grid.dstWidth < 8) return false;
    const auto blocks = makeBlocks<2>(grid);
    if (blocks.empty()) return false;
    forEachRow(grid, [&](const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t whi, std::uint32_t wlo,
                         std::uint8_t* out) {
        avx2Row(upper, lower, blocks.data(), blocks.size(), grid.fx, whi, wlo, out);
    });
    return true;
}

bool resampleAvx512(const ResampleGrid& grid) {
    if (grid.dstWidth < 16) return false;
    const auto blocks = makeBlocks<4>(grid);
    if (blocks.empty()) return false;
    forEachRow(grid, [&](const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t whi, std::uint32_t wlo,
                         std::uint8_t* out) {
        avx512Row(upper, lower, blocks.data(), blocks.size(), grid.fx, whi, wlo, out);
    });
    return true;
}

#else  // not x86: the plain loop serves

bool resampleSse2(const ResampleGrid&) { return false; }
bool resampleAvx2(const ResampleGrid&) { return false; }
bool resampleAvx512(const ResampleGrid&) { return false; }

#endif

}  // namespace imaging::detail
