// Draws the icon pictures, the placeholder, the wait window's logo and the program's icon.
//
//   makepictures SOURCE_DIR [--catalogue DIR] [--preview DIR] [NUMBER...]
//
// Reads the titles from DIR/blist.txt and DIR/ilist.txt (default SOURCE_DIR/catalogue) and writes
// SOURCE_DIR/resources/images/NNNN.jpg, images/0000.jpg, logo.jpg and the program's icons (velmora.png,
// icons/velmora-N.png, velmora.ico). Given numbers, only those pictures are written; with --preview,
// PNG copies go to that folder as well.
// The output depends on nothing but the titles and the installed fonts and libraries.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "board.h"
#include "paint.h"

namespace fs = std::filesystem;
using pictures::kHeight;

namespace {

constexpr int kMinBytes = 6 * 1024, kMaxBytes = 31 * 1024;
// Kept clear of the limits so that a library update cannot tip a file over.
constexpr int kLowTarget = kMinBytes + 512, kHighTarget = kMaxBytes - 1024;

const std::set<int> kWithoutPicture = {49,  62,  64,  76,  146, 152, 190, 197, 224, 233,
                                       236, 237, 323, 334, 352, 385, 386, 387, 388};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::map<int, std::string> readList(const fs::path& file, int first, int last) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Failure("cannot read " + file.string());
    std::map<int, std::string> titles;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto bad = [&](const std::string& why) {
            return Failure(file.string() + ":" + std::to_string(lineNo) + ": " + why);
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
        throw Failure(file.string() + ": expected " + std::to_string(last - first + 1) + " lines, found " +
                      std::to_string(titles.size()));
    return titles;
}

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
    if (!ok) throw Failure(std::string("JPEG encoder: ") + error);
    return bytes;
}

// The highest quality up to 92 that stays under the upper target; small pictures go higher, and
// keep full chroma resolution if they must, to reach the lower one.
std::vector<unsigned char> encodeInRange(const std::vector<unsigned char>& pixels, int width, int height,
                                         int components, const std::string& name) {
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
    throw Failure(name + ": no quality gives a file between " + std::to_string(kLowTarget) + " and " +
                  std::to_string(kHighTarget) + " bytes");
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

void writeFile(const fs::path& file, const std::vector<unsigned char>& bytes) {
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw Failure("cannot write " + tmp.string());
    }
    fs::rename(tmp, file);
}

struct Output {
    fs::path preview;

    void jpeg(cairo_surface_t* surface, bool grey, const fs::path& file) {
        int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        auto bytes = encodeInRange(pixelsOf(surface, grey), w, h, grey ? 1 : 3, file.filename().string());
        writeFile(file, bytes);
        if (!preview.empty()) {
            fs::path png = preview / file.filename();
            png.replace_extension(".png");
            cairo_surface_write_to_png(surface, png.c_str());
        }
        cairo_surface_destroy(surface);
        std::printf("%s %dx%d %zu bytes\n", file.filename().c_str(), w, h, bytes.size());
    }
};

std::vector<unsigned char> pngOf(cairo_surface_t* surface) {
    std::vector<unsigned char> bytes;
    auto append = [](void* to, const unsigned char* data, unsigned int length) {
        auto* v = static_cast<std::vector<unsigned char>*>(to);
        v->insert(v->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, append, &bytes) != CAIRO_STATUS_SUCCESS)
        throw Failure("cannot encode a PNG picture");
    return bytes;
}

void putLe(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A 32-bit icon image as Windows reads it: a bottom-up BGRA bitmap of twice the height (straight
// alpha) followed by the 1-bit mask, set where the picture is fully transparent.
std::vector<unsigned char> iconDib(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int n = cairo_image_surface_get_width(surface), stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int maskStride = (n + 31) / 32 * 4;
    std::vector<unsigned char> dib;
    putLe(dib, 40, 4);
    putLe(dib, std::uint32_t(n), 4);
    putLe(dib, std::uint32_t(2 * n), 4);
    putLe(dib, 1, 2);   // planes
    putLe(dib, 32, 2);  // bits per pixel
    putLe(dib, 0, 4);   // uncompressed
    putLe(dib, std::uint32_t(n * n * 4 + maskStride * n), 4);
    for (int i = 0; i < 4; ++i) putLe(dib, 0, 4);
    std::vector<unsigned char> mask;
    for (int y = n - 1; y >= 0; --y) {
        std::vector<unsigned char> maskRow(size_t(maskStride), 0);
        for (int x = 0; x < n; ++x) {
            const unsigned char* p = data + size_t(y) * size_t(stride) + size_t(x) * 4;  // premultiplied
            const int a = p[3];
            for (int c = 0; c < 3; ++c) dib.push_back(a ? static_cast<unsigned char>((p[c] * 255 + a / 2) / a) : 0);
            dib.push_back(static_cast<unsigned char>(a));
            if (a == 0) maskRow[size_t(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        mask.insert(mask.end(), maskRow.begin(), maskRow.end());
    }
    dib.insert(dib.end(), mask.begin(), mask.end());
    return dib;
}

// velmora.png (64 pixels, the window's icon), icons/velmora-N.png for the desktop's icon theme and
// velmora.ico for Windows: bitmaps up to 48 pixels, as every Windows version reads them, PNG at 256.
void writeAppIcons(const fs::path& resources) {
    const std::vector<int> themeSizes = {16, 22, 24, 32, 48, 64, 128, 256}, windowsSizes = {16, 32, 48, 256};
    fs::create_directories(resources / "icons");
    std::vector<std::vector<unsigned char>> entries;
    for (int size : themeSizes) {
        cairo_surface_t* icon = pictures::paintAppIcon(size);
        auto png = pngOf(icon);
        writeFile(size == 64 ? resources / "velmora.png"
                             : resources / "icons" / ("velmora-" + std::to_string(size) + ".png"),
                  png);
        if (std::find(windowsSizes.begin(), windowsSizes.end(), size) != windowsSizes.end())
            entries.push_back(size == 256 ? png : iconDib(icon));
        cairo_surface_destroy(icon);
        std::printf("velmora icon %dx%d\n", size, size);
    }
    std::vector<unsigned char> ico;
    putLe(ico, 0, 2);
    putLe(ico, 1, 2);  // an icon, not a cursor
    putLe(ico, std::uint32_t(entries.size()), 2);
    std::uint32_t offset = std::uint32_t(6 + 16 * entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const int size = windowsSizes[i];
        ico.push_back(static_cast<unsigned char>(size == 256 ? 0 : size));  // 0 means 256
        ico.push_back(static_cast<unsigned char>(size == 256 ? 0 : size));
        putLe(ico, 0, 2);  // no palette, reserved
        putLe(ico, 1, 2);
        putLe(ico, 32, 2);
        putLe(ico, std::uint32_t(entries[i].size()), 4);
        putLe(ico, offset, 4);
        offset += std::uint32_t(entries[i].size());
    }
    for (const auto& entry : entries) ico.insert(ico.end(), entry.begin(), entry.end());
    writeFile(resources / "velmora.ico", ico);
    std::printf("velmora.ico %zu sizes\n", entries.size());
}

std::string fourDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

int run(int argc, char** argv) {
    fs::path source, catalogue, preview;
    std::set<int> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--catalogue" || a == "--preview") && i + 1 < argc) {
            (a == "--catalogue" ? catalogue : preview) = argv[++i];
        } else if (source.empty() && !a.empty() && a[0] != '-' && !std::isdigit(static_cast<unsigned char>(a[0]))) {
            source = a;
        } else if (!a.empty() && std::isdigit(static_cast<unsigned char>(a[0]))) {
            only.insert(std::stoi(a));
        } else {
            throw Failure("usage: makepictures SOURCE_DIR [--catalogue DIR] [--preview DIR] [NUMBER...]");
        }
    }
    if (source.empty()) throw Failure("usage: makepictures SOURCE_DIR [--catalogue DIR] [--preview DIR] [NUMBER...]");
    if (catalogue.empty()) catalogue = source / "catalogue";
    if (std::string family = pictures::letteringFamily(); family != "Liberation Serif")
        throw Failure("the lettering needs the font Liberation Serif (Debian package fonts-liberation), found \"" +
                      family + "\"");
    auto titles = readList(catalogue / "blist.txt", 1, 388);
    titles.merge(readList(catalogue / "ilist.txt", 389, 447));

    fs::path resources = source / "resources", images = resources / "images";
    fs::create_directories(images);
    if (!preview.empty()) fs::create_directories(preview);
    Output out{preview};
    auto wanted = [&](int n) { return only.empty() || only.count(n) != 0; };

    for (const auto& [number, title] : titles) {
        if (kWithoutPicture.count(number) || !wanted(number)) continue;
        pictures::Plan plan = pictures::planIcon(number, title);
        out.jpeg(pictures::paintIcon(plan), plan.greyscale, images / (fourDigits(number) + ".jpg"));
    }
    if (wanted(0)) out.jpeg(pictures::paintPlaceholder(218), false, images / "0000.jpg");
    if (only.empty()) {
        out.jpeg(pictures::paintLogo(), false, resources / "logo.jpg");
        writeAppIcons(resources);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makepictures: %s\n", e.what());
        return 1;
    }
}
