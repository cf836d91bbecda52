#include "board.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "figures.h"

namespace pictures {

namespace {

bool isChrist(Composition c) { return c >= Composition::Pantocrator; }

std::pair<int, int> widthRange(Composition c) {
    switch (c) {
    case Composition::StandingChild:
    case Composition::StandingOrant:
    case Composition::StandingPrayer:
    case Composition::StandingChrist: return {73, 112};
    case Composition::InGlory: return {192, 250};
    case Composition::WithAngels: return {200, 262};
    case Composition::WithSaints: return {246, 274};
    case Composition::Mandylion: return {210, 274};
    case Composition::Deesis: return {236, 274};
    default: return {118, 196};
    }
}

// The usual type of a few well-known titles; the rest is left to chance.
struct Keyword {
    const char* stem;
    Composition composition;
};
const Keyword kKeywords[] = {
    // the Mother of God; earlier stems win
    {"ЗНАМЕНИЕ", Composition::Sign},          {"ПАНАГИ", Composition::Sign},
    {"ВОПЛОЩЕНИЕ", Composition::Sign},        {"НЕУПИВАЕМ", Composition::Sign},
    {"КОРЕНН", Composition::Sign},            {"ВЛАДИМИР", Composition::Eleusa},
    {"ЕЛЕУСА", Composition::Eleusa},          {"УМИЛЕНИЕ", Composition::Eleusa},
    {"ДОНСК", Composition::Eleusa},           {"ФЕДОРОВ", Composition::Eleusa},
    {"ПОЧАЕВ", Composition::Eleusa},          {"ВЗЫСКАНИЕ", Composition::Eleusa},
    {"ИГОРЕВ", Composition::Eleusa},          {"ГРЕБНЕВ", Composition::Eleusa},
    {"КАСПЕРОВ", Composition::Eleusa},        {"ЖИРОВИЦ", Composition::Eleusa},
    {"КАЗАНСК", Composition::Hodegetria},     {"СМОЛЕНСК", Composition::Hodegetria},
    {"ТИХВИН", Composition::Hodegetria},      {"ИВЕРСК", Composition::Hodegetria},
    {"ОДИГИТРИ", Composition::Hodegetria},    {"ГРУЗИНСК", Composition::Hodegetria},
    {"ИЕРУСАЛИМ", Composition::Hodegetria},   {"ТРОЕРУЧИЦ", Composition::Hodegetria},
    {"СКОРОПОСЛУШ", Composition::Hodegetria}, {"МЛЕКОПИТАТЕЛЬ", Composition::Hodegetria},
    {"ОРАНТ", Composition::StandingOrant},    {"НЕРУШИМ", Composition::StandingOrant},
    {"БОГОЛЮБ", Composition::StandingPrayer}, {"МОЛЕНИЕ", Composition::StandingPrayer},
    {"ВСЕХ СКОРБЯЩИХ", Composition::StandingChild}, {"ОБЛЕЧЕННАЯ", Composition::StandingChild},
    {"АГИОСОРИТИСС", Composition::Intercession}, {"ЗАСТУПНИЦ", Composition::Intercession},
    {"СЕМИСТРЕЛ", Composition::Intercession}, {"УМЯГЧЕНИЕ", Composition::Intercession},
    {"ДЕРЖАВН", Composition::WithAngels},     {"ВСЕЦАРИЦ", Composition::WithAngels},
    {"ПАНАХРАНТ", Composition::WithAngels},   {"ПОКРОВ", Composition::WithSaints},
    {"ПЕЧЕРСК", Composition::WithSaints},     {"СВЕНСК", Composition::WithSaints},
    {"СОБОР", Composition::WithSaints},       {"ИГУМЕНИЯ", Composition::WithSaints},
    // the Saviour
    {"НЕРУКОТВОР", Composition::Mandylion},   {"УБРУС", Composition::Mandylion},
    {"ЧЕРЕПИ", Composition::Mandylion},       {"МОКРАЯ", Composition::Mandylion},
    {"ВСЕДЕРЖИТЕЛ", Composition::Pantocrator}, {"ПАНТОКРАТОР", Composition::Pantocrator},
    {"МИЛОСТИВ", Composition::Pantocrator},   {"ВЕТХИЙ", Composition::Pantocrator},
    {"ЗЛАТАЯ РИЗА", Composition::Pantocrator}, {"ЭММАНУИЛ", Composition::Emmanuel},
    {"НЕДРЕМАНН", Composition::Emmanuel},     {"БЛАГОЕ МОЛЧАНИЕ", Composition::Emmanuel},
    {"ЕДИНОРОДН", Composition::Emmanuel},     {"ЯРОЕ ОКО", Composition::Saviour},
    {"ОПЛЕЧН", Composition::Saviour},         {"ЗЛАТЫЕ ВЛАСЫ", Composition::Saviour},
    {"ТЕРНОВ", Composition::Saviour},         {"СЕ ЧЕЛОВЕК", Composition::Saviour},
    {"ЗВЕНИГОРОД", Composition::Saviour},     {"ЖЕНИХ", Composition::Saviour},
    {"В СИЛАХ", Composition::InGlory},        {"ПРЕСТОЛ", Composition::InGlory},
    {"ЦАРЬ", Composition::InGlory},           {"СЛАВЫ", Composition::InGlory},
    {"ДЕИСУС", Composition::Deesis},          {"ПАСТЫРЬ", Composition::StandingChrist}, {"ЛОЗА", Composition::StandingChrist},
};

Composition byChance(Rng& rng, bool christ) {
    struct Weighted {
        Composition c;
        int w;
    };
    static const std::vector<Weighted> mother = {
        {Composition::Hodegetria, 26},   {Composition::Eleusa, 20},        {Composition::Sign, 9},
        {Composition::Intercession, 6},  {Composition::StandingChild, 8},  {Composition::StandingOrant, 5},
        {Composition::StandingPrayer, 5}, {Composition::WithAngels, 13},  {Composition::WithSaints, 8},
    };
    static const std::vector<Weighted> saviour = {
        {Composition::Pantocrator, 30}, {Composition::Saviour, 12}, {Composition::Emmanuel, 7},
        {Composition::Mandylion, 18},   {Composition::InGlory, 12}, {Composition::StandingChrist, 10},
        {Composition::Deesis, 10},
    };
    const auto& table = christ ? saviour : mother;
    int total = 0;
    for (const auto& e : table) total += e.w;
    int r = rng.irange(0, total - 1);
    for (const auto& e : table) {
        if (r < e.w) return e.c;
        r -= e.w;
    }
    return table.front().c;
}

// Widths that some pictures must have, whatever their type.
int fixedWidth(int number) {
    switch (number) {
    case 1: return 73;
    case 58: return 157;
    case 218: return 218;
    case 389: return 274;
    default: return 0;
    }
}

Composition fitComposition(Composition c, int width, bool christ, Rng& rng) {
    auto [lo, hi] = widthRange(c);
    if (width >= lo && width <= hi) return c;
    for (int tries = 0; tries < 64; ++tries) {
        Composition d = byChance(rng, christ);
        auto [l, h] = widthRange(d);
        if (width >= l && width <= h) return d;
    }
    if (width <= 112) return christ ? Composition::StandingChrist : Composition::StandingChild;
    if (width >= 246) return christ ? Composition::Mandylion : Composition::WithSaints;
    return christ ? Composition::Pantocrator : Composition::Hodegetria;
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

std::string withoutAside(const std::string& title) {
    auto open = title.find('(');
    if (open == std::string::npos) return title;
    std::string s = title.substr(0, open);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

Layout makeLayout(cairo_t* cr, int width, const std::string& title, bool bandTop, bool capitals, Rng& rng) {
    Layout L;
    L.w = width;
    L.b = std::clamp(std::round(width * 0.05 + 2.5) + rng.irange(0, 1), 5.0, 14.0);
    L.margin = std::max(2.0, std::round(L.b * 0.4));
    double pad = 2.5;
    double textW = width - 2 * L.margin - 2 * pad;
    int maxLines = width < 112 ? 4 : 3;
    double maxSize = width < 112 ? 8.5 : 10.5;
    auto letter = [&](const std::string& t) { return capitals ? upperCyrillic(t) : t; };
    bool found = false;
    for (const std::string& text : {letter(title), letter(withoutAside(title))}) {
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
        if (found) break;
    }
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
    // craquelure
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
    // a few losses showing the gesso, mostly on the border
    int losses = rng.irange(0, 3);
    for (int i = 0; i < losses; ++i) {
        bool side = rng.chance(0.5);
        double x = side ? (rng.chance(0.5) ? rng.range(1, L.b) : rng.range(W - L.b, W - 1)) : rng.range(1, W - 1);
        double y = side ? rng.range(1, H - 1) : (rng.chance(0.5) ? rng.range(1, L.top) : rng.range(H - L.bottom, H - 1));
        double r = rng.range(0.8, 2.2);
        ellipsePath(cr, x, y, r * rng.range(0.7, 1.4), r);
        setRgb(cr, Rgb{0.9, 0.86, 0.76}, 0.85);
        cairo_fill_preserve(cr);
        strokePx(cr, Rgb{0.3, 0.2, 0.1}, 0.5, 0.5);
    }
    cairo_surface_flush(surface);
    addGrain(surface, rng, 0.018);
}

// ---------------------------------------------------------------------------------------------
// Figures placed in the field frame: x from -aspect/2 to aspect/2, y from 0 to 1

struct Monograms {
    double lx = 0, rx = 0, y = 0, size = 0;
};

void inFrame(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
}

// A half-length figure scaled by s with its halo just under the field's top edge.
double halfLength(Painter& p, double s, double x, double haloTop) {
    double oy = haloTop - 0.09 * s;
    inFrame(p.cr, x, oy, s);
    return oy;
}

Monograms paintFigure(Painter& p, Composition c, double A, bool tiles, bool closeUp) {
    cairo_t* cr = p.cr;
    Monograms m;
    double half = A / 2;
    auto besideHalo = [&](double s, double oy, double hx, double hy, double r) {
        m.size = 0.07 * std::max(s, 0.8);
        double cx = hx * s, cy = oy + hy * s, rr = r * s;
        m.lx = std::max(-half + m.size * 0.9, cx - rr - m.size * 0.9);
        m.rx = std::min(half - m.size * 0.9, cx + rr + m.size * 0.9);
        m.y = cy - rr * 0.45;
    };
    switch (c) {
    case Composition::Hodegetria:
    case Composition::Eleusa:
    case Composition::Sign:
    case Composition::Intercession: {
        double s = std::clamp(A * 1.05, 0.9, 1.02) * p.rng.range(0.95, 1.1);
        // some are painted close, the hands below the field's edge
        bool close = (c == Composition::Hodegetria || c == Composition::Eleusa) && (closeUp || p.rng.chance(0.25));
        if (close) s *= 1.3;
        double oy = halfLength(p, s, 0, close ? 0.025 : p.rng.range(0.03, 0.06));
        MotherPose pose = c == Composition::Hodegetria ? MotherPose::Hodegetria
                          : c == Composition::Eleusa   ? MotherPose::Eleusa
                          : c == Composition::Sign     ? MotherPose::Sign
                                                       : MotherPose::Prayer;
        bool mirror = pose != MotherPose::Sign && p.rng.chance(0.25);
        if (mirror) cairo_scale(cr, -1, 1);
        motherHalf(p, pose);
        cairo_restore(cr);
        double hx = pose == MotherPose::Sign ? 0 : -0.04;
        besideHalo(s, oy, mirror ? -hx : hx, 0.265, 0.175);
        break;
    }
    case Composition::WithAngels:
    case Composition::WithSaints: {
        if (c == Composition::WithSaints) {
            const std::vector<Rgb> robes = {{0.55, 0.15, 0.1}, {0.2, 0.35, 0.3}, {0.7, 0.55, 0.3}, {0.3, 0.2, 0.15}};
            const std::vector<Rgb> cloaks = {{0.3, 0.2, 0.15}, {0.16, 0.25, 0.45}, {0.45, 0.12, 0.1}, {0.2, 0.3, 0.2}};
            double ss = 0.74;
            for (int side : {-1, 1}) {
                inFrame(cr, side * (half - 0.15), 1.0 - 0.975 * ss, ss);
                bool bearded = p.rng.chance(0.6);
                saintStanding(p, -side, p.rng.pick(robes), p.rng.pick(cloaks), bearded,
                              bearded ? Rgb{0.72, 0.7, 0.64} : p.pal.hair);
                cairo_restore(cr);
            }
        }
        double s = c == Composition::WithSaints ? std::clamp((half - 0.3) / 0.46, 0.72, 0.88) : 0.95;
        double oy = halfLength(p, s, 0, c == Composition::WithSaints ? 0.035 : 0.06);
        MotherPose pose = p.rng.chance(0.6) ? MotherPose::Hodegetria : MotherPose::Eleusa;
        bool mirror = p.rng.chance(0.3);
        if (mirror) cairo_scale(cr, -1, 1);
        motherHalf(p, pose);
        cairo_restore(cr);
        besideHalo(s, oy, mirror ? 0.04 : -0.04, 0.265, 0.175);
        if (c == Composition::WithAngels) {
            const std::vector<Rgb> robes = {{0.6, 0.18, 0.12}, {0.3, 0.45, 0.35}, {0.25, 0.35, 0.6}, {0.7, 0.5, 0.25}};
            Rgb robe = p.rng.pick(robes);
            for (int side : {-1, 1}) {
                inFrame(cr, side * (half - 0.15), 0.2, 0.085);
                angel(p, -side, robe);
                cairo_restore(cr);
            }
        }
        break;
    }
    case Composition::StandingChild:
    case Composition::StandingOrant:
    case Composition::StandingPrayer: {
        int kind = c == Composition::StandingChild ? 0 : c == Composition::StandingOrant ? 1 : 2;
        double s = std::min(1.0, A / 0.42);
        double x = kind == 2 ? -0.02 : 0;
        inFrame(cr, x, 1.0 - s, s);
        motherStanding(p, kind);
        cairo_restore(cr);
        if (kind == 2) heavenSegment(p, half, 0, std::min(0.2, A * 0.38));
        m.size = std::min(0.055, A * 0.12);
        m.lx = -half + m.size * 1.1;
        m.rx = half - m.size * 1.1;
        m.y = kind == 2 ? 0.1 : 0.08;
        if (kind == 2) m.rx = -half + m.size * 1.1, m.lx = m.rx, m.y = 0.08;
        break;
    }
    case Composition::Pantocrator:
    case Composition::Emmanuel: {
        double s = std::clamp(A * 1.05, 0.9, 1.02);
        double oy = halfLength(p, s, 0, 0.04);
        christHalf(p, c == Composition::Emmanuel ? 2 : 0);
        cairo_restore(cr);
        besideHalo(s, oy, 0, 0.27, 0.19);
        break;
    }
    case Composition::Saviour: {
        double s = std::clamp(A * 1.35, 1.15, 1.4);
        double oy = halfLength(p, s, 0, 0.03);
        christHalf(p, 1);
        cairo_restore(cr);
        besideHalo(s, oy, 0, 0.27, 0.19);
        break;
    }
    case Composition::Mandylion:
        mandylion(p, A, tiles ? 2 : p.rng.chance(0.75) ? 0 : 1);
        break;
    case Composition::Deesis: {
        double ss = 0.8;
        inFrame(cr, -(half - 0.15), 1.0 - 0.975 * ss, ss);
        motherStanding(p, 2);
        cairo_restore(cr);
        inFrame(cr, half - 0.15, 1.0 - 0.975 * ss, ss);
        saintStanding(p, -1, Rgb{0.5, 0.38, 0.2}, Rgb{0.24, 0.34, 0.22}, true, Rgb{0.3, 0.2, 0.1});
        cairo_restore(cr);
        double s = std::clamp((half - 0.3) / 0.42, 0.72, 0.92);
        double oy = halfLength(p, s, 0, 0.035);
        christHalf(p, 0);
        cairo_restore(cr);
        besideHalo(s, oy, 0, 0.27, 0.19);
        break;
    }
    case Composition::InGlory: {
        double s = std::min(1.0, A / 0.95);
        inFrame(cr, 0, 0, s);
        christInGlory(p);
        cairo_restore(cr);
        m.size = 0.065;
        m.lx = -half + 0.08;
        m.rx = half - 0.08;
        m.y = 0.1;
        if (A < 1.1) m.size = 0;
        break;
    }
    case Composition::StandingChrist: {
        double s = std::min(1.0, A / 0.42);
        inFrame(cr, 0, 1.0 - s, s);
        christStanding(p);
        cairo_restore(cr);
        m.size = std::min(0.055, A * 0.12);
        m.lx = -half + m.size * 1.1;
        m.rx = half - m.size * 1.1;
        m.y = 0.08;
        break;
    }
    }
    return m;
}

void paintMonograms(Painter& p, const Monograms& m, bool christ, const Style& s) {
    if (m.size <= 0) return;
    Rgb ink = s.ground == 3 ? Rgb{0.96, 0.9, 0.7} : Rgb{0.62, 0.1, 0.06};
    if (christ) {
        monogram(p, m.lx, m.y, m.size, "ІС", ink);
        monogram(p, m.rx, m.y, m.size, "ХС", ink);
    } else if (m.lx == m.rx) {
        monogram(p, m.lx, m.y, m.size, "МР", ink);
        monogram(p, m.lx, m.y + m.size * 1.5, m.size, "ΘΥ", ink);
    } else {
        monogram(p, m.lx, m.y, m.size, "МР", ink);
        monogram(p, m.rx, m.y, m.size, "ΘΥ", ink);
    }
}

cairo_surface_t* paintBoardWith(int number, int width, const std::string& title, Composition c, bool capitals = true) {
    Rng rng(std::uint64_t(number) * 7919u + 17u);
    bool christ = isChrist(c);
    Style st = chooseStyle(rng, christ);
    std::string upper = upperCyrillic(title);
    if (upper.find("ВЕТХИЙ") != std::string::npos) st.pal.hair = {0.78, 0.76, 0.7};
    if (upper.find("ЗЛАТЫЕ ВЛАСЫ") != std::string::npos) st.pal.hair = {0.78, 0.56, 0.2};
    if (upper.find("ЗЛАТАЯ РИЗА") != std::string::npos) st.pal.chiton = {0.78, 0.58, 0.24};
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
    Painter p{cr, rng, gold, st.pal};
    Monograms m = paintFigure(p, c, L.fw / L.fh, upper.find("ЧЕРЕПИ") != std::string::npos,
                              upper.find("КАЗАНСК") != std::string::npos);
    paintMonograms(p, m, christ, st);
    cairo_restore(cr);

    paintBevel(cr, L);
    paintTitle(cr, L, st, gold);
    paintAge(cr, surface, L, st, rng);
    cairo_destroy(cr);
    return surface;
}

}  // namespace

Plan planIcon(int number, const std::string& title) {
    Plan plan;
    plan.number = number;
    plan.title = title;
    plan.greyscale = number == 384;
    bool christ = number >= 389;
    Rng rng(std::uint64_t(number) * 104729u + 3u);
    std::string upper = upperCyrillic(title);
    Composition c = byChance(rng, christ);
    for (const Keyword& k : kKeywords) {
        if (isChrist(k.composition) == christ && upper.find(k.stem) != std::string::npos) {
            c = k.composition;
            break;
        }
    }
    int width = fixedWidth(number);
    if (width != 0) {
        c = fitComposition(c, width, christ, rng);
    } else {
        auto [lo, hi] = widthRange(c);
        width = rng.irange(lo, hi);
    }
    plan.composition = c;
    plan.width = width;
    return plan;
}

cairo_surface_t* paintIcon(const Plan& plan) {
    return paintBoardWith(plan.number, plan.width, plan.title, plan.composition);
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
    return paintBoardWith(9001, 149, "Velmora", Composition::Hodegetria, false);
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
