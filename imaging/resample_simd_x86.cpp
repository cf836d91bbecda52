// The resampler's inner loops on SSE2, AVX2 and AVX-512 lanes. Each computes exactly the reference's
// sums: every weight and every partial sum is a whole number below 2^32 (fx * whi + 32768 and
// 255 * 65537 both fit), so lanes of 32 bits, or pairs of 16-bit products summed into 32 bits,
// give the same bits as the plain loop (a partial sum may be negative on the way, and the AVX-512
// path's sums may differ above bit 23, which no result reads).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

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
// Blocks of destination pixels, in 32-bit lanes whose low 16-bit half holds the upper source
// row's byte or weight and whose high half the lower row's, so that one madd takes both rows. Of a
// pixel's two source columns the one nearer its position is the heavy one, the other the light
// one; the light weights stay below 32768, the heavy ones need not. Two destination rows that
// read the same source rows take a block together, its source bytes placed once for both.

namespace {

// Per destination pixel, in both 16-bit halves: the fraction f towards the light column, and 1 when
// a half rounds down (the light column is the left one), else 0.
//
// Where 2f fits 16 bits, a light weight rounded half up is avg(mulhi(2f, w), 0):
// (floor(f w / 32768) + 1) >> 1 = (f w + 32768) >> 16, two operations instead of four. Rounded half
// down it is the same unless f w is an odd multiple of 32768, that is unless the trailing zeros of f
// and w add up to 15: rows whose weight can meet such a column take the longer form. An f of 32768,
// whose double does not fit, rounds down and meets every row: one of its two weights is odd.
struct LightColumns {
    const std::uint32_t* fraction;
    const std::uint32_t* roundDown;
    std::uint32_t roundDownZeros;  // bit z: a column rounding down has an f with z trailing zeros (its lowest bit)

    bool rowNeedsExactForm(const RowWeights& r) const {
        auto meets = [&](std::uint32_t w) {
            const int zeros = __builtin_ctz(w);
            return zeros <= 15 && (roundDownZeros >> (15 - zeros) & 1);
        };
        return meets(r.whi) || meets(r.wlo);
    }

    // The columns' rounding facts, read off them once a path has written them.
    static LightColumns of(const std::uint32_t* fraction, const std::uint32_t* roundDown, std::size_t count) {
        std::uint32_t zeros = 0;
        for (std::size_t x = 0; x < count; ++x) {
            const std::uint32_t f = fraction[x] & 0xFFFF;
            zeros |= f & (0u - f) & (0u - (roundDown[x] & 1));
        }
        return {fraction, roundDown, zeros};
    }
};

// How a row's weights split, which decides what a path takes out of its weights to fit them in 16
// bits and adds back: the upper row weighs more while fy is below 32767 (whi above 32768), the lower
// from fy 32769 on; at fy 32767 and 32768 both row weights are 32768 or 32769 (Both). Where a row
// weight is 65536 and the other 1 (fy 0 or 65535, Whole), that row's column weights are 65536 - f
// and f with f up to 32768; the other row's are 1 and 0.
enum class Split { Upper, Lower, Both, WholeUpper, WholeLower };

Split splitOf(const RowWeights& r) {
    if (r.whi == 65536) return Split::WholeUpper;
    if (r.wlo == 65536) return Split::WholeLower;
    if (r.whi >= 32768 && r.wlo >= 32768) return Split::Both;
    return r.whi > r.wlo ? Split::Upper : Split::Lower;
}

template <Split S>
using SplitTag = std::integral_constant<Split, S>;

// Every destination row once: single(r, row, SplitTag) for one alone, or pair(r, row, SplitTag,
// next, nextRow, SplitTag) for two in a row that read the same source rows. An enlargement reads
// most pairs of source rows twice in a row; the usual splits go together.
template <typename Single, typename Pair>
void forEachRowGroup(const ResampleGrid& grid, Single single, Pair pair) {
    auto usual = [](Split s) { return s == Split::Upper || s == Split::Lower; };
    std::uint8_t* dstRow = grid.dst0;
    std::uint32_t sy = 0;
    for (int y = 0; y < grid.dstHeight;) {
        const RowWeights r = rowWeights(grid, sy);
        const Split split = splitOf(r);
        if (y + 1 < grid.dstHeight) {
            const RowWeights next = rowWeights(grid, sy + grid.yscale);
            const Split nextSplit = splitOf(next);
            if (next.upper == r.upper && next.lower == r.lower && usual(split) && usual(nextSplit)) {
                std::uint8_t* nextRow = dstRow + grid.dstStride;
                auto withNext = [&](auto a) {
                    if (nextSplit == Split::Upper)
                        pair(r, dstRow, a, next, nextRow, SplitTag<Split::Upper>{});
                    else
                        pair(r, dstRow, a, next, nextRow, SplitTag<Split::Lower>{});
                };
                split == Split::Upper ? withNext(SplitTag<Split::Upper>{}) : withNext(SplitTag<Split::Lower>{});
                y += 2, sy += 2 * grid.yscale, dstRow += 2 * grid.dstStride;
                continue;
            }
        }
        switch (split) {
            case Split::Upper: single(r, dstRow, SplitTag<Split::Upper>{}); break;
            case Split::Lower: single(r, dstRow, SplitTag<Split::Lower>{}); break;
            case Split::Both: single(r, dstRow, SplitTag<Split::Both>{}); break;
            case Split::WholeUpper: single(r, dstRow, SplitTag<Split::WholeUpper>{}); break;
            case Split::WholeLower: single(r, dstRow, SplitTag<Split::WholeLower>{}); break;
        }
        y += 1, sy += grid.yscale, dstRow += grid.dstStride;
    }
}

// ---- AVX2 ------------------------------------------------------------------------------------
//
// Blocks of 8 destination pixels, 4 in each 128-bit lane. With d = l - h the light byte less the
// heavy one, a pixel's sum is whi hU + wlo hL + lwU dU + lwL dL: the heavy bytes take the row
// weights, the same for the whole row, and the light weights are left to the differences, which
// both rows of a pair share. Of the row weights the heavier one, above 32768, is taken less 65536
// and 65536 times its byte added back:
//
//   sum = 65536 hU + madd((hU, hL), (whi - 65536, wlo)) + madd((dU, dL), (lwU, lwL))
//
// (when the upper row weighs more). Each source row is first split into its three channels; a
// block's window of a channel is 8 source pixels from the block's first one, the two rows' bytes
// side by side, and one byte shuffle per channel and column places the block's bytes for both rows.
// Where the lower row's bytes come first, its weights and split go first too: the sums do not
// tell upper from lower, only the first byte of a pair from the second.

#define VELMORA_AVX2 __attribute__((target("avx2")))

VELMORA_AVX2 inline __m256i load256(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

VELMORA_AVX2 inline void store256(std::uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

struct alignas(32) Block256 {
    std::uint8_t heavy[32];  // byte shuffle placing the heavy column's two rows' bytes in each 32-bit lane
    std::uint8_t light[32];  // the same for the light column
    std::uint32_t doubled[8];  // per pixel, 2f in both halves (see LightColumns): the loop reads the block anyway
    std::uint32_t x0;          // first destination pixel
    std::uint32_t offset;      // its first byte in a destination row (3 x0, kept: 1% faster)
    std::uint32_t base;        // first source pixel of the windows
};

// The blocks of a row; the first fullStores of them may store 28 bytes, as the next block writes
// over the last 4.
struct Blocks256 {
    std::span<const Block256> all;
    std::size_t fullStores;
};

// Per lane of column offsets o: bytes 2o and 2o + 1 of the window, each followed by a zero byte.
VELMORA_AVX2 inline __m256i windowIndex(__m256i offset) {
    const __m256i twice = _mm256_add_epi32(offset, offset);
    // 0x80 picks a zero byte; the high half's byte is one past the low half's.
    const __m256i constantBytes = _mm256_set1_epi32(int(0x80018000u));
    return _mm256_add_epi32(_mm256_add_epi32(twice, _mm256_slli_epi32(twice, 16)), constantBytes);
}

// The blocks of a row (the last one overlapping the one before when the width is not a multiple
// of 8) and the light columns; empty when a block's columns do not fit its windows (a shrink or a
// scale below about 1.2).
VELMORA_AVX2 Blocks256 makeBlocks256(const ResampleGrid& grid, LightColumns& light) {
    const std::uint32_t dw = std::uint32_t(grid.dstWidth);
    if (dw < 8) return {};
    const auto blocks = workspace<Block256, Workspace::Blocks>((dw + 7) / 8);
    const auto columns = workspace<std::uint32_t, Workspace::LightColumns>(2 * std::size_t(dw));
    std::uint32_t* fraction = columns.data();
    std::uint32_t* roundDown = fraction + dw;
    const __m256i lowHalves = _mm256_set1_epi32(0xFFFF), bothHalves = _mm256_set1_epi32(0x00010001);
    std::size_t fullStores = 0;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        Block256& b = blocks[k];
        b.x0 = std::uint32_t(k * 8 < dw - 8 ? k * 8 : dw - 8);
        b.offset = 3 * b.x0;
        b.base = grid.left[b.x0];
        fullStores += 3 * (b.x0 + 8) + 4 <= 3 * dw;
        const __m256i base = _mm256_set1_epi32(int(b.base));
        // Unsigned: a column left of the base (a position that wrapped) is far out too.
        const __m256i l = _mm256_sub_epi32(load256(grid.left + b.x0), base);
        const __m256i r = _mm256_sub_epi32(load256(grid.right + b.x0), base);
        if (!_mm256_testz_si256(_mm256_or_si256(l, r), _mm256_set1_epi32(~7))) return {};
        const __m256i fx = load256(grid.fx + b.x0);
        const __m256i rightHeavy = _mm256_cmpgt_epi32(fx, _mm256_set1_epi32(32767));
        const __m256i f = _mm256_blendv_epi8(fx, _mm256_sub_epi32(_mm256_set1_epi32(65536), fx), rightHeavy);
        const __m256i twice = _mm256_and_si256(_mm256_add_epi32(f, f), lowHalves);
        store256(fraction + b.x0, _mm256_or_si256(f, _mm256_slli_epi32(f, 16)));
        store256(roundDown + b.x0, _mm256_and_si256(rightHeavy, bothHalves));
        store256(b.doubled, _mm256_or_si256(twice, _mm256_slli_epi32(twice, 16)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(b.heavy), windowIndex(_mm256_blendv_epi8(l, r, rightHeavy)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(b.light), windowIndex(_mm256_blendv_epi8(r, l, rightHeavy)));
    }
    light = LightColumns::of(fraction, roundDown, dw);
    return {blocks, fullStores};
}

// The two source rows of a pair are kept split into their channels and interleaved byte by byte,
// one row in the first byte of each pair and one in the second: of the next pair, one row is
// already in place, and only the other one is split, into the bytes of the row that leaves. A plane
// is followed by room for a window's 8 bytes and filled up to a multiple of 32.
std::size_t planeStride(int width) { return (std::size_t(width) + 8 + 31) & ~std::size_t(31); }

// Byte 3i + c of 24 bytes, from part p (bytes 0-15 or 8-23), to byte 2i + s of 16: the shuffle of
// part p for channel c into byte s of each pair; each byte is taken from the first part that has it.
struct SplitShuffles {
    alignas(16) std::uint8_t index[3][2][2][16];
};
constexpr SplitShuffles kSplit = [] {
    SplitShuffles t{};
    for (int c = 0; c < 3; ++c)
        for (int slot = 0; slot < 2; ++slot)
            for (int p = 0; p < 2; ++p)
                for (int j = 0; j < 16; ++j) {
                    const int byte = 3 * (j / 2) + c;
                    const bool here = j % 2 == slot && (p == 0 ? byte < 16 : byte >= 16);
                    t.index[c][slot][p][j] = std::uint8_t(here ? byte - 8 * p : 0x80);
                }
    return t;
}();

// Splits a source row into byte slot of the interleaved planes at out.
VELMORA_AVX2 void splitChannels(const std::uint8_t* in, int width, std::size_t stride, int slot, std::uint8_t* out) {
    int x = 0;
    if (width >= 16) {
        __m256i index[3][2];
        for (int c = 0; c < 3; ++c)
            for (int p = 0; p < 2; ++p)
                index[c][p] = _mm256_broadcastsi128_si256(
                    _mm_load_si128(reinterpret_cast<const __m128i*>(kSplit.index[c][slot][p])));
        const __m256i mine = _mm256_set1_epi16(short(slot == 0 ? 0x00FF : 0xFF00));
        auto planes = [&](int at, int c) { return reinterpret_cast<__m256i*>(out + 2 * (c * stride + std::size_t(at))); };
        // 16 pixels a step, 8 in each 128-bit lane; the last step overlaps the one before. The other
        // row's bytes under the last step are read first: read after the step before has stored over
        // part of them, they would wait for that store to reach the cache.
        const int last = width - 16;
        const __m256i lastOthers[3] = {_mm256_loadu_si256(planes(last, 0)), _mm256_loadu_si256(planes(last, 1)),
                                       _mm256_loadu_si256(planes(last, 2))};
        for (;; x += 16) {
            if (x > last) x = last;
            const std::uint8_t* p = in + 3 * std::size_t(x);
            const __m256i first = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + 24),
                                                      reinterpret_cast<const __m128i*>(p));
            const __m256i second = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + 32),
                                                       reinterpret_cast<const __m128i*>(p + 8));
            for (int c = 0; c < 3; ++c) {
                const __m256i bytes = _mm256_or_si256(_mm256_shuffle_epi8(first, index[c][0]),
                                                      _mm256_shuffle_epi8(second, index[c][1]));
                __m256i* o = planes(x, c);
                const __m256i others = x == last ? lastOthers[c] : _mm256_loadu_si256(o);
                _mm256_storeu_si256(o, _mm256_blendv_epi8(others, bytes, mine));
            }
            if (x == last) break;
        }
        x = width;
    }
    for (; x < width; ++x)
        for (int c = 0; c < 3; ++c) out[2 * (c * stride + std::size_t(x)) + std::size_t(slot)] = in[3 * std::size_t(x) + c];
}

// Byte 2 of each 32-bit sum is a result: to byte 3j + c of its 128-bit lane, for pixel j there.
struct Packing256 {
    alignas(32) std::uint8_t index[3][32];
};
constexpr Packing256 kPacking256 = [] {
    Packing256 p{};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 32; ++i) {
            const int byte = i % 16;
            p.index[c][i] = std::uint8_t(byte < 12 && byte % 3 == c ? 4 * (byte / 3) + 2 : 0x80);
        }
    return p;
}();

// One destination row's share of a block: its weights, sums, and pixels. Exact: the light weights
// in the longer form, which every row could take.
template <Split S, bool Exact>
struct RowSums256 {
    static constexpr bool kWhole = S == Split::WholeUpper || S == Split::WholeLower;
    static constexpr bool kUpperHeavier = S == Split::Upper || S == Split::Both || S == Split::WholeUpper;
    __m256i rowWeights;    // (whi, wlo), for the light weights
    __m256i heavyWeights;  // (whi, wlo), the heavier one less 65536 (Both: less 65536 and 32768)
    std::uint8_t* out;

    VELMORA_AVX2 RowSums256(const RowWeights& r, std::uint8_t* row) : out(row) {
        rowWeights = _mm256_set1_epi32(int((r.whi & 0xFFFF) | r.wlo << 16));
        const std::uint32_t upper = r.whi - (kUpperHeavier ? 65536 : 0);
        const std::uint32_t lower = r.wlo - (kUpperHeavier ? S == Split::Both ? 32768 : 0 : 65536);
        heavyWeights = _mm256_set1_epi32(int((upper & 0xFFFF) | (lower & 0xFFFF) << 16));
    }

    // whi hU + wlo hL + lwU dU + lwL dL.
    VELMORA_AVX2 static __m256i sum(__m256i heavy, __m256i difference, __m256i heavyWeights,
                                    __m256i lightWeights) {
        const __m256i highHalves = _mm256_set1_epi32(int(0xFFFF0000u));
        __m256i sum =
            _mm256_add_epi32(_mm256_madd_epi16(heavy, heavyWeights), _mm256_madd_epi16(difference, lightWeights));
        if constexpr (S == Split::Both)  // the lower row's 32768 hL
            sum = _mm256_add_epi32(sum, _mm256_srli_epi32(_mm256_and_si256(heavy, highHalves), 1));
        // A whole row's light weight f, up to 32768, is taken less 16384: 16384 d added back.
        if constexpr (S == Split::WholeUpper)
            sum = _mm256_add_epi32(sum, _mm256_srai_epi32(_mm256_slli_epi32(difference, 16), 2));
        if constexpr (S == Split::WholeLower)
            sum = _mm256_add_epi32(sum, _mm256_slli_epi32(_mm256_srai_epi32(difference, 16), 14));
        // 65536 times the heavier row's byte is that byte added to byte 2, the result. Where it is the
        // second row, its bytes already lie there, and a byte addition carries nothing into byte 2
        // from the bytes below, which nothing reads.
        if constexpr (kUpperHeavier) return _mm256_add_epi32(sum, _mm256_slli_epi32(heavy, 16));
        return _mm256_add_epi8(sum, heavy);
    }

    // o: the block's first byte in this row. FullStore: the 4 bytes past the block may be written, as
    // the next block writes over them.
    template <bool FullStore>
    VELMORA_AVX2 void block(const Block256& b, std::uint8_t* o, const LightColumns& columns,
                            const __m256i (&heavy)[3], const __m256i (&difference)[3]) const {
        const std::uint32_t x0 = b.x0;
        __m256i lightWeights;
        if constexpr (kWhole) {
            // The other row's light weight is 0: its f rounds to nothing against a weight of 1.
            const __m256i whole = _mm256_set1_epi32(S == Split::WholeUpper ? 0x0000FFFF : int(0xFFFF0000u));
            lightWeights = _mm256_and_si256(
                _mm256_sub_epi16(load256(columns.fraction + x0), _mm256_set1_epi16(16384)), whole);
        } else if constexpr (Exact) {  // (f * w + 32768) >> 16, or rounding a half down, from 16-bit halves
            const __m256i f = load256(columns.fraction + x0);
            const __m256i down = load256(columns.roundDown + x0);
            const __m256i high = _mm256_mulhi_epu16(f, rowWeights);
            const __m256i low = _mm256_mullo_epi16(f, rowWeights);
            lightWeights = _mm256_add_epi16(high, _mm256_srli_epi16(_mm256_subs_epu16(low, down), 15));
        } else {
            lightWeights = _mm256_avg_epu16(_mm256_mulhi_epu16(load256(b.doubled), rowWeights), _mm256_setzero_si256());
        }
        __m256i pixels = _mm256_setzero_si256();
#pragma GCC unroll 3
        for (int c = 0; c < 3; ++c) {
            const __m256i toPixels = _mm256_load_si256(reinterpret_cast<const __m256i*>(kPacking256.index[c]));
            const __m256i sums = sum(heavy[c], difference[c], heavyWeights, lightWeights);
            pixels = _mm256_or_si256(pixels, _mm256_shuffle_epi8(sums, toPixels));
        }
        // 12 bytes in each 128-bit lane.
        const __m128i first = _mm256_castsi256_si128(pixels), second = _mm256_extracti128_si256(pixels, 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), first);
        if constexpr (FullStore)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 12), second);
        else  // the last 16 bytes of the block, without a byte past it
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8),
                             _mm_or_si128(_mm_srli_si128(first, 8), _mm_slli_si128(second, 4)));
    }
};

// Destination rows that read the same two source rows, a block at a time.
template <bool FullStore, typename... Rows>
VELMORA_AVX2 void avx2Blocks(const std::uint8_t* pair, std::size_t stride, std::span<const Block256> blocks,
                             const LightColumns& columns, const Rows&... rows) {
    // Held in registers: after a store through a byte pointer, a value read from memory would be read
    // again, and at this width every instruction of the loop counts.
    const std::uint8_t* const planes[3] = {pair, pair + 2 * stride, pair + 4 * stride};
    std::uint8_t* const outs[] = {rows.out...};
    for (const Block256& b : blocks) {
        const std::size_t base = b.base, offset = b.offset;
        const __m256i heavyIndex = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.heavy));
        const __m256i lightIndex = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.light));
        __m256i heavy[3], difference[3];
#pragma GCC unroll 3
        for (int c = 0; c < 3; ++c) {
            const __m256i window = _mm256_broadcastsi128_si256(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes[c] + 2 * base)));
            heavy[c] = _mm256_shuffle_epi8(window, heavyIndex);
            difference[c] = _mm256_sub_epi16(_mm256_shuffle_epi8(window, lightIndex), heavy[c]);
        }
        int row = 0;
        (rows.template block<FullStore>(b, outs[row++] + offset, columns, heavy, difference), ...);
    }
}

// The blocks that may store past their end run without asking, then the last one or two.
template <typename... Rows>
void avx2Rows(const std::uint8_t* pair, std::size_t stride, const Blocks256& blocks, const LightColumns& columns,
              const Rows&... rows) {
    avx2Blocks<true>(pair, stride, blocks.all.first(blocks.fullStores), columns, rows...);
    avx2Blocks<false>(pair, stride, blocks.all.subspan(blocks.fullStores), columns, rows...);
}

// A row's weights and split as they stand when its lower source row is in the first byte of a pair.
RowWeights swapped(const RowWeights& r) { return {r.lower, r.upper, r.wlo, r.whi}; }

template <Split S>
constexpr auto kSwapped = SplitTag<S == Split::Upper        ? Split::Lower
                                   : S == Split::Lower      ? Split::Upper
                                   : S == Split::WholeUpper ? Split::WholeLower
                                   : S == Split::WholeLower ? Split::WholeUpper
                                                            : S>{};

// ---- AVX-512 with VBMI and VNNI ----------------------------------------------------------------
//
// Blocks of 16 destination pixels. The heavy weight of the row whose row weight is above 32768
// does not fit a signed 16-bit lane, so it is taken less 32768 and 32768 times its byte is added
// back:
//
//   sum = 32768 * hU + madd((hU, hL), (hwU - 32768, hwL)) + madd((lU, lL), (lwU, lwL))
//
// (when the upper row weighs more), with h and l the heavy and light bytes, hw and lw their
// weights. Where both row weights are 32768 or more (Both), both heavy weights are so taken;
// a whole row's weights 65536 - f and f are taken less 49152 and 16384. Two byte permutes per
// channel place the bytes from one 64-byte window holding both rows; vpdpwssd sums the products.

struct alignas(64) Block512 {
    std::uint8_t heavy[3][64];  // per channel: byte permute placing (hF, hS) in each 32-bit lane
    std::uint8_t light[3][64];  // the same for the light column
    std::uint32_t x0;           // first destination pixel
    std::uint32_t base;         // first source pixel of the windows
    std::uint32_t loadMask;     // the window's bytes that lie inside the row
    bool fullStore;             // 64 bytes may be stored: the next block writes over the last 16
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
    light = LightColumns::of(fraction, roundDown, dw);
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

// A destination row: its weights, and its first byte.
struct DestinationRow {
    RowWeights weights;
    std::uint8_t* out;
};

// One destination row's share of a block: its weights, sums, and pixels. Lanes hold the upper
// row's byte or weight in their low 16-bit half, the lower row's in the high half. Exact: the light
// weights in the longer form, which every row could take.
template <Split S, bool Exact>
struct RowSums {
    static constexpr __mmask32 kUpper = 0x55555555u, kLower = ~kUpper;
    static constexpr bool kWhole = S == Split::WholeUpper || S == Split::WholeLower;
    __m512i rowWeights, heavyBase;
    std::uint8_t* out;

    VELMORA_AVX512 explicit RowSums(const DestinationRow& row) : out(row.out) {
        const RowWeights& r = row.weights;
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

    VELMORA_AVX512 void block(const Block512& b, __m512i f, __m512i doubled, __m512i down, const __m512i (&heavy)[3],
                              const __m512i (&light)[3], __m512i toPixels) const {
        __m512i lightWeights, heavyWeights;
        if constexpr (kWhole) {
            constexpr __mmask32 whole = S == Split::WholeUpper ? kUpper : kLower;
            const __m512i one = _mm512_set1_epi32(S == Split::WholeUpper ? 1 << 16 : 1);
            lightWeights = _mm512_maskz_sub_epi16(whole, f, _mm512_set1_epi16(16384));
            heavyWeights = _mm512_mask_sub_epi16(one, whole, _mm512_set1_epi16(16384), f);
        } else {
            if constexpr (Exact) {  // (f * w + 32768) >> 16, or rounding a half down, from 16-bit halves
                const __m512i high = _mm512_mulhi_epu16(f, rowWeights);
                const __m512i low = _mm512_mullo_epi16(f, rowWeights);
                lightWeights = _mm512_add_epi16(high, _mm512_srli_epi16(_mm512_subs_epu16(low, down), 15));
            } else {
                lightWeights = _mm512_avg_epu16(_mm512_mulhi_epu16(doubled, rowWeights), _mm512_setzero_si512());
            }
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
// placed once for all of them. The rows come by value, their weights then held in registers: read
// through a reference, they would be read again after every store.
template <typename... Rows>
VELMORA_AVX512 void avx512Blocks(const std::uint8_t* upper, const std::uint8_t* lower,
                                 std::span<const Block512> blocks, LightColumns light, const Rows... rows) {
    constexpr __mmask64 kLowBytes = 0x5555555555555555ull;
    const __m512i toPixels = _mm512_load_si512(kPacking.indices);
    for (const Block512& b : blocks) {
        const __m512i f = _mm512_loadu_si512(light.fraction + b.x0);
        const __m512i doubled = _mm512_add_epi16(f, f);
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
        (rows.block(b, f, doubled, down, heavy, light, toPixels), ...);
    }
}

// The same with each row's sums of type Rows made here, where 512-bit values may be passed.
template <typename... Rows, typename... Destinations>
VELMORA_AVX512 void avx512Rows(const std::uint8_t* upper, const std::uint8_t* lower,
                               std::span<const Block512> blocks, LightColumns light, const Destinations&... rows) {
    avx512Blocks(upper, lower, blocks, light, Rows(rows)...);
}

}  // namespace

bool resampleAvx2(const ResampleGrid& grid) {
    LightColumns light{};
    const Blocks256 blocks = makeBlocks256(grid, light);
    if (blocks.all.empty()) return false;
    const std::size_t stride = planeStride(grid.srcWidth);
    std::uint8_t* const pair = workspace<std::uint8_t, Workspace::PairedRows>(6 * stride).data();
    int held[2] = {-1, -1};  // the source row in each byte of the pair
    // Puts the rows of r in the pair, splitting as few as it can; true when the upper one is second.
    auto place = [&](const RowWeights& r) {
        const int inOrder = (held[0] != r.upper) + (held[1] != r.lower);
        const int swappedOrder = (held[1] != r.upper) + (held[0] != r.lower);
        const bool upperSecond = swappedOrder < inOrder;
        const int rows[2] = {upperSecond ? r.lower : r.upper, upperSecond ? r.upper : r.lower};
        for (int slot = 0; slot < 2; ++slot)
            if (held[slot] != rows[slot]) {
                splitChannels(grid.src0 + rows[slot] * grid.srcStride, grid.srcWidth, stride, slot, pair);
                held[slot] = rows[slot];
            }
        return upperSecond;
    };
    // Calls f with the row's sums, its weights and split in the pair's byte order, its light weights
    // in the longer form where it needs them.
    auto withSums = [&](bool upperSecond, const RowWeights& r, std::uint8_t* out, auto s, auto f) {
        auto with = [&](const RowWeights& w, auto split) {
            light.rowNeedsExactForm(w) ? f(RowSums256<split(), true>(w, out)) : f(RowSums256<split(), false>(w, out));
        };
        upperSecond ? with(swapped(r), kSwapped<s()>) : with(r, s);
    };
    auto single = [&](const RowWeights& r, std::uint8_t* out, auto s) {
        withSums(place(r), r, out, s, [&](const auto& sums) { avx2Rows(pair, stride, blocks, light, sums); });
    };
    auto pairOfRows = [&](const RowWeights& a, std::uint8_t* outA, auto sa, const RowWeights& b, std::uint8_t* outB,
                          auto sb) {
        const bool upperSecond = place(a);
        withSums(upperSecond, a, outA, sa, [&](const auto& first) {
            withSums(upperSecond, b, outB, sb,
                     [&](const auto& second) { avx2Rows(pair, stride, blocks, light, first, second); });
        });
    };
    forEachRowGroup(grid, single, pairOfRows);
    return true;
}

bool resampleAvx512(const ResampleGrid& grid) {
    LightColumns light{};
    const auto blocks = makeBlocks512(grid, light);
    if (blocks.empty()) return false;
    auto source = [&](int row) { return grid.src0 + row * grid.srcStride; };
    // Calls f with the type of the row's sums: its light weights in the longer form where it needs them.
    auto withSums = [&](const RowWeights& r, auto s, auto f) {
        light.rowNeedsExactForm(r) ? f(std::type_identity<RowSums<s(), true>>{})
                                   : f(std::type_identity<RowSums<s(), false>>{});
    };
    auto single = [&](const RowWeights& r, std::uint8_t* out, auto s) {
        withSums(r, s, [&](auto sums) {
            avx512Rows<typename decltype(sums)::type>(source(r.upper), source(r.lower), blocks, light,
                                                      DestinationRow{r, out});
        });
    };
    auto pair = [&](const RowWeights& a, std::uint8_t* outA, auto sa, const RowWeights& b, std::uint8_t* outB,
                    auto sb) {
        withSums(a, sa, [&](auto first) {
            withSums(b, sb, [&](auto second) {
                avx512Rows<typename decltype(first)::type, typename decltype(second)::type>(
                    source(a.upper), source(a.lower), blocks, light, DestinationRow{a, outA}, DestinationRow{b, outB});
            });
        });
    };
    forEachRowGroup(grid, single, pair);
    return true;
}

#else  // not x86: the plain loop serves

bool resampleSse2(const ResampleGrid&) { return false; }
bool resampleAvx2(const ResampleGrid&) { return false; }
bool resampleAvx512(const ResampleGrid&) { return false; }

#endif

}  // namespace imaging::detail
