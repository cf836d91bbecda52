// Draws the icon pictures, the placeholder, the wait window's logo and the program's icon.
//
//   makepictures SOURCE_DIR [--catalogue DIR] [--table FILE] [--preview DIR] [--sheets DIR] [NUMBER...]
//
// Reads the titles from DIR/blist.txt and DIR/ilist.txt (default SOURCE_DIR/catalogue) and what each
// icon shows from the iconography table (default DIR/iconography.tsv), and writes
// SOURCE_DIR/resources/images/NNNN.jpg, images/0000.jpg, logo.jpg and the program's icons (velmora.png,
// icons/velmora-N.png, velmora.ico). Given numbers, only those pictures are written (all are drawn,
// since each is kept unlike those before it); with --preview, PNG copies go to that folder as well;
// with --sheets, contact sheets of every picture, grouped by composition.
// The output depends on nothing but the titles, the table and the installed fonts and libraries.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "board.h"
#include "gallery.h"
#include "paint.h"
#include "sheets.h"

namespace fs = std::filesystem;

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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

    // Writes the picture and, for a preview, its PNG copy; takes the surface over.
    void jpeg(cairo_surface_t* surface, bool grey, const fs::path& file) {
        int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        auto bytes = pictures::encodeJpeg(pictures::pixelsOf(surface, grey), w, h, grey ? 1 : 3, file.filename().string());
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
    const char* usage =
        "usage: makepictures SOURCE_DIR [--catalogue DIR] [--table FILE] [--preview DIR] [--sheets DIR] [NUMBER...]";
    fs::path source, catalogue, table, preview, sheets;
    std::set<int> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--catalogue" || a == "--table" || a == "--preview" || a == "--sheets") && i + 1 < argc) {
            (a == "--catalogue" ? catalogue : a == "--table" ? table : a == "--preview" ? preview : sheets) = argv[++i];
        } else if (source.empty() && !a.empty() && a[0] != '-' && !std::isdigit(static_cast<unsigned char>(a[0]))) {
            source = a;
        } else if (!a.empty() && std::isdigit(static_cast<unsigned char>(a[0]))) {
            only.insert(std::stoi(a));
        } else {
            throw Failure(usage);
        }
    }
    if (source.empty()) throw Failure(usage);
    if (catalogue.empty()) catalogue = source / "catalogue";
    if (table.empty()) table = catalogue / "iconography.tsv";
    if (std::string family = pictures::letteringFamily(); family != "Liberation Serif")
        throw Failure("the lettering needs the font Liberation Serif (Debian package fonts-liberation), found \"" +
                      family + "\"");
    auto drawn = pictures::drawPictures(pictures::readTitles(catalogue), pictures::readIconography(table));

    fs::path resources = source / "resources", images = resources / "images";
    fs::create_directories(images);
    if (!preview.empty()) fs::create_directories(preview);
    Output out{preview};
    auto wanted = [&](int n) { return only.empty() || only.count(n) != 0; };
    std::vector<std::string> undrawn;
    for (const pictures::Picture& picture : drawn) {
        const pictures::Plan& plan = picture.plan;
        if (!picture.complete) undrawn.push_back(fourDigits(plan.number) + " (" + pictures::word(plan.composition) + ")");
        if (!wanted(plan.number)) continue;
        out.jpeg(cairo_surface_reference(picture.surface.get()), plan.greyscale,
                 images / (fourDigits(plan.number) + ".jpg"));
    }
    if (wanted(0)) out.jpeg(pictures::paintPlaceholder(218), false, images / "0000.jpg");
    if (only.empty()) {
        out.jpeg(pictures::paintLogo(), false, resources / "logo.jpg");
        writeAppIcons(resources);
    }
    auto nearest = std::min_element(drawn.begin() + 1, drawn.end(), [](const auto& a, const auto& b) {
        return a.nearest < b.nearest;
    });
    int redrawn = int(std::count_if(drawn.begin(), drawn.end(), [](const auto& p) { return p.plan.variant > 0; }));
    std::printf("nearest pair %04d and %04d, %.1f apart; %d drawn again in another variant\n",
                nearest->nearestTo, nearest->plan.number, nearest->nearest, redrawn);
    if (!sheets.empty()) {
        auto written = pictures::writeContactSheets(drawn, sheets);
        std::printf("%zu contact sheets in %s\n", written.size(), sheets.c_str());
    }
    if (!undrawn.empty()) {
        std::string list;
        for (const auto& u : undrawn) list += " " + u;
        std::fprintf(stderr, "makepictures: %zu pictures have no drawing of their subject:%s\n", undrawn.size(),
                     list.c_str());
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
