#include "gallery.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

#include "likeness.h"

namespace fs = std::filesystem;

namespace pictures {

const std::set<int>& numbersWithoutPicture() {
    static const std::set<int> numbers = {49,  62,  64,  76,  146, 152, 190, 197, 224, 233,
                                          236, 237, 323, 334, 352, 385, 386, 387, 388};
    return numbers;
}

namespace {

std::map<int, std::string> readList(const fs::path& file, int first, int last) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::map<int, std::string> titles;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto bad = [&](const std::string& why) {
            return std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": " + why);
        };
        if (line.size() < 6 || line[4] != ' ') throw bad("expected four digits, a space and the title");
        int number = 0;
        for (int i = 0; i < 4; ++i) {
            if (line[size_t(i)] < '0' || line[size_t(i)] > '9') throw bad("expected four digits");
            number = number * 10 + (line[size_t(i)] - '0');
        }
        if (number < first || number > last) throw bad("icon number out of range");
        if (!titles.emplace(number, line.substr(5)).second) throw bad("icon number listed twice");
    }
    if (int(titles.size()) != last - first + 1)
        throw std::runtime_error(file.string() + ": expected " + std::to_string(last - first + 1) + " lines, found " +
                                 std::to_string(titles.size()));
    return titles;
}

// Kept clear of the store's limits (6 and 31 kB) so that a library update cannot tip a file over.
constexpr int kLowTarget = 6 * 1024 + 512, kHighTarget = 31 * 1024 - 1024;

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr c) {
    auto* e = reinterpret_cast<JpegError*>(c->err);
    (*c->err->format_message)(c, e->message);
    std::longjmp(e->jump, 1);
}

// libjpeg's calls stay in this one function: nothing with a destructor lives across setjmp.
bool compress(const unsigned char* pixels, int width, int height, int components, int quality, bool fullChroma,
              unsigned char** out, unsigned long* outSize, char* error) {
    jpeg_compress_struct c;
    JpegError err;
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = onJpegError;
    if (setjmp(err.jump)) {
        std::snprintf(error, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, out, outSize);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    c.write_JFIF_header = TRUE;
    c.dct_method = JDCT_ISLOW;
    if (fullChroma && components == 3) {
        c.comp_info[0].h_samp_factor = 1;
        c.comp_info[0].v_samp_factor = 1;
    }
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + size_t(c.next_scanline) * size_t(width) * size_t(components));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

std::vector<unsigned char> encode(const std::vector<unsigned char>& pixels, int width, int height, int components,
                                  int quality, bool fullChroma) {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char error[JMSG_LENGTH_MAX] = {};
    bool ok = compress(pixels.data(), width, height, components, quality, fullChroma, &buffer, &size, error);
    std::vector<unsigned char> bytes;
    if (ok) bytes.assign(buffer, buffer + size);
    std::free(buffer);
    if (!ok) throw std::runtime_error(std::string("JPEG encoder: ") + error);
    return bytes;
}

}  // namespace

std::map<int, std::string> readTitles(const fs::path& catalogue) {
    auto titles = readList(catalogue / "blist.txt", kMotherFirst, kMotherLast);
    titles.merge(readList(catalogue / "ilist.txt", kChristFirst, kChristLast));
    return titles;
}

std::vector<unsigned char> pixelsOf(cairo_surface_t* s, bool grey) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<unsigned char> out;
    out.reserve(size_t(w) * size_t(h) * (grey ? 1 : 3));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + size_t(y) * size_t(stride) + size_t(x) * 4;
            unsigned char r = p[2], g = p[1], b = p[0];
            if (grey) out.push_back(static_cast<unsigned char>((r * 299 + g * 587 + b * 114 + 500) / 1000));
            else out.insert(out.end(), {r, g, b});
        }
    }
    return out;
}

// The highest quality up to 92 that stays under the upper target; small pictures go higher, and
// keep full chroma resolution if they must, to reach the lower one.
std::vector<unsigned char> encodeJpeg(const std::vector<unsigned char>& pixels, int width, int height, int components,
                                      const std::string& name) {
    for (int q = 92; q >= 30; --q) {
        auto bytes = encode(pixels, width, height, components, q, false);
        if (int(bytes.size()) > kHighTarget) continue;
        if (int(bytes.size()) >= kLowTarget) return bytes;
        break;
    }
    for (bool full : {false, true}) {
        for (int q = 93; q <= 100; ++q) {
            auto bytes = encode(pixels, width, height, components, q, full);
            if (int(bytes.size()) >= kLowTarget && int(bytes.size()) <= kHighTarget) return bytes;
        }
    }
    throw std::runtime_error(name + ": no quality gives a file between " + std::to_string(kLowTarget) + " and " +
                             std::to_string(kHighTarget) + " bytes");
}

std::vector<Picture> drawPictures(const std::map<int, std::string>& titles, const std::map<int, IconRow>& table) {
    // The committed files are compared after JPEG coding, which moves the figure a little: the
    // drawing keeps a margin above the least difference.
    constexpr double kWanted = kLeastDifference + 2.0;
    constexpr int kVariants = 40;
    std::vector<Picture> pictures;
    std::vector<Signature> drawn;
    for (const auto& [number, title] : titles) {
        if (numbersWithoutPicture().count(number)) continue;
        auto row = table.find(number);
        if (row == table.end()) throw std::runtime_error("the iconography table has no row for " + std::to_string(number));
        Picture best;
        Signature bestSignature{};
        best.nearest = -1;
        Plan plan = planIcon(number, title, row->second);
        for (int variant = 0; variant < kVariants && best.nearest < kWanted; ++variant) {
            plan.variant = variant;
            Drawn d = paintIcon(plan);
            std::shared_ptr<cairo_surface_t> surface(d.surface, cairo_surface_destroy);
            auto pixels = pixelsOf(d.surface, plan.greyscale);
            Signature sig = centreSignature(pixels.data(), plan.width, kHeight, plan.greyscale ? 1 : 3);
            double nearest = 1e9;
            int nearestTo = 0;
            for (size_t i = 0; i < drawn.size(); ++i) {
                double diff = meanAbsDifference(sig, drawn[i]);
                if (diff < nearest) nearest = diff, nearestTo = pictures[i].plan.number;
            }
            if (nearest > best.nearest) {
                best = Picture{plan, surface, d.complete, d.lettering, d.bandX, d.bandY, d.bandW, d.bandH, nearest,
                               nearestTo};
                bestSignature = sig;
            }
            if (!d.complete) break;  // an empty field is not made unlike others by its colours
        }
        drawn.push_back(bestSignature);
        pictures.push_back(best);
    }
    return pictures;
}

}  // namespace pictures
