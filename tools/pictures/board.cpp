#include "board.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "figures.h"
#include "portraits.h"
#include "scenes.h"

namespace pictures {

namespace {

// The width of a board follows what it shows: standing figures narrow, half-lengths and the
// enthroned wider, the deesis, the face on a towel and the scenes widest.
std::pair<int, int> widthRange(Composition c, const Details& d) {
    bool beside = d.saints.size() >= 2;
    switch (c) {
    case Composition::StandingWithChild:
    case Composition::StandingChrist:
        if (beside) return {150, 210};
        return d.people || d.angels ? std::pair{118, 160} : std::pair{73, 112};
    case Composition::Orant:
    case Composition::Intercession:
    case Composition::Sign:
    case Composition::Hodegetria:
    case Composition::MotherAlone:
        if (beside) return {236, 274};
        if (d.fullLength) return d.people || d.angels ? std::pair{118, 160} : std::pair{80, 116};
        return d.angels || d.passion || d.crucifix ? std::pair{170, 220} : std::pair{128, 196};
    case Composition::MotherEnthroned:
    case Composition::ChristEnthroned: return beside ? std::pair{224, 274} : std::pair{150, 204};
    case Composition::InGlory: return {192, 250};
    case Composition::Mandylion: return {210, 274};
    case Composition::Deesis: return {236, 274};
    case Composition::Angel: return {150, 206};
    case Composition::ManOfSorrows: return d.mother ? std::pair{180, 226} : std::pair{128, 196};
    case Composition::Scene: return {226, 274};
    case Composition::Symbolic: return {168, 250};
    default:
        if (beside) return {236, 274};
        return d.angels || d.passion ? std::pair{170, 220} : std::pair{128, 196};
    }
}

// Widths that some pictures must have, whatever they show.
int fixedWidth(int number) {
    switch (number) {
    case 1: return 73;
    case 58: return 157;
    case 218: return 218;
    case 389: return 274;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Style of a board

struct Style {
    Rgb leaf{0.86, 0.68, 0.3};
    int ground = 0;  // 0 gold, 1 ochre, 2 pale, 3 cinnabar, 4 olive
    Rgb groundColour;
    bool borderGold = true;
    Rgb border;
    int ornament = 0;
    bool bandTop = true;
    bool bandGold = false;
    Rgb band;
    Rgb letters;
    double age = 0.5;
    Palette pal;
};

Style chooseStyle(Rng& rng, bool christ) {
    Style s;
    const std::vector<Rgb> leaves = {
        {0.86, 0.68, 0.30}, {0.90, 0.73, 0.36}, {0.81, 0.61, 0.25}, {0.88, 0.72, 0.42}, {0.84, 0.63, 0.22}};
    s.leaf = rng.pick(leaves);
    double g = rng.uni();
    s.ground = g < 0.64 ? 0 : g < 0.77 ? 1 : g < 0.88 ? 2 : g < 0.94 ? 3 : 4;
    const Rgb grounds[] = {s.leaf, {0.86, 0.74, 0.48}, {0.9, 0.87, 0.77}, {0.72, 0.21, 0.12}, {0.64, 0.62, 0.40}};
    s.groundColour = grounds[s.ground];

    s.borderGold = rng.chance(0.45);
    const std::vector<Rgb> borders = {{0.60, 0.16, 0.10}, {0.28, 0.38, 0.22}, {0.70, 0.52, 0.26},
                                      {0.16, 0.22, 0.36}, {0.84, 0.79, 0.64}, {0.42, 0.14, 0.12},
                                      {0.55, 0.42, 0.24}};
    s.border = rng.pick(borders);
    s.ornament = rng.irange(0, 4);
    s.bandTop = rng.chance(christ ? 0.75 : 0.6);
    s.bandGold = rng.chance(0.35);
    const std::vector<Rgb> bands = {{0.42, 0.10, 0.08}, {0.16, 0.24, 0.20}, {0.14, 0.18, 0.32},
                                    {0.30, 0.18, 0.10}, {0.60, 0.15, 0.09}};
    s.band = rng.pick(bands);
    s.letters = s.bandGold ? Rgb{0.55, 0.09, 0.05} : Rgb{0.95, 0.86, 0.6};
    s.age = rng.range(0.25, 0.85);

    Palette& p = s.pal;
    const std::vector<Rgb> maphoria = {{0.46, 0.12, 0.10}, {0.52, 0.18, 0.12}, {0.36, 0.12, 0.14},
                                       {0.62, 0.14, 0.11}, {0.40, 0.22, 0.14}, {0.45, 0.10, 0.16},
                                       {0.14, 0.20, 0.40}, {0.16, 0.32, 0.24}};
    p.maphorion = rng.pick(maphoria);
    const std::vector<Rgb> tunics = {{0.14, 0.22, 0.40}, {0.12, 0.32, 0.36}, {0.18, 0.28, 0.48}, {0.2, 0.3, 0.22}};
    p.tunic = rng.pick(tunics);
    if (p.tunic.b > 0.3 && p.maphorion.b > 0.3) p.tunic = {0.46, 0.12, 0.10};
    const std::vector<Rgb> childRobes = {{0.80, 0.56, 0.22}, {0.86, 0.66, 0.30}, {0.88, 0.84, 0.70},
                                         {0.60, 0.68, 0.42}, {0.78, 0.46, 0.20}};
    p.childRobe = rng.pick(childRobes);
    const std::vector<Rgb> chitons = {{0.55, 0.13, 0.10}, {0.48, 0.18, 0.12}, {0.62, 0.2, 0.12}, {0.42, 0.12, 0.16}};
    p.chiton = rng.pick(chitons);
    const std::vector<Rgb> himatia = {{0.16, 0.25, 0.48}, {0.10, 0.33, 0.40}, {0.20, 0.32, 0.55}, {0.14, 0.36, 0.28}};
    p.himation = rng.pick(himatia);
    const std::vector<Rgb> skins = {{0.80, 0.60, 0.38}, {0.76, 0.55, 0.33}, {0.84, 0.66, 0.44}, {0.72, 0.52, 0.32}};
    p.skin = rng.pick(skins);
    p.shade = mix(scaled(p.skin, 0.5), Rgb{0.3, 0.3, 0.15}, 0.35);
    const std::vector<Rgb> hairs = {{0.30, 0.17, 0.08}, {0.36, 0.22, 0.10}, {0.24, 0.14, 0.08}, {0.40, 0.26, 0.12}};
    p.hair = rng.pick(hairs);
    p.haloStyle = rng.irange(0, 3);
    p.stars = rng.chance(0.8);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Layout: the border (polya), the title tablet and the recessed middle field (kovcheg)

struct Layout {
    int w = 0, h = kHeight;
    double b = 8, top = 8, bottom = 8, margin = 3;
    double bandX = 0, bandY = 0, bandW = 0, bandH = 0;
    Font font;
    std::vector<std::string> lines;
    double lineH = 8;
    double fx = 0, fy = 0, fw = 0, fh = 0;
};

Layout makeLayout(cairo_t* cr, int width, const std::string& title, bool bandTop, bool capitals, Rng& rng) {
    Layout L;
    L.w = width;
    L.b = std::clamp(std::round(width * 0.05 + 2.5) + rng.irange(0, 1), 5.0, 14.0);
    L.margin = std::max(2.0, std::round(L.b * 0.4));
    double pad = 2.5;
    double textW = width - 2 * L.margin - 2 * pad;
    double maxSize = width < 112 ? 8.5 : 10.5;
    const std::string text = capitals ? upperCyrillic(title) : title;
    // The whole title, always: a longer one takes more lines or smaller letters, never fewer words.
    bool found = false;
    for (int maxLines = width < 112 ? 4 : 3; !found && maxLines <= 6; ++maxLines) {
        for (double condense : {0.84, 0.74, 0.66}) {
            for (double size = maxSize; size >= 6.0 && !found; size -= 0.25) {
                L.font = Font{size, condense, true};
                useFont(cr, L.font);
                L.lines = wrapText(cr, text, textW);
                bool fits = int(L.lines.size()) <= maxLines;
                for (const auto& line : L.lines) fits = fits && textWidth(cr, line) <= textW;
                found = fits;
            }
            if (found) break;
        }
    }
    if (!found) throw std::runtime_error("the title \"" + title + "\" does not fit a board " + std::to_string(width) + " wide");
    L.lineH = L.font.size * 1.05;
    L.bandW = width - 2 * L.margin;
    L.bandH = std::round(double(L.lines.size()) * L.lineH + 2 * pad);
    L.bandX = L.margin;
    double strip = L.bandH + 2 * L.margin;
    if (bandTop) {
        L.top = strip;
        L.bottom = L.b;
        L.bandY = L.margin;
    } else {
        L.top = L.b;
        L.bottom = strip;
        L.bandY = kHeight - strip + L.margin;
    }
    L.fx = L.b;
    L.fy = L.top;
    L.fw = width - 2 * L.b;
    L.fh = kHeight - L.top - L.bottom;
    return L;
}

void ornamentPath(cairo_t* cr, double x0, double y0, double x1, double y1, int kind, double size) {
    auto along = [&](double ax, double ay, double bx, double by) {
        double len = std::hypot(bx - ax, by - ay);
        int n = std::max(1, int(len / (size * 2.2)));
        for (int i = 0; i <= n; ++i) {
            double t = double(i) / n, x = ax + (bx - ax) * t, y = ay + (by - ay) * t;
            if (kind == 1) {
                ellipsePath(cr, x, y, size * 0.45, size * 0.45);
            } else if (kind == 4) {
                cairo_move_to(cr, x - size * 0.6, y);
                cairo_line_to(cr, x, y - size * 0.6);
                cairo_line_to(cr, x + size * 0.6, y);
                cairo_line_to(cr, x, y + size * 0.6);
                cairo_close_path(cr);
            }
        }
    };
    if (kind == 1 || kind == 4) {
        along(x0, y0, x1, y0);
        along(x1, y0, x1, y1);
        along(x1, y1, x0, y1);
        along(x0, y1, x0, y0);
    } else if (kind == 2) {
        // a running wave along the middle of the border
        auto wave = [&](double ax, double ay, double bx, double by) {
            double len = std::hypot(bx - ax, by - ay);
            double nx = -(by - ay) / len, ny = (bx - ax) / len;
            int n = std::max(2, int(len / (size * 1.6)));
            cairo_move_to(cr, ax, ay);
            for (int i = 1; i <= n; ++i) {
                double t0 = double(i - 1) / n, t1 = double(i) / n, tm = (t0 + t1) / 2;
                double s = (i % 2 ? 1 : -1) * size * 0.7;
                cairo_curve_to(cr, ax + (bx - ax) * tm + nx * s, ay + (by - ay) * tm + ny * s,
                               ax + (bx - ax) * tm + nx * s, ay + (by - ay) * tm + ny * s,
                               ax + (bx - ax) * t1, ay + (by - ay) * t1);
            }
        };
        wave(x0, y0, x1, y0);
        wave(x1, y0, x1, y1);
        wave(x1, y1, x0, y1);
        wave(x0, y1, x0, y0);
    } else if (kind == 3) {
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    }
}

void paintBoard(cairo_t* cr, const Layout& L, const Style& s, const Gold& gold) {
    double W = L.w, H = L.h;
    // the border
    cairo_rectangle(cr, 0, 0, W, H);
    if (s.borderGold) gold.use(cr);
    else setRgb(cr, s.border);
    cairo_fill(cr);
    if (!s.borderGold) {
        // worn paint lets the gesso show a little at the edges
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, W, H);
        addStop(g, 0, kWhite, 0.07);
        addStop(g, 0.5, kWhite, 0.0);
        addStop(g, 1, Rgb{0, 0, 0}, 0.08);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    // ornament along the middle of the border
    if (s.ornament != 0) {
        double m = L.b / 2;
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, W, H);
        cairo_rectangle(cr, L.fx - 1, L.fy - 1, L.fw + 2, L.fh + 2);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        ornamentPath(cr, m, m, W - m, H - m, s.ornament, std::max(2.0, L.b * 0.32));
        Rgb ink = s.borderGold ? kCinnabar : Rgb{0.95, 0.86, 0.62};
        if (s.ornament == 1 || s.ornament == 4) {
            setRgb(cr, ink, 0.85);
            cairo_fill(cr);
        } else {
            strokePx(cr, ink, 0.8, 0.8);
        }
        cairo_restore(cr);
    }
    // the board's edge and the red line inside it
    cairo_rectangle(cr, 0.5, 0.5, W - 1, H - 1);
    strokePx(cr, Rgb{0.25, 0.16, 0.08}, 1.0);
    double o = std::max(1.5, std::round(L.b * 0.22)) + 0.5;
    cairo_rectangle(cr, o, o, W - 2 * o, H - 2 * o);
    strokePx(cr, kCinnabar, 0.9, 0.9);

    // the title tablet
    cairo_rectangle(cr, L.bandX, L.bandY, L.bandW, L.bandH);
    if (s.bandGold) gold.use(cr);
    else setRgb(cr, s.band);
    cairo_fill(cr);
    cairo_rectangle(cr, L.bandX + 0.5, L.bandY + 0.5, L.bandW - 1, L.bandH - 1);
    strokePx(cr, s.bandGold ? kCinnabar : Rgb{0.85, 0.7, 0.4}, 0.8, 0.9);

    // the recessed field
    cairo_rectangle(cr, L.fx, L.fy, L.fw, L.fh);
    if (s.ground == 0) gold.use(cr);
    else setRgb(cr, s.groundColour);
    cairo_fill(cr);
    if (s.ground != 0) {
        // painted grounds are never quite even
        cairo_pattern_t* g = cairo_pattern_create_radial(L.fx + L.fw / 2, L.fy + L.fh * 0.35, 5, L.fx + L.fw / 2,
                                                         L.fy + L.fh / 2, std::max(L.fw, L.fh) * 0.75);
        addStop(g, 0, kWhite, 0.12);
        addStop(g, 1, Rgb{0.3, 0.2, 0.1}, 0.12);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, L.fx, L.fy, L.fw, L.fh);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void paintBevel(cairo_t* cr, const Layout& L) {
    // the slope between border and field: shadowed above and left, lit below and right
    double x0 = L.fx, y0 = L.fy, x1 = L.fx + L.fw, y1 = L.fy + L.fh, d = 2.0;
    cairo_move_to(cr, x0, y1);
    cairo_line_to(cr, x0, y0);
    cairo_line_to(cr, x1, y0);
    cairo_line_to(cr, x1 - d, y0 + d);
    cairo_line_to(cr, x0 + d, y0 + d);
    cairo_line_to(cr, x0 + d, y1 - d);
    cairo_close_path(cr);
    setRgb(cr, Rgb{0.2, 0.12, 0.04}, 0.35);
    cairo_fill(cr);
    cairo_move_to(cr, x0, y1);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1, y0);
    cairo_line_to(cr, x1 - d, y0 + d);
    cairo_line_to(cr, x1 - d, y1 - d);
    cairo_line_to(cr, x0 + d, y1 - d);
    cairo_close_path(cr);
    setRgb(cr, Rgb{1, 0.95, 0.8}, 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, x0 - 0.5, y0 - 0.5, L.fw + 1, L.fh + 1);
    strokePx(cr, kCinnabar, 1.0, 0.9);
}

void paintTitle(cairo_t* cr, const Layout& L, const Style& s, const Gold& gold) {
    useFont(cr, L.font);
    double textW = L.bandW - 5;
    double total = double(L.lines.size()) * L.lineH;
    double y = L.bandY + (L.bandH - total) / 2 + L.font.size * 0.82;
    for (const std::string& line : L.lines) {
        double w = textWidth(cr, line);
        cairo_save(cr);
        cairo_translate(cr, L.bandX + L.bandW / 2, y);
        if (w > textW) cairo_scale(cr, textW / w, 1);
        cairo_move_to(cr, -w / 2, 0);
        cairo_text_path(cr, line.c_str());
        cairo_restore(cr);
        if (!s.bandGold) {
            gold.use(cr);
            cairo_fill_preserve(cr);
            setRgb(cr, Rgb{1, 0.9, 0.6}, 0.35);
        } else {
            setRgb(cr, s.letters);
        }
        cairo_fill(cr);
        y += L.lineH;
    }
}

void paintAge(cairo_t* cr, cairo_surface_t* surface, const Layout& L, const Style& s, Rng& rng) {
    double W = L.w, H = L.h;
    // darkened drying oil, strongest towards the edges
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    setRgb(cr, Rgb{1.0, 0.92, 0.78}, 0.35 + 0.5 * s.age);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_t* v = cairo_pattern_create_radial(W / 2, H * 0.45, std::min(W, H) * 0.25, W / 2, H / 2,
                                                     std::hypot(W, H) * 0.62);
    addStop(v, 0, Rgb{0.2, 0.1, 0.02}, 0);
    addStop(v, 1, Rgb{0.2, 0.1, 0.02}, 0.18 + 0.3 * s.age);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    // craquelure and a few losses showing the gesso, mostly on the border; none on the title
    // tablet, where a speck or a crack could turn one letter into another
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_rectangle(cr, L.bandX - 1, L.bandY - 1, L.bandW + 2, L.bandH + 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    int cracks = int(W * H / 600 * (0.4 + s.age));
    for (int i = 0; i < cracks; ++i) {
        double x = rng.range(0, W), y = rng.range(0, H);
        double a = rng.range(0, 2 * M_PI);
        cairo_move_to(cr, x, y);
        int steps = rng.irange(2, 5);
        for (int k = 0; k < steps; ++k) {
            a += rng.range(-0.6, 0.6);
            double len = rng.range(1.5, 4.0);
            x += std::cos(a) * len;
            y += std::sin(a) * len;
            cairo_line_to(cr, x, y);
        }
        strokePx(cr, Rgb{0.18, 0.1, 0.04}, 0.5, rng.range(0.08, 0.2));
    }
    int losses = rng.irange(0, 3);
    for (int i = 0; i < losses; ++i) {
        bool side = rng.chance(0.5);
        double x = side ? (rng.chance(0.5) ? rng.range(1, L.b) : rng.range(W - L.b, W - 1)) : rng.range(1, W - 1);
        double y = side ? rng.range(1, H - 1) : (rng.chance(0.5) ? rng.range(1, L.top) : rng.range(H - L.bottom, H - 1));
        double r = rng.range(0.8, 2.2), rx = r * rng.range(0.7, 1.4);
        bool onBand = x + rx + 1 > L.bandX && x - rx - 1 < L.bandX + L.bandW && y + r + 1 > L.bandY &&
                      y - r - 1 < L.bandY + L.bandH;
        if (onBand) continue;
        ellipsePath(cr, x, y, rx, r);
        setRgb(cr, Rgb{0.9, 0.86, 0.76}, 0.85);
        cairo_fill_preserve(cr);
        strokePx(cr, Rgb{0.3, 0.2, 0.1}, 0.5, 0.5);
    }
    cairo_restore(cr);
    cairo_surface_flush(surface);
    addGrain(surface, rng, 0.018);
}

// ---------------------------------------------------------------------------------------------
// A metal revetment (oklad) over the painting, leaving faces and hands bare: the painted forms
// show through as the chased relief of the metal.

void applyRevetment(cairo_surface_t* surface, const Layout& L, const std::vector<Bare>& bare, bool gilt, Rng& rng) {
    const int x0 = int(L.fx), y0 = int(L.fy), x1 = int(L.fx + L.fw), y1 = int(L.fy + L.fh);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 2 || h <= 2) return;
    // the bare places, painted into a mask with the frames the figures used
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    for (const Bare& b : bare) {
        cairo_matrix_t frame = b.frame;
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, -x0, -y0);
        cairo_matrix_multiply(&frame, &frame, &shift);
        cairo_set_matrix(m, &frame);
        if (b.face) ellipsePath(m, 0, 0.02, 0.4, 0.53);
        else ellipsePath(m, 0.5, 0, 0.56, 0.3);
        cairo_set_source_rgba(m, 0, 0, 0, 1);
        cairo_fill(m);
    }
    cairo_destroy(m);
    cairo_surface_flush(mask);
    cairo_surface_flush(surface);
    const unsigned char* open = cairo_image_surface_get_data(mask);
    const int maskStride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<double> lum(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + size_t(y + y0) * size_t(stride) + size_t(x + x0) * 4;
            lum[size_t(y) * size_t(w) + size_t(x)] = (0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0]) / 255.0;
        }
    auto at = [&](int x, int y) {
        return lum[size_t(std::clamp(y, 0, h - 1)) * size_t(w) + size_t(std::clamp(x, 0, w - 1))];
    };
    const Rgb metal = gilt ? Rgb{0.86, 0.68, 0.36} : Rgb{0.80, 0.80, 0.82};
    const int pitch = rng.irange(3, 4);  // the punched ground of the chasing
    const double depth = rng.range(0.8, 1.2);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double keep = open[size_t(y) * size_t(maskStride) + size_t(x)] / 255.0;
            if (keep >= 1.0) continue;
            // light from the upper left on the relief of the forms beneath
            double relief = (at(x + 1, y + 1) - at(x - 1, y - 1)) * -2.2 * depth;
            // the chased outlines: the painted forms' edges cut into the metal
            double edge = std::fabs(at(x + 1, y) - at(x - 1, y)) + std::fabs(at(x, y + 1) - at(x, y - 1));
            double tone = 0.42 + 0.7 * at(x, y) + relief - 1.3 * edge;
            if ((x % pitch == 0) && (y % pitch == 0)) tone -= 0.07;
            tone = std::clamp(tone, 0.15, 1.25);
            unsigned char* p = data + size_t(y + y0) * size_t(stride) + size_t(x + x0) * 4;
            double rgb[3] = {metal.b * tone, metal.g * tone, metal.r * tone};
            for (int c = 0; c < 3; ++c) {
                double v = std::clamp(rgb[c] * 255.0, 0.0, 255.0);
                p[c] = static_cast<unsigned char>(std::lround(p[c] * keep + v * (1 - keep)));
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_surface_destroy(mask);
}

void paintMonograms(Painter& p, const Monograms& m, bool christ, const Style& s) {
    if (m.size <= 0) return;
    Rgb ink = s.ground == 3 ? Rgb{0.96, 0.9, 0.7} : Rgb{0.62, 0.1, 0.06};
    const char* left = christ ? "ІС" : "МР";
    const char* right = christ ? "ХС" : "ΘΥ";
    if (m.lx == m.rx) {
        monogram(p, m.lx, m.y, m.size, left, ink);
        monogram(p, m.lx, m.y + m.size * 1.5, m.size, right, ink);
    } else {
        monogram(p, m.lx, m.y, m.size, left, ink);
        monogram(p, m.rx, m.y, m.size, right, ink);
    }
}

// The board round a field: what the field holds is painted by paintField in the field frame.
template <class Field>
Drawn paintBoardWith(std::uint64_t seed, int width, const std::string& title, bool christ, bool capitals,
                     Field paintField) {
    Rng rng(seed);
    Style st = chooseStyle(rng, christ);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kHeight);
    cairo_t* cr = cairo_create(surface);
    Layout L = makeLayout(cr, width, title, st.bandTop, capitals, rng);
    Gold gold(width, kHeight, st.leaf, rng);
    paintBoard(cr, L, st, gold);

    cairo_save(cr);
    cairo_rectangle(cr, L.fx, L.fy, L.fw, L.fh);
    cairo_clip(cr);
    cairo_translate(cr, L.fx + L.fw / 2, L.fy);
    cairo_scale(cr, L.fh, L.fh);
    std::vector<Bare> bare;
    Painter p{cr, rng, gold, st.pal, &bare};
    const bool complete = paintField(p, st, L.fw / L.fh, [&](bool gilt) {
        cairo_surface_flush(surface);
        applyRevetment(surface, L, bare, gilt, rng);
    });
    cairo_restore(cr);

    paintBevel(cr, L);
    paintTitle(cr, L, st, gold);
    paintAge(cr, surface, L, st, rng);
    cairo_destroy(cr);
    return Drawn{surface, complete, L.lines, L.bandX, L.bandY, L.bandW, L.bandH};
}

}  // namespace

const char* word(Composition c) {
    switch (c) {
    case Composition::Hodegetria: return "hodegetria";
    case Composition::Eleusa: return "eleusa";
    case Composition::Sign: return "sign";
    case Composition::Orant: return "orant";
    case Composition::Intercession: return "intercession";
    case Composition::MotherEnthroned:
    case Composition::ChristEnthroned: return "enthroned";
    case Composition::Nursing: return "nursing";
    case Composition::StandingWithChild: return "standing-with-child";
    case Composition::MotherAlone: return "mother-alone";
    case Composition::Pantocrator: return "pantocrator";
    case Composition::InGlory: return "in-glory";
    case Composition::Mandylion: return "mandylion";
    case Composition::Emmanuel: return "emmanuel";
    case Composition::Angel: return "angel";
    case Composition::AncientOfDays: return "ancient-of-days";
    case Composition::Deesis: return "deesis";
    case Composition::ManOfSorrows: return "man-of-sorrows";
    case Composition::StandingChrist: return "standing-christ";
    case Composition::Symbolic: return "symbolic";
    case Composition::Scene: return "scene";
    }
    return "";
}

Composition compositionOf(const std::string& w, bool christ) {
    if (w == "enthroned") return christ ? Composition::ChristEnthroned : Composition::MotherEnthroned;
    for (int i = 0; i <= int(Composition::Scene); ++i) {
        auto c = Composition(i);
        if (w == word(c)) return c;
    }
    throw std::runtime_error("no composition is called \"" + w + "\"");
}

Plan planIcon(int number, const std::string& title, const IconRow& row) {
    Plan plan;
    plan.number = number;
    plan.title = title;
    plan.greyscale = number == 384;
    plan.composition = compositionOf(row.composition, number >= kChristFirst);
    plan.shows = row.shows;
    plan.details = readDetails(row.shows);
    plan.width = fixedWidth(number);
    if (plan.width == 0) {
        // the width belongs to the subject: another variant keeps it
        Rng rng(std::uint64_t(number) * 104729u + 3u);
        auto [lo, hi] = widthRange(plan.composition, plan.details);
        plan.width = rng.irange(lo, hi);
    }
    return plan;
}

Drawn paintIcon(const Plan& plan) {
    bool christ = plan.number >= kChristFirst;
    std::uint64_t seed = std::uint64_t(plan.number) * 7919u + 17u + std::uint64_t(plan.variant) * 0x51ED27u;
    return paintBoardWith(seed, plan.width, plan.title, christ, true,
                          [&](Painter& p, const Style& st, double aspect, auto revet) {
        if (plan.composition == Composition::Scene || plan.composition == Composition::Symbolic) {
            return paintScene(p, Subject{plan.number, plan.title}, aspect);
        }
        Monograms m = paintPortrait(p, plan, aspect, revet);
        paintMonograms(p, m, christ, st);
        return true;
    });
}

cairo_surface_t* paintPlaceholder(int width) {
    Rng rng(1);
    Style st = chooseStyle(rng, false);
    st.borderGold = false;
    st.border = {0.55, 0.42, 0.26};
    st.ground = 2;
    st.groundColour = {0.9, 0.87, 0.78};
    st.ornament = 3;
    st.bandTop = true;
    st.bandGold = false;
    st.band = {0.42, 0.10, 0.08};
    st.age = 0.3;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kHeight);
    cairo_t* cr = cairo_create(surface);
    Layout L = makeLayout(cr, width, "Нет изображения", true, true, rng);
    Gold gold(width, kHeight, st.leaf, rng);
    paintBoard(cr, L, st, gold);

    // the faint outline of an absent figure: halo, head and shoulders, drawn as on bare gesso
    double cx = L.fx + L.fw / 2, top = L.fy;
    cairo_set_dash(cr, nullptr, 0, 0);
    double dash[] = {3, 2};
    cairo_set_dash(cr, dash, 2, 0);
    ellipsePath(cr, cx, top + 38, 25, 25);
    strokePx(cr, Rgb{0.7, 0.55, 0.3}, 1.0, 0.8);
    ellipsePath(cr, cx, top + 42, 11, 15);
    strokePx(cr, Rgb{0.55, 0.42, 0.3}, 0.9, 0.7);
    cairo_move_to(cr, cx - 45, L.fy + L.fh);
    cairo_curve_to(cr, cx - 40, top + 75, cx - 20, top + 62, cx, top + 62);
    cairo_curve_to(cr, cx + 20, top + 62, cx + 40, top + 75, cx + 45, L.fy + L.fh);
    strokePx(cr, Rgb{0.55, 0.42, 0.3}, 0.9, 0.7);
    cairo_set_dash(cr, nullptr, 0, 0);

    // the message, in Russian and in English, on a plate across the field
    const char* ru[] = {"Изображение", "этой иконы", "не найдено"};
    const char* en[] = {"No image of", "this icon found"};
    double plateY = top + L.fh * 0.48, plateH = L.fh * 0.5;
    cairo_rectangle(cr, L.fx + 6, plateY, L.fw - 12, plateH);
    setRgb(cr, Rgb{0.96, 0.94, 0.88}, 0.92);
    cairo_fill_preserve(cr);
    strokePx(cr, kCinnabar, 1.0);
    Font fr{12, 0.84, true};
    useFont(cr, fr);
    setRgb(cr, Rgb{0.55, 0.08, 0.05});
    double y = plateY + 15;
    for (const char* line : ru) {
        textCentred(cr, cx, y, line);
        y += 12.5;
    }
    cairo_move_to(cr, cx - 30, y - 6);
    cairo_line_to(cr, cx + 30, y - 6);
    strokePx(cr, Rgb{0.6, 0.45, 0.3}, 0.8);
    Font fe{11, 0.84, false};
    useFont(cr, fe);
    setRgb(cr, Rgb{0.18, 0.14, 0.1});
    y += 6;
    for (const char* line : en) {
        textCentred(cr, cx, y, line);
        y += 12;
    }
    paintBevel(cr, L);
    paintTitle(cr, L, st, gold);
    paintAge(cr, surface, L, st, rng);
    cairo_destroy(cr);
    return surface;
}

cairo_surface_t* paintLogo() {
    Plan plan;
    plan.composition = Composition::Hodegetria;
    return paintBoardWith(9001u * 7919u + 17u, 149, "Velmora", false, false,
                          [&](Painter& p, const Style& st, double aspect, auto revet) {
                              paintMonograms(p, paintPortrait(p, plan, aspect, revet), false, st);
                              return true;
                          })
        .surface;
}

cairo_surface_t* paintAppIcon(int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    Rng rng(64);
    Gold gold(size, size, Rgb{0.9, 0.72, 0.32}, rng);  // grain in device pixels at every size
    const double scale = size / 64.0;
    cairo_scale(cr, scale, scale);
    // Eyes, nose, mouth and star would be less than a pixel below 32: left out there, and the
    // outlines drawn lighter so that they do not swallow the face. Above 64 they grow with the size.
    const bool details = size >= 32;
    const double line = details ? std::max(1.0, scale) : 0.6;
    Palette pal;
    pal.haloStyle = 0;
    Painter p{cr, rng, gold, pal};
    auto rounded = [&](double x, double y, double w, double h, double r) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
    // soft shadow, then the board: dark red border round a gold field
    rounded(9, 4, 49, 59, 4);
    setRgb(cr, Rgb{0, 0, 0}, 0.25);
    cairo_fill(cr);
    rounded(7, 2, 49, 59, 4);
    setRgb(cr, Rgb{0.55, 0.12, 0.08});
    cairo_fill_preserve(cr);
    strokePx(cr, Rgb{0.3, 0.08, 0.04}, line);
    cairo_rectangle(cr, 12, 7, 39, 49);
    gold.use(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 11.5, 6.5, 40, 50);
    strokePx(cr, Rgb{0.95, 0.8, 0.45}, line);

    cairo_save(cr);
    cairo_rectangle(cr, 12, 7, 39, 49);
    cairo_clip(cr);
    // halo, veil and face, large enough to read at this size
    ellipsePath(cr, 31.5, 24, 14, 14);
    gold.use(cr);
    cairo_fill_preserve(cr);
    setRgb(cr, Rgb{1, 0.95, 0.7}, 0.35);
    cairo_fill_preserve(cr);
    strokePx(cr, Rgb{0.5, 0.14, 0.08}, 1.2 * line);
    cairo_move_to(cr, 13, 57);
    cairo_curve_to(cr, 14, 40, 20, 34, 24, 32);
    cairo_curve_to(cr, 20, 20, 26, 14, 31.5, 14);
    cairo_curve_to(cr, 37, 14, 43, 20, 39, 32);
    cairo_curve_to(cr, 43, 34, 49, 40, 50, 57);
    cairo_close_path(cr);
    setRgb(cr, Rgb{0.5, 0.12, 0.1});
    cairo_fill(cr);
    ellipsePath(cr, 31.5, 26, 5.2, 7);
    setRgb(cr, Rgb{0.86, 0.66, 0.44});
    cairo_fill(cr);
    if (details) {
        for (int s : {-1, 1}) {
            ellipsePath(cr, 31.5 + s * 2.2, 25, 1.1, 0.7);
            setRgb(cr, Rgb{0.2, 0.1, 0.05});
            cairo_fill(cr);
        }
        cairo_move_to(cr, 31.5, 25.5);
        cairo_line_to(cr, 31.8, 29);
        strokePx(cr, Rgb{0.45, 0.25, 0.12}, 0.7 * line);
        ellipsePath(cr, 31.5, 30.8, 1.3, 0.6);
        setRgb(cr, Rgb{0.7, 0.25, 0.18});
        cairo_fill(cr);
    }
    cairo_move_to(cr, 25.5, 33);
    cairo_curve_to(cr, 25, 22, 27, 18.5, 31.5, 18.5);
    cairo_curve_to(cr, 36, 18.5, 38, 22, 37.5, 33);
    p.gold.use(cr);
    cairo_set_line_width(cr, 1.2 * line * px(cr));
    cairo_stroke(cr);
    if (details) star(p, 31.5, 16, 2.2);
    cairo_restore(cr);
    cairo_destroy(cr);
    return surface;
}

}  // namespace pictures
