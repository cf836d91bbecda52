// Decoding with the program's settings, enlarging (into a given picture, on each path, and into a
// new one as an image library's resize does), the memory floor of an enlargement, and the whole
// road from a selected line to the enlarged picture, each beside a bare libjpeg decode of the same
// picture (with the program's settings, the floor, and with libjpeg's defaults), for a narrow, a
// middle and the widest picture width. The pictures are the store's own files when present, else
// made here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench/baredecode.h"
#include "imaging/iconpicture.h"
#include "imaging/jpeg.h"
#include "imaging/resample.h"
#include "imaging/resample_simd.h"
#include "imaging/x86_intrinsics.h"
#include "imaging_jpegmaker.h"

namespace {

const int kWidths[] = {73, 157, 274};

struct Picture {
    std::string number;  // four digits
    std::vector<std::uint8_t> bytes;
    bool real = false;
};

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int widthOf(const std::vector<std::uint8_t>& bytes) {
    try {
        return imaging::decodeJpeg(bytes, 24).width();
    } catch (const imaging::DecodeError&) {
        return 0;
    }
}

// A store picture of the given width (0058 first for 157, the example picture), else a made one.
Picture pictureOfWidth(int width) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(VELMORA_SOURCE_DIR) / "resources" / "images";
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".jpg" && entry.path().stem() != "0000") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::stable_partition(files.begin(), files.end(), [](const fs::path& p) { return p.stem() == "0058"; });
    for (const auto& file : files) {
        auto bytes = readFile(file);
        if (widthOf(bytes) == width) return {file.stem().string(), std::move(bytes), true};
    }
    return {std::to_string(9000 + width).substr(0, 4), testing_jpeg::makeIconLikeJpeg(width, 200), false};
}

std::map<int, Picture>& pictures() {
    static std::map<int, Picture> all = [] {
        std::map<int, Picture> m;
        for (int w : kWidths) m[w] = pictureOfWidth(w);
        return m;
    }();
    return all;
}

void describe(benchmark::State& state, const Picture& picture) {
    state.SetLabel((picture.real ? "store " : "made ") + picture.number + ".jpg");
}

void BM_BareDecode(benchmark::State& state) {
    const auto settings = DecodeSettings(state.range(0));
    const Picture& picture = pictures()[int(state.range(1))];
    std::vector<JSAMPLE> buffer;
    for (auto _ : state) {
        bareDecode(picture.bytes, buffer, settings);
        benchmark::DoNotOptimize(buffer.data());
    }
    describe(state, picture);
}

void BM_Decode(benchmark::State& state) {
    const Picture& picture = pictures()[int(state.range(0))];
    for (auto _ : state) {
        platform::Bitmap decoded = imaging::decodeJpeg(picture.bytes, 24);
        benchmark::DoNotOptimize(decoded.scanLine(0));
    }
    describe(state, picture);
}

// The picture of a width decoded, and a bitmap of twice its size to enlarge it into.
struct Enlargement {
    explicit Enlargement(int width)
        : picture(pictures()[width]),
          source(imaging::decodeJpeg(picture.bytes, 24)),
          enlarged(2 * source.width(), 2 * source.height()) {}
    const Picture& picture;
    platform::Bitmap source, enlarged;
};

void BM_Resample2x(benchmark::State& state) {
    Enlargement e(int(state.range(0)));
    for (auto _ : state) {
        imaging::resample(e.source, e.enlarged);
        benchmark::DoNotOptimize(e.enlarged.scanLine(0));
    }
    state.counters["out_pixels/s"] = benchmark::Counter(double(e.enlarged.width()) * e.enlarged.height(),
                                                        benchmark::Counter::kIsIterationInvariantRate);
    describe(state, e.picture);
}

// One vector path (or the plain loop) into an existing bitmap: what the dispatcher chooses among.
void BM_ResamplePath(benchmark::State& state) {
    using imaging::detail::ResamplePath;
    const auto path = ResamplePath(state.range(0));
    if (!imaging::detail::resamplePathAvailable(path)) {
        state.SkipWithError("this processor lacks the path");
        return;
    }
    Enlargement e(int(state.range(1)));
    for (auto _ : state) {
        imaging::detail::resampleWith(path, e.source, e.enlarged);
        benchmark::DoNotOptimize(e.enlarged.scanLine(0));
    }
    describe(state, e.picture);
}

// What an enlargement cannot go below: the source read once and the destination written once (the
// source's bytes copied to the start of the destination and the rest filled).
void BM_MemoryFloor(benchmark::State& state) {
    Enlargement e(int(state.range(0)));
    const std::size_t sourceBytes = e.source.rowBytes() * std::size_t(e.source.height());
    const std::size_t destinationBytes = e.enlarged.rowBytes() * std::size_t(e.enlarged.height());
    for (auto _ : state) {
        std::memcpy(e.enlarged.scanLine(0), e.source.scanLine(0), sourceBytes);
        std::memset(e.enlarged.scanLine(0) + sourceBytes, 0x5A, destinationBytes - sourceBytes);
        benchmark::ClobberMemory();
    }
    describe(state, e.picture);
}

// What an image library's resize does: a new picture of twice the size, filled.
void BM_Enlarge2x(benchmark::State& state) {
    const Picture& picture = pictures()[int(state.range(0))];
    platform::Bitmap source = imaging::decodeJpeg(picture.bytes, 24);
    for (auto _ : state) {
        platform::Bitmap enlarged(2 * source.width(), 2 * source.height());
        imaging::resample(source, enlarged);
        benchmark::DoNotOptimize(enlarged.scanLine(0));
    }
    describe(state, picture);
}

#ifdef VELMORA_X86_INTRINSICS
// How many 512-bit operations the processor retires at best: 24 independent chains, enough that no
// operation waits for the one before it in its chain, nothing read or written; two kinds in turn
// show whether they share the processor's units. What an enlargement needs of them, set against
// these rates, shows how near the memory floor an exact enlargement can come on this processor.
enum class VectorOp { MultiplyAdd, Multiply16, BytePermute, Shift, Add };

#define VELMORA_BENCH_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vnni")))

template <VectorOp Op>
VELMORA_BENCH_AVX512 inline void step(__m512i& x) {
    const __m512i k = _mm512_set1_epi16(3);
    if constexpr (Op == VectorOp::MultiplyAdd) x = _mm512_dpwssd_epi32(x, k, k);
    if constexpr (Op == VectorOp::Multiply16) x = _mm512_mulhi_epu16(x, k);
    if constexpr (Op == VectorOp::BytePermute) x = _mm512_permutexvar_epi8(k, x);
    if constexpr (Op == VectorOp::Shift) x = _mm512_slli_epi32(x, 1);
    if constexpr (Op == VectorOp::Add) x = _mm512_add_epi32(x, k);
    __asm__ volatile("" : "+v"(x));  // each result stays an operation of its own
}

constexpr int kVectorChains = 24;

template <VectorOp First, VectorOp Second>
VELMORA_BENCH_AVX512 int vectorChains(long rounds) {
    // Named, not an array: an array of vectors is kept in memory, and every step would load and store.
    __m512i a = _mm512_setzero_si512(), b = a, c = a, d = a, e = a, f = a, g = a, h = a, i = a, j = a, k = a, l = a;
    __m512i m = a, n = a, o = a, p = a, q = a, r = a, s = a, t = a, u = a, v = a, w = a, x = a;
    for (long round = 0; round < rounds; ++round) {
        step<First>(a), step<Second>(b), step<First>(c), step<Second>(d), step<First>(e), step<Second>(f);
        step<First>(g), step<Second>(h), step<First>(i), step<Second>(j), step<First>(k), step<Second>(l);
        step<First>(m), step<Second>(n), step<First>(o), step<Second>(p), step<First>(q), step<Second>(r);
        step<First>(s), step<Second>(t), step<First>(u), step<Second>(v), step<First>(w), step<Second>(x);
    }
    __m512i all = a;
    for (__m512i y : {b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x})
        all = _mm512_xor_si512(all, y);
    return _mm512_reduce_add_epi32(all);
}

struct VectorRate {
    const char* name;
    int (*chains)(long rounds);
};
const VectorRate kVectorRates[] = {
    {"vpdpwssd", vectorChains<VectorOp::MultiplyAdd, VectorOp::MultiplyAdd>},
    {"vpmulhuw", vectorChains<VectorOp::Multiply16, VectorOp::Multiply16>},
    {"vpermb", vectorChains<VectorOp::BytePermute, VectorOp::BytePermute>},
    {"vpslld", vectorChains<VectorOp::Shift, VectorOp::Shift>},
    {"vpaddd", vectorChains<VectorOp::Add, VectorOp::Add>},
    {"vpdpwssd with vpmulhuw", vectorChains<VectorOp::MultiplyAdd, VectorOp::Multiply16>},
    {"vpdpwssd with vpermb", vectorChains<VectorOp::MultiplyAdd, VectorOp::BytePermute>},
    {"vpdpwssd with vpslld", vectorChains<VectorOp::MultiplyAdd, VectorOp::Shift>},
    {"vpermb with vpslld", vectorChains<VectorOp::BytePermute, VectorOp::Shift>},
};

void BM_VectorRate(benchmark::State& state) {
    if (!imaging::detail::resamplePathAvailable(imaging::detail::ResamplePath::Avx512)) {
        state.SkipWithError("this processor lacks AVX-512 VBMI and VNNI");
        return;
    }
    constexpr long kRounds = 1000;
    const VectorRate& rate = kVectorRates[state.range(0)];
    for (auto _ : state) {
        int sum = rate.chains(kRounds);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ops"] =
        benchmark::Counter(double(kVectorChains) * kRounds, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(rate.name);
}
BENCHMARK(BM_VectorRate)->DenseRange(0, std::size(kVectorRates) - 1);
#endif

void BM_SelectionPath(benchmark::State& state) {
    const Picture& picture = pictures()[int(state.range(0))];
    const std::string name = "ICON" + picture.number;
    imaging::ResourceLookup lookup = [&](std::string_view type, std::string_view wanted)
        -> std::optional<std::span<const std::uint8_t>> {
        if (type == "JPG" && wanted == name) return std::span<const std::uint8_t>(picture.bytes);
        return std::nullopt;
    };
    std::u16string line(picture.number.begin(), picture.number.end());
    line += u" Title";
    for (auto _ : state) {
        platform::Bitmap shown = imaging::loadIconPicture(line, 24, lookup);
        benchmark::DoNotOptimize(shown.scanLine(0));
    }
    describe(state, picture);
}

BENCHMARK(BM_BareDecode)->ArgsProduct({{0, 1}, {73, 157, 274}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode)->Arg(73)->Arg(157)->Arg(274)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Resample2x)->Arg(73)->Arg(157)->Arg(274)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResamplePath)->ArgsProduct({{0, 1, 2, 3}, {73, 157, 274}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryFloor)->Arg(73)->Arg(157)->Arg(274)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Enlarge2x)->Arg(73)->Arg(157)->Arg(274)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionPath)->Arg(73)->Arg(157)->Arg(274)->Unit(benchmark::kMicrosecond);

// Keeps each run's time so that the ratios to the bare decode can be printed at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // "BM_Resample2x/157" -> processor time per iteration: steadier than wall time on a busy machine.
    std::map<std::string, double> microseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark; it is reported after the runs.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                microseconds[run.run_name.str()] = run.GetAdjustedCPUTime();  // in kMicrosecond
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    static const char* const kPathNames[] = {"plain loop", "SSE2", "AVX2", "AVX-512"};
    benchmark::AddCustomContext("resample_path", kPathNames[int(imaging::detail::bestResamplePath())]);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto time = [&](const char* name, int width) {
        auto it = reporter.microseconds.find(std::string(name) + "/" + std::to_string(width));
        return it == reporter.microseconds.end() ? 0.0 : it->second;
    };
    std::printf("\nresample() takes the %s path; times in us, in brackets the multiple of the floor decode\n",
                kPathNames[int(imaging::detail::bestResamplePath())]);
    std::printf("%-6s %16s %16s %20s %20s %20s %20s\n", "width", "libjpeg defaults", "floor decode", "decode",
                "resample 2x", "memory floor", "selection");
    for (int w : kWidths) {
        const double floor = time("BM_BareDecode/1", w);
        if (floor <= 0) continue;
        std::printf("%-6d %16.1f %16.1f", w, time("BM_BareDecode/0", w), floor);
        for (const char* name : {"BM_Decode", "BM_Resample2x", "BM_MemoryFloor", "BM_SelectionPath"}) {
            const double t = time(name, w);
            std::printf(" %12.1f (%5.2f)", t, t / floor);
        }
        std::printf("\n");
    }
    return 0;
}
