// Damaged copies of real pictures: cut short at every length, or with headers, tables or entropy
// data corrupted. Each must end in a DecodeError or in a sound picture; never a crash, a hang or a
// runaway allocation (in the sanitizer build any single allocation above 256 MiB aborts the test).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hardening_damage.h"
#include "imaging/iconpicture.h"
#include "imaging/jpeg.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=256"; }
#endif

namespace {

using hardening::Bytes;
using platform::Bitmap;
using platform::PixelFormat;

Bytes picture(const std::string& number) {
    return hardening::readFile(std::string(VELMORA_SOURCE_DIR) + "/resources/images/" + number + ".jpg");
}

enum class Outcome { Refused, Decoded, Wrong };

const char* name(Outcome o) { return o == Outcome::Refused ? "refused" : o == Outcome::Decoded ? "decoded" : "wrong"; }

// A picture the rest of the program can use safely: a plausible size, the format the depth asks
// for, and in a paletted picture no pixel pointing past the palette.
std::string unsound(const Bitmap& b, bool grey, int depth) {
    if (b.width() <= 0 || b.height() <= 0) return "an empty picture";
    if (long(b.width()) * b.height() > (1L << 24)) return "more pixels than the decoder allows";
    const bool indexed = grey || depth <= 8;
    if (b.pixelFormat() != (indexed ? PixelFormat::Indexed8 : PixelFormat::Bgr24)) return "the wrong pixel format";
    if (!indexed) return "";
    const auto& palette = b.palette();
    if (palette.empty() || palette.size() > 256) return "a palette of " + std::to_string(palette.size());
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.scanLine(y)[x] >= palette.size()) return "a pixel past the palette";
    if (grey)
        for (const auto& p : palette)
            if (p.red != p.green || p.green != p.blue) return "a colour in a grey palette";
    return "";
}

Outcome decode(std::span<const std::uint8_t> bytes, int depth, bool grey, const std::string& what) {
    try {
        const Bitmap b = imaging::decodeJpeg(bytes, depth);
        const std::string fault = unsound(b, grey, depth);
        if (fault.empty()) return Outcome::Decoded;
        ADD_FAILURE() << what << " at depth " << depth << " decoded to " << fault;
    } catch (const imaging::DecodeError& e) {
        if (*e.what()) return Outcome::Refused;
        ADD_FAILURE() << what << " at depth " << depth << ": a DecodeError without a message";
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << " at depth " << depth << ": not a DecodeError but " << e.what();
    }
    return Outcome::Wrong;
}

// Failures of a sweep, reported as one list instead of thousands of lines.
struct Faults {
    std::vector<std::string> list;
    void add(std::string what) { list.push_back(std::move(what)); }
    std::string summary() const {
        std::string s = std::to_string(list.size()) + " faults:";
        for (std::size_t i = 0; i < list.size() && i < 12; ++i) s += "\n  " + list[i];
        return s;
    }
};

struct Sample {
    const char* number;
    bool grey;
};
constexpr Sample kColour{"0058", false}, kGrey{"0384", true};

TEST(DamagedPictures, TheUndamagedSamplesDecode) {
    for (Sample s : {kColour, kGrey})
        for (int depth : {24, 8}) EXPECT_EQ(decode(picture(s.number), depth, s.grey, s.number), Outcome::Decoded);
}

// Each sample cut at every length up to its end marker: all of them refused. On the slow eight-bit
// road (two-pass colour quantising) the entropy data is cut in steps, every header length still tried.
TEST(DamagedPictures, EveryTruncationIsRefused) {
    struct Case {
        Sample sample;
        int depth;
        std::size_t dataStep;
    } cases[] = {{kColour, 24, 1}, {kGrey, 24, 1}, {kColour, 8, 5}};
    for (const Case& c : cases) {
        const Bytes good = picture(c.sample.number);
        const std::size_t everyLengthTo = hardening::scanStart(good) + 64, end = hardening::endMarker(good);
        ASSERT_EQ(end + 2, good.size()) << c.sample.number << " has bytes after its end marker";
        Faults faults;
        for (std::size_t length = 0; length < good.size();
             length += length < everyLengthTo || length + c.dataStep >= end ? 1 : c.dataStep) {
            const Outcome o = decode(std::span(good).first(length), c.depth, c.sample.grey, "a cut");
            if (o != Outcome::Refused) faults.add(std::to_string(length) + " bytes " + name(o));
        }
        EXPECT_TRUE(faults.list.empty()) << c.sample.number << " at depth " << c.depth << ": " << faults.summary();
    }
}

TEST(DamagedPictures, CorruptedHeadersTablesAndDataAreRefusedOrDecodeSoundly) {
    for (Sample s : {kColour, kGrey}) {
        const auto variants = hardening::damagedVariants(picture(s.number));
        ASSERT_GT(variants.size(), 40u);
        for (const auto& v : variants)
            for (int depth : {24, 8}) {
                const Outcome o = decode(v.bytes, depth, s.grey, v.what);
                if (v.mustFail) {
                    EXPECT_EQ(o, Outcome::Refused) << s.number << ", " << v.what << ", depth " << depth << ": " << name(o);
                }
            }
    }
}

// Every byte before the entropy data, each changed in three ways: whatever the decoder makes of
// it must be sound. Changing the first two bytes breaks the start marker, which is always refused.
TEST(DamagedPictures, AnyHeaderByteChangedIsRefusedOrDecodesSoundly) {
    struct Case {
        Sample sample;
        int depth;
    } cases[] = {{kColour, 24}, {kColour, 8}, {kGrey, 24}};
    for (const Case& c : cases) {
        const Bytes good = picture(c.sample.number);
        Faults faults;
        int refused = 0;
        for (std::size_t at = 0; at < hardening::scanStart(good); ++at)
            for (std::uint8_t mask : {0xFF, 0x01, 0x80}) {
                Bytes bad = good;
                bad[at] ^= mask;
                const Outcome o = decode(bad, c.depth, c.sample.grey, "a changed header byte");
                if (o == Outcome::Wrong || (at < 2 && o != Outcome::Refused))
                    faults.add("byte " + std::to_string(at) + " ^ " + std::to_string(mask) + ": " + name(o));
                refused += o == Outcome::Refused;
            }
        EXPECT_TRUE(faults.list.empty()) << c.sample.number << " at depth " << c.depth << ": " << faults.summary();
        EXPECT_GT(refused, 0) << "no header change was noticed";
    }
}

TEST(DamagedPictures, ChangedEntropyDataIsRefusedOrDecodesSoundly) {
    struct Case {
        Sample sample;
        int depth;
        std::size_t step;
    } cases[] = {{kColour, 24, 3}, {kGrey, 24, 3}, {kColour, 8, 23}};
    for (const Case& c : cases) {
        const Bytes good = picture(c.sample.number);
        Faults faults;
        for (std::size_t at = hardening::scanStart(good); at < good.size(); at += c.step) {
            Bytes bad = good;
            bad[at] ^= 0x5A;
            if (decode(bad, c.depth, c.sample.grey, "a changed data byte") == Outcome::Wrong)
                faults.add("byte " + std::to_string(at));
        }
        EXPECT_TRUE(faults.list.empty()) << c.sample.number << " at depth " << c.depth << ": " << faults.summary();
    }
}

// An image store whose ICON0058 (or placeholder) is damaged.
struct DamagedStore {
    std::map<std::string, Bytes, std::less<>> entries;
    std::vector<std::string> asked;
    imaging::ResourceLookup lookup() {
        return [this](std::string_view type, std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
            asked.emplace_back(name);
            auto it = entries.find(name);
            if (type != imaging::kPictureType || it == entries.end()) return std::nullopt;
            return std::span<const std::uint8_t>(it->second);
        };
    }
};

// The road listClick takes: a damaged picture throws DecodeError (which the window turns into an
// empty view) and never falls back to the placeholder; a picture the decoder could make something
// of comes out enlarged twice.
TEST(DamagedPictures, LoadingADamagedPictureThrowsOrGivesItEnlarged) {
    for (Sample s : {kColour, kGrey}) {
        const Bytes good = picture(s.number);
        auto variants = hardening::damagedVariants(good);
        for (std::size_t length : {std::size_t(0), std::size_t(1), good.size() / 3, good.size() - 1})
            variants.push_back({"cut to " + std::to_string(length), Bytes(good.begin(), good.begin() + long(length)), true});
        for (const auto& v : variants)
            for (int depth : {24, 8}) {
                DamagedStore store;
                store.entries["ICON0000"] = picture("0000");
                store.entries["ICON0058"] = v.bytes;
                SCOPED_TRACE(std::string(s.number) + ", " + v.what + ", depth " + std::to_string(depth));
                try {
                    const Bitmap enlarged = imaging::loadIconPicture(u"0058 Владимирская", depth, store.lookup());
                    EXPECT_FALSE(v.mustFail) << "a damaged picture was shown";
                    const Bitmap decoded = imaging::decodeJpeg(v.bytes, depth);
                    EXPECT_EQ(enlarged.width(), 2 * decoded.width());
                    EXPECT_EQ(enlarged.height(), 2 * decoded.height());
                    EXPECT_EQ(enlarged.pixelFormat(), PixelFormat::Bgr24);
                } catch (const imaging::DecodeError&) {
                }
                EXPECT_EQ(store.asked, std::vector<std::string>{"ICON0058"});
            }
    }
}

TEST(DamagedPictures, ADamagedPlaceholderThrowsForIconsWithoutAPicture) {
    const Bytes placeholder = picture("0000");
    for (const auto& v : hardening::damagedVariants(placeholder)) {
        if (!v.mustFail) continue;
        DamagedStore store;
        store.entries["ICON0000"] = v.bytes;
        EXPECT_THROW(imaging::loadIconPicture(u"0049 Неупиваемая Чаша", 24, store.lookup()), imaging::DecodeError)
            << v.what;
        EXPECT_EQ(store.asked, (std::vector<std::string>{"ICON0049", "ICON0000"}));
    }
}

}  // namespace
