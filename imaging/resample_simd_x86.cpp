// The resampler's inner loops on SSE2, AVX2 and AVX-512 lanes. Each computes exactly the reference's
// sums: every weight and every partial sum is a whole number below 2^32 (fx * whi + 32768 and
// 255 * 65537 both fit), so lanes of 32 bits, or pairs of 16-bit products summed into 32 bits,
// give the same bits as the plain loop (the AVX-512 path's sums may differ above bit 23, which no
// result reads).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "imaging/resample_simd.h"
#include "imaging/x86_intrinsics.h"

namespace imaging::detail {

#ifdef VELMORA_X86_INTRINSICS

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

// ---- AVX-512 with VBMI and VNNI ----------------------------------------------------------------
//
// Blocks of 16 destination pixels, in 32-bit lanes whose low 16-bit half holds the upper source
// row's byte or weight and whose high half the lower row's. Of a pixel's two source columns the
// one nearer its position is the heavy one, the other the light one; the light weights stay below
// 32768. The heavy weight of the row whose row weight is above 32768 does not fit a signed 16-bit
// lane, so it is taken less 32768 and 32768 times its byte is added back:
//
//   sum = 32768 * hU + madd((hU, hL), (hwU - 32768, hwL)) + madd((lU, lL), (lwU, lwL))
//
// (when the upper row weighs more), with h and l the heavy and light bytes, hw and lw their
// weights. Two byte permutes per channel place the bytes from one 64-byte window holding both
// rows; vpdpwssd sums the products; the light weights come from 16-bit multiplications. Rows
// whose weights split otherwise are listed at Split.

struct alignas(64) Block512 {
    std::uint8_t heavy[3][64];  // per channel: byte permute placing (hF, hS) in each 32-bit lane
    std::uint8_t light[3][64];  // the same for the light column
    std::uint32_t x0;           // first destination pixel
    std::uint32_t base;         // first source pixel of the windows
    std::uint32_t loadMask;     // the window's bytes that lie inside the row
    bool fullStore;             // 64 bytes may be stored: the next block writes over the last 16
};

// Per destination pixel, in both 16-bit halves: the fraction towards the light column, and 1 when
// a half rounds down (the light column is the left one), else 0.
struct LightColumns {
    const std::uint32_t* fraction;
    const std::uint32_t* roundDown;
};

#define VELMORA_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vnni")))

// For each lane's column offset o: byte 3o + c of the upper row's half of the window to the lane's
// low half, of the lower row's to its high half.
VELMORA_AVX512 inline void storeIndices(__m512i offset, int c, std::uint8_t* out) {
    const __m512i byte =
        _mm512_add_epi32(_mm512_add_epi32(offset, _mm512_add_epi32(offset, offset)), _mm512_set1_epi32(c));
    _mm512_store_si512(out, _mm512_add_epi32(_mm512_or_si512(byte, _mm512_slli_epi32(byte, 16)),
                                             _mm512_set1_epi32(32 << 16)));
}

// The blocks of a row (the last one overlapping the one before when the width is not a multiple
// of 16) and the light columns; empty when a block's columns do not fit its windows (a shrink or
// a scale below about 1.8).
VELMORA_AVX512 std::span<const Block512> makeBlocks512(const ResampleGrid& grid, LightColumns& light) {
    const std::uint32_t dw = std::uint32_t(grid.dstWidth);
    if (dw < 16) return {};
    const auto blocks = workspace<Block512, Workspace::Blocks>((dw + 15) / 16);
    const auto columns = workspace<std::uint32_t, Workspace::LightColumns>(2 * std::size_t(dw));
    std::uint32_t* fraction = columns.data();
    std::uint32_t* roundDown = fraction + dw;
    light = {fraction, roundDown};
    const std::uint32_t rowBytes = 3 * std::uint32_t(grid.srcWidth);
    const __m512i farthest = _mm512_set1_epi32(9);  // 3 * 9 + 2 < 32, the window of each row
    const __m512i half = _mm512_set1_epi32(32768);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        Block512& b = blocks[k];
        b.x0 = std::uint32_t(k * 16 < dw - 16 ? k * 16 : dw - 16);
        b.base = grid.left[b.x0];
        b.fullStore = 3 * (b.x0 + 16) + 16 <= 3 * dw;
        const std::uint32_t inside = rowBytes - 3 * b.base;
        b.loadMask = inside >= 32 ? 0xFFFFFFFFu : (1u << inside) - 1;

        const __m512i base = _mm512_set1_epi32(int(b.base));
        // Unsigned: a column left of the base (a position that wrapped) is far out too.
        const __m512i l = _mm512_sub_epi32(_mm512_loadu_si512(grid.left + b.x0), base);
        const __m512i r = _mm512_sub_epi32(_mm512_loadu_si512(grid.right + b.x0), base);
        if (_mm512_cmpgt_epu32_mask(l, farthest) | _mm512_cmpgt_epu32_mask(r, farthest)) return {};
        const __m512i fx = _mm512_loadu_si512(grid.fx + b.x0);
        const __mmask16 rightHeavy = _mm512_cmpge_epu32_mask(fx, half);
        const __m512i f = _mm512_mask_sub_epi32(fx, rightHeavy, _mm512_set1_epi32(65536), fx);
        _mm512_storeu_si512(fraction + b.x0, _mm512_or_si512(f, _mm512_slli_epi32(f, 16)));
        _mm512_storeu_si512(roundDown + b.x0, _mm512_maskz_mov_epi32(rightHeavy, _mm512_set1_epi32(0x00010001)));
        const __m512i heavy = _mm512_mask_blend_epi32(rightHeavy, l, r);
        const __m512i lightColumn = _mm512_mask_blend_epi32(rightHeavy, r, l);
        for (int c = 0; c < 3; ++c) {
            storeIndices(heavy, c, b.heavy[c]);
            storeIndices(lightColumn, c, b.light[c]);
        }
    }
    return blocks;
}

// Byte 2 of each 32-bit sum is a result, for byte 3j + c of the block's pixels: a byte permute of
// each channel's sums, each into its own bytes of the same vector.
struct Packing {
    alignas(64) std::uint8_t indices[64];  // byte 4j + 2 for byte 3j + c
    std::uint64_t channel[3];              // the bytes of channel c
};
constexpr Packing kPacking = [] {
    Packing p{};
    for (int i = 0; i < 64; ++i) {
        const int j = i / 3 < 16 ? i / 3 : 15;
        p.indices[i] = std::uint8_t(4 * j + 2);
        if (i < 48) p.channel[i % 3] |= 1ull << i;
    }
    return p;
}();

// How a row's weights are split: whose heavy weight is taken less 32768. The upper row's while its
// weight whi is the larger (fy below 32767), the lower row's from fy 32769 on, both rows' when the
// row weights are 32768 and 32769. Where a row weight is 65536 and the other 1 (fy 0 or 65535),
// that row's weights 65536 - f and f (f up to 32768) are taken less 49152 and 16384 (Whole); the
// other row's are 1 and 0.
enum class Split { Upper, Lower, Both, WholeUpper, WholeLower };

Split splitOf(const RowWeights& r) {
    if (r.whi == 65536) return Split::WholeUpper;
    if (r.wlo == 65536) return Split::WholeLower;
    if (r.whi >= 32768 && r.wlo >= 32768) return Split::Both;
    return r.whi > r.wlo ? Split::Upper : Split::Lower;
}

// One destination row's share of a block: its weights, sums, and pixels. Lanes hold the upper
// row's byte or weight in their low 16-bit half, the lower row's in the high half.
template <Split S>
struct RowSums {
    static constexpr __mmask32 kUpper = 0x55555555u, kLower = ~kUpper;
    static constexpr bool kWhole = S == Split::WholeUpper || S == Split::WholeLower;
    __m512i rowWeights, heavyBase;
    std::uint8_t* out;

    VELMORA_AVX512 RowSums(const RowWeights& r, std::uint8_t* row) : out(row) {
        const std::uint32_t upper = S == Split::Upper || S == Split::Both ? 32768 : 0;
        const std::uint32_t lower = S == Split::Lower || S == Split::Both ? 32768 : 0;
        rowWeights = _mm512_set1_epi32(int((r.whi & 0xFFFF) | r.wlo << 16));
        heavyBase = _mm512_set1_epi32(int(((r.whi - upper) & 0xFFFF) | ((r.wlo - lower) & 0xFFFF) << 16));
    }

    // What the offsets took away, in bits 0 to 23 (the bits above may take junk).
    VELMORA_AVX512 static __m512i taken(__m512i heavy, __m512i light) {
        if constexpr (S == Split::Upper) return _mm512_slli_epi32(heavy, 15);
        if constexpr (S == Split::Lower) return lowerTimes32768(heavy);
        if constexpr (S == Split::Both) return _mm512_add_epi32(_mm512_slli_epi32(heavy, 15), lowerTimes32768(heavy));
        // Whole: 49152 h + 16384 l = 16384 (3h + l).
        const __m512i quarters = _mm512_add_epi16(_mm512_add_epi16(heavy, _mm512_add_epi16(heavy, heavy)), light);
        if constexpr (S == Split::WholeUpper) return _mm512_slli_epi32(quarters, 14);
        return _mm512_slli_epi32(_mm512_srli_epi32(quarters, 16), 14);
    }

    // 32768 times the high half's byte, in one step: the bytes at bits 8, 9, 17 and 24 of each 32-bit
    // lane, whose bits 8 to 15 and 24 to 31 are clear.
    VELMORA_AVX512 static __m512i lowerTimes32768(__m512i v) {
        return _mm512_multishift_epi64_epi8(_mm512_set1_epi64(0x3831291828110908), v);
    }

    VELMORA_AVX512 void block(const Block512& b, __m512i f, __m512i down, const __m512i (&heavy)[3],
                              const __m512i (&light)[3], __m512i toPixels) const {
        // Light weights: (f * w + 32768) >> 16, or rounding a half down, from 16-bit halves.
        __m512i lightWeights, heavyWeights;
        if constexpr (kWhole) {
            constexpr __mmask32 whole = S == Split::WholeUpper ? kUpper : kLower;
            const __m512i one = _mm512_set1_epi32(S == Split::WholeUpper ? 1 << 16 : 1);
            lightWeights = _mm512_maskz_sub_epi16(whole, f, _mm512_set1_epi16(16384));
            heavyWeights = _mm512_mask_sub_epi16(one, whole, _mm512_set1_epi16(16384), f);
        } else {
            const __m512i high = _mm512_mulhi_epu16(f, rowWeights);
            const __m512i low = _mm512_mullo_epi16(f, rowWeights);
            lightWeights = _mm512_add_epi16(high, _mm512_srli_epi16(_mm512_subs_epu16(low, down), 15));
            heavyWeights = _mm512_sub_epi16(heavyBase, lightWeights);
        }
        __m512i pixels = _mm512_setzero_si512();
#pragma GCC unroll 3
        for (int c = 0; c < 3; ++c) {
            __m512i sum = _mm512_dpwssd_epi32(taken(heavy[c], light[c]), heavy[c], heavyWeights);
            sum = _mm512_dpwssd_epi32(sum, light[c], lightWeights);
            pixels = _mm512_mask_permutexvar_epi8(pixels, kPacking.channel[c], toPixels, sum);
        }
        std::uint8_t* o = out + 3 * std::size_t(b.x0);
        if (b.fullStore)
            _mm512_storeu_si512(o, pixels);
        else
            _mm512_mask_storeu_epi8(o, (1ull << 48) - 1, pixels);
    }
};

// Destination rows that read the same two source rows, a block at a time: the source bytes are
// placed once for all of them.
template <Split... S>
VELMORA_AVX512 void avx512Rows(const std::uint8_t* upper, const std::uint8_t* lower,
                               std::span<const Block512> blocks, LightColumns light, const RowSums<S>&... rows) {
    constexpr __mmask64 kLowBytes = 0x5555555555555555ull;
    const __m512i toPixels = _mm512_load_si512(kPacking.indices);
    for (const Block512& b : blocks) {
        const __m512i f = _mm512_loadu_si512(light.fraction + b.x0);
        const __m512i down = _mm512_loadu_si512(light.roundDown + b.x0);
        // Each row's bytes from the block's first source pixel on, the upper row's in the low half.
        const std::uint8_t* u = upper + 3 * std::size_t(b.base);
        const std::uint8_t* l = lower + 3 * std::size_t(b.base);
        const bool inside = b.loadMask == 0xFFFFFFFFu;
        const __m256i uw = inside ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(u))
                                  : _mm256_maskz_loadu_epi8(b.loadMask, u);
        const __m256i lw = inside ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(l))
                                  : _mm256_maskz_loadu_epi8(b.loadMask, l);
        const __m512i window = _mm512_inserti64x4(_mm512_castsi256_si512(uw), lw, 1);
        __m512i heavy[3], light[3];
#pragma GCC unroll 3
        for (int c = 0; c < 3; ++c) {
            heavy[c] = _mm512_maskz_permutexvar_epi8(kLowBytes, _mm512_load_si512(b.heavy[c]), window);
            light[c] = _mm512_maskz_permutexvar_epi8(kLowBytes, _mm512_load_si512(b.light[c]), window);
        }
        (rows.block(b, f, down, heavy, light, toPixels), ...);
    }
}

template <Split S>
void avx512Row(const std::uint8_t* upper, const std::uint8_t* lower, std::span<const Block512> blocks,
               LightColumns light, const RowWeights& r, std::uint8_t* out) {
    avx512Rows(upper, lower, blocks, light, RowSums<S>(r, out));
}

template <Split A, Split B>
void avx512RowPair(const std::uint8_t* upper, const std::uint8_t* lower, std::span<const Block512> blocks,
                   LightColumns light, const RowWeights& a, std::uint8_t* outA, const RowWeights& b,
                   std::uint8_t* outB) {
    avx512Rows(upper, lower, blocks, light, RowSums<A>(a, outA), RowSums<B>(b, outB));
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
    LightColumns light{};
    const auto blocks = makeBlocks512(grid, light);
    if (blocks.empty()) return false;
    std::uint8_t* dstRow = grid.dst0;
    std::uint32_t sy = 0;
    for (int y = 0; y < grid.dstHeight;) {
        const RowWeights r = rowWeights(grid, sy);
        const std::uint8_t* upper = grid.src0 + r.upper * grid.srcStride;
        const std::uint8_t* lower = grid.src0 + r.lower * grid.srcStride;
        const Split split = splitOf(r);
        // An enlargement reads most pairs of source rows twice in a row; the usual splits go together.
        if (y + 1 < grid.dstHeight) {
            const RowWeights next = rowWeights(grid, sy + grid.yscale);
            const Split nextSplit = splitOf(next);
            const bool usual = (split == Split::Upper || split == Split::Lower) &&
                               (nextSplit == Split::Upper || nextSplit == Split::Lower);
            if (next.upper == r.upper && next.lower == r.lower && usual) {
                const auto pair = split == Split::Upper
                                      ? nextSplit == Split::Upper ? avx512RowPair<Split::Upper, Split::Upper>
                                                                  : avx512RowPair<Split::Upper, Split::Lower>
                                  : nextSplit == Split::Upper ? avx512RowPair<Split::Lower, Split::Upper>
                                                              : avx512RowPair<Split::Lower, Split::Lower>;
                pair(upper, lower, blocks, light, r, dstRow, next, dstRow + grid.dstStride);
                y += 2, sy += 2 * grid.yscale, dstRow += 2 * grid.dstStride;
                continue;
            }
        }
        switch (split) {
            case Split::Upper: avx512Row<Split::Upper>(upper, lower, blocks, light, r, dstRow); break;
            case Split::Lower: avx512Row<Split::Lower>(upper, lower, blocks, light, r, dstRow); break;
            case Split::Both: avx512Row<Split::Both>(upper, lower, blocks, light, r, dstRow); break;
            case Split::WholeUpper: avx512Row<Split::WholeUpper>(upper, lower, blocks, light, r, dstRow); break;
            case Split::WholeLower: avx512Row<Split::WholeLower>(upper, lower, blocks, light, r, dstRow); break;
        }
        y += 1, sy += grid.yscale, dstRow += grid.dstStride;
    }
    return true;
}

#else  // not x86: the plain loop serves

bool resampleSse2(const ResampleGrid&) { return false; }
bool resampleAvx2(const ResampleGrid&) { return false; }
bool resampleAvx512(const ResampleGrid&) { return false; }

#endif

}  // namespace imaging::detail
