// The committed pictures, checked from the files themselves: the names the store is built from,
// the JPEG form the decoder is set up for, the size limits, and a clean, complete decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>


#include "pictures_decode.h"
#include "tools/pictures/iconography.h"
#include "tools/pictures/likeness.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = fs::path(VELMORA_SOURCE_DIR) / "resources";
const fs::path kImages = kResources / "images";
constexpr std::size_t kMinBytes = 6 * 1024, kMaxBytes = 31 * 1024;

using Bytes = std::vector<std::uint8_t>;
using testing_pictures::readFile;

std::vector<std::string> expectedNames() {
    const std::set<int> without = {49,  62,  64,  76,  146, 152, 190, 197, 224, 233,
                                   236, 237, 323, 334, 352, 385, 386, 387, 388};
    std::vector<std::string> names = {"0000.jpg"};
    for (int n = 1; n <= 447; ++n) {
        if (without.count(n)) continue;
        char name[16];
        std::snprintf(name, sizeof name, "%04d.jpg", n);
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> storedNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kImages)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What the marker segments say, up to the first frame header.
struct Header {
    bool jfif = false;      // APP0 "JFIF" right after the start of image
    int frameMarker = 0;    // 0xC0 for baseline
    int precision = 0, width = 0, height = 0, components = 0;
    std::string problem;
};

Header readHeader(const Bytes& b) {
    Header h;
    auto u16 = [&](std::size_t at) { return (b[at] << 8) | b[at + 1]; };
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        h.problem = "no start of image";
        return h;
    }
    std::size_t pos = 2;
    bool first = true;
    while (pos + 4 <= b.size()) {
        if (b[pos] != 0xFF) {
            h.problem = "marker expected at " + std::to_string(pos);
            return h;
        }
        int marker = b[pos + 1];
        std::size_t length = std::size_t(u16(pos + 2));
        if (length < 2 || pos + 2 + length > b.size()) {
            h.problem = "segment runs past the end";
            return h;
        }
        const std::uint8_t* body = b.data() + pos + 4;
        if (first && marker == 0xE0 && length >= 7 && std::equal(body, body + 5, "JFIF")) h.jfif = true;
        first = false;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8) {
                h.problem = "short frame header";
                return h;
            }
            h.frameMarker = marker;
            h.precision = body[0];
            h.height = u16(pos + 5);
            h.width = u16(pos + 7);
            h.components = body[5];
            return h;
        }
        pos += 2 + length;
    }
    h.problem = "no frame header";
    return h;
}

// Checks one picture file against the rules every embedded picture follows.
void expectShowable(const Bytes& bytes, int width, int height, int components) {
    EXPECT_GE(bytes.size(), kMinBytes);
    EXPECT_LE(bytes.size(), kMaxBytes);
    Header h = readHeader(bytes);
    ASSERT_EQ(h.problem, "");
    EXPECT_TRUE(h.jfif) << "no JFIF APP0 segment after the start of image";
    EXPECT_EQ(h.frameMarker, 0xC0) << "not a baseline frame";
    EXPECT_EQ(h.precision, 8);
    EXPECT_EQ(h.height, height);
    if (width != 0) {
        EXPECT_EQ(h.width, width);
    }
    EXPECT_EQ(h.components, components);
    testing_pictures::Image d = testing_pictures::decodeJpeg(bytes);
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.warnings, 0);
    EXPECT_EQ(d.lines, d.height) << "decoding stopped early";
}

TEST(Pictures, StoreHoldsThePlaceholderAndEveryIconThatHasAPicture) {
    ASSERT_TRUE(fs::is_directory(kImages));
    std::vector<std::string> stored = storedNames(), expected = expectedNames(), missing, unexpected;
    std::set_difference(expected.begin(), expected.end(), stored.begin(), stored.end(), std::back_inserter(missing));
    std::set_difference(stored.begin(), stored.end(), expected.begin(), expected.end(), std::back_inserter(unexpected));
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(unexpected, std::vector<std::string>{});
    EXPECT_EQ(stored.size(), 429u);
}

TEST(Pictures, EveryPictureIsABaselineJfifFile200PixelsHigh) {
    for (const std::string& name : storedNames()) {
        SCOPED_TRACE(name);
        Bytes bytes = readFile(kImages / name);
        int components = name == "0384.jpg" ? 1 : 3;
        expectShowable(bytes, 0, 200, components);
        Header h = readHeader(bytes);
        EXPECT_GE(h.width, 73);
        EXPECT_LE(h.width, 274);
    }
}

TEST(Pictures, WidthsSpreadOverTheWholeRange) {
    std::vector<int> widths;
    std::map<std::string, int> byName;
    for (const std::string& name : storedNames()) {
        int w = readHeader(readFile(kImages / name)).width;
        widths.push_back(w);
        byName[name] = w;
    }
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(*std::min_element(widths.begin(), widths.end()), 73);
    EXPECT_EQ(*std::max_element(widths.begin(), widths.end()), 274);
    // these four keep their widths whatever they show
    EXPECT_EQ(byName["0001.jpg"], 73);
    EXPECT_EQ(byName["0058.jpg"], 157);
    EXPECT_EQ(byName["0218.jpg"], 218);
    EXPECT_EQ(byName["0389.jpg"], 274);
    // no quarter of the range is left empty
    for (int q = 0; q < 4; ++q) {
        int lo = 73 + q * 51, hi = lo + 50;
        EXPECT_NE(std::count_if(widths.begin(), widths.end(), [&](int w) { return w >= lo && w <= hi; }), 0)
            << lo << ".." << hi;
    }
}

// The width follows what the table says the picture shows: the feasts wide, standing figures narrow.
TEST(Pictures, WidthsFollowTheComposition) {
    const auto rows = pictures::readIconography(fs::path(VELMORA_SOURCE_DIR) / "catalogue" / "iconography.tsv");
    std::vector<int> standing;
    std::string narrowScenes;
    int widestStanding = 0;
    for (const std::string& name : storedNames()) {
        int number = std::stoi(name.substr(0, 4));
        if (number == 0 || number == 1 || number == 58 || number == 218 || number == 389) continue;
        const std::string& composition = rows.at(number).composition;
        int w = readHeader(readFile(kImages / name)).width;
        if ((composition == "scene" || composition == "deesis") && w < 220) narrowScenes += " " + name;
        if (composition == "standing-with-child" || composition == "standing-christ") {
            standing.push_back(w);
            widestStanding = std::max(widestStanding, w);
        }
    }
    EXPECT_EQ(narrowScenes, "");
    ASSERT_FALSE(standing.empty());
    std::sort(standing.begin(), standing.end());
    EXPECT_LE(standing[standing.size() / 2], 120) << "the middle standing figure's width";
    EXPECT_LT(widestStanding, 220);
}

// Copies of one icon keep its composition and differ as real copies do, in colours, ornament and
// revetment: no two pictures are the same drawing under another title.
TEST(Pictures, NoTwoPicturesAreTheSameDrawing) {
    std::vector<std::pair<std::string, pictures::Signature>> signatures;
    for (const std::string& name : storedNames()) {
        if (name == "0000.jpg") continue;
        testing_pictures::Image image = testing_pictures::decodeJpeg(readFile(kImages / name));
        ASSERT_EQ(image.error, "") << name;
        signatures.emplace_back(name, pictures::centreSignature(image.pixels.data(), image.width, image.height,
                                                                image.components));
    }
    double nearest = 1e9;
    std::string pair, tooAlike;
    for (std::size_t i = 0; i < signatures.size(); ++i) {
        for (std::size_t j = i + 1; j < signatures.size(); ++j) {
            double d = pictures::meanAbsDifference(signatures[i].second, signatures[j].second);
            std::string names = signatures[i].first + " and " + signatures[j].first;
            if (d < nearest) nearest = d, pair = names;
            if (d < pictures::kLeastDifference) tooAlike += " " + names + " (" + std::to_string(d) + ")";
        }
    }
    EXPECT_EQ(tooAlike, "");
    RecordProperty("nearest", pair + ": " + std::to_string(nearest));
    std::printf("nearest pair: %s, %.1f apart\n", pair.c_str(), nearest);
}

// The likeness measure tells a copy in other colours from the same drawing with another title.
TEST(Pictures, LikenessSeesColoursButNotTheTitleBand) {
    const int w = 160, h = 200;
    std::vector<std::uint8_t> a(std::size_t(w * h * 3)), b = a, c = a;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) {
                std::size_t at = std::size_t((y * w + x) * 3 + k);
                a[at] = std::uint8_t((x * 3 + y + k * 40) % 200);
                b[at] = y < 40 ? std::uint8_t(255 - a[at]) : a[at];           // another band
                c[at] = std::uint8_t(std::min(255, a[at] + (k == 0 ? 40 : 0)));  // a redder copy
            }
    auto sig = [&](const std::vector<std::uint8_t>& px) { return pictures::centreSignature(px.data(), w, h, 3); };
    EXPECT_LT(pictures::meanAbsDifference(sig(a), sig(b)), 1.0);
    EXPECT_GE(pictures::meanAbsDifference(sig(a), sig(c)), pictures::kLeastDifference);
}

TEST(Pictures, LogoIsABaselineJfifFileOfTheWaitWindowsSize) {
    expectShowable(readFile(kResources / "logo.jpg"), 149, 200, 3);
}

// The program's icon in every size the desktop's icon theme and Windows take, from one drawing.
void expectPngWithAlpha(const fs::path& file, std::uint32_t size) {
    SCOPED_TRACE(file.string());
    Bytes b = readFile(file);
    ASSERT_GE(b.size(), 33u);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, b.begin()));
    EXPECT_TRUE(std::equal(b.begin() + 12, b.begin() + 16, "IHDR"));
    auto u32 = [&](std::size_t at) { return std::uint32_t(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]); };
    EXPECT_EQ(u32(16), size);
    EXPECT_EQ(u32(20), size);
    EXPECT_EQ(b[24], 8) << "bit depth";
    EXPECT_EQ(b[25], 6) << "colour type: RGB with alpha";
}

TEST(Pictures, AppIconIsAPngWithAlphaInEveryThemeSize) {
    expectPngWithAlpha(kResources / "velmora.png", 64);
    for (std::uint32_t size : {16, 22, 24, 32, 48, 128, 256})
        expectPngWithAlpha(kResources / "icons" / ("velmora-" + std::to_string(size) + ".png"), size);
}

TEST(Pictures, WindowsIconHolds16To256Pixels) {
    const Bytes b = readFile(kResources / "velmora.ico");
    ASSERT_GE(b.size(), 6u + 4 * 16);
    auto le = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + std::size_t(i)];
        return v;
    };
    EXPECT_EQ(le(2, 2), 1u) << "an icon, not a cursor";
    ASSERT_EQ(le(4, 2), 4u);
    const std::uint32_t sizes[] = {16, 32, 48, 256};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t entry = 6 + 16 * i;
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(b[entry] == 0 ? 256u : b[entry], sizes[i]) << "width";
        EXPECT_EQ(b[entry + 1] == 0 ? 256u : b[entry + 1], sizes[i]) << "height";
        EXPECT_EQ(le(entry + 6, 2), 32u) << "bits per pixel";
        const std::uint32_t length = le(entry + 8, 4), offset = le(entry + 12, 4);
        ASSERT_LE(std::size_t(offset) + length, b.size());
        if (sizes[i] == 256) {
            EXPECT_TRUE(std::equal(b.begin() + offset + 1, b.begin() + offset + 4, "PNG"));
        } else {  // a bitmap header of twice the height: the colours, then the mask
            EXPECT_EQ(le(offset, 4), 40u);
            EXPECT_EQ(le(offset + 4, 4), sizes[i]);
            EXPECT_EQ(le(offset + 8, 4), 2 * sizes[i]);
            const std::uint32_t maskStride = (sizes[i] + 31) / 32 * 4;
            EXPECT_EQ(length, 40 + sizes[i] * sizes[i] * 4 + maskStride * sizes[i]);
        }
    }
}

// The checks above must be able to fail: damaged copies of a real picture are caught.
TEST(Pictures, ChecksCatchDamagedFiles) {
    const Bytes good = readFile(kImages / "0058.jpg");
    ASSERT_FALSE(good.empty());
    auto find = [&](std::uint8_t a, std::uint8_t b) {
        for (std::size_t i = 0; i + 1 < good.size(); ++i)
            if (good[i] == a && good[i + 1] == b) return i;
        return good.size();
    };
    const std::size_t sof = find(0xFF, 0xC0), app0 = find(0xFF, 0xE0);
    ASSERT_LT(sof, good.size());
    ASSERT_EQ(app0, 2u);

    Bytes progressive = good;
    progressive[sof + 1] = 0xC2;
    EXPECT_EQ(readHeader(progressive).frameMarker, 0xC2);

    Bytes noJfif = good;
    noJfif[app0 + 4] = 'X';
    EXPECT_FALSE(readHeader(noJfif).jfif);

    Bytes truncated(good.begin(), good.begin() + long(good.size() / 2));
    testing_pictures::Image d = testing_pictures::decodeJpeg(truncated);
    EXPECT_TRUE(!d.error.empty() || d.warnings > 0 || d.lines < d.height);

    Bytes garbage = good;
    std::fill(garbage.begin() + long(sof), garbage.begin() + long(sof) + 12, std::uint8_t(0x00));
    testing_pictures::Image g = testing_pictures::decodeJpeg(garbage);
    EXPECT_FALSE(g.error.empty() && g.warnings == 0);
}

}  // namespace
