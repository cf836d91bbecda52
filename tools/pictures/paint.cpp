#include "paint.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>

#include "platform/text.h"

namespace pictures {

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(Rgb c, double f) {
    return {std::min(1.0, c.r * f), std::min(1.0, c.g * f), std::min(1.0, c.b * f)};
}

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uni() { return double(next() >> 11) * 0x1.0p-53; }

double Rng::range(double lo, double hi) { return lo + (hi - lo) * uni(); }

int Rng::irange(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }

double hash01(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    Rng r(a * 0x100000001B3ull ^ (b << 21) ^ (c << 42) ^ b ^ (c >> 11));
    r.next();
    return r.uni();
}

ValueNoise::ValueNoise(int width, int height, double cell, Rng& rng)
    : cols_(int(width / cell) + 3), rows_(int(height / cell) + 3), cell_(cell),
      grid_(size_t(cols_) * size_t(rows_)) {
    for (auto& v : grid_) v = rng.range(-1, 1);
}

double ValueNoise::at(double x, double y) const {
    double gx = std::clamp(x / cell_, 0.0, cols_ - 1.001), gy = std::clamp(y / cell_, 0.0, rows_ - 1.001);
    int ix = int(gx), iy = int(gy);
    double fx = gx - ix, fy = gy - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto g = [&](int cx, int cy) { return grid_[size_t(cy) * size_t(cols_) + size_t(cx)]; };
    double top = g(ix, iy) + (g(ix + 1, iy) - g(ix, iy)) * fx;
    double bottom = g(ix, iy + 1) + (g(ix + 1, iy + 1) - g(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

double px(cairo_t* cr) {
    double dx = 1, dy = 0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

void setRgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

void strokePx(cairo_t* cr, Rgb c, double widthPx, double alpha) {
    cairo_set_line_width(cr, widthPx * px(cr));
    setRgb(cr, c, alpha);
    cairo_stroke(cr);
}

namespace {

unsigned char byte(double v) { return static_cast<unsigned char>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

}  // namespace

Gold::Gold(int width, int height, Rgb base, Rng& rng) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    ValueNoise broad(width, height, 23, rng), fine(width, height, 6, rng), hue(width, height, 31, rng);
    int leaf = rng.irange(21, 29);
    int shift = rng.irange(0, leaf - 1);
    std::uint64_t seed = rng.next();
    for (int y = 0; y < height; ++y) {
        int row = (y + shift) / leaf;
        int rowShift = (row % 2) * leaf / 2 + shift;
        for (int x = 0; x < width; ++x) {
            int col = (x + rowShift) / leaf;
            double t = 1.0 + 0.075 * broad.at(x, y) + 0.03 * fine.at(x, y);
            t += 0.05 * (hash01(seed, std::uint64_t(row), std::uint64_t(col)) - 0.5);
            t += 0.045 * (rng.uni() - 0.5);
            bool seam = (y + shift) % leaf == 0 || (x + rowShift) % leaf == 0;
            if (seam) t -= 0.045;
            double warm = 0.025 * hue.at(x, y);
            unsigned char* p = data + size_t(y) * size_t(stride) + size_t(x) * 4;
            p[0] = byte(base.b * t * (1 - warm));
            p[1] = byte(base.g * t);
            p[2] = byte(base.r * t * (1 + warm));
            p[3] = 255;
        }
    }
    cairo_surface_mark_dirty(surface_);
    pattern_ = cairo_pattern_create_for_surface(surface_);
    cairo_pattern_set_filter(pattern_, CAIRO_FILTER_NEAREST);
}

Gold::~Gold() {
    cairo_pattern_destroy(pattern_);
    cairo_surface_destroy(surface_);
}

void Gold::use(cairo_t* cr) const {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_pattern_set_matrix(pattern_, &m);
    cairo_set_source(cr, pattern_);
}

void addGrain(cairo_surface_t* s, Rng& rng, double amount) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = data + size_t(y) * size_t(stride) + size_t(x) * 4;
            double n = (rng.uni() + rng.uni() - 1.0) * amount * 255.0;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(std::clamp(int(std::lround(p[c] + n)), 0, 255));
        }
    }
    cairo_surface_mark_dirty(s);
}

std::string upperCyrillic(const std::string& s) {
    return platform::toUtf8(platform::upperCase(platform::fromUtf8(s)));
}

void useFont(cairo_t* cr, const Font& f) {
    cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL,
                           f.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, f.size * f.condense, f.size);
    cairo_set_font_matrix(cr, &m);
    // No hinting: glyphs land where the metrics say, at any size.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

std::string letteringFamily() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(s);
    useFont(cr, Font{});
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    std::string family;
    if (cairo_scaled_font_get_type(font) == CAIRO_FONT_TYPE_FT) {
        FT_Face face = cairo_ft_scaled_font_lock_face(font);
        if (face && face->family_name) family = face->family_name;
        cairo_ft_scaled_font_unlock_face(font);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return family;
}

double textWidth(cairo_t* cr, const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

void textCentred(cairo_t* cr, double cx, double y, const std::string& s) {
    cairo_move_to(cr, cx - textWidth(cr, s) / 2, y);
    cairo_show_text(cr, s.c_str());
}

std::vector<std::string> wrapText(cairo_t* cr, const std::string& text, double width) {
    // Pieces keep their trailing hyphen; a space between pieces is remembered.
    struct Piece {
        std::string s;
        bool spaceBefore;
    };
    std::vector<Piece> pieces;
    std::string cur;
    bool space = false;
    for (char c : text) {
        if (c == ' ') {
            if (!cur.empty()) pieces.push_back({cur, space});
            cur.clear();
            space = true;
        } else {
            cur += c;
            if (c == '-') {
                pieces.push_back({cur, space});
                cur.clear();
                space = false;
            }
        }
    }
    if (!cur.empty()) pieces.push_back({cur, space});

    std::vector<std::string> lines;
    std::string line;
    for (const Piece& p : pieces) {
        std::string candidate = line.empty() ? p.s : line + (p.spaceBefore ? " " : "") + p.s;
        if (line.empty() || textWidth(cr, candidate) <= width) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = p.s;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace pictures
