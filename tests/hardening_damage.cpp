#include "hardening_damage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace hardening {

namespace {

constexpr std::uint8_t SOI = 0xD8, EOI = 0xD9, SOF0 = 0xC0, DHT = 0xC4, DQT = 0xDB, SOS = 0xDA, APP0 = 0xE0;

void put16(Bytes& b, std::size_t at, unsigned value) {
    b.at(at) = std::uint8_t(value >> 8);
    b.at(at + 1) = std::uint8_t(value);
}

Bytes changed(Bytes b, std::size_t at, std::uint8_t value) {
    b.at(at) = value;
    return b;
}

Bytes inserted(Bytes b, std::size_t at, const Bytes& what) {
    b.insert(b.begin() + std::ptrdiff_t(at), what.begin(), what.end());
    return b;
}

// The Huffman counts of the first table: 16 bytes after the class/index byte.
std::size_t huffmanCounts(const Bytes& jpeg) { return segment(jpeg, DHT).body() + 1; }

// Three more codes of length 1 than a table can hold, the total kept so the segment still parses.
Bytes impossibleCodeLengths(Bytes b) {
    const std::size_t counts = huffmanCounts(b);
    int moved = 0;
    for (std::size_t i = counts + 15; moved < 3 && i > counts; --i)
        while (b[i] > 0 && moved < 3) {
            --b[i];
            ++moved;
        }
    b[counts] = std::uint8_t(b[counts] + moved);
    return b;
}

}  // namespace

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Segment> segments(const Bytes& jpeg) {
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != SOI) throw std::runtime_error("not a JPEG stream");
    std::vector<Segment> found;
    std::size_t at = 2;
    while (at + 4 <= jpeg.size()) {
        if (jpeg[at] != 0xFF) throw std::runtime_error("no marker where one was expected");
        const Segment s{jpeg[at + 1], at, std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]};
        found.push_back(s);
        if (s.marker == SOS) return found;
        at += 2 + s.length;
    }
    throw std::runtime_error("no scan header");
}

Segment segment(const Bytes& jpeg, std::uint8_t marker) {
    for (const Segment& s : segments(jpeg))
        if (s.marker == marker) return s;
    throw std::runtime_error("no such marker segment");
}

std::size_t scanStart(const Bytes& jpeg) {
    const Segment sos = segment(jpeg, SOS);
    return sos.at + 2 + sos.length;
}

std::size_t endMarker(const Bytes& jpeg) {
    for (std::size_t i = jpeg.size(); i >= 2; --i)
        if (jpeg[i - 2] == 0xFF && jpeg[i - 1] == EOI) return i - 2;
    throw std::runtime_error("no end marker");
}

Bytes withDeclaredSize(Bytes jpeg, int width, int height) {
    const std::size_t sof = segment(jpeg, SOF0).body();
    put16(jpeg, sof + 1, unsigned(height));
    put16(jpeg, sof + 3, unsigned(width));
    return jpeg;
}

std::vector<Damage> damagedVariants(const Bytes& good) {
    const Segment sof = segment(good, SOF0), dqt = segment(good, DQT), dht = segment(good, DHT),
                  sos = segment(good, SOS), app0 = segments(good).at(0);
    const std::size_t frame = sof.body();  // precision, height, width, count, then 3 bytes per component
    const int height = good[frame + 1] << 8 | good[frame + 2], width = good[frame + 3] << 8 | good[frame + 4];
    const std::size_t scan = scanStart(good), end = endMarker(good);
    const std::size_t middle = scan + (end - scan) / 2;

    std::vector<Damage> d;
    auto fail = [&](std::string what, Bytes bytes) { d.push_back({std::move(what), std::move(bytes), true}); };
    auto either = [&](std::string what, Bytes bytes) { d.push_back({std::move(what), std::move(bytes), false}); };

    // Framing.
    fail("no start marker", changed(good, 1, 0x00));
    fail("nothing after the scan header", Bytes(good.begin(), good.begin() + std::ptrdiff_t(scan)));
    fail("end marker inside the entropy data", changed(changed(good, middle, 0xFF), middle + 1, EOI));
    fail("a segment length of zero", [&] { Bytes b = good; put16(b, dqt.at + 2, 0); return b; }());
    fail("a segment that runs past the end", [&] { Bytes b = good; put16(b, app0.at + 2, 0xFFFF); return b; }());
    fail("a second frame header", inserted(good, sos.at, Bytes(good.begin() + std::ptrdiff_t(sof.at),
                                                              good.begin() + std::ptrdiff_t(sof.at + 2 + sof.length))));
    either("a standalone marker in place of the first segment's", changed(good, app0.at + 1, 0x01));
    either("garbage after the end marker", inserted(good, good.size(), Bytes(100, 0xA5)));

    // Frame header: sizes.
    fail("zero width", withDeclaredSize(good, 0, height));
    fail("zero height", withDeclaredSize(good, width, 0));
    fail("65535 x 65535", withDeclaredSize(good, 65535, 65535));
    fail("65500 x 65500, the most the library takes", withDeclaredSize(good, 65500, 65500));
    fail("16384 x 16384, a side within bounds but too many pixels", withDeclaredSize(good, 16384, 16384));
    fail("twice the width: the data runs out", withDeclaredSize(good, 2 * width, height));
    fail("twice the height: the data runs out", withDeclaredSize(good, width, 2 * height));
    either("half the height: data left over", withDeclaredSize(good, width, height / 2));
    either("one pixel less wide", withDeclaredSize(good, width - 1, height));
    fail("a single row as wide as allowed: more blocks than the data holds", withDeclaredSize(good, 16384, 1));
    either("one pixel", withDeclaredSize(good, 1, 1));

    // Frame header: the rest.
    fail("12-bit samples", changed(good, frame, 12));
    fail("16-bit samples", changed(good, frame, 16));
    fail("no components", changed(good, frame + 5, 0));
    fail("more components than the header holds", changed(good, frame + 5, 4));
    fail("sampling factor zero", changed(good, frame + 7, 0x01));
    fail("sampling factor five", changed(good, frame + 7, 0x55));
    fail("an undefined quantisation table", changed(good, frame + 8, 3));
    fail("frame header says progressive", changed(good, sof.at + 1, 0xC2));
    either("frame header says arithmetic coding", changed(good, sof.at + 1, 0xC9));
    fail("frame header says lossless", changed(good, sof.at + 1, 0xC3));
    fail("frame header says hierarchical", changed(good, sof.at + 1, 0xC5));

    // Quantisation tables.
    const std::size_t q = dqt.body() + 1;  // after the precision/index byte
    either("quantisation table all zero",
           [&] { Bytes b = good; std::fill_n(b.begin() + std::ptrdiff_t(q), 64, 0); return b; }());
    either("quantisation table all 255",
           [&] { Bytes b = good; std::fill_n(b.begin() + std::ptrdiff_t(q), 64, 0xFF); return b; }());
    fail("quantisation table index 5", changed(good, dqt.body(), 0x05));
    fail("16-bit quantisation table in an 8-bit segment",
         changed(good, dqt.body(), std::uint8_t(good[dqt.body()] | 0x10)));

    // Huffman tables.
    const std::size_t counts = huffmanCounts(good);
    fail("Huffman table index 4", changed(good, dht.body(), std::uint8_t((good[dht.body()] & 0xF0) | 4)));
    fail("Huffman counts adding up to more than 256",
         [&] { Bytes b = good; std::fill_n(b.begin() + std::ptrdiff_t(counts), 16, 0xFF); return b; }());
    fail("Huffman code lengths no table can hold", impossibleCodeLengths(good));
    fail("Huffman table with no codes",
           [&] { Bytes b = good; std::fill_n(b.begin() + std::ptrdiff_t(counts), 16, 0); return b; }());
    fail("Huffman symbols all 0xFF", [&] {
        Bytes b = good;
        std::fill(b.begin() + std::ptrdiff_t(counts + 16), b.begin() + std::ptrdiff_t(dht.at + 2 + dht.length), 0xFF);
        return b;
    }());
    either("first Huffman table turned into a comment", changed(good, dht.at + 1, 0xFE));

    // Scan header.
    const std::size_t s = sos.body();  // count, then 2 bytes per component, then Ss, Se, Ah/Al
    const std::size_t tail = sos.at + 2 + sos.length - 3;
    fail("scan names a component the frame lacks", changed(good, s + 1, 0x77));
    fail("scan uses an undefined Huffman table", changed(good, s + 2, 0x33));
    fail("scan with more components than its header holds", changed(good, s, 4));
    fail("spectral selection in a sequential scan", changed(good, tail, 1));
    fail("successive approximation in a sequential scan", changed(good, tail + 2, 0x11));
    fail("restart interval without restart markers",
         inserted(good, sos.at, Bytes{0xFF, 0xDD, 0x00, 0x04, 0x00, 0x01}));

    // Entropy-coded data.
    fail("a restart marker inside the data", changed(changed(good, middle, 0xFF), middle + 1, 0xD0));
    either("data zeroed from the middle", [&] {
        Bytes b = good;
        std::fill(b.begin() + std::ptrdiff_t(middle), b.begin() + std::ptrdiff_t(end), 0);
        return b;
    }());
    either("data all ones from the middle", [&] {
        Bytes b = good;
        // 0xFF must be followed by a zero byte to stay data.
        for (std::size_t i = middle; i + 1 < end; i += 2) b[i] = 0xFF, b[i + 1] = 0x00;
        return b;
    }());
    either("first data byte flipped", changed(good, scan, std::uint8_t(~good[scan])));
    return d;
}

}  // namespace hardening
