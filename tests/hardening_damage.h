#pragma once
// Damaged copies of a real picture: cut short, or with chosen bytes of its headers, tables or
// entropy data changed. Shared by the damage tests and the tool that builds a damaged store.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hardening {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string& path);

// One marker segment before the entropy data: `at` is the offset of its 0xFF, `length` the
// value of its length field (which counts the field itself but not the marker).
struct Segment {
    std::uint8_t marker;
    std::size_t at, length;
    std::size_t body() const { return at + 4; }  // first byte after the length field
};

// The segments from SOI up to and including SOS; throws std::runtime_error on a file that is not
// a plain JPEG stream (the damage below needs to know where things are).
std::vector<Segment> segments(const Bytes& jpeg);
// The first segment with this marker; throws when there is none.
Segment segment(const Bytes& jpeg, std::uint8_t marker);
// Offset of the first byte of entropy-coded data, right after the SOS segment.
std::size_t scanStart(const Bytes& jpeg);
// Offset of the EOI marker that ends the file.
std::size_t endMarker(const Bytes& jpeg);

Bytes withDeclaredSize(Bytes jpeg, int width, int height);

struct Damage {
    std::string what;
    Bytes bytes;
    bool mustFail;  // false: the decoder may make something of it, as long as it is a sound picture
};

// A table of damaged variants of a baseline picture, each named by what was done to it.
std::vector<Damage> damagedVariants(const Bytes& good);

}  // namespace hardening
