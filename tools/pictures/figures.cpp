#include "figures.h"

#include "scenery.h"

#include <cmath>
#include <vector>

namespace pictures {

namespace {

// Maps a point of a head frame (face 1 high, centred at the origin) to the figure frame.
struct Head {
    double x, y, h, tilt;
    Spot at(double u, double v) const {
        double c = std::cos(tilt), s = std::sin(tilt);
        return {x + h * (u * c - v * s), y + h * (u * s + v * c)};
    }
    void enter(cairo_t* cr) const {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, h, h);
    }
};

const Rgb kDark{0.22, 0.12, 0.07};
const Rgb kEyeWhite{0.93, 0.88, 0.76};

void faceOval(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.22, -0.5, 0.37, -0.34, 0.37, -0.08);
    cairo_curve_to(cr, 0.37, 0.16, 0.23, 0.42, 0, 0.5);
    cairo_curve_to(cr, -0.23, 0.42, -0.37, 0.16, -0.37, -0.08);
    cairo_curve_to(cr, -0.37, -0.34, -0.22, -0.5, 0, -0.5);
    cairo_close_path(cr);
}

// Fills the current path with a colour that darkens downwards, as robes are painted.
void fillRobe(cairo_t* cr, Rgb c, double top, double bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(g, 0, mix(c, kWhite, 0.10));
    addStop(g, 1, scaled(c, 0.78));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
}

// A fold: a dark line with a lighter highlight beside it.
void fold(cairo_t* cr, Rgb c, Spot a, Spot b, Spot d, Spot e, double widthPx = 0.9) {
    moveTo(cr, a);
    curveTo(cr, b, d, e);
    strokePx(cr, scaled(c, 0.55), widthPx, 0.8);
    double o = 1.3 * px(cr);
    cairo_move_to(cr, a.x + o, a.y + o * 0.3);
    cairo_curve_to(cr, b.x + o, b.y, d.x + o, d.y, e.x + o, e.y);
    strokePx(cr, mix(c, kWhite, 0.35), widthPx * 0.8, 0.6);
}

void goldLine(Painter& p, double widthPx) {
    p.gold.use(p.cr);
    cairo_set_line_width(p.cr, widthPx * px(p.cr));
    cairo_stroke(p.cr);
}

// Hair or a veil that covers the head around the face: an outer ellipse with the face left open.
template <class Opening>
void headCover(Painter& p, const Head& h, double rx, double ry, double cy, Rgb colour, Opening opening) {
    cairo_t* cr = p.cr;
    cairo_push_group(cr);
    h.enter(cr);
    ellipsePath(cr, 0, cy, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, cy - ry * 0.3, 0.1, 0, cy, std::max(rx, ry));
    addStop(g, 0, mix(colour, kWhite, 0.12));
    addStop(g, 1, scaled(colour, 0.8));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    opening(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void veilOpeningEdge(cairo_t* cr) {
    cairo_move_to(cr, 0.04, 1.12);
    cairo_curve_to(cr, -0.2, 0.95, -0.33, 0.8, -0.36, 0.6);
    cairo_curve_to(cr, -0.42, 0.2, -0.46, -0.41, 0, -0.42);
    cairo_curve_to(cr, 0.46, -0.41, 0.42, 0.2, 0.36, 0.6);
    cairo_curve_to(cr, 0.33, 0.8, 0.2, 0.95, -0.04, 1.12);
}

void veilOpening(cairo_t* cr) {
    veilOpeningEdge(cr);
    cairo_close_path(cr);
}

void hairOpening(cairo_t* cr) {
    cairo_move_to(cr, -0.36, 1.2);
    cairo_curve_to(cr, -0.38, 0.3, -0.42, -0.25, -0.2, -0.36);
    cairo_curve_to(cr, -0.1, -0.4, -0.03, -0.4, 0, -0.45);
    cairo_curve_to(cr, 0.03, -0.4, 0.1, -0.4, 0.2, -0.36);
    cairo_curve_to(cr, 0.42, -0.25, 0.38, 0.3, 0.36, 1.2);
    cairo_close_path(cr);
}

// The neck and the collar of the garment beneath, seen only through the opening of veil or hair.
void neck(Painter& p, const Head& h, double width, const Rgb* collar, void (*opening)(cairo_t*)) {
    cairo_t* cr = p.cr;
    cairo_matrix_t outer;
    cairo_get_matrix(cr, &outer);
    cairo_save(cr);
    cairo_translate(cr, h.x, h.y);
    cairo_rotate(cr, h.tilt);
    cairo_scale(cr, h.h, h.h);
    opening(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, -width, 0.2, 2 * width, 1.2);
    cairo_pattern_t* g = cairo_pattern_create_linear(-width, 0, width, 0);
    addStop(g, 0, mix(p.pal.skin, p.pal.shade, 0.7));
    addStop(g, 0.6, mix(p.pal.skin, p.pal.shade, 0.3));
    addStop(g, 1, mix(p.pal.skin, p.pal.shade, 0.6));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (!collar) {
        cairo_restore(cr);
        return;
    }
    cairo_move_to(cr, -0.6, 0.78);
    cairo_curve_to(cr, -0.2, 0.86, 0.2, 0.86, 0.6, 0.78);
    cairo_line_to(cr, 0.6, 1.5);
    cairo_line_to(cr, -0.6, 1.5);
    cairo_close_path(cr);
    setRgb(cr, *collar);
    cairo_fill(cr);
    cairo_move_to(cr, -0.6, 0.78);
    cairo_curve_to(cr, -0.2, 0.86, 0.2, 0.86, 0.6, 0.78);
    cairo_set_matrix(cr, &outer);
    goldLine(p, 1.0);
    cairo_restore(cr);
}

// The Mother of God's veil with its blue cap and gold edge, laid over a face already painted.
void veil(Painter& p, const Head& h) {
    cairo_t* cr = p.cr;
    h.enter(cr);
    cairo_save(cr);
    cairo_rectangle(cr, -1, -1, 2, 0.95);
    cairo_clip(cr);
    veilOpening(cr);
    cairo_set_line_width(cr, 0.11);
    setRgb(cr, p.pal.tunic);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);

    headCover(p, h, 0.66, 0.74, -0.06, p.pal.maphorion, veilOpening);

    h.enter(cr);
    veilOpeningEdge(cr);
    goldLine(p, 1.3);
    // fringe along the edge
    for (int i = 1; i < 12; ++i) {
        double t = i / 12.0;
        double a = M_PI * (1.0 - t);
        double x = std::cos(a) * 0.49, y = -0.47 * std::sin(a) + 0.1 * (1 - std::sin(a));
        ellipsePath(cr, x * 1.04, y - 0.02, 0.02, 0.02);
    }
    p.gold.use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    if (p.pal.stars) star(p, h.at(0, -0.64).x, h.at(0, -0.64).y, 0.075 * h.h);
}

void robeHatching(Painter& p, Spot from, double len, double a0, double a1, int n) {
    cairo_t* cr = p.cr;
    for (int i = 0; i < n; ++i) {
        double a = a0 + (a1 - a0) * i / std::max(1, n - 1);
        cairo_move_to(cr, from.x + std::cos(a) * len * 0.2, from.y + std::sin(a) * len * 0.2);
        cairo_line_to(cr, from.x + std::cos(a) * len, from.y + std::sin(a) * len);
    }
    goldLine(p, 0.55);
}

void cuff(Painter& p, Spot at, double len, double angle, Rgb colour) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -len, -len * 0.42, len, len * 0.84);
    setRgb(cr, colour);
    cairo_fill(cr);
    cairo_move_to(cr, -len * 0.15, -len * 0.45);
    cairo_line_to(cr, -len * 0.15, len * 0.45);
    goldLine(p, 1.1);
    cairo_restore(cr);
}

void scroll(Painter& p, Spot at, double len, double angle) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -len / 2, -len * 0.14, len, len * 0.28);
    setRgb(cr, Rgb{0.92, 0.88, 0.76});
    cairo_fill_preserve(cr);
    strokePx(cr, kDark, 0.6, 0.7);
    cairo_move_to(cr, -len * 0.1, -len * 0.15);
    cairo_line_to(cr, -len * 0.1, len * 0.15);
    strokePx(cr, kCinnabar, 1.0);
    cairo_restore(cr);
}

void gospel(Painter& p, Spot at, double w, double hgt, double angle, bool open);
void starHalo(Painter& p, double cx, double cy, double r);

// The Child, seated: head at the origin of his frame, face 1 high; his knees go to the left.
void child(Painter& p, double x, double y, double s, double tilt, bool scrollInHand, const ChildLook& look = {}) {
    cairo_t* cr = p.cr;
    crossHalo(p, x + std::sin(tilt) * 0.1 * s, y - 0.12 * s, 0.9 * s, false);
    Head h{x, y, s, tilt};
    neck(p, h, 0.18, nullptr, hairOpening);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    auto robe = [&] {
        cairo_move_to(cr, -0.3, 0.42);
        cairo_curve_to(cr, -0.6, 0.5, -0.8, 0.62, -0.85, 0.85);
        cairo_line_to(cr, -0.9, 1.75);
        cairo_curve_to(cr, -1.1, 1.8, -1.3, 1.82, -1.45, 1.9);
        cairo_curve_to(cr, -1.7, 2.0, -1.75, 2.3, -1.62, 2.5);
        cairo_line_to(cr, -1.5, 3.05);
        cairo_line_to(cr, -1.0, 3.05);
        cairo_line_to(cr, -0.98, 2.5);
        cairo_curve_to(cr, -0.4, 2.55, 0.2, 2.6, 0.6, 2.55);
        cairo_curve_to(cr, 0.95, 2.1, 0.95, 1.2, 0.82, 0.8);
        cairo_curve_to(cr, 0.75, 0.55, 0.55, 0.47, 0.3, 0.42);
        cairo_close_path(cr);
    };
    robe();
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fillRobe(cr, p.pal.childRobe, 0.4, 3.0);
    // the gold hatching of the Child's garments
    cairo_save(cr);
    cairo_push_group(cr);
    robeHatching(p, {0.2, 0.5}, 2.4, M_PI * 0.35, M_PI * 0.95, 7);
    robeHatching(p, {-1.5, 1.9}, 1.4, -M_PI * 0.05, M_PI * 0.45, 5);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.75);
    cairo_restore(cr);
    // the fold of the himation across the body
    cairo_move_to(cr, 0.7, 0.7);
    cairo_curve_to(cr, 0.2, 1.2, -0.3, 1.6, -0.9, 1.8);
    strokePx(cr, scaled(p.pal.childRobe, 0.55), 0.8);
    cairo_restore(cr);
    robe();
    strokePx(cr, scaled(p.pal.childRobe, 0.5), 0.6, 0.8);
    cairo_move_to(cr, -0.28, 0.43);
    cairo_curve_to(cr, -0.15, 0.62, 0.15, 0.62, 0.28, 0.43);
    goldLine(p, 0.8);
    // bare feet; one may turn its sole to the viewer
    ellipsePath(cr, -1.3, 3.05, 0.28, 0.12);
    setRgb(cr, p.pal.skin);
    cairo_fill_preserve(cr);
    strokePx(cr, p.pal.shade, 0.5);
    if (look.sole) {
        ellipsePath(cr, -0.62, 2.75, 0.26, 0.44);
        setRgb(cr, mix(p.pal.skin, kWhite, 0.3));
        cairo_fill_preserve(cr);
        strokePx(cr, scaled(p.pal.shade, 0.7), 1.0);
        for (int t = 0; t < 4; ++t) ellipsePath(cr, -0.77 + t * 0.1, 2.36 - (t == 0) * 0.02, 0.05, 0.06);
        setRgb(cr, mix(p.pal.skin, p.pal.shade, 0.3));
        cairo_fill(cr);
    }
    cairo_restore(cr);

    h.enter(cr);
    ellipsePath(cr, 0, -0.12, 0.46, 0.46);
    setRgb(cr, p.pal.hair);
    cairo_fill(cr);
    cairo_restore(cr);
    face(p, x, y, s, tilt, 0, true);
    h.enter(cr);
    // hair over the forehead
    cairo_move_to(cr, -0.38, -0.02);
    cairo_curve_to(cr, -0.36, -0.48, 0.36, -0.48, 0.38, -0.02);
    cairo_curve_to(cr, 0.3, -0.3, -0.3, -0.3, -0.38, -0.02);
    setRgb(cr, p.pal.hair);
    cairo_fill(cr);
    cairo_restore(cr);

    hand(p, x - 0.72 * s, y + 1.45 * s, 0.62 * s, -M_PI / 2 - 0.25, 1);
    if (look.crown) crown(p, x + std::sin(tilt) * 0.3 * s, y - 0.42 * s, 0.75 * s);
    if (scrollInHand && look.book) {
        gospel(p, {x + 0.2 * s, y + 2.1 * s}, 0.75 * s, 0.95 * s, -0.35, false);
        hand(p, x + 0.62 * s, y + 2.0 * s, 0.55 * s, M_PI - 0.35, 2);
    } else if (scrollInHand) {
        scroll(p, {x + 0.15 * s, y + 2.15 * s}, 1.0 * s, -0.5);
        hand(p, x + 0.62 * s, y + 2.0 * s, 0.55 * s, M_PI - 0.35, 2);
    }
}

}  // namespace

void face(Painter& p, double cx, double cy, double h, double tilt, double gaze, bool young, double lowered) {
    cairo_t* cr = p.cr;
    const Palette& c = p.pal;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, h, h);
    if (p.bare) {
        Bare b{{}, true};
        cairo_get_matrix(cr, &b.frame);
        p.bare->push_back(b);
    }
    double u = px(cr);
    double lw = std::max(0.03, 0.8 * u);

    faceOval(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(0.05, -0.05, 0.04, 0, 0, 0.62);
    addStop(g, 0, mix(c.skin, kWhite, young ? 0.25 : 0.15));
    addStop(g, 0.55, c.skin);
    addStop(g, 1, c.shade);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, scaled(c.shade, 0.7), 0.7);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);

    for (int s : {-1, 1}) {
        cairo_pattern_t* blush = cairo_pattern_create_radial(s * 0.2, 0.14, 0, s * 0.2, 0.14, 0.15);
        addStop(blush, 0, Rgb{0.82, 0.36, 0.24}, young ? 0.3 : 0.18);
        addStop(blush, 1, Rgb{0.82, 0.36, 0.24}, 0);
        cairo_set_source(cr, blush);
        cairo_paint(cr);
        cairo_pattern_destroy(blush);
    }

    // brows
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 0.04, -0.15);
        cairo_curve_to(cr, s * 0.1, -0.22, s * 0.21, -0.22, s * 0.3, -0.15);
        strokePx(cr, kDark, std::max(0.9, 0.04 / u));
    }
    // eyes
    for (int s : {-1, 1}) {
        double ex = s * 0.15, ey = -0.05;
        auto upperLid = [&] {
            cairo_move_to(cr, ex - 0.1, ey);
            cairo_curve_to(cr, ex - 0.05, ey - 0.065, ex + 0.05, ey - 0.065, ex + 0.1, ey + 0.005);
        };
        if (lowered >= 1.5) {
            // closed: the lid's line and its shadow
            cairo_move_to(cr, ex - 0.1, ey);
            cairo_curve_to(cr, ex - 0.05, ey + 0.03, ex + 0.05, ey + 0.03, ex + 0.1, ey + 0.005);
            strokePx(cr, kDark, std::max(0.8, 0.035 / u));
            upperLid();
            strokePx(cr, c.shade, 0.6, 0.6);
            continue;
        }
        auto almond = [&] {
            upperLid();
            cairo_curve_to(cr, ex + 0.05, ey + 0.045, ex - 0.05, ey + 0.045, ex - 0.1, ey);
            cairo_close_path(cr);
        };
        almond();
        setRgb(cr, kEyeWhite);
        cairo_fill(cr);
        cairo_save(cr);
        almond();
        cairo_clip(cr);
        ellipsePath(cr, ex + gaze * 0.035, ey - 0.004 + lowered * 0.018, 0.042, 0.042);
        setRgb(cr, Rgb{0.17, 0.10, 0.06});
        cairo_fill(cr);
        if (lowered > 0) {
            // the heavy lid of eyes cast down
            cairo_rectangle(cr, ex - 0.11, ey - 0.08, 0.22, 0.045 + 0.04 * lowered);
            setRgb(cr, mix(c.skin, c.shade, 0.35));
            cairo_fill(cr);
        }
        cairo_restore(cr);
        upperLid();
        strokePx(cr, kDark, std::max(0.8, 0.035 / u));
        cairo_move_to(cr, ex - 0.08, ey - 0.07);
        cairo_curve_to(cr, ex - 0.03, ey - 0.1, ex + 0.04, ey - 0.1, ex + 0.09, ey - 0.06);
        strokePx(cr, c.shade, 0.6, 0.6);
    }
    // nose
    cairo_move_to(cr, 0.015, -0.13);
    cairo_curve_to(cr, 0.035, -0.02, 0.04, 0.08, 0.035, 0.17);
    strokePx(cr, kDark, std::max(0.7, 0.03 / u), 0.85);
    cairo_move_to(cr, -0.06, 0.165);
    cairo_curve_to(cr, -0.03, 0.225, 0.03, 0.225, 0.065, 0.17);
    strokePx(cr, kDark, std::max(0.7, 0.03 / u), 0.85);
    // mouth
    cairo_move_to(cr, -0.075, 0.3);
    cairo_curve_to(cr, -0.03, 0.28, 0.03, 0.28, 0.075, 0.3);
    strokePx(cr, Rgb{0.4, 0.12, 0.08}, std::max(0.7, 0.03 / u));
    ellipsePath(cr, 0, 0.33, 0.05, 0.024);
    setRgb(cr, Rgb{0.72, 0.28, 0.2});
    cairo_fill(cr);
    // highlights
    auto light = [&](double x0, double y0, double x1, double y1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    };
    light(-0.03, -0.3, 0.03, -0.3);
    light(-0.04, -0.26, 0.04, -0.26);
    light(-0.12, 0.04, -0.2, 0.05);
    light(0.12, 0.04, 0.2, 0.05);
    light(-0.02, -0.08, -0.005, 0.12);
    light(0.1, 0.12, 0.16, 0.16);
    light(-0.02, 0.4, 0.02, 0.4);
    strokePx(cr, Rgb{1, 0.97, 0.88}, 0.6, young ? 0.5 : 0.75);
    cairo_restore(cr);
}

void halo(Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr;
    double u = px(cr);
    ellipsePath(cr, cx, cy, r, r);
    p.gold.use(cr);
    cairo_fill_preserve(cr);
    setRgb(cr, Rgb{1, 0.92, 0.62}, 0.14);
    cairo_fill_preserve(cr);
    strokePx(cr, p.pal.line, 1.0);
    ellipsePath(cr, cx, cy, r - 1.8 * u, r - 1.8 * u);
    strokePx(cr, p.pal.line, 0.5, 0.6);
    switch (p.pal.haloStyle) {
    case 1: {  // punched dots
        int n = std::max(16, int(2 * M_PI * r / (3.2 * u)));
        for (int i = 0; i < n; ++i) {
            double a = 2 * M_PI * i / n;
            ellipsePath(cr, cx + std::cos(a) * (r - 3.4 * u), cy + std::sin(a) * (r - 3.4 * u), 0.55 * u, 0.55 * u);
        }
        setRgb(cr, kUmber, 0.55);
        cairo_fill(cr);
        break;
    }
    case 2: {  // engraved rays
        int n = 36;
        for (int i = 0; i < n; ++i) {
            double a = 2 * M_PI * i / n;
            cairo_move_to(cr, cx + std::cos(a) * r * 0.35, cy + std::sin(a) * r * 0.35);
            cairo_line_to(cr, cx + std::cos(a) * (r - 3 * u), cy + std::sin(a) * (r - 3 * u));
        }
        strokePx(cr, kUmber, 0.5, 0.3);
        break;
    }
    case 3:  // a second ring
        ellipsePath(cr, cx, cy, r - 4 * u, r - 4 * u);
        strokePx(cr, p.pal.line, 0.6, 0.5);
        break;
    default:
        break;
    }
}

void crossHalo(Painter& p, double cx, double cy, double r, bool letters) {
    cairo_t* cr = p.cr;
    halo(p, cx, cy, r);
    double u = px(cr);
    cairo_save(cr);
    ellipsePath(cr, cx, cy, r - 1.5 * u, r - 1.5 * u);
    cairo_clip(cr);
    // three arms of the cross; the fourth is hidden by the head
    for (int arm = 0; arm < 3; ++arm) {
        double a = -M_PI / 2 + (arm - 1) * M_PI / 2;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_move_to(cr, r * 0.3, -r * 0.13);
        cairo_line_to(cr, r, -r * 0.22);
        cairo_line_to(cr, r, r * 0.22);
        cairo_line_to(cr, r * 0.3, r * 0.13);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    setRgb(cr, p.pal.line, 0.85);
    cairo_set_line_width(cr, 1.0 * u);
    cairo_stroke_preserve(cr);
    setRgb(cr, Rgb{0.62, 0.18, 0.1}, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    if (letters && r > 14 * u) {
        Font f{r * 0.28, 0.9, true};
        useFont(cr, f);
        setRgb(cr, Rgb{0.35, 0.08, 0.05});
        textCentred(cr, cx, cy - r * 0.68, "Ο");
        textCentred(cr, cx - r * 0.7, cy + r * 0.1, "Ω");
        textCentred(cr, cx + r * 0.7, cy + r * 0.1, "Ν");
    }
}

void star(Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr;
    for (int i = 0; i < 16; ++i) {
        double a = M_PI * i / 8 - M_PI / 2;
        double rr = i % 2 ? r * 0.42 : r;
        if (i == 0) cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    p.gold.use(cr);
    cairo_fill_preserve(cr);
    setRgb(cr, Rgb{1, 0.95, 0.7}, 0.25);
    cairo_fill(cr);
}

void hand(Painter& p, double x, double y, double len, double angle, int kind) {
    cairo_t* cr = p.cr;
    const Palette& c = p.pal;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, len, len);
    if (p.bare) {
        Bare b{{}, false};
        cairo_get_matrix(cr, &b.frame);
        p.bare->push_back(b);
    }
    double u = px(cr);
    // Fingers as round-capped strokes from the top of the palm; the thumb on the -y side.
    struct Finger {
        double x0, y0, x1, y1;
    };
    std::vector<Finger> fingers;
    const double ys[] = {-0.135, -0.045, 0.045, 0.13};
    const double tips[] = {0.93, 1.0, 0.96, 0.85};
    for (int i = 0; i < 4; ++i) {
        double tip = tips[i];
        if (kind == 1 && i >= 2) tip = 0.6;
        if (kind == 2) tip = 0.66 - 0.02 * i;
        fingers.push_back({0.45, ys[i] * 0.9, tip, ys[i] * (kind == 0 ? 1.15 : 1.0)});
    }
    if (kind == 1) fingers.push_back({0.18, -0.17, 0.52, 0.06});
    else fingers.push_back({0.18, -0.17, 0.5, -0.34});
    auto palm = [&] {
        cairo_move_to(cr, 0.0, -0.16);
        cairo_curve_to(cr, 0.2, -0.22, 0.45, -0.2, 0.52, -0.15);
        cairo_line_to(cr, 0.52, 0.15);
        cairo_curve_to(cr, 0.4, 0.2, 0.2, 0.2, 0.0, 0.16);
        cairo_close_path(cr);
    };
    double fw = 0.1;
    Rgb outline = scaled(c.shade, 0.75);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Finger& f : fingers) {
        cairo_move_to(cr, f.x0, f.y0);
        cairo_line_to(cr, f.x1, f.y1);
    }
    cairo_set_line_width(cr, fw + 1.2 * u);
    setRgb(cr, outline);
    cairo_stroke(cr);
    palm();
    cairo_set_line_width(cr, 1.2 * u);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -0.3, 0, 0.3);
    addStop(g, 0, mix(c.skin, kWhite, 0.12));
    addStop(g, 1, mix(c.skin, c.shade, 0.45));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    for (const Finger& f : fingers) {
        cairo_move_to(cr, f.x0, f.y0);
        cairo_line_to(cr, f.x1, f.y1);
    }
    cairo_set_line_width(cr, fw);
    cairo_set_source(cr, g);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void monogram(Painter& p, double cx, double y, double size, const char* text, Rgb colour) {
    cairo_t* cr = p.cr;
    Font f{size, 0.95, true};
    useFont(cr, f);
    setRgb(cr, colour);
    textCentred(cr, cx, y, text);
    // the titlo: a short bar above the abbreviation
    double w = textWidth(cr, text);
    cairo_move_to(cr, cx - w * 0.45, y - size * 0.85);
    cairo_line_to(cr, cx + w * 0.45, y - size * 0.85);
    strokePx(cr, colour, std::max(0.7, size * 0.09 / px(cr)));
}

void motherHalf(Painter& p, MotherPose pose, const MotherLook& look) {
    cairo_t* cr = p.cr;
    const Palette& c = p.pal;
    double hx = -0.05, hy = 0.3, tilt = 0.1, gaze = 0.3, lowered = 0;
    double sw = 0.42;
    switch (pose) {
    case MotherPose::Hodegetria: break;
    case MotherPose::Eleusa: hx = -0.04; hy = 0.31; tilt = 0.3; gaze = 0.0; break;
    case MotherPose::Sign:
    case MotherPose::Orant: hx = 0; hy = 0.28; tilt = 0; gaze = 0; sw = 0.46; break;
    case MotherPose::Prayer: hx = -0.03; hy = 0.3; tilt = 0.13; gaze = 0.8; break;
    case MotherPose::Kazan: hx = -0.07; hy = 0.3; tilt = 0.2; gaze = 0.25; break;
    case MotherPose::Nursing: hx = -0.06; tilt = 0.16; gaze = 0.6; lowered = 0.7; break;
    case MotherPose::HandsCrossed: hx = 0; tilt = 0.16; gaze = 0; lowered = 1.0; break;
    case MotherPose::Reading: hx = -0.02; hy = 0.3; tilt = 0.08; gaze = 0.1; lowered = 1.2; break;
    case MotherPose::Grieving: hx = 0; hy = 0.29; tilt = 0.06; gaze = 0; lowered = 0.3; break;
    }
    if (look.strict) {
        tilt *= 0.35;
        gaze = 0;
    }
    const bool frontal = pose == MotherPose::Sign || pose == MotherPose::Orant || pose == MotherPose::HandsCrossed ||
                         pose == MotherPose::Grieving;
    Head h{hx, hy, 0.2, tilt};
    halo(p, hx + std::sin(tilt) * 0.03, hy - 0.035, 0.175);

    // the veil over the shoulders, down past the field
    Spot L = h.at(-0.6, 0.25), R = h.at(0.6, 0.25);
    moveTo(cr, L);
    curveTo(cr, {L.x - 0.02, L.y + 0.1}, {-sw + 0.1, 0.5}, {-sw, 0.6});
    cairo_line_to(cr, -sw - 0.1, 1.5);
    cairo_line_to(cr, sw + 0.1, 1.5);
    cairo_line_to(cr, sw, 0.6);
    curveTo(cr, {sw - 0.1, 0.5}, {R.x + 0.02, R.y + 0.1}, R);
    cairo_close_path(cr);
    fillRobe(cr, c.maphorion, 0.3, 1.3);
    // the tunic seen where the veil parts over the breast
    if (!frontal) {
        Spot n = h.at(0.05, 1.0);
        moveTo(cr, n);
        cairo_curve_to(cr, hx + 0.12, 0.55, hx + 0.2, 0.62, hx + 0.3, 0.72);
        cairo_line_to(cr, hx + 0.34, 0.95);
        cairo_curve_to(cr, hx + 0.2, 0.8, hx + 0.1, 0.7, n.x - 0.02, n.y + 0.04);
        cairo_close_path(cr);
        fillRobe(cr, c.tunic, 0.5, 0.95);
        moveTo(cr, n);
        cairo_curve_to(cr, hx + 0.12, 0.55, hx + 0.2, 0.62, hx + 0.3, 0.72);
        goldLine(p, 1.3);
        // fringe hanging from the edge
        for (int i = 0; i < 9; ++i) {
            double t = 0.15 + i * 0.09;
            double ex = (1 - t) * (1 - t) * (1 - t) * n.x + 3 * (1 - t) * (1 - t) * t * (hx + 0.12) +
                        3 * (1 - t) * t * t * (hx + 0.2) + t * t * t * (hx + 0.3);
            double ey = (1 - t) * (1 - t) * (1 - t) * n.y + 3 * (1 - t) * (1 - t) * t * 0.55 + 3 * (1 - t) * t * t * 0.62 +
                        t * t * t * 0.72;
            cairo_move_to(cr, ex, ey);
            cairo_line_to(cr, ex - 0.008, ey + 0.022);
        }
        goldLine(p, 0.7);
    } else {
        // parted symmetrically over the tunic
        Spot nl = h.at(-0.1, 1.0), nr = h.at(0.1, 1.0);
        moveTo(cr, nl);
        cairo_curve_to(cr, -0.12, 0.56, -0.16, 0.62, -0.17, 0.72);
        cairo_line_to(cr, -0.2, 1.5);
        cairo_line_to(cr, 0.2, 1.5);
        cairo_line_to(cr, 0.17, 0.72);
        cairo_curve_to(cr, 0.16, 0.62, 0.12, 0.56, nr.x, nr.y);
        cairo_close_path(cr);
        fillRobe(cr, c.tunic, 0.5, 1.2);
        for (int side : {-1, 1}) {
            Spot n = h.at(side * 0.1, 1.0);
            moveTo(cr, n);
            cairo_curve_to(cr, side * 0.12, 0.56, side * 0.16, 0.62, side * 0.17, 0.72);
            cairo_line_to(cr, side * 0.2, 1.5);
            goldLine(p, 1.3);
        }
    }
    // folds falling from the shoulders
    fold(cr, c.maphorion, {-sw + 0.05, 0.64}, {-sw + 0.1, 0.78}, {-sw + 0.06, 0.92}, {-sw + 0.1, 1.2});
    fold(cr, c.maphorion, {-0.2, 0.62}, {-0.28, 0.74}, {-0.26, 0.88}, {-0.32, 1.2});
    fold(cr, c.maphorion, {sw - 0.05, 0.66}, {sw - 0.1, 0.8}, {sw - 0.06, 0.94}, {sw - 0.1, 1.2});
    if (!frontal) fold(cr, c.maphorion, {-0.05, 0.82}, {0.0, 0.95}, {0.02, 1.05}, {0.08, 1.2});
    if (c.stars) {
        star(p, -sw + 0.1, 0.62, 0.017);
        if (frontal || pose == MotherPose::Prayer) star(p, sw - 0.1, 0.62, 0.017);
    }

    neck(p, h, 0.22, &c.tunic, veilOpening);
    face(p, hx, hy, h.h, tilt, gaze, false, lowered);
    veil(p, h);
    if (look.wound) {
        // the wound on her right cheek, with the blood running from it
        h.enter(cr);
        cairo_move_to(cr, -0.27, 0.1);
        cairo_line_to(cr, -0.16, 0.22);
        strokePx(cr, Rgb{0.62, 0.05, 0.04}, 1.6);
        cairo_move_to(cr, -0.2, 0.2);
        cairo_curve_to(cr, -0.21, 0.28, -0.19, 0.34, -0.2, 0.42);
        strokePx(cr, Rgb{0.68, 0.08, 0.05}, 1.1);
        cairo_restore(cr);
    }
    if (look.crown) crown(p, h.at(0, -0.6).x, h.at(0, -0.52).y, 0.16);

    ChildLook cl = look.child;
    switch (pose) {
    case MotherPose::Hodegetria:
        cuff(p, {-0.16, 0.8}, 0.05, -0.75, c.tunic);
        hand(p, -0.16, 0.8, 0.12, -0.75, 0);
        child(p, 0.19, 0.49, 0.1, look.strict ? 0.0 : -0.05, true, cl);
        cuff(p, {0.38, 0.97}, 0.05, M_PI + 0.45, c.tunic);
        hand(p, 0.37, 0.97, 0.11, M_PI + 0.45, 2);
        break;
    case MotherPose::Eleusa:
        child(p, 0.125, 0.34, 0.1, -0.35, false, cl);
        cuff(p, {0.38, 0.9}, 0.05, M_PI + 0.35, c.tunic);
        hand(p, 0.37, 0.9, 0.11, M_PI + 0.35, 2);
        cuff(p, {-0.17, 0.86}, 0.05, -0.6, c.tunic);
        hand(p, -0.17, 0.86, 0.12, -0.6, 0);
        break;
    case MotherPose::Kazan:
        childStanding(p, 0.2, 0.48, 0.1, cl.book, 8);  // to below the field's edge
        break;
    case MotherPose::Sign:
    case MotherPose::Orant: {
        for (int s : {-1, 1}) {
            double a = s < 0 ? -M_PI / 2 + 0.2 : -M_PI / 2 - 0.2;
            cuff(p, {s * 0.31, 0.6}, 0.06, a, c.tunic);
            hand(p, s * 0.31, 0.6, 0.12, a, 0);
        }
        if (pose == MotherPose::Orant) break;
        double my = 0.8, mr = 0.18;
        ellipsePath(cr, 0, my, mr, mr);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, my - 0.05, 0.02, 0, my, mr);
        addStop(g, 0, mix(c.tunic, kWhite, 0.35));
        addStop(g, 1, scaled(c.tunic, 0.8));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_save(cr);
        ellipsePath(cr, 0, my, mr - 0.008, mr - 0.008);
        cairo_clip(cr);
        child(p, 0, my - 0.07, 0.08, 0, false, cl);
        cairo_restore(cr);
        ellipsePath(cr, 0, my, mr, mr);
        goldLine(p, 2.0);
        break;
    }
    case MotherPose::Prayer:
        for (int i = 0; i < 2; ++i) {
            double x = 0.03 + i * 0.12, y = 0.78 - i * 0.05;
            cuff(p, {x, y}, 0.05, -1.05, c.tunic);
            hand(p, x, y, 0.12, -1.05, 0);
        }
        break;
    case MotherPose::Nursing: {
        // the Child sitting back on her left arm, turned to the breast at His mouth
        cairo_save(cr);
        cairo_translate(cr, 0.03, 0.62);
        cairo_scale(cr, -1, 1);
        cairo_rotate(cr, -0.55);
        child(p, 0, 0, 0.095, 0.25, false, cl);
        cairo_restore(cr);
        ellipsePath(cr, -0.05, 0.66, 0.03, 0.026);
        setRgb(cr, c.skin);
        cairo_fill_preserve(cr);
        strokePx(cr, c.shade, 0.6);
        cuff(p, {-0.16, 0.78}, 0.05, -0.9, c.tunic);
        hand(p, -0.16, 0.78, 0.1, -0.9, 2);
        cuff(p, {0.4, 0.95}, 0.05, M_PI + 0.6, c.tunic);
        hand(p, 0.39, 0.95, 0.11, M_PI + 0.6, 2);
        break;
    }
    case MotherPose::HandsCrossed:
        cuff(p, {-0.2, 0.9}, 0.05, -0.55, c.tunic);
        hand(p, -0.2, 0.9, 0.15, -0.55, 0);
        cuff(p, {0.2, 0.9}, 0.05, M_PI + 0.55, c.tunic);
        hand(p, 0.2, 0.9, 0.15, M_PI + 0.55, 0);
        break;
    case MotherPose::Reading:
        gospel(p, {0.02, 0.86}, 0.3, 0.2, 0.05, true);
        cuff(p, {-0.2, 0.92}, 0.05, -0.3, c.tunic);
        hand(p, -0.2, 0.92, 0.1, -0.3, 2);
        cuff(p, {0.24, 0.93}, 0.05, M_PI + 0.3, c.tunic);
        hand(p, 0.24, 0.93, 0.1, M_PI + 0.3, 2);
        break;
    case MotherPose::Grieving:
        break;
    }
}

void motherStanding(Painter& p, int kind, const MotherLook& look) {
    cairo_t* cr = p.cr;
    const Palette& c = p.pal;
    double tilt = kind == 2 ? 0.12 : kind == 0 ? 0.06 : 0.0;
    Head h{0, 0.12, 0.068, tilt};
    halo(p, std::sin(tilt) * 0.01, 0.106, 0.06);
    // the tunic to the feet, shoes, footstool
    cairo_move_to(cr, -0.11, 0.6);
    cairo_line_to(cr, 0.11, 0.6);
    cairo_line_to(cr, 0.14, 0.925);
    cairo_line_to(cr, -0.14, 0.925);
    cairo_close_path(cr);
    fillRobe(cr, c.tunic, 0.6, 0.93);
    for (double x : {-0.07, 0.0, 0.07}) {
        cairo_move_to(cr, x, 0.82);
        cairo_line_to(cr, x * 1.2, 0.92);
    }
    strokePx(cr, scaled(c.tunic, 0.6), 0.7);
    for (int s : {-1, 1}) {
        ellipsePath(cr, s * 0.05, 0.93, 0.04, 0.012);
        setRgb(cr, kCinnabar);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, -0.19, 0.94, 0.38, 0.035);
    setRgb(cr, mix(c.maphorion, Rgb{0.8, 0.6, 0.3}, 0.6));
    cairo_fill(cr);
    cairo_move_to(cr, -0.19, 0.94);
    cairo_line_to(cr, 0.19, 0.94);
    goldLine(p, 1.0);

    // the veil as a long mantle, parted in front over the tunic
    double spread = kind == 1 || kind == 3 ? 0.19 : 0.15;
    Spot L = h.at(-0.6, 0.25), R = h.at(0.6, 0.25);
    moveTo(cr, L);
    curveTo(cr, {L.x - 0.01, 0.19}, {-0.09, 0.2}, {-0.11, 0.23});
    cairo_curve_to(cr, -spread - 0.02, 0.3, -spread, 0.45, -0.165, 0.8);
    cairo_curve_to(cr, -0.1, 0.83, 0.1, 0.83, 0.165, 0.8);
    cairo_curve_to(cr, spread, 0.45, spread + 0.02, 0.3, 0.11, 0.23);
    curveTo(cr, {0.09, 0.2}, {R.x + 0.01, 0.19}, R);
    cairo_close_path(cr);
    fillRobe(cr, c.maphorion, 0.12, 0.82);
    cairo_move_to(cr, -0.01, 0.42);
    cairo_curve_to(cr, -0.03, 0.6, -0.04, 0.7, -0.05, 0.83);
    cairo_line_to(cr, 0.05, 0.83);
    cairo_curve_to(cr, 0.04, 0.7, 0.03, 0.6, 0.01, 0.42);
    cairo_close_path(cr);
    fillRobe(cr, c.tunic, 0.4, 0.83);
    cairo_move_to(cr, -0.01, 0.42);
    cairo_curve_to(cr, -0.03, 0.6, -0.04, 0.7, -0.05, 0.83);
    cairo_move_to(cr, 0.01, 0.42);
    cairo_curve_to(cr, 0.03, 0.6, 0.04, 0.7, 0.05, 0.83);
    goldLine(p, 0.9);
    fold(cr, c.maphorion, {-0.07, 0.33}, {-0.1, 0.5}, {-0.08, 0.65}, {-0.11, 0.8}, 0.8);
    fold(cr, c.maphorion, {0.07, 0.36}, {0.1, 0.52}, {0.08, 0.66}, {0.11, 0.8}, 0.8);
    fold(cr, c.maphorion, {-0.12, 0.3}, {-0.14, 0.45}, {-0.14, 0.6}, {-0.15, 0.78}, 0.7);
    cairo_move_to(cr, -0.165, 0.8);
    cairo_curve_to(cr, -0.1, 0.83, 0.1, 0.83, 0.165, 0.8);
    goldLine(p, 1.1);
    if (c.stars) {
        star(p, -0.09, 0.25, 0.012);
        star(p, 0.09, 0.25, 0.012);
    }

    neck(p, h, 0.22, &c.tunic, veilOpening);
    face(p, h.x, h.y, h.h, tilt, kind == 2 ? 0.8 : 0, false);
    veil(p, h);
    if (look.crown) crown(p, h.at(0, -0.6).x, h.at(0, -0.52).y, 0.06);

    switch (kind) {
    case 0:
        child(p, 0.07, 0.27, 0.036, -0.05, true, look.child);
        cuff(p, {-0.07, 0.36}, 0.022, -0.75, c.tunic);
        hand(p, -0.07, 0.36, 0.05, -0.75, 0);
        cuff(p, {0.14, 0.38}, 0.022, M_PI + 0.45, c.tunic);
        hand(p, 0.135, 0.38, 0.045, M_PI + 0.45, 2);
        break;
    case 1:
    case 3:
        for (int s : {-1, 1}) {
            double a = s < 0 ? -M_PI / 2 + 0.3 : -M_PI / 2 - 0.3;
            cuff(p, {s * 0.15, 0.27}, 0.025, a, c.tunic);
            hand(p, s * 0.15, 0.27, 0.05, a, 0);
        }
        if (kind == 3) {
            double my = 0.36, mr = 0.07;
            ellipsePath(cr, 0, my, mr, mr);
            setRgb(cr, mix(c.tunic, kWhite, 0.2));
            cairo_fill(cr);
            cairo_save(cr);
            ellipsePath(cr, 0, my, mr, mr);
            cairo_clip(cr);
            child(p, 0, my - 0.025, 0.032, 0, false, look.child);
            cairo_restore(cr);
            ellipsePath(cr, 0, my, mr, mr);
            goldLine(p, 1.2);
        }
        break;
    default:
        for (int i = 0; i < 2; ++i) {
            double x = 0.04 + i * 0.045, y = 0.31 - i * 0.02;
            cuff(p, {x, y}, 0.024, -1.0, c.tunic);
            hand(p, x, y, 0.048, -1.0, 0);
        }
        break;
    }
}

namespace {

// Hair and beard of the Saviour around a face already placed with h.
void christHairBack(Painter& p, const Head& h, bool young) {
    cairo_t* cr = p.cr;
    h.enter(cr);
    if (young) {
        ellipsePath(cr, 0, -0.1, 0.52, 0.56);
    } else {
        cairo_move_to(cr, -0.5, -0.3);
        cairo_curve_to(cr, -0.5, -0.8, 0.5, -0.8, 0.5, -0.3);
        cairo_curve_to(cr, 0.56, 0.2, 0.7, 0.8, 0.75, 1.45);
        cairo_line_to(cr, 0.45, 1.4);
        cairo_line_to(cr, -0.45, 0.9);
        cairo_curve_to(cr, -0.55, 0.5, -0.52, 0.0, -0.5, -0.3);
        cairo_close_path(cr);
    }
    fillRobe(cr, p.pal.hair, -0.8, 1.4);
    cairo_restore(cr);
}

// Long hair falling over the shoulders, in front of the robes.
void christLocks(Painter& p, const Head& h) {
    cairo_t* cr = p.cr;
    h.enter(cr);
    cairo_move_to(cr, 0.34, 0.0);
    cairo_curve_to(cr, 0.5, 0.5, 0.58, 0.95, 0.74, 1.5);
    cairo_curve_to(cr, 0.62, 1.56, 0.55, 1.5, 0.48, 1.42);
    cairo_curve_to(cr, 0.42, 1.0, 0.36, 0.6, 0.28, 0.3);
    cairo_close_path(cr);
    cairo_move_to(cr, -0.34, 0.0);
    cairo_curve_to(cr, -0.48, 0.45, -0.52, 0.8, -0.6, 1.1);
    cairo_curve_to(cr, -0.5, 1.12, -0.44, 1.08, -0.4, 1.0);
    cairo_curve_to(cr, -0.36, 0.6, -0.32, 0.4, -0.28, 0.3);
    cairo_close_path(cr);
    fillRobe(cr, p.pal.hair, 0, 1.5);
    for (double o : {0.0, 0.06}) {
        cairo_move_to(cr, 0.36 + o * 0.5, 0.2);
        cairo_curve_to(cr, 0.46 + o, 0.6, 0.52 + o, 1.0, 0.6 + o, 1.4);
        cairo_move_to(cr, -0.36 - o * 0.5, 0.2);
        cairo_curve_to(cr, -0.44 - o, 0.5, -0.46 - o, 0.8, -0.5 - o, 1.0);
    }
    strokePx(cr, mix(p.pal.hair, Rgb{0.8, 0.6, 0.35}, 0.4), 0.6, 0.7);
    cairo_restore(cr);
}

void christHairFront(Painter& p, const Head& h, bool young) {
    cairo_t* cr = p.cr;
    headCover(p, h, young ? 0.5 : 0.5, young ? 0.55 : 0.6, -0.1, p.pal.hair, hairOpening);
    h.enter(cr);
    // strands
    for (int s : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
            double o = 0.08 + i * 0.1;
            cairo_move_to(cr, s * 0.02, -0.62 + i * 0.02);
            cairo_curve_to(cr, s * (0.2 + o), -0.62, s * (0.42 + o * 0.3), -0.4, s * (0.42 + o * 0.1), 0.0);
        }
    }
    strokePx(cr, mix(p.pal.hair, Rgb{0.8, 0.6, 0.35}, 0.45), 0.6, 0.7);
    cairo_move_to(cr, 0, -0.7);
    cairo_line_to(cr, 0, -0.47);
    strokePx(cr, scaled(p.pal.hair, 0.6), 0.8);
    if (!young) {
        // beard, leaving the mouth open
        cairo_push_group(cr);
        double fork = p.rng.chance(0.5) ? 0.06 : 0.0, len = p.rng.range(0.82, 0.98);
        double narrow = 0;
        if (p.pal.wetBeard) fork = 0, len = 1.3, narrow = 0.2;  // drawn together to a wet point
        cairo_move_to(cr, -0.37, 0.0);
        cairo_curve_to(cr, -0.42, 0.45, -0.25 + narrow, len - 0.06, -0.04, len);
        cairo_line_to(cr, 0, len - fork);
        cairo_line_to(cr, 0.04, len);
        cairo_curve_to(cr, 0.25 - narrow, len - 0.06, 0.42, 0.45, 0.37, 0.0);
        cairo_curve_to(cr, 0.3, 0.2, 0.2, 0.25, 0, 0.26);
        cairo_curve_to(cr, -0.2, 0.25, -0.3, 0.2, -0.37, 0.0);
        cairo_close_path(cr);
        fillRobe(cr, p.pal.hair, 0, 0.9);
        ellipsePath(cr, 0, 0.32, 0.085, 0.05);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, s * 0.02, 0.24);
            cairo_curve_to(cr, s * 0.08, 0.25, s * 0.14, 0.3, s * 0.16, 0.38);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, s * (0.1 + i * 0.08), 0.35);
                cairo_curve_to(cr, s * (0.12 + i * 0.08), 0.55, s * (0.06 + i * 0.06), 0.7, s * 0.03, 0.84);
            }
        }
        strokePx(cr, mix(p.pal.hair, Rgb{0.8, 0.6, 0.35}, 0.4), 0.6, 0.7);
        // moustache
        for (int s : {-1, 1}) {
            cairo_move_to(cr, s * 0.01, 0.245);
            cairo_curve_to(cr, s * 0.08, 0.235, s * 0.13, 0.28, s * 0.15, 0.36);
        }
        strokePx(cr, scaled(p.pal.hair, 0.8), 1.1);
    }
    cairo_restore(cr);
}

void gospel(Painter& p, Spot at, double w, double hgt, double angle, bool open) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, angle);
    // page edges
    cairo_rectangle(cr, -w / 2 + w * 0.05, -hgt / 2 + hgt * 0.05, w, hgt);
    setRgb(cr, Rgb{0.9, 0.84, 0.66});
    cairo_fill(cr);
    cairo_rectangle(cr, -w / 2, -hgt / 2, w, hgt);
    if (open) {
        setRgb(cr, Rgb{0.94, 0.9, 0.8});
        cairo_fill_preserve(cr);
        strokePx(cr, kDark, 0.7);
        cairo_move_to(cr, 0, -hgt / 2);
        cairo_line_to(cr, 0, hgt / 2);
        strokePx(cr, kDark, 0.5, 0.6);
        int lines = 6;
        for (int side : {-1, 1}) {
            for (int i = 0; i < lines; ++i) {
                double y = -hgt / 2 + hgt * (0.15 + 0.7 * i / (lines - 1));
                cairo_move_to(cr, side * w * 0.07, y);
                cairo_line_to(cr, side * w * 0.43, y);
                strokePx(cr, i == 0 ? kCinnabar : kDark, 0.8, 0.75);
            }
        }
    } else {
        p.gold.use(cr);
        cairo_fill_preserve(cr);
        strokePx(cr, kUmber, 0.8);
        cairo_rectangle(cr, -w * 0.38, -hgt * 0.4, w * 0.76, hgt * 0.8);
        setRgb(cr, kCinnabar, 0.75);
        cairo_fill(cr);
        // stones: one in the middle and one at each corner
        ellipsePath(cr, 0, 0, w * 0.14, w * 0.14);
        setRgb(cr, Rgb{0.16, 0.35, 0.55});
        cairo_fill(cr);
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) ellipsePath(cr, sx * w * 0.3, sy * hgt * 0.33, w * 0.07, w * 0.07);
        p.gold.use(cr);
        cairo_fill(cr);
        cairo_move_to(cr, 0, -hgt * 0.28);
        cairo_line_to(cr, 0, hgt * 0.28);
        cairo_move_to(cr, -w * 0.24, 0);
        cairo_line_to(cr, w * 0.24, 0);
        cairo_set_line_width(cr, std::max(w * 0.05, px(cr)));
        p.gold.use(cr);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Chiton and himation of the Saviour, the neck centred under a head at (hx, hy).
void christRobes(Painter& p, const Head& h, double bottom) {
    cairo_t* cr = p.cr;
    const Palette& c = p.pal;
    double hx = h.x, s = h.h / 0.2;
    auto X = [&](double x) { return hx + x * s; };
    auto Y = [&](double y) { return h.y + (y - 0.3) * s; };
    cairo_move_to(cr, X(-0.13), Y(0.46));
    cairo_curve_to(cr, X(-0.28), Y(0.47), X(-0.38), Y(0.52), X(-0.42), Y(0.62));
    cairo_line_to(cr, X(-0.5), bottom);
    cairo_line_to(cr, X(0.5), bottom);
    cairo_line_to(cr, X(0.42), Y(0.62));
    cairo_curve_to(cr, X(0.38), Y(0.52), X(0.28), Y(0.47), X(0.13), Y(0.46));
    cairo_close_path(cr);
    fillRobe(cr, c.chiton, Y(0.46), Y(1.2));
    // the clavus on the right shoulder
    cairo_move_to(cr, X(-0.22), Y(0.49));
    cairo_line_to(cr, X(-0.26), bottom);
    goldLine(p, std::max(1.2, 0.028 * s / px(cr)));
    fold(cr, c.chiton, {X(-0.36), Y(0.64)}, {X(-0.34), Y(0.8)}, {X(-0.38), Y(0.95)}, {X(-0.36), Y(1.2)}, 0.8);
    // the himation over the left shoulder and round the body
    cairo_move_to(cr, X(0.1), Y(0.48));
    cairo_curve_to(cr, X(0.28), Y(0.47), X(0.4), Y(0.53), X(0.45), Y(0.64));
    cairo_line_to(cr, X(0.55), bottom);
    cairo_line_to(cr, X(-0.45), bottom);
    cairo_curve_to(cr, X(-0.3), Y(0.98), X(-0.1), Y(0.9), X(0.02), Y(0.86));
    cairo_curve_to(cr, X(0.07), Y(0.74), X(0.08), Y(0.6), X(0.1), Y(0.48));
    cairo_close_path(cr);
    fillRobe(cr, c.himation, Y(0.46), Y(1.2));
    fold(cr, c.himation, {X(0.18), Y(0.56)}, {X(0.27), Y(0.68)}, {X(0.3), Y(0.84)}, {X(0.36), Y(1.2)});
    fold(cr, c.himation, {X(0.34), Y(0.62)}, {X(0.38), Y(0.75)}, {X(0.4), Y(0.9)}, {X(0.44), Y(1.2)});
    fold(cr, c.himation, {X(0.1), Y(0.92)}, {X(0.0), Y(0.98)}, {X(-0.1), Y(1.02)}, {X(-0.3), Y(1.2)});
    // neckline
    cairo_move_to(cr, X(-0.13), Y(0.465));
    cairo_curve_to(cr, X(-0.08), Y(0.53), X(0.08), Y(0.53), X(0.13), Y(0.465));
    goldLine(p, 1.1);
}

}  // namespace

void christHalf(Painter& p, int kind) {
    bool young = kind == 2;
    Head h{0, 0.3, 0.2, 0};
    if (kind == 3) starHalo(p, 0, 0.27, 0.25);
    crossHalo(p, 0, 0.27, 0.19, true);
    christHairBack(p, h, young);
    neck(p, h, 0.2, nullptr, hairOpening);
    christRobes(p, h, 1.5);
    if (!young) christLocks(p, h);
    face(p, 0, 0.3, 0.2, 0, p.pal.gaze, young);
    christHairFront(p, h, young);
    if (young) {
        // the Child's garments hatched with gold, as the youth Emmanuel wears them
        cairo_t* cr = p.cr;
        cairo_save(cr);
        cairo_rectangle(cr, -0.55, 0.5, 1.1, 1.0);
        cairo_clip(cr);
        cairo_push_group(cr);
        robeHatching(p, {0.05, 0.48}, 0.75, M_PI * 0.15, M_PI * 0.55, 8);
        robeHatching(p, {-0.35, 0.62}, 0.5, M_PI * 0.25, M_PI * 0.6, 5);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.8);
        cairo_restore(cr);
    }
    if (kind == 1) return;
    if (young || kind == 3) scroll(p, {0.2, 0.9}, 0.26, -1.2);
    else gospel(p, {0.22, 0.86}, 0.2, 0.26, -0.12, p.rng.chance(0.3));
    hand(p, 0.1, 1.0, 0.1, -0.55, 2);
    cuff(p, {-0.15, 0.94}, 0.055, -M_PI / 2 + 0.1, p.pal.chiton);
    hand(p, -0.15, 0.94, 0.14, -M_PI / 2 + 0.1, 1);
}

void christStanding(Painter& p) {
    cairo_t* cr = p.cr;
    Head h{0, 0.13, 0.075, 0};
    crossHalo(p, 0, 0.12, 0.07, false);
    christHairBack(p, h, false);
    // long robes: chiton to the feet, himation to the shins
    cairo_move_to(cr, -0.12, 0.3);
    cairo_line_to(cr, 0.12, 0.3);
    cairo_line_to(cr, 0.15, 0.925);
    cairo_line_to(cr, -0.15, 0.925);
    cairo_close_path(cr);
    fillRobe(cr, p.pal.chiton, 0.2, 0.93);
    cairo_move_to(cr, -0.07, 0.2);
    cairo_line_to(cr, -0.09, 0.92);
    goldLine(p, 1.0);
    neck(p, h, 0.2, nullptr, hairOpening);
    christRobes(p, h, 0.3);
    cairo_move_to(cr, 0.04, 0.25);
    cairo_curve_to(cr, 0.16, 0.26, 0.18, 0.4, 0.17, 0.8);
    cairo_line_to(cr, -0.16, 0.8);
    cairo_curve_to(cr, -0.12, 0.6, -0.05, 0.45, 0.02, 0.38);
    cairo_close_path(cr);
    fillRobe(cr, p.pal.himation, 0.25, 0.8);
    fold(cr, p.pal.himation, {0.08, 0.32}, {0.11, 0.45}, {0.08, 0.6}, {0.12, 0.79}, 0.8);
    fold(cr, p.pal.himation, {0.0, 0.5}, {-0.05, 0.6}, {-0.03, 0.7}, {-0.1, 0.79}, 0.8);
    for (int s : {-1, 1}) {
        ellipsePath(cr, s * 0.05, 0.935, 0.035, 0.012);
        setRgb(cr, p.pal.skin);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, -0.2, 0.945, 0.4, 0.03);
    setRgb(cr, Rgb{0.6, 0.42, 0.2});
    cairo_fill(cr);
    christLocks(p, h);
    face(p, 0, 0.13, 0.075, 0, 0, false);
    christHairFront(p, h, false);
    gospel(p, {0.09, 0.34}, 0.08, 0.1, -0.1, false);
    cuff(p, {-0.06, 0.3}, 0.022, -M_PI / 2, p.pal.chiton);
    hand(p, -0.06, 0.3, 0.04, -M_PI / 2 + 0.1, 1);
}

void mandylion(Painter& p, double aspect, int ground) {
    cairo_t* cr = p.cr;
    double half = aspect / 2;
    if (ground == 2) {
        // the face imprinted on tiles: courses of brick-red tiles with pale joints
        double th = 0.085, tw = 0.17;
        int row = 0;
        for (double y = 0; y < 1.0; y += th, ++row) {
            for (double x = -half - (row % 2) * tw / 2; x < half; x += tw) {
                cairo_rectangle(cr, x + 0.006, y + 0.006, tw - 0.012, th - 0.012);
                double t = hash01(std::uint64_t(row), std::uint64_t((x + 2) * 100), 7);
                setRgb(cr, mix(Rgb{0.62, 0.3, 0.16}, Rgb{0.76, 0.46, 0.26}, t));
                cairo_fill(cr);
            }
        }
    }
    if (ground == 0) {
        double l = -half + 0.05, r = half - 0.05, top = 0.07, bottom = 0.88;
        cairo_move_to(cr, l, top);
        int waves = 6;
        for (int i = 0; i < waves; ++i) {
            double x0 = l + (r - l) * i / waves, x1 = l + (r - l) * (i + 1) / waves;
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, top + 0.035, x0 + (x1 - x0) * 0.7, top + 0.035, x1, top);
        }
        cairo_line_to(cr, r + 0.01, bottom);
        cairo_line_to(cr, l - 0.01, bottom);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(l, 0, r, 0);
        int bands = 9;
        for (int i = 0; i <= bands; ++i)
            addStop(g, double(i) / bands, i % 2 ? Rgb{0.93, 0.9, 0.82} : Rgb{0.82, 0.78, 0.68});
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // embroidered stripes and fringe
        for (double x : {l + 0.06, r - 0.06}) {
            cairo_rectangle(cr, x - 0.025, top + 0.02, 0.05, bottom - top - 0.02);
            setRgb(cr, kCinnabar, 0.85);
            cairo_fill(cr);
            for (double y = top + 0.06; y < bottom - 0.02; y += 0.06) {
                cairo_move_to(cr, x - 0.015, y);
                cairo_line_to(cr, x + 0.015, y);
                cairo_move_to(cr, x, y - 0.015);
                cairo_line_to(cr, x, y + 0.015);
            }
            strokePx(cr, Rgb{0.95, 0.85, 0.6}, 0.7);
        }
        for (double x = l; x <= r; x += 0.025) {
            cairo_move_to(cr, x, bottom);
            cairo_line_to(cr, x + 0.005, bottom + 0.05);
        }
        strokePx(cr, Rgb{0.85, 0.8, 0.7}, 1.0);
        // knots at the upper corners
        for (double x : {l, r}) {
            ellipsePath(cr, x, top + 0.01, 0.03, 0.025);
            setRgb(cr, Rgb{0.85, 0.8, 0.7});
            cairo_fill(cr);
        }
    }
    double cy = 0.47;
    crossHalo(p, 0, cy - 0.04, 0.34, true);
    Head h{0, cy, 0.34, 0};
    // hair falling to both sides
    h.enter(cr);
    cairo_move_to(cr, -0.5, -0.2);
    cairo_curve_to(cr, -0.5, -0.8, 0.5, -0.8, 0.5, -0.2);
    cairo_curve_to(cr, 0.55, 0.3, 0.7, 0.6, 0.8, 0.85);
    cairo_line_to(cr, 0.35, 0.7);
    cairo_line_to(cr, -0.35, 0.7);
    cairo_line_to(cr, -0.8, 0.85);
    cairo_curve_to(cr, -0.7, 0.6, -0.55, 0.3, -0.5, -0.2);
    cairo_close_path(cr);
    fillRobe(cr, p.pal.hair, -0.8, 0.9);
    for (int s : {-1, 1}) {
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, s * (0.42 + i * 0.05), -0.1);
            cairo_curve_to(cr, s * (0.46 + i * 0.06), 0.3, s * (0.55 + i * 0.06), 0.55, s * (0.6 + i * 0.05), 0.78);
        }
    }
    strokePx(cr, mix(p.pal.hair, Rgb{0.8, 0.6, 0.35}, 0.4), 0.7, 0.6);
    cairo_restore(cr);
    face(p, 0, cy, 0.34, 0, 0, false);
    christHairFront(p, h, false);
    Rgb ink = ground == 2 ? Rgb{0.96, 0.9, 0.72} : kCinnabar;
    monogram(p, -0.3 - 0.08, cy - 0.27, 0.09, "ІС", ink);
    monogram(p, 0.3 + 0.08, cy - 0.27, 0.09, "ХС", ink);
}

namespace {

// One of the four living creatures, winged, haloed, with a book: 0 angel, 1 eagle, 2 lion, 3 calf.
void evangelistSymbol(Painter& p, double x, double y, double r, int kind) {
    cairo_t* cr = p.cr;
    for (int sd : {-1, 1}) {
        cairo_move_to(cr, x + sd * r * 0.2, y + r * 0.2);
        cairo_curve_to(cr, x + sd * r * 0.9, y - r * 0.2, x + sd * r * 1.2, y - r * 0.9, x + sd * r * 1.0, y - r * 1.2);
        cairo_curve_to(cr, x + sd * r * 0.6, y - r * 0.6, x + sd * r * 0.3, y - r * 0.3, x, y);
        cairo_close_path(cr);
        setRgb(cr, Rgb{0.95, 0.85, 0.6});
        cairo_fill_preserve(cr);
        strokePx(cr, kUmber, 0.5);
    }
    halo(p, x, y - r * 0.35, r * 0.55);
    const Rgb heads[] = {p.pal.skin, {0.45, 0.3, 0.16}, {0.8, 0.55, 0.22}, {0.55, 0.3, 0.18}};
    ellipsePath(cr, x, y - r * 0.3, r * 0.3, r * 0.34);
    setRgb(cr, heads[kind]);
    cairo_fill_preserve(cr);
    strokePx(cr, kDark, 0.5);
    if (kind == 1) {  // the beak
        cairo_move_to(cr, x - r * 0.08, y - r * 0.2);
        cairo_line_to(cr, x + r * 0.08, y - r * 0.2);
        cairo_line_to(cr, x, y + r * 0.05);
        cairo_close_path(cr);
        setRgb(cr, Rgb{0.9, 0.7, 0.2});
        cairo_fill(cr);
    } else if (kind == 2) {  // the mane
        ellipsePath(cr, x, y - r * 0.3, r * 0.42, r * 0.45);
        strokePx(cr, Rgb{0.55, 0.3, 0.08}, 1.2);
    } else if (kind == 3) {  // the horns
        for (int sd : {-1, 1}) {
            cairo_move_to(cr, x + sd * r * 0.2, y - r * 0.55);
            cairo_line_to(cr, x + sd * r * 0.4, y - r * 0.8);
        }
        strokePx(cr, Rgb{0.9, 0.86, 0.7}, 1.1);
    }
    cairo_rectangle(cr, x - r * 0.3, y + r * 0.15, r * 0.6, r * 0.45);
    p.gold.use(cr);
    cairo_fill_preserve(cr);
    setRgb(cr, kCinnabar, 0.6);
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.5);
}

}  // namespace

void christInGlory(Painter& p) {
    cairo_t* cr = p.cr;
    double cy = 0.52;
    // red square with drawn-in sides behind the blue mandorla, a red rhombus in front of it
    double s = 0.46;
    cairo_move_to(cr, -s, cy - s);
    cairo_curve_to(cr, -0.1, cy - s + 0.08, 0.1, cy - s + 0.08, s, cy - s);
    cairo_curve_to(cr, s - 0.08, cy - 0.1, s - 0.08, cy + 0.1, s, cy + s);
    cairo_curve_to(cr, 0.1, cy + s - 0.08, -0.1, cy + s - 0.08, -s, cy + s);
    cairo_curve_to(cr, -s + 0.08, cy + 0.1, -s + 0.08, cy - 0.1, -s, cy - s);
    cairo_close_path(cr);
    setRgb(cr, Rgb{0.72, 0.18, 0.1});
    cairo_fill(cr);
    // the symbols of the evangelists in its corners: the angel, the eagle, the lion and the calf
    for (int i = 0; i < 4; ++i) {
        double x = (i % 2 ? 1 : -1) * (s - 0.075), y = cy + (i < 2 ? -1 : 1) * (s - 0.075);
        evangelistSymbol(p, x, y, 0.07, i);
    }
    ellipsePath(cr, 0, cy, 0.33, 0.45);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, cy, 0.05, 0, cy, 0.45);
    addStop(g, 0, Rgb{0.35, 0.55, 0.6});
    addStop(g, 0.7, Rgb{0.15, 0.32, 0.4});
    addStop(g, 1, Rgb{0.08, 0.2, 0.28});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (double r : {0.3, 0.38}) {
        ellipsePath(cr, 0, cy, r * 0.73, r);
        strokePx(cr, Rgb{0.6, 0.8, 0.8}, 0.6, 0.5);
    }
    // cherubim round the mandorla
    for (int i = 0; i < 10; ++i) {
        double a = 2 * M_PI * (i + 0.5) / 10;
        double x = std::cos(a) * 0.33 * 0.84, y = cy + std::sin(a) * 0.45 * 0.84;
        ellipsePath(cr, x, y, 0.02, 0.02);
        setRgb(cr, Rgb{0.75, 0.2, 0.12}, 0.8);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, cy - 0.32);
    cairo_line_to(cr, 0.27, cy);
    cairo_line_to(cr, 0, cy + 0.32);
    cairo_line_to(cr, -0.27, cy);
    cairo_close_path(cr);
    setRgb(cr, Rgb{0.75, 0.2, 0.1});
    cairo_fill_preserve(cr);
    strokePx(cr, Rgb{0.4, 0.08, 0.05}, 0.8);
    // throne back
    cairo_rectangle(cr, -0.14, cy - 0.2, 0.28, 0.3);
    p.gold.use(cr);
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.7);
    // the seated Saviour: the body to the waist, then the lap and knees over it
    double fs = 0.38, top = 0.16;
    cairo_save(cr);
    cairo_rectangle(cr, -1, 0, 2, cy + 0.06);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, top - 0.09 * fs);
    cairo_scale(cr, fs, fs);
    christHalf(p, 0);
    cairo_restore(cr);
    cairo_restore(cr);
    cairo_move_to(cr, -0.16, cy + 0.02);
    cairo_curve_to(cr, -0.19, cy + 0.16, -0.15, cy + 0.28, -0.12, cy + 0.36);
    cairo_line_to(cr, 0.12, cy + 0.36);
    cairo_curve_to(cr, 0.15, cy + 0.28, 0.19, cy + 0.16, 0.16, cy + 0.02);
    cairo_curve_to(cr, 0.05, cy + 0.06, -0.05, cy + 0.06, -0.16, cy + 0.02);
    cairo_close_path(cr);
    fillRobe(cr, p.pal.himation, cy, cy + 0.36);
    fold(cr, p.pal.himation, {-0.1, cy + 0.08}, {-0.06, cy + 0.18}, {-0.08, cy + 0.28}, {-0.06, cy + 0.35}, 0.8);
    fold(cr, p.pal.himation, {0.08, cy + 0.08}, {0.1, cy + 0.18}, {0.07, cy + 0.28}, {0.08, cy + 0.35}, 0.8);
    fold(cr, p.pal.himation, {-0.14, cy + 0.12}, {-0.02, cy + 0.16}, {0.06, cy + 0.18}, {0.15, cy + 0.14}, 0.8);
    cairo_rectangle(cr, -0.13, cy + 0.37, 0.26, 0.035);
    p.gold.use(cr);
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.6);
    for (int sx : {-1, 1}) {
        ellipsePath(cr, sx * 0.04, cy + 0.365, 0.028, 0.011);
        setRgb(cr, p.pal.skin);
        cairo_fill(cr);
    }
}

void angel(Painter& p, double side, Rgb robe) {
    cairo_t* cr = p.cr;
    // wings behind, raised above the shoulders
    for (int w = 0; w < 2; ++w) {
        double dir = w == 0 ? -side : side;
        cairo_save(cr);
        cairo_translate(cr, dir * 0.2, 0.5);
        cairo_rotate(cr, dir * 0.5);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, dir * 0.6, -0.6, dir * 0.9, -1.6, dir * 0.7, -1.9);
        cairo_curve_to(cr, dir * 0.3, -1.4, dir * 0.1, -0.8, 0, 0);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, -1.9);
        addStop(g, 0, mix(robe, Rgb{0.85, 0.65, 0.3}, 0.6));
        addStop(g, 1, Rgb{0.9, 0.75, 0.4});
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        strokePx(cr, kUmber, 0.6, 0.8);
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, dir * 0.05 * i, -0.2 * i);
            cairo_line_to(cr, dir * (0.35 + 0.1 * i), -0.35 * i - 0.2);
        }
        strokePx(cr, kUmber, 0.5, 0.6);
        cairo_restore(cr);
    }
    halo(p, 0, -0.05, 0.85);
    // shoulders and veiled hands reaching to the middle
    cairo_move_to(cr, -0.9, 2.0);
    cairo_curve_to(cr, -0.9, 1.0, -0.6, 0.6, 0, 0.55);
    cairo_curve_to(cr, 0.6, 0.6, 0.9, 1.0, 0.9, 2.0);
    cairo_close_path(cr);
    fillRobe(cr, robe, 0.5, 2.0);
    cairo_move_to(cr, -side * 0.3, 1.3);
    cairo_curve_to(cr, side * 0.3, 1.1, side * 0.8, 1.0, side * 1.2, 0.9);
    cairo_line_to(cr, side * 1.25, 1.3);
    cairo_curve_to(cr, side * 0.8, 1.45, side * 0.2, 1.6, -side * 0.3, 1.7);
    cairo_close_path(cr);
    fillRobe(cr, mix(robe, kWhite, 0.3), 0.9, 1.7);
    Head h{0, 0, 1, side * 0.15};
    neck(p, h, 0.2, &robe, hairOpening);
    h.enter(cr);
    ellipsePath(cr, 0, -0.12, 0.5, 0.52);
    setRgb(cr, Rgb{0.55, 0.35, 0.15});
    cairo_fill(cr);
    cairo_restore(cr);
    face(p, 0, 0, 1, side * 0.15, side, true);
    h.enter(cr);
    cairo_move_to(cr, -0.38, -0.1);
    cairo_curve_to(cr, -0.35, -0.5, 0.35, -0.5, 0.38, -0.1);
    cairo_curve_to(cr, 0.3, -0.32, -0.3, -0.32, -0.38, -0.1);
    setRgb(cr, Rgb{0.55, 0.35, 0.15});
    cairo_fill(cr);
    // the ribbon in the hair
    cairo_move_to(cr, -0.4, -0.3);
    cairo_curve_to(cr, -0.1, -0.38, 0.1, -0.38, 0.4, -0.3);
    p.gold.use(cr);
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void saintStanding(Painter& p, double side, Rgb robe, Rgb cloak, bool bearded, Rgb hair) {
    cairo_t* cr = p.cr;
    Head h{0, 0.17, 0.085, side * 0.1};
    halo(p, side * 0.006, 0.158, 0.075);
    // under-robe to the feet
    cairo_move_to(cr, -0.1, 0.4);
    cairo_line_to(cr, 0.1, 0.4);
    cairo_line_to(cr, 0.14, 0.95);
    cairo_line_to(cr, -0.14, 0.95);
    cairo_close_path(cr);
    fillRobe(cr, robe, 0.4, 0.95);
    for (double x : {-0.06, 0.0, 0.06}) {
        cairo_move_to(cr, x, 0.88);
        cairo_line_to(cr, x * 1.2, 0.95);
    }
    strokePx(cr, scaled(robe, 0.6), 0.7);
    for (int s : {-1, 1}) {
        ellipsePath(cr, s * 0.05, 0.955, 0.035, 0.012);
        setRgb(cr, kUmber);
        cairo_fill(cr);
    }
    neck(p, h, 0.2, &robe, hairOpening);
    // the cloak from sloping shoulders, open in front
    cairo_move_to(cr, -0.05, 0.25);
    cairo_curve_to(cr, -0.1, 0.26, -0.14, 0.28, -0.15, 0.33);
    cairo_curve_to(cr, -0.18, 0.5, -0.18, 0.7, -0.17, 0.87);
    cairo_line_to(cr, -0.03, 0.87);
    cairo_curve_to(cr, -0.02, 0.6, -0.01, 0.4, 0.0, 0.3);
    cairo_curve_to(cr, 0.01, 0.4, 0.02, 0.6, 0.03, 0.87);
    cairo_line_to(cr, 0.17, 0.87);
    cairo_curve_to(cr, 0.18, 0.7, 0.18, 0.5, 0.15, 0.33);
    cairo_curve_to(cr, 0.14, 0.28, 0.1, 0.26, 0.05, 0.25);
    cairo_close_path(cr);
    fillRobe(cr, cloak, 0.25, 0.87);
    fold(cr, cloak, {-0.1, 0.36}, {-0.12, 0.5}, {-0.09, 0.7}, {-0.11, 0.86}, 0.8);
    fold(cr, cloak, {0.09, 0.36}, {0.12, 0.5}, {0.1, 0.7}, {0.12, 0.86}, 0.8);
    cairo_move_to(cr, -0.17, 0.87);
    cairo_line_to(cr, -0.03, 0.87);
    cairo_move_to(cr, 0.03, 0.87);
    cairo_line_to(cr, 0.17, 0.87);
    goldLine(p, 0.9);
    h.enter(cr);
    ellipsePath(cr, 0, -0.15, 0.47, 0.47);
    setRgb(cr, hair);
    cairo_fill(cr);
    cairo_restore(cr);
    face(p, h.x, h.y, h.h, h.tilt, side, !bearded);
    h.enter(cr);
    if (bearded) {
        cairo_move_to(cr, -0.37, 0.05);
        cairo_curve_to(cr, -0.38, 0.6, -0.1, 0.95, 0, 1.05);
        cairo_curve_to(cr, 0.1, 0.95, 0.38, 0.6, 0.37, 0.05);
        cairo_curve_to(cr, 0.2, 0.3, 0.1, 0.26, 0, 0.27);
        cairo_curve_to(cr, -0.1, 0.26, -0.2, 0.3, -0.37, 0.05);
        cairo_close_path(cr);
        setRgb(cr, hair);
        cairo_fill(cr);
        ellipsePath(cr, 0, 0.33, 0.08, 0.045);
        setRgb(cr, Rgb{0.6, 0.3, 0.22});
        cairo_fill(cr);
    }
    cairo_move_to(cr, -0.38, -0.05);
    cairo_curve_to(cr, -0.36, -0.5, 0.36, -0.5, 0.38, -0.05);
    cairo_curve_to(cr, 0.3, -0.32, -0.3, -0.32, -0.38, -0.05);
    setRgb(cr, hair);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 2; ++i) {
        double x = side * (0.07 + i * 0.05), y = 0.42 - i * 0.025;
        double a = side > 0 ? -1.0 : -M_PI + 1.0;
        cuff(p, {x, y}, 0.025, a, cloak);
        hand(p, x, y, 0.055, a, 0);
    }
}

void heavenSegment(Painter& p, double x, double y, double r) {
    cairo_t* cr = p.cr;
    const Rgb rings[] = {{0.12, 0.2, 0.42}, {0.22, 0.35, 0.6}, {0.5, 0.65, 0.8}};
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, x, y, r * (1 - i * 0.25), r * (1 - i * 0.25));
        setRgb(cr, rings[2 - i]);
        cairo_fill(cr);
    }
    for (int i = 0; i < 5; ++i) {
        double a = M_PI * (0.55 + 0.1 * i);
        star(p, x + std::cos(a) * r * 0.62, y + std::sin(a) * r * 0.62, r * 0.06);
    }
    hand(p, x - r * 0.35, y + r * 0.35, r * 0.35, M_PI * 0.75, 1);
}


// ---------------------------------------------------------------------------------------------
// The standing Child, the enthroned, the Saviour dead and mocked, the Angel of Great Counsel

void childStanding(Painter& p, double x, double y, double s, bool book, double length) {
    cairo_t* cr = p.cr;
    const Palette& c = p.pal;
    crossHalo(p, x, y - 0.1 * s, 0.9 * s, false);
    Head h{x, y, s, 0};
    neck(p, h, 0.18, nullptr, hairOpening);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // chiton to the feet, himation over the left shoulder and round the waist
    cairo_move_to(cr, -0.3, 0.42);
    cairo_curve_to(cr, -0.6, 0.48, -0.78, 0.6, -0.8, 0.9);
    cairo_line_to(cr, -0.85, length);
    cairo_line_to(cr, 0.85, length);
    cairo_line_to(cr, 0.8, 0.9);
    cairo_curve_to(cr, 0.78, 0.6, 0.6, 0.48, 0.3, 0.42);
    cairo_close_path(cr);
    fillRobe(cr, mix(c.childRobe, kWhite, 0.15), 0.4, length);
    double hem = std::min(2.6, length - 0.5);
    cairo_move_to(cr, 0.3, 0.45);
    cairo_curve_to(cr, 0.65, 0.5, 0.82, 0.62, 0.84, 0.95);
    cairo_line_to(cr, 0.88, hem);
    cairo_curve_to(cr, 0.3, hem + 0.15, -0.4, hem + 0.1, -0.86, hem - 0.15);
    cairo_line_to(cr, -0.84, 1.9);
    cairo_curve_to(cr, -0.3, 1.9, 0.1, 1.4, 0.3, 0.45);
    cairo_close_path(cr);
    fillRobe(cr, c.childRobe, 0.4, 2.7);
    cairo_save(cr);
    cairo_push_group(cr);
    robeHatching(p, {0.3, 0.6}, 2.0, M_PI * 0.3, M_PI * 0.7, 6);
    robeHatching(p, {-0.8, 2.0}, 1.2, -M_PI * 0.15, M_PI * 0.25, 4);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.7);
    cairo_restore(cr);
    cairo_move_to(cr, -0.28, 0.43);
    cairo_curve_to(cr, -0.15, 0.62, 0.15, 0.62, 0.28, 0.43);
    goldLine(p, 0.8);
    cairo_restore(cr);
    h.enter(cr);
    ellipsePath(cr, 0, -0.12, 0.46, 0.46);
    setRgb(cr, c.hair);
    cairo_fill(cr);
    cairo_restore(cr);
    face(p, x, y, s, 0, 0, true);
    h.enter(cr);
    cairo_move_to(cr, -0.38, -0.02);
    cairo_curve_to(cr, -0.36, -0.48, 0.36, -0.48, 0.38, -0.02);
    cairo_curve_to(cr, 0.3, -0.3, -0.3, -0.3, -0.38, -0.02);
    setRgb(cr, c.hair);
    cairo_fill(cr);
    cairo_restore(cr);
    // the right hand raised in blessing before the breast, the left holding a scroll or a book
    cuff(p, {x - 0.35 * s, y + 1.5 * s}, 0.22 * s, -M_PI / 2 - 0.15, c.childRobe);
    hand(p, x - 0.35 * s, y + 1.5 * s, 0.62 * s, -M_PI / 2 - 0.15, 1);
    if (book) gospel(p, {x + 0.45 * s, y + 2.1 * s}, 0.7 * s, 0.9 * s, 0.1, false);
    else scroll(p, {x + 0.5 * s, y + 2.2 * s}, 1.0 * s, -1.35);
    hand(p, x + 0.7 * s, y + 2.05 * s, 0.5 * s, M_PI - 0.2, 2);
}

namespace {

// The eight-pointed star of two squares behind the head: the red over the blue.
void starHalo(Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr;
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i == 0 ? M_PI / 4 : 0);
        double a = r * (i == 0 ? 0.78 : 0.7);
        cairo_rectangle(cr, -a, -a, 2 * a, 2 * a);
        cairo_restore(cr);
        setRgb(cr, i == 0 ? Rgb{0.13, 0.2, 0.4} : Rgb{0.72, 0.16, 0.1});
        cairo_fill_preserve(cr);
        goldLine(p, 0.9);
    }
}

// A throne seen from the front: a jewelled back behind the shoulders, a red cushion, an arcaded
// base and a footstool; the figure sits on it from y 0.6, the feet at 0.93.
void frontalThrone(Painter& p) {
    cairo_t* cr = p.cr;
    const double w = 0.27;
    cairo_new_sub_path(cr);
    cairo_arc(cr, -w + 0.06, 0.22, 0.06, M_PI, 1.5 * M_PI);
    cairo_arc(cr, w - 0.06, 0.22, 0.06, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, w, 0.62);
    cairo_line_to(cr, -w, 0.62);
    cairo_close_path(cr);
    p.gold.use(cr);
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.9);
    cairo_rectangle(cr, -w + 0.03, 0.2, 2 * w - 0.06, 0.42);
    strokePx(cr, kCinnabar, 0.8, 0.8);
    for (int sx : {-1, 1}) {
        for (int i = 0; i < 4; ++i) ellipsePath(cr, sx * (w - 0.015), 0.25 + i * 0.1, 0.011, 0.015);
        setRgb(cr, sx < 0 ? kCinnabar : Rgb{0.16, 0.35, 0.55});
        cairo_fill(cr);
        ellipsePath(cr, sx * w, 0.15, 0.025, 0.025);  // the knobs of the posts
        p.gold.use(cr);
        cairo_fill_preserve(cr);
        strokePx(cr, kUmber, 0.7);
    }
    // the base with its arches
    cairo_rectangle(cr, -w - 0.03, 0.64, 2 * w + 0.06, 0.27);
    p.gold.use(cr);
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.9);
    for (int sx : {-1, 1}) {
        double x = sx * (w - 0.06);
        cairo_move_to(cr, x - 0.04, 0.88);
        cairo_line_to(cr, x - 0.04, 0.74);
        cairo_arc(cr, x, 0.74, 0.04, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + 0.04, 0.88);
        cairo_close_path(cr);
        setRgb(cr, Rgb{0.3, 0.16, 0.08});
        cairo_fill(cr);
    }
    // the cushion
    cairo_move_to(cr, -w - 0.06, 0.6);
    cairo_curve_to(cr, -w - 0.07, 0.64, -w - 0.04, 0.67, -w, 0.67);
    cairo_line_to(cr, w, 0.67);
    cairo_curve_to(cr, w + 0.04, 0.67, w + 0.07, 0.64, w + 0.06, 0.6);
    cairo_curve_to(cr, w * 0.5, 0.58, -w * 0.5, 0.58, -w - 0.06, 0.6);
    cairo_close_path(cr);
    fillRobe(cr, kCinnabar, 0.58, 0.67);
    cairo_rectangle(cr, -0.17, 0.935, 0.34, 0.035);  // the footstool
    p.gold.use(cr);
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.7);
}

// The seated figure's lower half: the mantle over the knees from the waist, the under-robe to the
// feet set apart on the footstool.
void seatedLower(Painter& p, Rgb mantle, Rgb robe, Rgb shoes) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -0.13, 0.72);
    cairo_line_to(cr, -0.15, 0.93);
    cairo_line_to(cr, 0.15, 0.93);
    cairo_line_to(cr, 0.13, 0.72);
    cairo_close_path(cr);
    fillRobe(cr, robe, 0.72, 0.93);
    for (double x : {-0.07, 0.0, 0.07}) {
        cairo_move_to(cr, x, 0.8);
        cairo_line_to(cr, x * 1.15, 0.92);
    }
    strokePx(cr, scaled(robe, 0.6), 0.7);
    for (int s : {-1, 1}) {
        ellipsePath(cr, s * 0.075, 0.932, 0.04, 0.013);
        setRgb(cr, shoes);
        cairo_fill(cr);
    }
    // the mantle over the knees, hanging in curves between them
    cairo_move_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.25, 0.58, -0.27, 0.66, -0.25, 0.8);
    cairo_curve_to(cr, -0.12, 0.82, -0.05, 0.84, 0, 0.845);
    cairo_curve_to(cr, 0.05, 0.84, 0.12, 0.82, 0.25, 0.8);
    cairo_curve_to(cr, 0.27, 0.66, 0.25, 0.58, 0.2, 0.5);
    cairo_close_path(cr);
    fillRobe(cr, mantle, 0.5, 0.84);
    for (int i = 0; i < 3; ++i) {
        double y = 0.62 + i * 0.06, dip = 0.05 + i * 0.01;
        fold(cr, mantle, {-0.21, y}, {-0.1, y + dip}, {0.1, y + dip}, {0.21, y}, 0.8);
    }
    for (int s : {-1, 1}) fold(cr, mantle, {s * 0.2, 0.56}, {s * 0.23, 0.64}, {s * 0.22, 0.72}, {s * 0.23, 0.8}, 0.8);
    cairo_move_to(cr, -0.25, 0.8);
    cairo_curve_to(cr, -0.12, 0.82, -0.05, 0.84, 0, 0.845);
    cairo_curve_to(cr, 0.05, 0.84, 0.12, 0.82, 0.25, 0.8);
    goldLine(p, 1.0);
}

}  // namespace

namespace {

// A figure seated on the throne: the half-length frame's upper body (drawn by upper, scaled by fs,
// its top at y) and the lap and feet below it.
template <class Upper>
void seated(Painter& p, double fs, double y, Upper upper, Rgb mantle, Rgb robe, Rgb shoes) {
    frontalThrone(p);
    cairo_save(p.cr);
    cairo_translate(p.cr, 0, y - 0.09 * fs);
    cairo_scale(p.cr, fs, fs);
    upper();
    cairo_restore(p.cr);
    seatedLower(p, mantle, robe, shoes);
}

}  // namespace

void motherEnthroned(Painter& p, const MotherLook& look, bool withSceptre, bool withOrb) {
    const Palette& c = p.pal;
    seated(p, 0.54, 0.03, [&] { motherHalf(p, MotherPose::Grieving, look); }, c.maphorion, c.tunic, kCinnabar);
    // the Child seated on her knees, frontal, blessing; her hands at His sides
    childStanding(p, 0, 0.43, 0.068, look.child.book);
    if (look.child.crown) crown(p, 0, 0.43 - 0.035, 0.05);
    if (withSceptre) {
        sceptre(p, -0.19, 0.7, -0.23, 0.3);
        cuff(p, {-0.19, 0.62}, 0.022, -M_PI / 2 + 0.1, c.tunic);
        hand(p, -0.19, 0.62, 0.05, -0.3, 2);
    } else {
        cuff(p, {-0.11, 0.58}, 0.022, -0.5, c.tunic);
        hand(p, -0.11, 0.58, 0.05, -0.5, 0);
    }
    if (withOrb) {
        orb(p, 0.19, 0.56, 0.035);
        cuff(p, {0.19, 0.64}, 0.022, -M_PI / 2, c.tunic);
        hand(p, 0.19, 0.64, 0.045, M_PI + 0.4, 2);
    } else {
        cuff(p, {0.11, 0.6}, 0.022, M_PI + 0.5, c.tunic);
        hand(p, 0.11, 0.6, 0.05, M_PI + 0.5, 2);
    }
}

void christEnthroned(Painter& p, bool crowned) {
    const Palette& c = p.pal;
    const double fs = 0.54;
    seated(p, fs, 0.03, [&] { christHalf(p, 1); }, c.himation, c.chiton, c.skin);
    if (crowned) crown(p, 0, 0.03 + 0.3 * fs - 0.1 * fs, 0.1);
    // the open book on His left knee, the right hand blessing
    gospel(p, {0.12, 0.6}, 0.13, 0.16, -0.1, true);
    hand(p, 0.07, 0.67, 0.045, -0.4, 2);
    cuff(p, {-0.1, 0.46}, 0.025, -M_PI / 2 + 0.1, c.chiton);
    hand(p, -0.1, 0.46, 0.065, -M_PI / 2 + 0.1, 1);
}

void christInTomb(Painter& p) {
    cairo_t* cr = p.cr;
    const Palette& c = p.pal;
    // the cross behind, with its title board
    Rgb wood{0.42, 0.24, 0.12};
    cairo_rectangle(cr, -0.04, -0.3, 0.08, 1.4);
    cairo_rectangle(cr, -0.5, 0.1, 1.0, 0.075);
    setRgb(cr, wood);
    cairo_fill_preserve(cr);
    strokePx(cr, kDark, 0.8);
    cairo_rectangle(cr, -0.1, -0.05, 0.2, 0.06);
    setRgb(cr, Rgb{0.9, 0.86, 0.76});
    cairo_fill_preserve(cr);
    strokePx(cr, kDark, 0.6);
    // the head fallen on the right shoulder
    Head h{-0.07, 0.34, 0.19, -0.42};
    crossHalo(p, -0.1, 0.31, 0.18, true);
    christHairBack(p, h, false);
    Rgb body = mix(c.skin, Rgb{0.78, 0.7, 0.56}, 0.35);
    Rgb outline = scaled(c.shade, 0.7);
    auto torso = [&] {
        cairo_move_to(cr, -0.1, 0.45);
        cairo_curve_to(cr, -0.2, 0.47, -0.28, 0.5, -0.3, 0.57);
        cairo_curve_to(cr, -0.3, 0.72, -0.25, 0.85, -0.23, 1.0);
        cairo_line_to(cr, 0.23, 1.0);
        cairo_curve_to(cr, 0.25, 0.85, 0.3, 0.72, 0.3, 0.57);
        cairo_curve_to(cr, 0.28, 0.5, 0.2, 0.47, 0.08, 0.45);
        cairo_close_path(cr);
    };
    torso();
    cairo_pattern_t* g = cairo_pattern_create_linear(-0.3, 0, 0.3, 0);
    addStop(g, 0, mix(body, c.shade, 0.5));
    addStop(g, 0.4, mix(body, kWhite, 0.12));
    addStop(g, 1, mix(body, c.shade, 0.55));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    torso();
    strokePx(cr, outline, 0.9);
    // collar bones, breast and the ribs beneath
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 0.03, 0.52);
        cairo_curve_to(cr, s * 0.1, 0.5, s * 0.18, 0.5, s * 0.25, 0.53);
        cairo_move_to(cr, s * 0.02, 0.6);
        cairo_curve_to(cr, s * 0.06, 0.68, s * 0.16, 0.69, s * 0.24, 0.63);
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, s * 0.08, 0.73 + i * 0.04);
            cairo_curve_to(cr, s * 0.13, 0.745 + i * 0.04, s * 0.18, 0.745 + i * 0.04, s * 0.22, 0.725 + i * 0.04);
        }
    }
    cairo_move_to(cr, 0, 0.6);
    cairo_line_to(cr, 0, 0.78);
    strokePx(cr, mix(c.shade, body, 0.3), 0.7, 0.8);
    // the arms hanging at the sides, the forearms crossed before the waist
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 0.27, 0.57);
        cairo_curve_to(cr, s * 0.3, 0.66, s * 0.3, 0.78, s * 0.26, 0.86);
        cairo_curve_to(cr, s * 0.18, 0.9, s * 0.05, 0.9, -s * 0.08, 0.88);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 0.095);
        setRgb(cr, outline);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 0.075);
        setRgb(cr, mix(body, c.shade, s < 0 ? 0.15 : 0.3));
        cairo_stroke(cr);
    }
    hand(p, -0.08, 0.885, 0.09, 0.15, 0);
    hand(p, 0.08, 0.875, 0.09, M_PI - 0.15, 0);
    christLocks(p, h);
    face(p, h.x, h.y, h.h, h.tilt, 0, false, 2);
    christHairFront(p, h, false);
    // the tomb's front across the waist
    cairo_rectangle(cr, -0.58, 0.95, 1.16, 0.3);
    cairo_pattern_t* t = cairo_pattern_create_linear(0, 0.95, 0, 1.2);
    addStop(t, 0, Rgb{0.8, 0.68, 0.58});
    addStop(t, 1, Rgb{0.55, 0.42, 0.34});
    cairo_set_source(cr, t);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(t);
    strokePx(cr, kDark, 0.9);
    cairo_move_to(cr, -0.58, 0.975);
    cairo_line_to(cr, 0.58, 0.975);
    strokePx(cr, Rgb{0.95, 0.9, 0.82}, 1.0, 0.8);
    for (double x : {-0.3, 0.0, 0.3}) cairo_rectangle(cr, x - 0.11, 1.0, 0.22, 0.12);
    strokePx(cr, Rgb{0.4, 0.28, 0.2}, 0.7, 0.8);
}

void christWithThorns(Painter& p) {
    cairo_t* cr = p.cr;
    Palette pal = p.pal;
    pal.chiton = Rgb{0.55, 0.1, 0.14};   // the scarlet robe of the mocking
    pal.himation = Rgb{0.42, 0.1, 0.22};
    Painter q{p.cr, p.rng, p.gold, pal, p.bare};
    Head h{0, 0.3, 0.2, -0.1};
    crossHalo(q, -0.01, 0.27, 0.19, true);
    christHairBack(q, h, false);
    neck(q, h, 0.2, nullptr, hairOpening);
    christRobes(q, h, 1.5);
    christLocks(q, h);
    face(q, h.x, h.y, h.h, h.tilt, 0, false, 1.0);
    christHairFront(q, h, false);
    // the crown of thorns round the brow
    h.enter(cr);
    ellipsePath(cr, 0, -0.42, 0.45, 0.13);
    cairo_set_line_width(cr, 0.07);
    setRgb(cr, Rgb{0.25, 0.22, 0.1});
    cairo_stroke(cr);
    for (int i = 0; i < 14; ++i) {
        double a = 2 * M_PI * i / 14;
        double x = std::cos(a) * 0.45, y = -0.42 + std::sin(a) * 0.13;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x * 1.18 + (i % 2 ? 0.03 : -0.03), y - 0.09);
    }
    cairo_set_line_width(cr, 0.025);
    setRgb(cr, Rgb{0.2, 0.16, 0.08});
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) ellipsePath(cr, -0.25 + i * 0.22, -0.26 + (i == 1) * 0.03, 0.018, 0.03);
    setRgb(cr, Rgb{0.65, 0.06, 0.04});
    cairo_fill(cr);
    cairo_restore(cr);
    // the bound hands before the breast holding the reed
    cairo_move_to(cr, -0.05, 0.95);
    cairo_line_to(cr, -0.4, 0.45);
    cairo_set_line_width(cr, 0.025);
    setRgb(cr, Rgb{0.55, 0.45, 0.2});
    cairo_stroke(cr);
    cuff(q, {-0.12, 0.9}, 0.05, -0.3, pal.chiton);
    hand(q, -0.12, 0.9, 0.12, -0.3, 2);
    cuff(q, {0.12, 0.92}, 0.05, M_PI + 0.3, pal.chiton);
    hand(q, 0.12, 0.92, 0.12, M_PI + 0.3, 2);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -0.04 + i * 0.035, 0.86);
        cairo_line_to(cr, -0.06 + i * 0.035, 0.98);
    }
    strokePx(cr, Rgb{0.75, 0.62, 0.35}, 1.4);
}

void angelOfSilence(Painter& p) {
    cairo_t* cr = p.cr;
    Palette pal = p.pal;
    pal.chiton = Rgb{0.92, 0.89, 0.8};    // the white dalmatic
    pal.himation = Rgb{0.8, 0.5, 0.18};   // and the golden mantle
    pal.hair = Rgb{0.5, 0.3, 0.12};
    Painter q{p.cr, p.rng, p.gold, pal, p.bare};
    // the wings, raised behind the shoulders and falling to the sides, in ochre and cinnabar
    for (int s : {-1, 1}) {
        auto wing = [&] {
            cairo_move_to(cr, s * 0.12, 0.52);
            cairo_curve_to(cr, s * 0.3, 0.12, s * 0.58, -0.02, s * 0.75, 0.02);
            cairo_curve_to(cr, s * 0.74, 0.38, s * 0.66, 0.8, s * 0.52, 1.2);
            cairo_line_to(cr, s * 0.3, 1.2);
            cairo_close_path(cr);
        };
        wing();
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1.2);
        addStop(g, 0, Rgb{0.86, 0.62, 0.28});
        addStop(g, 0.6, Rgb{0.7, 0.3, 0.14});
        addStop(g, 1, Rgb{0.5, 0.18, 0.1});
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        wing();
        strokePx(cr, kDark, 1.0);
        for (int i = 1; i < 7; ++i) {
            double t = i / 7.0;
            cairo_move_to(cr, s * (0.18 + 0.28 * t), 0.4 - 0.3 * t + 0.4 * t * t);
            cairo_curve_to(cr, s * (0.3 + 0.3 * t), 0.45 + 0.3 * t, s * (0.36 + 0.28 * t), 0.6 + 0.4 * t,
                           s * (0.38 + 0.22 * t), 0.75 + 0.45 * t);
        }
        strokePx(cr, Rgb{0.98, 0.85, 0.55}, 0.7, 0.8);
    }
    Head h{0, 0.3, 0.2, 0};
    starHalo(q, 0, 0.27, 0.3);
    halo(q, 0, 0.27, 0.18);
    ellipsePath(cr, 0, 0.25, 0.14, 0.15);
    setRgb(cr, pal.hair);
    cairo_fill(cr);
    neck(q, h, 0.2, nullptr, hairOpening);
    christRobes(q, h, 1.5);
    face(q, 0, 0.3, 0.2, 0, 0, true, 0.4);
    christHairFront(q, h, true);
    h.enter(cr);
    cairo_move_to(cr, -0.42, -0.3);
    cairo_curve_to(cr, -0.1, -0.42, 0.1, -0.42, 0.42, -0.3);
    p.gold.use(cr);
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    cairo_restore(cr);
    // the hands crossed on the breast, one over the other
    cuff(q, {-0.18, 0.84}, 0.05, -0.5, pal.chiton);
    hand(q, -0.18, 0.84, 0.17, -0.5, 0);
    cuff(q, {0.18, 0.84}, 0.05, M_PI + 0.5, pal.chiton);
    hand(q, 0.18, 0.84, 0.17, M_PI + 0.5, 0);
}

// ---------------------------------------------------------------------------------------------
// Things held and shown

void swords(Painter& p, double x, double y, int n, double len, bool oneBelow) {
    cairo_t* cr = p.cr;
    std::vector<double> angles;
    int left = oneBelow ? (n - 1) / 2 : (n + 1) / 2, right = oneBelow ? n - 1 - left : n - left;
    for (int i = 0; i < left; ++i) angles.push_back(M_PI + (i - (left - 1) / 2.0) * 0.3);
    for (int i = 0; i < right; ++i) angles.push_back((i - (right - 1) / 2.0) * 0.3);
    if (oneBelow) angles.push_back(M_PI / 2);
    for (double a : angles) {
        double dx = std::cos(a), dy = std::sin(a), nx = -dy, ny = dx;
        auto at = [&](double along, double across) {
            return Spot{x + dx * len * along + nx * len * across, y + dy * len * along + ny * len * across};
        };
        // the blade, tapering to its point at the heart
        Spot tip = at(0.06, 0), l = at(0.72, 0.03), r = at(0.72, -0.03);
        moveTo(cr, tip);
        cairo_line_to(cr, l.x, l.y);
        cairo_line_to(cr, r.x, r.y);
        cairo_close_path(cr);
        setRgb(cr, Rgb{0.88, 0.9, 0.94});
        cairo_fill_preserve(cr);
        strokePx(cr, Rgb{0.2, 0.2, 0.26}, 0.8);
        // the cross-guard, the grip and the pommel
        Spot g0 = at(0.72, 0.1), g1 = at(0.72, -0.1), grip = at(0.92, 0), pommel = at(0.95, 0);
        moveTo(cr, g0);
        cairo_line_to(cr, g1.x, g1.y);
        Spot gm = at(0.72, 0);
        moveTo(cr, gm);
        cairo_line_to(cr, grip.x, grip.y);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, std::max(2.0 * px(cr), len * 0.045));
        setRgb(cr, kUmber);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, std::max(1.2 * px(cr), len * 0.03));
        p.gold.use(cr);
        cairo_stroke(cr);
        ellipsePath(cr, pommel.x, pommel.y, len * 0.035, len * 0.035);
        p.gold.use(cr);
        cairo_fill_preserve(cr);
        strokePx(cr, kUmber, 0.6);
    }
}

void crucifix(Painter& p, double x, double top, double h) {
    cairo_t* cr = p.cr;
    const Palette& c = p.pal;
    Rgb wood{0.36, 0.2, 0.1};
    double bar = top + h * 0.22, w = h * 0.3;
    cairo_rectangle(cr, x - h * 0.025, top, h * 0.05, h);
    cairo_rectangle(cr, x - w, bar - h * 0.022, 2 * w, h * 0.045);
    cairo_rectangle(cr, x - h * 0.1, top + h * 0.06, h * 0.2, h * 0.035);
    // the slanted foot-rest of the Orthodox cross
    cairo_save(cr);
    cairo_translate(cr, x, top + h * 0.8);
    cairo_rotate(cr, -0.35);
    cairo_rectangle(cr, -h * 0.1, -h * 0.015, h * 0.2, h * 0.03);
    cairo_restore(cr);
    setRgb(cr, wood);
    cairo_fill(cr);
    // the Crucified: arms along the beam, the body hanging, the head fallen to the right
    cairo_move_to(cr, x - w * 0.92, bar);
    cairo_curve_to(cr, x - w * 0.5, bar + h * 0.02, x - w * 0.2, bar + h * 0.03, x, bar + h * 0.05);
    cairo_curve_to(cr, x + w * 0.2, bar + h * 0.03, x + w * 0.5, bar + h * 0.02, x + w * 0.92, bar);
    cairo_set_line_width(cr, h * 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, c.skin);
    cairo_stroke(cr);
    cairo_move_to(cr, x - h * 0.05, bar + h * 0.04);
    cairo_curve_to(cr, x - h * 0.06, bar + h * 0.2, x - h * 0.03, bar + h * 0.3, x - h * 0.02, bar + h * 0.58);
    cairo_line_to(cr, x + h * 0.02, bar + h * 0.58);
    cairo_curve_to(cr, x + h * 0.04, bar + h * 0.3, x + h * 0.06, bar + h * 0.2, x + h * 0.05, bar + h * 0.04);
    cairo_close_path(cr);
    setRgb(cr, c.skin);
    cairo_fill(cr);
    cairo_rectangle(cr, x - h * 0.05, bar + h * 0.26, h * 0.1, h * 0.1);
    setRgb(cr, Rgb{0.92, 0.9, 0.84});
    cairo_fill(cr);
    halo(p, x - h * 0.02, bar - h * 0.015, h * 0.055);
    ellipsePath(cr, x - h * 0.025, bar + h * 0.005, h * 0.025, h * 0.032);
    setRgb(cr, mix(c.skin, c.shade, 0.2));
    cairo_fill(cr);
}

void sceptre(Painter& p, double x0, double y0, double x1, double y1) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, std::max(2.0 * px(cr), std::hypot(x1 - x0, y1 - y0) * 0.035));
    p.gold.use(cr);
    cairo_stroke(cr);
    double r = std::hypot(x1 - x0, y1 - y0) * 0.06;
    for (int i = 0; i < 3; ++i) {
        double a = -M_PI / 2 + (i - 1) * 0.7;
        ellipsePath(cr, x1 + std::cos(a) * r, y1 + std::sin(a) * r, r * 0.55, r * 0.55);
    }
    p.gold.use(cr);
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.6);
}

void orb(Painter& p, double x, double y, double r) {
    cairo_t* cr = p.cr;
    ellipsePath(cr, x, y, r, r);
    p.gold.use(cr);
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.8);
    cairo_move_to(cr, x - r, y);
    cairo_line_to(cr, x + r, y);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + r);
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x, y - r * 1.7);
    cairo_move_to(cr, x - r * 0.35, y - r * 1.4);
    cairo_line_to(cr, x + r * 0.35, y - r * 1.4);
    strokePx(cr, kUmber, 1.0);
}

void votiveHand(Painter& p, double x, double y, double len) {
    Palette silver = p.pal;
    silver.skin = Rgb{0.86, 0.86, 0.9};
    silver.shade = Rgb{0.4, 0.42, 0.48};
    Painter q{p.cr, p.rng, p.gold, silver, nullptr};
    cairo_t* cr = p.cr;
    // the cuff it hangs from, then the hand pointing up
    cairo_rectangle(cr, x - len * 0.22, y, len * 0.44, len * 0.3);
    setRgb(cr, Rgb{0.72, 0.72, 0.78});
    cairo_fill_preserve(cr);
    strokePx(cr, Rgb{0.3, 0.3, 0.36}, 0.8);
    hand(q, x, y, len, -M_PI / 2, 0);
}

}  // namespace pictures
