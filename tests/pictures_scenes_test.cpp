// The feasts and symbolic images of both lists, drawn in memory at the widths the boards have:
// each of them has a drawing of its own that fills the field, the same on every run, and a subject
// a painter has no drawing for is refused without a stroke.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gallery.h"
#include "scenes.h"

namespace fs = std::filesystem;
using namespace pictures;

namespace {

const fs::path kCatalogue = fs::path(VELMORA_SOURCE_DIR) / "catalogue";
constexpr int kFieldHeight = 160;  // as on the boards

using Painting = bool (*)(Painter&, const Subject&, double);

// The feasts and events the guide must show as such, and every row of the list first..last that
// the iconography table makes a scene or a symbolic image.
std::vector<int> scenesOf(std::set<int> numbers, int first, int last) {
    for (const auto& [n, row] : readIconography(kCatalogue / "iconography.tsv"))
        if (n >= first && n <= last && (row.composition == "scene" || row.composition == "symbolic")) numbers.insert(n);
    return {numbers.begin(), numbers.end()};
}

std::vector<int> christScenes() {
    return scenesOf({391, 394, 395, 396, 397, 401, 402, 403, 405, 407, 409, 410, 412, 413, 415, 416, 417, 438,
                     440, 441, 444},
                    389, 447);
}

std::vector<int> motherScenes() {
    return scenesOf({30, 31, 51, 74, 104, 108, 211, 223, 251, 252, 253, 275, 331, 332, 360, 361, 362, 371, 374},
                    1, 388);
}

struct Drawing {
    bool drawn = false;
    int width = 0;
    std::vector<int> rgb;  // row by row, three values a pixel
};

// Paints onto a plain grey field with the same generator and palette for every subject, so that
// only the subject makes two drawings differ.
Drawing draw(Painting paint, int number, const std::string& title, double aspect) {
    Drawing d;
    d.width = int(std::lround(kFieldHeight * aspect));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, d.width, kFieldHeight);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    Rng rng(7);
    Gold gold(d.width, kFieldHeight, Rgb{0.86, 0.68, 0.3}, rng);
    Palette pal;
    Painter p{cr, rng, gold, pal};
    cairo_translate(cr, d.width / 2.0, 0);
    cairo_scale(cr, kFieldHeight, kFieldHeight);
    d.drawn = paint(p, Subject{number, title}, aspect);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kFieldHeight; ++y)
        for (int x = 0; x < d.width; ++x)
            for (int c = 2; c >= 0; --c) d.rgb.push_back(data[y * stride + x * 4 + c]);
    cairo_surface_destroy(s);
    return d;
}

// The share of the field painted over.
double covered(const Drawing& d) {
    size_t painted = 0;
    for (size_t i = 0; i < d.rgb.size(); i += 3) {
        int off = std::abs(d.rgb[i] - 128) + std::abs(d.rgb[i + 1] - 128) + std::abs(d.rgb[i + 2] - 128);
        if (off > 12) ++painted;
    }
    return double(painted) / double(d.rgb.size() / 3);
}

// Mean absolute difference of the two drawings reduced to 32 x 32, on a 0..255 scale.
double distance(const Drawing& a, const Drawing& b) {
    auto reduce = [](const Drawing& d) {
        std::vector<double> cells(32 * 32 * 3, 0.0), counts(32 * 32, 0.0);
        for (int y = 0; y < kFieldHeight; ++y)
            for (int x = 0; x < d.width; ++x) {
                int cell = (y * 32 / kFieldHeight) * 32 + x * 32 / d.width;
                for (int c = 0; c < 3; ++c) cells[size_t(cell * 3 + c)] += d.rgb[size_t((y * d.width + x) * 3 + c)];
                counts[size_t(cell)] += 1;
            }
        for (size_t i = 0; i < cells.size(); ++i) cells[i] /= counts[i / 3];
        return cells;
    };
    std::vector<double> ra = reduce(a), rb = reduce(b);
    double sum = 0;
    for (size_t i = 0; i < ra.size(); ++i) sum += std::abs(ra[i] - rb[i]);
    return sum / double(ra.size());
}

void expectDrawnOverTheField(Painting paint, const std::vector<int>& numbers) {
    auto names = readTitles(kCatalogue);
    for (int n : numbers) {
        ASSERT_TRUE(names.count(n)) << n;
        for (double aspect : {0.7, 1.1, 1.35, 1.7}) {
            Drawing d = draw(paint, n, names[n], aspect);
            EXPECT_TRUE(d.drawn) << n << " " << names[n] << " at " << aspect;
            // a scene pushed off a narrow or a wide field leaves it bare
            EXPECT_GT(covered(d), 0.3) << n << " " << names[n] << " at " << aspect;
        }
    }
}

void expectApartAndRepeatable(Painting paint, const std::vector<int>& numbers) {
    auto names = readTitles(kCatalogue);
    std::vector<Drawing> drawings;
    for (int n : numbers) {
        drawings.push_back(draw(paint, n, names[n], 1.35));
        EXPECT_EQ(draw(paint, n, names[n], 1.35).rgb, drawings.back().rgb) << n << " draws differently a second time";
    }
    for (size_t i = 0; i < numbers.size(); ++i)
        for (size_t j = i + 1; j < numbers.size(); ++j)
            EXPECT_GT(distance(drawings[i], drawings[j]), 12.0) << numbers[i] << " and " << numbers[j] << " look alike";
}

TEST(ChristScenes, EachFeastIsDrawnOverTheFieldAtEveryWidth) { expectDrawnOverTheField(paintChristScene, christScenes()); }

TEST(ChristScenes, NoTwoSubjectsShareADrawingAndEachRedrawsTheSame) {
    expectApartAndRepeatable(paintChristScene, christScenes());
}

// The Mother of God's list holds several icons of one feast (six Dormitions, two Ustyug
// Annunciations): each keeps the feast's figures and differs in its setting and colours.
TEST(MotherScenes, EachFeastIsDrawnOverTheFieldAtEveryWidth) { expectDrawnOverTheField(paintMotherScene, motherScenes()); }

TEST(MotherScenes, NoTwoSubjectsShareADrawingAndEachRedrawsTheSame) {
    expectApartAndRepeatable(paintMotherScene, motherScenes());
}

TEST(Scenes, APainterRefusesASubjectItHasNoDrawingFor) {
    struct Case {
        Painting paint;
        int number;
        const char* title;
        const char* why;
    };
    const Case cases[] = {
        {paintChristScene, 421, "Спас Вседержитель", "a portrait of the Saviour's list"},
        {paintChristScene, 412, "Спас Вседержитель", "a feast's number under another title"},
        {paintChristScene, 30, "Благовещение Пресвятой Богородицы", "a feast of the Mother of God's list"},
        {paintChristScene, 448, "Распятие Христово", "a number past the list"},
        {paintMotherScene, 138, "Казанская", "a portrait of the Mother of God's list"},
        {paintMotherScene, 331, "Казанская", "a feast's number under another title"},
        {paintMotherScene, 413, "Рождество Христово", "a feast of the Saviour's list"},
        {paintMotherScene, 412, "Успение Пресвятой Богородицы", "her feast under a number of the Saviour's list"},
        {paintMotherScene, 0, "Успение Пресвятой Богородицы", "a number before the list"},
    };
    for (const Case& c : cases) {
        Drawing d = draw(c.paint, c.number, c.title, 1.35);
        EXPECT_FALSE(d.drawn) << c.why;
        EXPECT_EQ(covered(d), 0.0) << c.why << ": something was drawn before the refusal";
    }
}

}  // namespace
