#include "scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pictures {

namespace {

const Rgb kLight{1.0, 0.97, 0.86};
const Rgb kShoe{0.25, 0.14, 0.08};
const Rgb kPaleCloth{0.93, 0.91, 0.85};

}  // namespace

// Fills the current path flat, a little lighter at the top, and outlines it.
void paintShape(cairo_t* cr, Rgb c, double top, double bottom, double outlinePx) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(g, 0, mix(c, kWhite, 0.12));
    addStop(g, 1, scaled(c, 0.82));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (outlinePx > 0) strokePx(cr, mix(kInk, c, 0.25), outlinePx, 0.9);
    else cairo_new_path(cr);
}

void paintGold(Painter& p, double outlinePx) {
    p.gold.use(p.cr);
    cairo_fill_preserve(p.cr);
    if (outlinePx > 0) strokePx(p.cr, kUmber, outlinePx, 0.8);
    else cairo_new_path(p.cr);
}

// The icon painter's highlights: light strokes along a fold.
void highlight(cairo_t* cr, Rgb c, std::initializer_list<Spot> pts, double widthPx) {
    auto it = pts.begin();
    moveTo(cr, *it);
    for (++it; it != pts.end(); ++it) lineTo(cr, *it);
    strokePx(cr, mix(c, kLight, 0.55), widthPx, 0.75);
}

void foldLine(cairo_t* cr, Rgb c, std::initializer_list<Spot> pts, double widthPx) {
    auto it = pts.begin();
    moveTo(cr, *it);
    for (++it; it != pts.end(); ++it) lineTo(cr, *it);
    strokePx(cr, scaled(c, 0.5), widthPx, 0.8);
}

namespace {

bool womanlike(Dress d) { return d == Dress::Woman || d == Dress::Mother; }

// The placement of the upper body: shifted down for the low poses and turned about the hips.
struct Upper {
    double dy = 0, angle = 0;
    Spot pivot{0, 0.55};
    Spot map(Spot a) const {
        double c = std::cos(angle), s = std::sin(angle);
        double x = a.x - pivot.x, y = a.y - pivot.y;
        return {pivot.x + x * c - y * s, pivot.y + dy + x * s + y * c};
    }
    void enter(cairo_t* cr) const {
        cairo_save(cr);
        cairo_translate(cr, pivot.x, pivot.y + dy);
        cairo_rotate(cr, angle);
        cairo_translate(cr, -pivot.x, -pivot.y);
    }
};

Upper upperFor(Pose pose) {
    switch (pose) {
    case Pose::Walking: return {0, 0.06};
    case Pose::Bowing: return {0.02, 0.5};
    case Pose::Kneeling: return {0.24, 0.05};
    case Pose::Prostrate: return {0.3, 0.95};
    case Pose::Seated: return {0.2, 0.0};
    case Pose::Standing: break;
    }
    return {};
}

// Arm: shoulder, elbow, wrist in the upper frame, the hand's direction, whether it blesses.
struct Arm {
    Spot s, e, w;
    double angle;
    bool blessing = false;
    bool shown = true;
    bool covered = false;
};

struct Arms {
    Arm front, back;
};

Arms armsFor(Gesture g) {
    const Spot fs{0.07, 0.2}, bs{-0.06, 0.21};
    Arms a;
    switch (g) {
    case Gesture::Down:
        a.front = {fs, {0.1, 0.33}, {0.085, 0.43}, 2.4};
        a.back = {bs, bs, bs, 0, false, false};
        break;
    case Gesture::Bless:
        a.front = {fs, {0.13, 0.32}, {0.17, 0.24}, -1.25, true};
        a.back = {bs, {-0.02, 0.36}, {0.04, 0.4}, 0.2};
        break;
    case Gesture::Palm:
        a.front = {fs, {0.13, 0.31}, {0.16, 0.22}, -1.1};
        a.back = {bs, {-0.02, 0.36}, {0.05, 0.42}, 0.3};
        break;
    case Gesture::Point:
        a.front = {fs, {0.16, 0.25}, {0.25, 0.2}, -0.35};
        a.back = {bs, {-0.03, 0.36}, {0.03, 0.42}, 0.6};
        break;
    case Gesture::PointUp:
        a.front = {fs, {0.14, 0.18}, {0.2, 0.06}, -1.0};
        a.back = {bs, {-0.03, 0.36}, {0.03, 0.42}, 0.6};
        break;
    case Gesture::Pray:
        a.front = {fs, {0.12, 0.33}, {0.19, 0.25}, -0.85};
        a.back = {bs, {0.03, 0.34}, {0.14, 0.28}, -0.75};
        break;
    case Gesture::Orant:
        a.front = {fs, {0.16, 0.25}, {0.18, 0.11}, -1.35};
        a.back = {bs, {-0.14, 0.25}, {-0.15, 0.11}, -1.75};
        break;
    case Gesture::Offer:
        a.front = {fs, {0.11, 0.34}, {0.19, 0.31}, -0.2, false, true, true};
        a.back = {bs, {0.02, 0.36}, {0.15, 0.33}, -0.2, false, true, true};
        break;
    case Gesture::Grief:
        a.front = {fs, {0.12, 0.3}, {0.06, 0.15}, -2.1};
        a.back = {bs, {-0.03, 0.36}, {0.05, 0.4}, 0.3};
        break;
    case Gesture::Hold:
        a.front = {fs, {0.1, 0.34}, {0.11, 0.34}, -0.6};
        a.back = {bs, {-0.01, 0.37}, {0.07, 0.36}, -0.3};
        break;
    case Gesture::Reach:
        a.front = {fs, {0.15, 0.28}, {0.25, 0.32}, 0.3};
        a.back = {bs, {0.06, 0.32}, {0.2, 0.35}, 0.35};
        break;
    }
    return a;
}

// An arm reaching from the shoulder to a wrist the scene chose, the elbow bent downwards.
Arm freeArm(Spot s, Spot w, double angle, bool blessing) {
    const double seg = 0.14;
    double dx = w.x - s.x, dy = w.y - s.y, d = std::hypot(dx, dy);
    if (d > 2 * seg * 0.98) {
        w = {s.x + dx / d * 2 * seg * 0.98, s.y + dy / d * 2 * seg * 0.98};
        d = 2 * seg * 0.98;
    }
    double k = std::sqrt(std::max(0.0, seg * seg - d * d / 4)) / std::max(d, 1e-6);
    double nx = -dy * k, ny = dx * k;
    if (ny < 0 || (std::abs(ny) < 0.2 * k * d && nx > 0)) {
        nx = -nx;
        ny = -ny;
    }
    Spot e{(s.x + w.x) / 2 + nx, (s.y + w.y) / 2 + ny};
    if (std::isnan(angle)) angle = std::atan2(w.y - e.y, w.x - e.x);
    return {s, e, w, angle, blessing};
}

void drawHand(Painter& p, Spot w, double angle, double len, bool blessing) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, w.x, w.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, len, len);
    // a mitten: palm and fingers in one, the thumb apart
    cairo_move_to(cr, 0, -0.28);
    cairo_curve_to(cr, 0.45, -0.36, 1.0, -0.3, 1.0, 0.0);
    cairo_curve_to(cr, 1.0, 0.25, 0.5, 0.3, 0, 0.26);
    cairo_close_path(cr);
    cairo_move_to(cr, 0.25, -0.2);
    cairo_curve_to(cr, 0.4, -0.55, 0.6, -0.6, 0.62, -0.48);
    cairo_curve_to(cr, 0.55, -0.35, 0.5, -0.25, 0.45, -0.15);
    cairo_close_path(cr);
    setRgb(cr, p.pal.skin);
    cairo_fill_preserve(cr);
    strokePx(cr, scaled(p.pal.shade, 0.8), 0.6, 0.9);
    if (blessing) {
        // two fingers raised straight, two bent to the thumb
        cairo_move_to(cr, 0.55, -0.12);
        cairo_line_to(cr, 1.35, -0.18);
        cairo_move_to(cr, 0.55, 0.06);
        cairo_line_to(cr, 1.3, 0.02);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 0.17);
        setRgb(cr, scaled(p.pal.shade, 0.8));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 0.1);
        setRgb(cr, p.pal.skin);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawArm(Painter& p, const Arm& a, Rgb sleeve, double hand) {
    if (!a.shown) return;
    cairo_t* cr = p.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double w = a.covered ? 0.06 : 0.046;
    moveTo(cr, a.s);
    lineTo(cr, a.e);
    lineTo(cr, a.w);
    cairo_set_line_width(cr, w + 1.4 * px(cr));
    setRgb(cr, mix(kInk, sleeve, 0.25), 0.9);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w);
    setRgb(cr, sleeve);
    cairo_stroke(cr);
    if (a.covered) {
        // the hands under the cloak's end, hanging in a point
        cairo_move_to(cr, a.w.x - 0.03, a.w.y - 0.03);
        cairo_line_to(cr, a.w.x + 0.05, a.w.y - 0.02);
        cairo_line_to(cr, a.w.x + 0.02, a.w.y + 0.09);
        cairo_line_to(cr, a.w.x - 0.04, a.w.y + 0.03);
        cairo_close_path(cr);
        paintShape(cr, sleeve, a.w.y - 0.03, a.w.y + 0.09, 0.7);
        return;
    }
    // the cuff, then the hand
    double dx = a.w.x - a.e.x, dy = a.w.y - a.e.y, l = std::hypot(dx, dy);
    if (l > 0) {
        cairo_move_to(cr, a.w.x - dx / l * 0.012, a.w.y - dy / l * 0.012);
        cairo_line_to(cr, a.w.x, a.w.y);
        cairo_set_line_width(cr, w * 1.05);
        p.gold.use(cr);
        cairo_stroke(cr);
    }
    drawHand(p, a.w, a.angle, hand, a.blessing);
}

// The torso's robe from the neck to the hips, in the upper frame.
void torsoPath(cairo_t* cr) {
    cairo_move_to(cr, -0.045, 0.155);
    cairo_curve_to(cr, -0.08, 0.165, -0.1, 0.18, -0.1, 0.24);
    cairo_line_to(cr, -0.105, 0.58);
    cairo_line_to(cr, 0.105, 0.58);
    cairo_line_to(cr, 0.1, 0.24);
    cairo_curve_to(cr, 0.1, 0.18, 0.08, 0.165, 0.05, 0.155);
    cairo_close_path(cr);
}

// The skirt of the robe below the hips for a pose, in the figure frame (feet at y = 1).
void skirtPath(cairo_t* cr, Pose pose, bool longRobe) {
    double hem = longRobe ? 0.965 : 0.86;
    switch (pose) {
    case Pose::Standing:
    case Pose::Bowing:
        cairo_move_to(cr, -0.105, 0.52);
        cairo_line_to(cr, -0.118, hem);
        cairo_curve_to(cr, -0.04, hem + 0.01, 0.05, hem + 0.01, 0.128, hem);
        cairo_line_to(cr, 0.105, 0.52);
        break;
    case Pose::Walking:
        cairo_move_to(cr, -0.105, 0.52);
        cairo_line_to(cr, -0.16, hem);
        cairo_curve_to(cr, -0.08, hem + 0.005, -0.04, hem - 0.02, 0.0, hem - 0.035);
        cairo_curve_to(cr, 0.06, hem - 0.01, 0.12, hem + 0.005, 0.18, hem);
        cairo_line_to(cr, 0.105, 0.52);
        break;
    case Pose::Kneeling:
        cairo_move_to(cr, -0.11, 0.76);
        cairo_curve_to(cr, -0.13, 0.85, -0.15, 0.93, -0.16, 0.99);
        cairo_line_to(cr, 0.27, 0.99);
        cairo_curve_to(cr, 0.28, 0.93, 0.27, 0.88, 0.22, 0.85);
        cairo_curve_to(cr, 0.17, 0.82, 0.13, 0.8, 0.11, 0.76);
        break;
    case Pose::Prostrate:
        cairo_move_to(cr, -0.14, 0.8);
        cairo_curve_to(cr, -0.17, 0.88, -0.19, 0.94, -0.2, 0.99);
        cairo_line_to(cr, 0.2, 0.99);
        cairo_curve_to(cr, 0.2, 0.92, 0.14, 0.84, 0.08, 0.8);
        break;
    case Pose::Seated:
        cairo_move_to(cr, -0.105, 0.7);
        cairo_line_to(cr, -0.11, 0.79);
        cairo_line_to(cr, 0.17, 0.8);
        cairo_line_to(cr, 0.16, hem);
        cairo_curve_to(cr, 0.2, hem + 0.008, 0.26, hem + 0.008, 0.3, hem);
        cairo_line_to(cr, 0.29, 0.74);
        cairo_curve_to(cr, 0.27, 0.7, 0.2, 0.7, 0.105, 0.7);
        break;
    }
    cairo_close_path(cr);
}

void feet(Painter& p, Pose pose, bool bare) {
    cairo_t* cr = p.cr;
    std::vector<Spot> at;
    switch (pose) {
    case Pose::Standing:
    case Pose::Bowing: at = {{-0.02, 0.978}, {0.085, 0.982}}; break;
    case Pose::Walking: at = {{-0.13, 0.978}, {0.17, 0.982}}; break;
    case Pose::Kneeling: at = {{-0.15, 0.985}}; break;
    case Pose::Prostrate: at = {{-0.19, 0.985}}; break;
    case Pose::Seated: at = {{0.2, 0.978}, {0.29, 0.982}}; break;
    }
    for (Spot f : at) {
        ellipsePath(cr, f.x + 0.012, f.y, 0.034, 0.014);
        setRgb(cr, bare ? p.pal.skin : kShoe);
        cairo_fill_preserve(cr);
        strokePx(cr, kInk, 0.5, 0.7);
    }
}

// The cloak of the upper body: over both shoulders and wrapped down across the chest.
void upperCloakPath(cairo_t* cr, bool woman) {
    if (woman) {
        // the veil falls from the head over the shoulders and to the knees
        cairo_move_to(cr, -0.075, 0.11);
        cairo_curve_to(cr, -0.095, 0.16, -0.12, 0.2, -0.125, 0.3);
        cairo_line_to(cr, -0.13, 0.68);
        cairo_curve_to(cr, -0.04, 0.72, 0.06, 0.7, 0.13, 0.66);
        cairo_line_to(cr, 0.125, 0.28);
        cairo_curve_to(cr, 0.12, 0.2, 0.1, 0.16, 0.08, 0.12);
        cairo_close_path(cr);
        return;
    }
    cairo_move_to(cr, -0.05, 0.158);
    cairo_curve_to(cr, -0.09, 0.165, -0.115, 0.19, -0.115, 0.26);
    cairo_line_to(cr, -0.12, 0.6);
    cairo_curve_to(cr, -0.06, 0.63, 0.04, 0.62, 0.11, 0.58);
    cairo_line_to(cr, 0.108, 0.5);
    cairo_curve_to(cr, 0.06, 0.44, 0.03, 0.34, 0.03, 0.22);
    cairo_curve_to(cr, 0.05, 0.2, 0.08, 0.19, 0.09, 0.2);
    cairo_curve_to(cr, 0.075, 0.17, 0.06, 0.16, 0.04, 0.155);
    cairo_close_path(cr);
}

// The lower end of the cloak, hanging at the back below the hips, for the standing poses.
void lowerCloakPath(cairo_t* cr, Pose pose, bool woman) {
    double hem = woman ? 0.8 : 0.84;
    switch (pose) {
    case Pose::Standing:
    case Pose::Bowing:
        cairo_move_to(cr, -0.118, 0.55);
        cairo_line_to(cr, -0.128, hem);
        cairo_curve_to(cr, -0.05, hem + 0.03, 0.05, hem + 0.01, 0.125, hem - 0.03);
        cairo_line_to(cr, 0.11, 0.55);
        break;
    case Pose::Walking:
        cairo_move_to(cr, -0.118, 0.55);
        cairo_curve_to(cr, -0.15, 0.65, -0.2, 0.75, -0.22, hem);
        cairo_curve_to(cr, -0.1, hem + 0.02, 0.05, hem, 0.14, hem - 0.04);
        cairo_line_to(cr, 0.11, 0.55);
        break;
    case Pose::Kneeling:
        cairo_move_to(cr, -0.12, 0.78);
        cairo_curve_to(cr, -0.14, 0.86, -0.15, 0.92, -0.15, 0.96);
        cairo_curve_to(cr, -0.02, 0.97, 0.1, 0.93, 0.16, 0.86);
        cairo_curve_to(cr, 0.13, 0.82, 0.12, 0.8, 0.11, 0.78);
        break;
    case Pose::Seated:
        cairo_move_to(cr, -0.12, 0.72);
        cairo_line_to(cr, -0.115, 0.8);
        cairo_curve_to(cr, 0.0, 0.82, 0.12, 0.86, 0.2, 0.9);
        cairo_line_to(cr, 0.29, 0.88);
        cairo_line_to(cr, 0.29, 0.75);
        cairo_curve_to(cr, 0.24, 0.71, 0.1, 0.71, 0.1, 0.72);
        break;
    case Pose::Prostrate:
        cairo_move_to(cr, -0.15, 0.82);
        cairo_curve_to(cr, -0.17, 0.88, -0.18, 0.93, -0.18, 0.96);
        cairo_curve_to(cr, -0.05, 0.96, 0.08, 0.93, 0.14, 0.86);
        cairo_line_to(cr, 0.08, 0.82);
        break;
    }
    cairo_close_path(cr);
}

void crossMark(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - s, y);
    cairo_line_to(cr, x + s, y);
    cairo_move_to(cr, x, y - s);
    cairo_line_to(cr, x, y + s);
}

void wings(Painter& p, Rgb robe) {
    cairo_t* cr = p.cr;
    struct Wing {
        Spot root, tip, lower;
    };
    const Wing ws[] = {{{-0.03, 0.2}, {-0.27, -0.06}, {-0.2, 0.5}}, {{0.0, 0.19}, {-0.1, -0.12}, {-0.08, 0.36}}};
    for (const Wing& w : ws) {
        moveTo(cr, w.root);
        curveTo(cr, {w.root.x - 0.05, w.root.y - 0.15}, {w.tip.x + 0.04, w.tip.y + 0.02}, w.tip);
        curveTo(cr, {w.tip.x - 0.02, w.tip.y + 0.2}, {w.lower.x - 0.02, w.lower.y - 0.1}, w.lower);
        curveTo(cr, {w.lower.x + 0.06, w.lower.y - 0.08}, {w.root.x - 0.02, w.root.y + 0.1}, w.root);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(w.root.x, w.root.y, w.tip.x, w.tip.y);
        addStop(g, 0, mix(robe, Rgb{0.85, 0.62, 0.28}, 0.65));
        addStop(g, 1, Rgb{0.92, 0.78, 0.45});
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        strokePx(cr, kInk, 0.7, 0.85);
        // feathers
        for (int i = 1; i <= 3; ++i) {
            double t = i / 4.0;
            Spot a{w.root.x + (w.tip.x - w.root.x) * t * 0.6, w.root.y + (w.tip.y - w.root.y) * t * 0.6};
            Spot b{w.lower.x + (w.tip.x - w.lower.x) * t, w.lower.y + (w.tip.y - w.lower.y) * t};
            moveTo(cr, a);
            lineTo(cr, b);
        }
        strokePx(cr, kCinnabar, 0.6, 0.7);
    }
}

// The hair behind the head, or the veil and hood, which close round the face.
void headBack(Painter& p, const Figure& f, Spot c, double h) {
    cairo_t* cr = p.cr;
    if (womanlike(f.dress)) return;  // the veil is drawn over the head with the cloak
    Rgb hair = f.hair;
    if (f.dress == Dress::Schema) {
        ellipsePath(cr, c.x - 0.1 * h, c.y - 0.05 * h, 0.56 * h, 0.64 * h);
        paintShape(cr, Rgb{0.14, 0.12, 0.12}, c.y - h, c.y + h, 0.6);
        return;
    }
    if (f.dress == Dress::Christ || f.dress == Dress::Bare || f.dress == Dress::Angel || f.dress == Dress::Deacon) {
        // hair to the shoulders
        cairo_move_to(cr, c.x - 0.45 * h, c.y - 0.3 * h);
        cairo_curve_to(cr, c.x - 0.45 * h, c.y - 0.75 * h, c.x + 0.45 * h, c.y - 0.8 * h, c.x + 0.42 * h, c.y - 0.25 * h);
        cairo_line_to(cr, c.x + 0.3 * h, c.y + 0.25 * h);
        cairo_line_to(cr, c.x - 0.2 * h, c.y + (f.dress == Dress::Christ || f.dress == Dress::Bare ? 1.0 : 0.55) * h);
        cairo_curve_to(cr, c.x - 0.55 * h, c.y + 0.4 * h, c.x - 0.55 * h, c.y, c.x - 0.45 * h, c.y - 0.3 * h);
        cairo_close_path(cr);
        paintShape(cr, hair, c.y - h, c.y + h, 0.5);
        return;
    }
    if (f.bald) return;
    ellipsePath(cr, c.x - 0.06 * h, c.y - 0.1 * h, 0.46 * h, 0.5 * h);
    paintShape(cr, hair, c.y - h, c.y + h, 0.5);
}

void beard(Painter& p, const Figure& f, Spot c, double h) {
    cairo_t* cr = p.cr;
    if (f.beard == 0 || womanlike(f.dress) || f.dress == Dress::Angel) return;
    double len = f.beard == 1 ? 0.62 : f.beard == 2 ? 0.8 : 1.15;
    double wide = f.beard == 2 ? 0.42 : 0.36;
    cairo_move_to(cr, c.x - 0.36 * h, c.y + 0.0 * h);
    cairo_curve_to(cr, c.x - (wide + 0.02) * h, c.y + 0.5 * h, c.x - 0.2 * h, c.y + len * h, c.x + 0.02 * h,
                   c.y + len * h);
    cairo_curve_to(cr, c.x + 0.24 * h, c.y + len * h, c.x + (wide + 0.04) * h, c.y + 0.5 * h, c.x + 0.37 * h, c.y);
    cairo_curve_to(cr, c.x + 0.25 * h, c.y + 0.25 * h, c.x + 0.15 * h, c.y + 0.22 * h, c.x + 0.02 * h, c.y + 0.24 * h);
    cairo_curve_to(cr, c.x - 0.12 * h, c.y + 0.22 * h, c.x - 0.25 * h, c.y + 0.25 * h, c.x - 0.36 * h, c.y);
    cairo_close_path(cr);
    paintShape(cr, f.hair, c.y, c.y + len * h, 0.5);
    for (double o : {-0.12, 0.0, 0.12}) {
        cairo_move_to(cr, c.x + (o + 0.02) * h, c.y + 0.35 * h);
        cairo_line_to(cr, c.x + (o * 0.7 + 0.02) * h, c.y + (len - 0.12) * h);
    }
    strokePx(cr, mix(f.hair, kLight, 0.4), 0.5, 0.6);
}

// Hair over the forehead, the ribbon of an angel, crown, cap or hood, drawn over the face.
void headFront(Painter& p, const Figure& f, Spot c, double h) {
    cairo_t* cr = p.cr;
    switch (f.dress) {
    case Dress::Woman:
    case Dress::Mother: return;
    case Dress::Schema:
        // the hood's opening round the face with its white crosses
        cairo_move_to(cr, c.x - 0.4 * h, c.y + 0.2 * h);
        cairo_curve_to(cr, c.x - 0.45 * h, c.y - 0.55 * h, c.x + 0.45 * h, c.y - 0.6 * h, c.x + 0.4 * h, c.y + 0.0 * h);
        cairo_curve_to(cr, c.x + 0.3 * h, c.y - 0.4 * h, c.x - 0.3 * h, c.y - 0.4 * h, c.x - 0.4 * h, c.y + 0.2 * h);
        cairo_close_path(cr);
        setRgb(cr, Rgb{0.14, 0.12, 0.12});
        cairo_fill(cr);
        crossMark(cr, c.x, c.y - 0.56 * h, 0.1 * h);
        strokePx(cr, kLight, 0.7, 0.9);
        return;
    default: break;
    }
    if (!f.bald) {
        cairo_move_to(cr, c.x - 0.38 * h, c.y - 0.02 * h);
        cairo_curve_to(cr, c.x - 0.36 * h, c.y - 0.52 * h, c.x + 0.36 * h, c.y - 0.52 * h, c.x + 0.38 * h, c.y - 0.06 * h);
        cairo_curve_to(cr, c.x + 0.3 * h, c.y - 0.3 * h, c.x - 0.3 * h, c.y - 0.3 * h, c.x - 0.38 * h, c.y - 0.02 * h);
        cairo_close_path(cr);
        setRgb(cr, f.hair);
        cairo_fill(cr);
    } else {
        // a tuft over the forehead of a bald head
        ellipsePath(cr, c.x, c.y - 0.4 * h, 0.1 * h, 0.05 * h);
        setRgb(cr, f.hair);
        cairo_fill(cr);
    }
    if (f.dress == Dress::Angel) {
        cairo_move_to(cr, c.x - 0.42 * h, c.y - 0.25 * h);
        cairo_curve_to(cr, c.x - 0.1 * h, c.y - 0.38 * h, c.x + 0.1 * h, c.y - 0.38 * h, c.x + 0.42 * h, c.y - 0.25 * h);
        cairo_move_to(cr, c.x - 0.42 * h, c.y - 0.25 * h);
        cairo_curve_to(cr, c.x - 0.6 * h, c.y - 0.1 * h, c.x - 0.7 * h, c.y + 0.2 * h, c.x - 0.8 * h, c.y + 0.4 * h);
        cairo_set_line_width(cr, std::max(0.06 * h, 0.9 * px(cr)));
        p.gold.use(cr);
        cairo_stroke(cr);
    }
    if (f.dress == Dress::Ruler) {
        // a crown with pendants at the temples
        cairo_move_to(cr, c.x - 0.36 * h, c.y - 0.3 * h);
        cairo_line_to(cr, c.x - 0.38 * h, c.y - 0.72 * h);
        cairo_curve_to(cr, c.x - 0.2 * h, c.y - 0.8 * h, c.x + 0.2 * h, c.y - 0.8 * h, c.x + 0.38 * h, c.y - 0.72 * h);
        cairo_line_to(cr, c.x + 0.36 * h, c.y - 0.3 * h);
        cairo_close_path(cr);
        paintGold(p, 0.6);
        for (double x : {-0.2, 0.0, 0.2}) ellipsePath(cr, c.x + x * h, c.y - 0.52 * h, 0.06 * h, 0.07 * h);
        setRgb(cr, kCinnabar);
        cairo_fill(cr);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, c.x + s * 0.38 * h, c.y - 0.32 * h);
            cairo_line_to(cr, c.x + s * 0.42 * h, c.y + 0.2 * h);
        }
        strokePx(cr, Rgb{0.95, 0.85, 0.55}, 1.0, 0.9);
    }
    if (f.dress == Dress::Warrior) {
        // a round helmet with a crest and a cheek piece
        cairo_move_to(cr, c.x - 0.42 * h, c.y - 0.12 * h);
        cairo_curve_to(cr, c.x - 0.45 * h, c.y - 0.75 * h, c.x + 0.45 * h, c.y - 0.78 * h, c.x + 0.43 * h, c.y - 0.2 * h);
        cairo_curve_to(cr, c.x + 0.2 * h, c.y - 0.36 * h, c.x - 0.2 * h, c.y - 0.36 * h, c.x - 0.42 * h, c.y - 0.12 * h);
        cairo_close_path(cr);
        paintShape(cr, Rgb{0.66, 0.64, 0.6}, c.y - 0.75 * h, c.y - 0.1 * h, 0.6);
        cairo_move_to(cr, c.x - 0.2 * h, c.y - 0.66 * h);
        cairo_curve_to(cr, c.x - 0.1 * h, c.y - 1.0 * h, c.x + 0.3 * h, c.y - 1.0 * h, c.x + 0.35 * h, c.y - 0.6 * h);
        strokePx(cr, kCinnabar, std::max(1.2, 0.12 * h / px(cr)));
    }
    if (f.dress == Dress::Priest) {
        // the rounded white headdress bound with a gold band
        cairo_move_to(cr, c.x - 0.4 * h, c.y - 0.22 * h);
        cairo_curve_to(cr, c.x - 0.5 * h, c.y - 0.95 * h, c.x + 0.5 * h, c.y - 0.95 * h, c.x + 0.4 * h, c.y - 0.22 * h);
        cairo_close_path(cr);
        paintShape(cr, kPaleCloth, c.y - 0.9 * h, c.y - 0.22 * h, 0.6);
        cairo_move_to(cr, c.x - 0.41 * h, c.y - 0.34 * h);
        cairo_line_to(cr, c.x + 0.41 * h, c.y - 0.34 * h);
        cairo_set_line_width(cr, 0.1 * h);
        p.gold.use(cr);
        cairo_stroke(cr);
    }
}

// The veil of the women and of the Mother of God, open round the face.
void veilOver(Painter& p, const Figure& f, Spot c, double h, Rgb colour) {
    cairo_t* cr = p.cr;
    auto opening = [&] {
        cairo_move_to(cr, c.x - 0.02 * h, c.y + 0.62 * h);
        cairo_curve_to(cr, c.x - 0.36 * h, c.y + 0.45 * h, c.x - 0.44 * h, c.y - 0.1 * h, c.x - 0.3 * h, c.y - 0.4 * h);
        cairo_curve_to(cr, c.x - 0.15 * h, c.y - 0.58 * h, c.x + 0.2 * h, c.y - 0.58 * h, c.x + 0.33 * h, c.y - 0.38 * h);
        cairo_curve_to(cr, c.x + 0.45 * h, c.y - 0.1 * h, c.x + 0.36 * h, c.y + 0.45 * h, c.x + 0.02 * h, c.y + 0.62 * h);
    };
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, c.x - 0.7 * h, c.y + 0.9 * h);
    cairo_curve_to(cr, c.x - 0.75 * h, c.y - 0.3 * h, c.x - 0.5 * h, c.y - 0.82 * h, c.x + 0.02 * h, c.y - 0.82 * h);
    cairo_curve_to(cr, c.x + 0.55 * h, c.y - 0.82 * h, c.x + 0.72 * h, c.y - 0.3 * h, c.x + 0.7 * h, c.y + 0.9 * h);
    cairo_close_path(cr);
    opening();
    cairo_close_path(cr);
    paintShape(cr, colour, c.y - h, c.y + h, 0.6);
    cairo_restore(cr);
    if (f.dress == Dress::Mother) {
        opening();
        p.gold.use(cr);
        cairo_set_line_width(cr, std::max(0.05 * h, 0.8 * px(cr)));
        cairo_stroke(cr);
        if (p.pal.stars) {
            ellipsePath(cr, c.x, c.y - 0.68 * h, 0.07 * h, 0.07 * h);
            p.gold.use(cr);
            cairo_fill(cr);
        }
    }
}

}  // namespace

void smallFace(Painter& p, double cx, double cy, double h, double facing, bool young) {
    cairo_t* cr = p.cr;
    double u = px(cr);
    double o = facing * 0.07 * h;  // the features turn towards where the figure looks
    ellipsePath(cr, cx, cy, 0.36 * h, 0.5 * h);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx + o, cy - 0.05 * h, 0.02 * h, cx, cy, 0.6 * h);
    addStop(g, 0, mix(p.pal.skin, kWhite, young ? 0.22 : 0.12));
    addStop(g, 0.6, p.pal.skin);
    addStop(g, 1, p.pal.shade);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokePx(cr, scaled(p.pal.shade, 0.7), 0.6, 0.8);
    double lw = std::max(0.7, 0.05 * h / u);
    // brows run into the line of the nose
    cairo_move_to(cr, cx + o - 0.3 * h, cy - 0.12 * h);
    cairo_curve_to(cr, cx + o - 0.2 * h, cy - 0.22 * h, cx + o - 0.06 * h, cy - 0.2 * h, cx + o + 0.0 * h, cy - 0.12 * h);
    cairo_line_to(cr, cx + o + 0.02 * h, cy + 0.14 * h);
    cairo_move_to(cr, cx + o + 0.04 * h, cy - 0.14 * h);
    cairo_curve_to(cr, cx + o + 0.1 * h, cy - 0.22 * h, cx + o + 0.22 * h, cy - 0.2 * h, cx + o + 0.3 * h, cy - 0.12 * h);
    strokePx(cr, Rgb{0.3, 0.16, 0.08}, lw, 0.85);
    for (int s : {-1, 1}) {
        ellipsePath(cr, cx + o + s * 0.15 * h, cy - 0.04 * h, 0.07 * h, 0.035 * h);
        setRgb(cr, Rgb{0.14, 0.08, 0.05});
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx + o - 0.06 * h, cy + 0.28 * h);
    cairo_line_to(cr, cx + o + 0.07 * h, cy + 0.28 * h);
    strokePx(cr, Rgb{0.62, 0.2, 0.14}, std::max(0.7, 0.06 * h / u), 0.9);
    // light on the brow and the cheeks
    cairo_move_to(cr, cx + o - 0.05 * h, cy - 0.32 * h);
    cairo_line_to(cr, cx + o + 0.06 * h, cy - 0.32 * h);
    cairo_move_to(cr, cx + o + 0.12 * h, cy + 0.08 * h);
    cairo_line_to(cr, cx + o + 0.2 * h, cy + 0.1 * h);
    strokePx(cr, kLight, 0.6, 0.55);
}

namespace {

// The arms of a figure: its gesture's, a hand the scene placed, or the Child held.
Arms armsOf(const Figure& f) {
    Arms arms = armsFor(f.gesture);
    if (!std::isnan(f.frontHand.x)) arms.front = freeArm(arms.front.s, f.frontHand, f.frontAngle, f.frontBlessing);
    if (!std::isnan(f.backHand.x)) arms.back = freeArm({-0.06, 0.21}, f.backHand, f.backAngle, false);
    if (f.child) {
        // the Child sits on her far arm before her breast; the near one does the gesture or
        // helps to hold Him
        arms.back = {{-0.06, 0.21}, {-0.02, 0.33}, {0.06, 0.3}, -0.5};
        if (f.gesture == Gesture::Down || f.gesture == Gesture::Hold)
            arms.front = {{0.07, 0.2}, {0.1, 0.33}, {0.02, 0.36}, 3.0};
    }
    return arms;
}

Upper upperOf(const Figure& f) {
    Upper up = upperFor(f.pose);
    up.angle += f.bow;
    return up;
}

const Spot kFaceAt{0.02, 0.08};
const double kFaceHeight = 0.1;

}  // namespace

Placed placed(const Figure& f, double x, double y, double height) {
    const double dir = f.facing < 0 ? -1 : 1;
    Upper up = upperOf(f);
    Arms arms = armsOf(f);
    auto world = [&](Spot a) { return Spot{x + a.x * height * dir, y - height + a.y * height}; };
    Placed out;
    out.face = world(up.map(kFaceAt));
    out.faceHeight = kFaceHeight * height;
    out.front = world(up.map(arms.front.w));
    out.back = world(up.map(arms.back.w));
    return out;
}

Placed figure(Painter& p, const Figure& f, double x, double y, double height) {
    cairo_t* cr = p.cr;
    const double dir = f.facing < 0 ? -1 : 1;
    Upper up = upperOf(f);
    Arms arms = armsOf(f);

    Rgb robe = f.robe, cloak = f.cloak;
    switch (f.dress) {
    case Dress::Mother: robe = p.pal.tunic; cloak = p.pal.maphorion; break;
    case Dress::Christ: robe = p.pal.chiton; cloak = p.pal.himation; break;
    default: break;
    }
    const bool woman = womanlike(f.dress);
    const bool bare = f.dress == Dress::Bare, warrior = f.dress == Dress::Warrior;
    const bool hasCloak = f.dress != Dress::Deacon && !bare && !warrior;
    const bool longRobe = f.dress != Dress::Fool && !warrior;
    const Spot faceAt = kFaceAt;
    const double fh = kFaceHeight;

    cairo_save(cr);
    cairo_translate(cr, x, y - height);
    cairo_scale(cr, height * dir, height);

    // behind everything: wings and halo
    up.enter(cr);
    if (f.dress == Dress::Angel) wings(p, robe);
    if (f.halo) {
        if (f.dress == Dress::Christ || f.dress == Dress::Bare) crossHalo(p, 0.0, 0.072, 0.085, false);
        else halo(p, 0.0, 0.072, 0.082);
    }
    headBack(p, f, faceAt, fh);
    if (warrior) {
        // the cloak hanging from the shoulders down the back
        cairo_move_to(cr, 0.02, 0.16);
        cairo_curve_to(cr, -0.12, 0.17, -0.17, 0.4, -0.2, 0.84);
        cairo_curve_to(cr, -0.14, 0.86, -0.08, 0.84, -0.04, 0.8);
        cairo_line_to(cr, 0.0, 0.3);
        cairo_close_path(cr);
        paintShape(cr, cloak, 0.16, 0.86);
        highlight(cr, cloak, {{-0.1, 0.3}, {-0.14, 0.55}, {-0.16, 0.8}});
    }
    cairo_restore(cr);

    // below the hips
    Rgb legs = f.dress == Dress::Fool || bare ? p.pal.skin : robe;
    if (bare) {
        for (double lx : {-0.045, 0.055}) {
            cairo_move_to(cr, lx - 0.042, 0.56);
            cairo_curve_to(cr, lx - 0.045, 0.7, lx - 0.03, 0.8, lx - 0.02, 0.975);
            cairo_line_to(cr, lx + 0.022, 0.975);
            cairo_curve_to(cr, lx + 0.03, 0.8, lx + 0.048, 0.7, lx + 0.045, 0.56);
            cairo_close_path(cr);
            paintShape(cr, legs, 0.56, 0.98, 0.6);
        }
    }
    bool upright = f.pose == Pose::Standing || f.pose == Pose::Walking || f.pose == Pose::Bowing;
    bool shortRobe = f.dress == Dress::Fool || warrior;
    if (shortRobe && (upright || f.pose == Pose::Seated)) {
        // bare legs or boots under a short robe; seated, the shins below the knees
        for (double lx : {-0.04, 0.06}) {
            double fx = lx;
            if (f.pose == Pose::Walking) fx = lx < 0 ? -0.12 : 0.16;
            if (f.pose == Pose::Seated) fx = lx = lx < 0 ? 0.2 : 0.29;
            cairo_move_to(cr, lx - 0.025, 0.8);
            cairo_line_to(cr, fx - 0.022, 0.975);
            cairo_line_to(cr, fx + 0.022, 0.975);
            cairo_line_to(cr, lx + 0.025, 0.8);
            cairo_close_path(cr);
            paintShape(cr, warrior ? Rgb{0.5, 0.36, 0.2} : legs, 0.8, 0.98, 0.6);
        }
    }
    if (bare) {
        // the loincloth, knotted at the side
        cairo_move_to(cr, -0.1, 0.54);
        cairo_line_to(cr, 0.105, 0.54);
        cairo_line_to(cr, 0.11, 0.66);
        cairo_curve_to(cr, 0.04, 0.7, -0.04, 0.69, -0.105, 0.65);
        cairo_close_path(cr);
        paintShape(cr, robe, 0.54, 0.7);
        foldLine(cr, robe, {{-0.05, 0.56}, {0.0, 0.62}, {0.06, 0.68}});
    } else {
        skirtPath(cr, f.pose, longRobe);
        paintShape(cr, robe, 0.5, 1.0);
    }
    if (longRobe && (f.pose == Pose::Standing || f.pose == Pose::Bowing)) {
        highlight(cr, robe, {{0.04, 0.62}, {0.05, 0.8}, {0.07, 0.94}});
        foldLine(cr, robe, {{-0.05, 0.7}, {-0.06, 0.95}});
    }
    feet(p, f.pose, f.dress == Dress::Fool || f.dress == Dress::Angel || f.dress == Dress::Christ || bare);
    if (hasCloak && f.dress != Dress::Fool) {
        lowerCloakPath(cr, f.pose, woman);
        paintShape(cr, cloak, 0.5, 0.95);
        if (f.pose == Pose::Standing || f.pose == Pose::Bowing) {
            highlight(cr, cloak, {{-0.09, 0.6}, {-0.1, 0.72}, {-0.095, 0.82}});
            foldLine(cr, cloak, {{0.02, 0.62}, {0.0, 0.72}, {0.02, 0.83}});
        }
    }

    // the upper body
    up.enter(cr);
    torsoPath(cr);
    paintShape(cr, f.dress == Dress::Fool || bare ? p.pal.skin : robe, 0.15, 0.6);
    if (bare) {
        for (double ry : {0.3, 0.36, 0.42}) {
            cairo_move_to(cr, -0.06, ry);
            cairo_curve_to(cr, -0.02, ry + 0.02, 0.03, ry + 0.02, 0.07, ry);
        }
        strokePx(cr, scaled(p.pal.shade, 0.9), 0.6, 0.6);
    }
    if (warrior) {
        // the cuirass in bands, a belt and the strips over the tunic
        cairo_move_to(cr, -0.1, 0.2);
        cairo_line_to(cr, 0.1, 0.2);
        cairo_line_to(cr, 0.104, 0.56);
        cairo_line_to(cr, -0.104, 0.56);
        cairo_close_path(cr);
        paintShape(cr, Rgb{0.74, 0.6, 0.34}, 0.2, 0.56);
        for (double by = 0.27; by < 0.55; by += 0.06) {
            cairo_move_to(cr, -0.1, by);
            cairo_curve_to(cr, -0.03, by + 0.015, 0.03, by + 0.015, 0.1, by);
        }
        strokePx(cr, scaled(Rgb{0.74, 0.6, 0.34}, 0.5), 0.6, 0.8);
        for (double sx = -0.09; sx < 0.1; sx += 0.045) cairo_rectangle(cr, sx, 0.56, 0.035, 0.1);
        paintShape(cr, Rgb{0.62, 0.46, 0.24}, 0.56, 0.66, 0.5);
    }
    if (f.dress == Dress::Christ) {
        cairo_move_to(cr, 0.045, 0.17);
        cairo_line_to(cr, 0.06, 0.58);
        cairo_set_line_width(cr, 0.014);
        p.gold.use(cr);
        cairo_stroke(cr);
    }
    if (f.dress == Dress::Priest) {
        // the breastplate with its twelve stones
        cairo_rectangle(cr, -0.045, 0.24, 0.09, 0.1);
        paintGold(p, 0.6);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) ellipsePath(cr, -0.027 + j * 0.027, 0.258 + i * 0.022, 0.008, 0.008);
        setRgb(cr, kCinnabar);
        cairo_fill(cr);
    }
    if (f.dress == Dress::Deacon) {
        // the orarion over the left shoulder, falling straight in front and behind
        cairo_move_to(cr, -0.03, 0.16);
        cairo_line_to(cr, -0.05, 0.95);
        cairo_set_line_width(cr, 0.028);
        setRgb(cr, kCinnabar);
        cairo_stroke(cr);
        for (double cy : {0.3, 0.5, 0.7}) crossMark(cr, -0.038 - (cy - 0.16) * 0.025, cy, 0.01);
        strokePx(cr, Rgb{0.98, 0.9, 0.6}, 0.7);
    }
    if (f.dress == Dress::Fool) {
        // a ragged cloth over one shoulder and round the loins
        cairo_move_to(cr, -0.06, 0.16);
        cairo_line_to(cr, 0.02, 0.18);
        cairo_line_to(cr, 0.11, 0.5);
        cairo_line_to(cr, 0.12, 0.7);
        cairo_line_to(cr, 0.06, 0.66);
        cairo_line_to(cr, 0.02, 0.74);
        cairo_line_to(cr, -0.03, 0.68);
        cairo_line_to(cr, -0.08, 0.75);
        cairo_line_to(cr, -0.11, 0.6);
        cairo_line_to(cr, -0.1, 0.25);
        cairo_close_path(cr);
        paintShape(cr, cloak, 0.16, 0.75);
    }
    if (hasCloak && f.dress != Dress::Fool) {
        if (f.dress == Dress::Bishop) {
            // the bell of the phelonion, then the omophorion with its crosses
            cairo_move_to(cr, -0.04, 0.155);
            cairo_curve_to(cr, -0.12, 0.17, -0.15, 0.3, -0.14, 0.62);
            cairo_curve_to(cr, -0.05, 0.66, 0.08, 0.66, 0.15, 0.62);
            cairo_curve_to(cr, 0.15, 0.3, 0.12, 0.17, 0.045, 0.155);
            cairo_close_path(cr);
            paintShape(cr, cloak, 0.15, 0.65);
            cairo_move_to(cr, -0.075, 0.18);
            cairo_curve_to(cr, -0.02, 0.26, 0.04, 0.26, 0.085, 0.18);
            cairo_move_to(cr, 0.02, 0.245);
            cairo_line_to(cr, 0.03, 0.62);
            cairo_set_line_width(cr, 0.032);
            setRgb(cr, Rgb{0.95, 0.93, 0.86});
            cairo_stroke(cr);
            for (double cy : {0.33, 0.45, 0.56}) crossMark(cr, 0.02 + (cy - 0.25) * 0.027, cy, 0.011);
            crossMark(cr, -0.05, 0.215, 0.01);
            crossMark(cr, 0.065, 0.215, 0.01);
            strokePx(cr, Rgb{0.1, 0.08, 0.08}, 0.9);
        } else {
            upperCloakPath(cr, woman);
            paintShape(cr, cloak, 0.1, 0.65);
            if (f.dress == Dress::Ruler) {
                // the jewelled border of the imperial cloak
                cairo_move_to(cr, 0.03, 0.22);
                cairo_curve_to(cr, 0.04, 0.34, 0.07, 0.45, 0.108, 0.52);
                cairo_set_line_width(cr, 0.022);
                p.gold.use(cr);
                cairo_stroke(cr);
                for (double t : {0.28, 0.38, 0.47}) ellipsePath(cr, 0.035 + (t - 0.22) * 0.25, t, 0.009, 0.009);
                setRgb(cr, Rgb{0.7, 0.1, 0.1});
                cairo_fill(cr);
            } else {
                highlight(cr, cloak, {{-0.1, 0.28}, {-0.095, 0.42}, {-0.1, 0.56}});
                highlight(cr, cloak, {{-0.05, 0.3}, {-0.02, 0.42}, {0.04, 0.52}}, 0.7);
                foldLine(cr, cloak, {{-0.06, 0.22}, {-0.04, 0.36}, {0.02, 0.5}});
            }
            if (f.dress == Dress::Mother && p.pal.stars) {
                for (double sx : {-0.1, 0.1}) ellipsePath(cr, sx, 0.21, 0.012, 0.012);
                p.gold.use(cr);
                cairo_fill(cr);
            }
        }
    }

    // the head
    cairo_rectangle(cr, -0.022, 0.11, 0.05, 0.05);
    setRgb(cr, mix(p.pal.skin, p.pal.shade, 0.4));
    cairo_fill(cr);
    bool young = f.beard == 0 || f.dress == Dress::Angel;
    if (fh / px(cr) >= 14) face(p, faceAt.x, faceAt.y, fh, 0, 0.6, young);
    else smallFace(p, faceAt.x, faceAt.y, fh, 1, young);
    beard(p, f, faceAt, fh);
    if (woman) veilOver(p, f, faceAt, fh, cloak);
    headFront(p, f, faceAt, fh);

    // the arms, the back one first
    Rgb sleeve = f.dress == Dress::Fool || bare ? p.pal.skin : robe;
    Rgb backSleeve = scaled(sleeve, 0.85);
    if (arms.back.covered || woman) backSleeve = scaled(cloak, 0.9);
    drawArm(p, arms.back, backSleeve, 0.038);
    drawArm(p, arms.front, arms.front.covered || woman ? cloak : sleeve, 0.04);
    if (f.child) {
        // the Child: a small seated figure in ochre with a cross halo, blessing
        Spot c{0.07, 0.25};
        crossHalo(p, c.x, c.y - 0.01, 0.042, false);
        cairo_move_to(cr, c.x - 0.035, c.y + 0.03);
        cairo_curve_to(cr, c.x - 0.05, c.y + 0.09, c.x - 0.04, c.y + 0.13, c.x - 0.02, c.y + 0.14);
        cairo_line_to(cr, c.x + 0.08, c.y + 0.13);
        cairo_curve_to(cr, c.x + 0.08, c.y + 0.08, c.x + 0.06, c.y + 0.04, c.x + 0.035, c.y + 0.03);
        cairo_close_path(cr);
        paintShape(cr, p.pal.childRobe, c.y, c.y + 0.14, 0.6);
        highlight(cr, p.pal.childRobe, {{c.x, c.y + 0.05}, {c.x + 0.03, c.y + 0.1}}, 0.6);
        smallFace(p, c.x, c.y, 0.05, 1, true);
        drawHand(p, {c.x + 0.04, c.y + 0.06}, -1.2, 0.018, true);
    }
    cairo_restore(cr);  // upper body
    cairo_restore(cr);  // figure frame

    return placed(f, x, y, height);
}

Spot reachFor(const Figure& f, double x, double y, double height, Spot target) {
    Upper up = upperOf(f);
    double dir = f.facing < 0 ? -1 : 1;
    // into the figure frame, then back through the turn of the upper body about its pivot
    Spot a{(target.x - x) / (height * dir), (target.y - (y - height)) / height};
    double dx = a.x - up.pivot.x, dy = a.y - up.pivot.y - up.dy, c = std::cos(up.angle), s = std::sin(up.angle);
    return {up.pivot.x + dx * c + dy * s, up.pivot.y - dx * s + dy * c};
}

void figureHead(Painter& p, const Figure& f, Spot c, double h, double tilt, bool eyesShut) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, tilt);
    const Spot o{0, 0};
    headBack(p, f, o, h);
    bool young = f.beard == 0;
    if (h / px(cr) >= 14) face(p, 0, 0, h, 0, eyesShut ? 0 : 0.6, young);
    else smallFace(p, 0, 0, h, eyesShut ? 0 : 1, young);
    if (eyesShut) {
        // the lids drawn down over the eyes
        for (int s : {-1, 1}) {
            ellipsePath(cr, s * 0.15 * h, -0.045 * h, 0.12 * h, 0.06 * h);
            setRgb(cr, mix(p.pal.skin, p.pal.shade, 0.2));
            cairo_fill(cr);
            cairo_move_to(cr, s * 0.05 * h, -0.04 * h);
            cairo_curve_to(cr, s * 0.1 * h, -0.01 * h, s * 0.2 * h, -0.01 * h, s * 0.26 * h, -0.04 * h);
        }
        strokePx(cr, kInk, std::max(0.7, 0.04 * h / px(cr)));
    }
    beard(p, f, o, h);
    if (womanlike(f.dress)) veilOver(p, f, o, h, f.dress == Dress::Mother ? p.pal.maphorion : f.cloak);
    headFront(p, f, o, h);
    cairo_restore(cr);
}

Figure apostle(Painter& p, int which) {
    Figure f;
    robesByChance(p, f);
    static const std::vector<Rgb> hairs = {{0.3, 0.17, 0.08}, {0.4, 0.26, 0.12}, {0.22, 0.13, 0.07}, {0.7, 0.68, 0.62}};
    f.hair = p.rng.pick(hairs);
    f.beard = p.rng.irange(1, 3);
    const Rgb grey{0.8, 0.78, 0.72}, blue{0.18, 0.3, 0.52};
    switch (which) {
    case 0:  // Peter: grey curls, a short round beard, an ochre himation over blue
        f.hair = grey;
        f.beard = 2;
        f.robe = blue;
        f.cloak = {0.8, 0.6, 0.3};
        break;
    case 1:  // John: young and beardless, in red over blue or green
        f.hair = {0.38, 0.23, 0.1};
        f.beard = 0;
        f.robe = p.rng.chance(0.5) ? blue : Rgb{0.22, 0.4, 0.28};
        f.cloak = p.rng.chance(0.5) ? Rgb{0.66, 0.16, 0.1} : Rgb{0.82, 0.52, 0.46};
        break;
    case 2:  // Paul: bald, with a long dark pointed beard
        f.hair = {0.22, 0.13, 0.07};
        f.bald = true;
        f.beard = 3;
        f.robe = blue;
        f.cloak = {0.66, 0.16, 0.1};
        break;
    case 3:  // Andrew: grey and long-bearded, a green himation
        f.hair = grey;
        f.beard = 3;
        f.cloak = {0.22, 0.4, 0.28};
        break;
    case 5:  // Thomas: young
        f.beard = 0;
        break;
    default: break;
    }
    return f;
}

void robesByChance(Painter& p, Figure& f) {
    static const std::vector<Rgb> robes = {{0.62, 0.16, 0.1}, {0.18, 0.3, 0.52}, {0.22, 0.4, 0.28},
                                           {0.78, 0.58, 0.3}, {0.42, 0.16, 0.3}, {0.86, 0.82, 0.72},
                                           {0.5, 0.62, 0.68}};
    f.robe = p.rng.pick(robes);
    do f.cloak = p.rng.pick(robes);
    while (f.cloak.r == f.robe.r && f.cloak.g == f.robe.g);
}

void company(Painter& p, const Figure& like, double x0, double x1, double y, double h, int n) {
    static const std::vector<Rgb> hairs = {{0.3, 0.17, 0.08}, {0.62, 0.6, 0.56}, {0.82, 0.8, 0.76},
                                           {0.4, 0.26, 0.12}, {0.2, 0.12, 0.07}};
    int back = n / 2, front = n - back;
    for (int rank = 0; rank < 2; ++rank) {
        int count = rank == 0 ? back : front;
        double rx0 = x0, rx1 = x1;
        if (rank == 0) {
            double shift = (x1 - x0) / (front + 1) * 0.5 * (like.facing > 0 ? -1 : 1);
            rx0 += shift;
            rx1 += shift;
        }
        for (int i = 0; i < count; ++i) {
            Figure f = like;
            robesByChance(p, f);
            if (f.dress == Dress::Robes || f.dress == Dress::Monk) {
                f.hair = p.rng.pick(hairs);
                f.beard = p.rng.irange(1, 3);
            }
            double t = count == 1 ? 0.5 : double(i) / (count - 1);
            double x = rx0 + (rx1 - rx0) * t;
            if (rank == 0) figure(p, f, x, y - h * 0.1, h * 0.95);
            else figure(p, f, x, y, h);
        }
    }
}

Placed flyingAngel(Painter& p, double x, double y, double h, double facing, Rgb robe, Rgb cloak, Gesture g) {
    cairo_t* cr = p.cr;
    Figure f;
    f.dress = Dress::Angel;
    f.pose = Pose::Walking;
    f.gesture = g;
    f.facing = facing;
    f.robe = robe;
    f.cloak = cloak;
    f.hair = {0.52, 0.32, 0.14};
    // turned about its middle so that it leans into the flight
    double a = facing * 0.95;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    Placed pl = figure(p, f, 0, h * 0.5, h);
    cairo_restore(cr);
    auto turn = [&](Spot s) {
        double c = std::cos(a), sn = std::sin(a);
        return Spot{x + s.x * c - s.y * sn, y + s.x * sn + s.y * c};
    };
    pl.face = turn(pl.face);
    pl.front = turn(pl.front);
    pl.back = turn(pl.back);
    return pl;
}

void lyingFigure(Painter& p, const Figure& f, double x, double y, double length, bool asleep) {
    cairo_t* cr = p.cr;
    Rgb robe = f.dress == Dress::Mother ? p.pal.tunic : f.robe;
    Rgb cloak = f.dress == Dress::Mother ? p.pal.maphorion : f.cloak;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, length, length);
    // frame: the head at the origin, the feet towards x = 1, the bier's top at y = 0.05
    ellipsePath(cr, -0.02, 0.02, 0.1, 0.045);
    paintShape(cr, Rgb{0.82, 0.3, 0.18}, -0.03, 0.07, 0.6);
    cairo_move_to(cr, -0.1, 0.02);
    cairo_line_to(cr, 0.06, 0.02);
    strokePx(cr, Rgb{0.95, 0.8, 0.4}, 0.8, 0.8);
    // the robe shows at the feet, the cloak over all the rest
    cairo_move_to(cr, 0.7, -0.07);
    cairo_curve_to(cr, 0.85, -0.065, 0.97, -0.06, 1.0, -0.035);
    cairo_curve_to(cr, 1.02, 0.0, 1.01, 0.04, 0.98, 0.05);
    cairo_line_to(cr, 0.7, 0.05);
    cairo_close_path(cr);
    paintShape(cr, robe, -0.07, 0.05);
    for (double fy : {-0.03, 0.02}) {
        ellipsePath(cr, 1.0, fy, 0.016, 0.013);
        setRgb(cr, kCinnabar);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0.02, 0.05);
    cairo_curve_to(cr, 0.0, -0.04, 0.04, -0.095, 0.12, -0.1);
    cairo_curve_to(cr, 0.25, -0.125, 0.42, -0.11, 0.55, -0.095);
    cairo_curve_to(cr, 0.7, -0.085, 0.82, -0.08, 0.9, -0.07);
    cairo_curve_to(cr, 0.88, -0.02, 0.9, 0.02, 0.88, 0.05);
    cairo_close_path(cr);
    paintShape(cr, cloak, -0.12, 0.05);
    highlight(cr, cloak, {{0.16, -0.09}, {0.35, -0.1}, {0.5, -0.088}});
    highlight(cr, cloak, {{0.55, -0.07}, {0.7, -0.065}, {0.84, -0.058}}, 0.7);
    foldLine(cr, cloak, {{0.4, -0.03}, {0.6, -0.025}, {0.86, -0.015}});
    foldLine(cr, cloak, {{0.5, 0.02}, {0.7, 0.025}, {0.86, 0.03}});
    cairo_move_to(cr, 0.88, 0.05);
    cairo_curve_to(cr, 0.9, 0.02, 0.88, -0.02, 0.9, -0.07);
    p.gold.use(cr);
    cairo_set_line_width(cr, 1.0 * px(cr));
    cairo_stroke(cr);
    // the hands crossed on the breast
    drawHand(p, {0.24, -0.06}, -0.5, 0.05, false);
    drawHand(p, {0.26, -0.1}, 0.45, 0.05, false);
    // the head on the pillow, turned a little towards us
    figureHead(p, f, {0.0, -0.035}, 0.11, -1.2, asleep);
    cairo_restore(cr);
}

void swaddled(Painter& p, Spot head, double length, double angle, bool crossed) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, length, length);
    if (crossed) crossHalo(p, 0, 0, 0.2, false);
    else halo(p, 0, 0, 0.19);
    cairo_move_to(cr, 0.05, -0.15);
    cairo_curve_to(cr, 0.5, -0.2, 0.9, -0.16, 1.0, 0.0);
    cairo_curve_to(cr, 0.9, 0.16, 0.5, 0.2, 0.05, 0.15);
    cairo_close_path(cr);
    paintShape(cr, Rgb{0.93, 0.9, 0.82}, -0.2, 0.2, 0.6);
    for (double t : {0.35, 0.6, 0.82}) {
        cairo_move_to(cr, t - 0.06, -0.16);
        cairo_line_to(cr, t + 0.06, 0.16);
    }
    strokePx(cr, kCinnabar, 0.8, 0.8);
    cairo_save(cr);
    cairo_rotate(cr, -M_PI / 2);
    smallFace(p, 0, -0.02, 0.22, 0, true);
    cairo_restore(cr);
    cairo_restore(cr);
}

void staff(Painter& p, Spot hand, double length, double angle, bool cross) {
    cairo_t* cr = p.cr;
    double dx = std::cos(angle), dy = std::sin(angle);
    Spot top{hand.x + dx * length * 0.75, hand.y + dy * length * 0.75};
    Spot bottom{hand.x - dx * length * 0.25, hand.y - dy * length * 0.25};
    moveTo(cr, bottom);
    lineTo(cr, top);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.0 * px(cr));
    setRgb(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.1 * px(cr));
    p.gold.use(cr);
    cairo_stroke(cr);
    if (cross) {
        double s = length * 0.05;
        cairo_move_to(cr, top.x - s, top.y + s * 0.6);
        cairo_line_to(cr, top.x + s, top.y + s * 0.6);
        cairo_set_line_width(cr, 1.6 * px(cr));
        p.gold.use(cr);
        cairo_stroke(cr);
    } else {
        ellipsePath(cr, top.x, top.y, length * 0.02, length * 0.02);
        paintGold(p, 0.5);
    }
}

void scrollHeld(Painter& p, Spot at, double length, double angle) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, 0, -length * 0.12, length, length * 0.24);
    setRgb(cr, Rgb{0.94, 0.9, 0.78});
    cairo_fill_preserve(cr);
    strokePx(cr, kInk, 0.6, 0.8);
    for (double t : {0.3, 0.5, 0.7, 0.9}) {
        cairo_move_to(cr, length * (t - 0.12), -length * 0.04);
        cairo_line_to(cr, length * t, -length * 0.04);
        cairo_move_to(cr, length * (t - 0.12), length * 0.04);
        cairo_line_to(cr, length * t, length * 0.04);
    }
    strokePx(cr, kInk, 0.5, 0.5);
    ellipsePath(cr, 0, 0, length * 0.06, length * 0.14);
    setRgb(cr, Rgb{0.82, 0.76, 0.62});
    cairo_fill_preserve(cr);
    strokePx(cr, kInk, 0.5, 0.8);
    cairo_restore(cr);
}

void bookHeld(Painter& p, Spot at, double size, double angle) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -size * 0.4, -size * 0.5, size * 0.8, size);
    paintGold(p, 0.7);
    cairo_rectangle(cr, -size * 0.28, -size * 0.36, size * 0.56, size * 0.72);
    setRgb(cr, kCinnabar, 0.85);
    cairo_fill(cr);
    ellipsePath(cr, 0, 0, size * 0.1, size * 0.1);
    p.gold.use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void candle(Painter& p, Spot hand, double length) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, hand.x - length * 0.05, hand.y - length * 0.7, length * 0.1, length);
    paintShape(cr, Rgb{0.95, 0.9, 0.75}, hand.y - length * 0.7, hand.y + length * 0.3, 0.6);
    double fy = hand.y - length * 0.7;
    cairo_move_to(cr, hand.x, fy - length * 0.22);
    cairo_curve_to(cr, hand.x + length * 0.07, fy - length * 0.1, hand.x + length * 0.06, fy, hand.x, fy);
    cairo_curve_to(cr, hand.x - length * 0.06, fy, hand.x - length * 0.07, fy - length * 0.1, hand.x,
                   fy - length * 0.22);
    cairo_close_path(cr);
    setRgb(cr, Rgb{0.98, 0.62, 0.12});
    cairo_fill(cr);
}

void crown(Painter& p, double cx, double baseY, double w) {
    cairo_t* cr = p.cr;
    double h = w * 0.75;
    cairo_move_to(cr, cx - w / 2, baseY);
    cairo_line_to(cr, cx - w / 2, baseY - h * 0.7);
    for (int i = 0; i < 3; ++i) {
        double x0 = cx - w / 2 + w * i / 3, x1 = cx - w / 2 + w * (i + 1) / 3;
        cairo_line_to(cr, (x0 + x1) / 2, baseY - h * (i == 1 ? 1.15 : 1.0));
        cairo_line_to(cr, x1, baseY - h * 0.7);
    }
    cairo_line_to(cr, cx + w / 2, baseY);
    cairo_close_path(cr);
    paintGold(p, 0.7);
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, cx - w * 0.3 + w * 0.3 * i, baseY - h * 0.35, w * 0.06, w * 0.07);
        setRgb(cr, i == 1 ? Rgb{0.2, 0.4, 0.65} : kCinnabar);
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, baseY - h * 1.2, w * 0.05, w * 0.05);
    paintGold(p, 0.5);
}

void lily(Painter& p, Spot hand, double length, double angle) {
    cairo_t* cr = p.cr;
    double dx = std::cos(angle), dy = std::sin(angle);
    Spot top{hand.x + dx * length, hand.y + dy * length};
    moveTo(cr, {hand.x - dx * length * 0.15, hand.y - dy * length * 0.15});
    lineTo(cr, top);
    strokePx(cr, Rgb{0.25, 0.45, 0.2}, 1.2);
    for (int i = 0; i < 3; ++i) {
        double t = 0.7 + 0.15 * i;
        Spot f{hand.x + dx * length * t + (i % 2 ? 1 : -1) * length * 0.08, hand.y + dy * length * t};
        for (int k = 0; k < 3; ++k) {
            double a = angle + (k - 1) * 0.7;
            cairo_move_to(cr, f.x, f.y);
            cairo_line_to(cr, f.x + std::cos(a) * length * 0.1, f.y + std::sin(a) * length * 0.1);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, length * 0.06);
        setRgb(cr, Rgb{0.97, 0.96, 0.92});
        cairo_stroke(cr);
    }
}

void censer(Painter& p, Spot hand, double length) {
    cairo_t* cr = p.cr;
    Spot bowl{hand.x + length * 0.15, hand.y + length};
    moveTo(cr, hand);
    lineTo(cr, bowl);
    strokePx(cr, kInk, 0.7);
    ellipsePath(cr, bowl.x, bowl.y + length * 0.08, length * 0.12, length * 0.1);
    paintGold(p, 0.6);
    // the smoke rising
    cairo_move_to(cr, bowl.x, bowl.y - length * 0.05);
    cairo_curve_to(cr, bowl.x + length * 0.2, bowl.y - length * 0.3, bowl.x - length * 0.2, bowl.y - length * 0.5,
                   bowl.x + length * 0.05, bowl.y - length * 0.8);
    strokePx(cr, Rgb{0.85, 0.85, 0.85}, 1.0, 0.5);
}

void ground(Painter& p, double aspect, double top, Rgb colour) {
    cairo_t* cr = p.cr;
    double half = aspect / 2 + 0.01;
    cairo_move_to(cr, -half, top + 0.01);
    cairo_curve_to(cr, -half * 0.4, top - 0.015, half * 0.3, top + 0.02, half, top);
    cairo_line_to(cr, half, 1.01);
    cairo_line_to(cr, -half, 1.01);
    cairo_close_path(cr);
    paintShape(cr, colour, top, 1.0, 0.8);
    // a few tufts of grass
    for (int i = 0; i < 7; ++i) {
        double gx = -half + aspect * (i + 0.5) / 7 + p.rng.range(-0.03, 0.03);
        double gy = top + (1 - top) * p.rng.range(0.3, 0.8);
        cairo_move_to(cr, gx - 0.012, gy);
        cairo_line_to(cr, gx, gy - 0.02);
        cairo_line_to(cr, gx + 0.012, gy);
    }
    strokePx(cr, scaled(colour, 0.6), 0.7, 0.6);
}

void hill(Painter& p, double x0, double x1, double baseY, double peakX, double peakY, Rgb colour) {
    cairo_t* cr = p.cr;
    const int steps = 4;
    const Rgb lit = mix(colour, kLight, 0.7), dark = scaled(colour, 0.5);
    // Each slope climbs in ledges: a riser leaning towards the peak, then a flat tread. One
    // staircase per side, from the foot up; the right one is walked back down for the outline.
    auto stairs = [&](double xs) {
        std::vector<Spot> pts;
        for (int i = 0; i < steps; ++i) {
            double t0 = double(i) / steps, t1 = double(i + 1) / steps;
            Spot a{xs + (peakX - xs) * t0, baseY + (peakY - baseY) * t0};
            Spot b{xs + (peakX - xs) * t1, baseY + (peakY - baseY) * t1};
            double jitter = p.rng.range(-0.15, 0.15);
            pts.push_back(a);
            pts.push_back({a.x + (b.x - a.x) * (0.25 + jitter * 0.5), b.y + (a.y - b.y) * 0.08});
        }
        return pts;
    };
    std::vector<Spot> left = stairs(x0), right = stairs(x1);
    double span = std::max(std::abs(peakX - x0), std::abs(x1 - peakX));
    // the peak overhangs towards the side it leans to
    double lean = peakX - (x0 + x1) / 2 > 0 ? 1 : -1;
    std::vector<Spot> outline = left;
    outline.push_back({peakX - lean * span * 0.06, peakY - (baseY - peakY) * 0.02});
    outline.push_back({peakX + lean * span * 0.1, peakY + (baseY - peakY) * 0.04});
    for (auto it = right.rbegin(); it != right.rend(); ++it) outline.push_back(*it);
    moveTo(cr, outline.front());
    for (size_t i = 1; i < outline.size(); ++i) lineTo(cr, outline[i]);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, peakY, 0, baseY);
    addStop(g, 0, mix(colour, kLight, 0.3));
    addStop(g, 1, scaled(colour, 0.82));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokePx(cr, scaled(colour, 0.42), 0.9);
    // the ledges: light along each tread, shadow down each riser
    cairo_save(cr);
    moveTo(cr, outline.front());
    for (size_t i = 1; i < outline.size(); ++i) lineTo(cr, outline[i]);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (const std::vector<Spot>* side : {&left, &right}) {
        const std::vector<Spot>& st = *side;
        double in = &st == &left ? 1 : -1;
        for (int i = 0; i < steps; ++i) {
            Spot foot = st[size_t(2 * i)], lip = st[size_t(2 * i + 1)];
            Spot next = i + 1 < steps ? st[size_t(2 * i + 2)] : Spot{peakX, peakY};
            double d = span * 0.05;
            cairo_move_to(cr, foot.x, foot.y);
            cairo_line_to(cr, lip.x, lip.y);
            cairo_line_to(cr, lip.x + in * d, lip.y + (foot.y - lip.y) * 0.15);
            cairo_line_to(cr, foot.x + in * d * 1.4, foot.y);
            cairo_close_path(cr);
            setRgb(cr, dark, 0.55);
            cairo_fill(cr);
            cairo_move_to(cr, lip.x + in * span * 0.01, lip.y + span * 0.006);
            cairo_line_to(cr, next.x - in * span * 0.02, next.y + span * 0.006);
            strokePx(cr, lit, 1.2, 0.95);
        }
    }
    // a few ledges inside the rock
    for (int k = 1; k < steps; ++k) {
        double t = (k + 0.4) / steps;
        double y = baseY + (peakY - baseY) * t;
        double lx = x0 + (peakX - x0) * t, rx = x1 + (peakX - x1) * t;
        double w = (rx - lx) * 0.3, cx = lx + (rx - lx) * p.rng.range(0.3, 0.7);
        if (w < span * 0.06) continue;
        cairo_move_to(cr, cx - w / 2, y);
        cairo_line_to(cr, cx + w / 2, y - span * 0.01);
        strokePx(cr, lit, 1.0, 0.85);
        cairo_move_to(cr, cx - w / 2 + w * 0.1, y + span * 0.025);
        cairo_line_to(cr, cx + w / 2 - w * 0.1, y + span * 0.02);
        strokePx(cr, dark, 1.0, 0.6);
    }
    cairo_restore(cr);
}

void chamber(Painter& p, double x, double baseY, double w, double h, int side, Rgb wall, Rgb roof) {
    cairo_t* cr = p.cr;
    double depth = w * 0.35 * side;
    double top = baseY - h;
    // the side face, seen as icons show it, widening away from the viewer
    cairo_move_to(cr, x + (side > 0 ? w / 2 : -w / 2), baseY);
    cairo_line_to(cr, x + (side > 0 ? w / 2 : -w / 2) + depth, baseY - h * 0.06);
    cairo_line_to(cr, x + (side > 0 ? w / 2 : -w / 2) + depth, top - h * 0.08);
    cairo_line_to(cr, x + (side > 0 ? w / 2 : -w / 2), top);
    cairo_close_path(cr);
    paintShape(cr, scaled(wall, 0.78), top, baseY);
    // the front face with a dark doorway and a window
    cairo_rectangle(cr, x - w / 2, top, w, h);
    paintShape(cr, wall, top, baseY);
    cairo_move_to(cr, x - w * 0.2, baseY);
    cairo_line_to(cr, x - w * 0.2, baseY - h * 0.4);
    cairo_arc(cr, x, baseY - h * 0.4, w * 0.2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w * 0.2, baseY);
    cairo_close_path(cr);
    paintShape(cr, Rgb{0.16, 0.12, 0.1}, top, baseY, 0.6);
    cairo_rectangle(cr, x - w * 0.1, top + h * 0.12, w * 0.2, h * 0.16);
    paintShape(cr, Rgb{0.16, 0.12, 0.1}, top, baseY, 0.5);
    highlight(cr, wall, {{x - w / 2 + w * 0.06, top + h * 0.05}, {x - w / 2 + w * 0.06, baseY - h * 0.05}});
    // the roof: a sloped gable over the front, its ridge running back to the side
    cairo_move_to(cr, x - w / 2 - w * 0.05, top);
    cairo_line_to(cr, x, top - h * 0.22);
    cairo_line_to(cr, x + depth, top - h * 0.3);
    cairo_line_to(cr, x + (side > 0 ? w / 2 : -w / 2) + depth + side * w * 0.05, top - h * 0.08);
    cairo_line_to(cr, x + w / 2 + w * 0.05, top);
    cairo_close_path(cr);
    paintShape(cr, roof, top - h * 0.3, top);
    cairo_move_to(cr, x - w / 2 - w * 0.05, top);
    cairo_line_to(cr, x, top - h * 0.22);
    cairo_line_to(cr, x + w / 2 + w * 0.05, top);
    strokePx(cr, scaled(roof, 0.5), 0.9);
}

void church(Painter& p, double x, double baseY, double w, double h, int domes, Rgb wall, Rgb dome) {
    cairo_t* cr = p.cr;
    double bodyH = h * 0.52, top = baseY - bodyH;
    // the walls with their rounded gables (zakomaras)
    cairo_move_to(cr, x - w / 2, baseY);
    cairo_line_to(cr, x - w / 2, top);
    int bays = 3;
    for (int i = 0; i < bays; ++i) {
        double bx0 = x - w / 2 + w * i / bays, bx1 = x - w / 2 + w * (i + 1) / bays;
        cairo_curve_to(cr, bx0, top - w * 0.14, bx1, top - w * 0.14, bx1, top);
    }
    cairo_line_to(cr, x + w / 2, baseY);
    cairo_close_path(cr);
    paintShape(cr, wall, top - w * 0.12, baseY);
    for (int i = 1; i < bays; ++i) {
        double bx = x - w / 2 + w * i / bays;
        cairo_move_to(cr, bx, top);
        cairo_line_to(cr, bx, baseY);
    }
    strokePx(cr, scaled(wall, 0.6), 0.7);
    // windows and the door
    for (int i = 0; i < bays; ++i) {
        double bx = x - w / 2 + w * (i + 0.5) / bays;
        cairo_rectangle(cr, bx - w * 0.03, top + bodyH * 0.15, w * 0.06, bodyH * 0.22);
    }
    setRgb(cr, Rgb{0.16, 0.12, 0.1});
    cairo_fill(cr);
    cairo_move_to(cr, x - w * 0.09, baseY);
    cairo_line_to(cr, x - w * 0.09, baseY - bodyH * 0.35);
    cairo_arc(cr, x, baseY - bodyH * 0.35, w * 0.09, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w * 0.09, baseY);
    cairo_close_path(cr);
    paintShape(cr, Rgb{0.16, 0.12, 0.1}, top, baseY, 0.5);
    // drums and onion domes, the middle one the largest
    std::vector<std::pair<double, double>> at;  // x offset, size
    if (domes >= 5) at = {{-0.34, 0.7}, {0.34, 0.7}, {-0.17, 0.78}, {0.17, 0.78}, {0, 1}};
    else if (domes >= 3) at = {{-0.3, 0.75}, {0.3, 0.75}, {0, 1}};
    else at = {{0, 1}};
    for (auto [ox, s] : at) {
        double dx = x + ox * w, dw = w * 0.16 * s, drumH = h * 0.16 * s;
        double drumTop = top - w * 0.1 - drumH - (s == 1 ? 0.0 : -h * 0.03);
        cairo_rectangle(cr, dx - dw / 2, drumTop, dw, drumH + w * 0.1);
        paintShape(cr, wall, drumTop, drumTop + drumH);
        cairo_rectangle(cr, dx - dw * 0.12, drumTop + drumH * 0.25, dw * 0.24, drumH * 0.45);
        setRgb(cr, Rgb{0.16, 0.12, 0.1});
        cairo_fill(cr);
        double r = dw * 0.75;
        double cy = drumTop - r * 0.55;
        cairo_move_to(cr, dx - dw * 0.55, drumTop);
        cairo_curve_to(cr, dx - r * 1.35, cy + r * 0.2, dx - r * 0.7, cy - r * 0.9, dx, cy - r * 1.45);
        cairo_curve_to(cr, dx + r * 0.7, cy - r * 0.9, dx + r * 1.35, cy + r * 0.2, dx + dw * 0.55, drumTop);
        cairo_close_path(cr);
        if (dome.r > 0.7 && dome.g > 0.5 && dome.b < 0.5) paintGold(p, 0.7);
        else paintShape(cr, dome, cy - r, drumTop, 0.7);
        highlight(cr, dome, {{dx - r * 0.35, cy - r * 0.2}, {dx - r * 0.15, cy - r * 0.8}}, 0.8);
        // the cross
        double cx0 = cy - r * 1.45;
        cairo_move_to(cr, dx, cx0);
        cairo_line_to(cr, dx, cx0 - dw * 0.8);
        cairo_move_to(cr, dx - dw * 0.22, cx0 - dw * 0.55);
        cairo_line_to(cr, dx + dw * 0.22, cx0 - dw * 0.55);
        cairo_set_line_width(cr, std::max(1.0 * px(cr), dw * 0.07));
        p.gold.use(cr);
        cairo_stroke(cr);
    }
}

void cityWall(Painter& p, double x0, double x1, double baseY, double h, Rgb stone, bool gate) {
    cairo_t* cr = p.cr;
    double top = baseY - h;
    cairo_rectangle(cr, x0, top, x1 - x0, h);
    paintShape(cr, stone, top, baseY);
    // battlements
    double merlon = h * 0.16;
    for (double mx = x0; mx < x1 - merlon * 0.5; mx += merlon * 2) {
        cairo_rectangle(cr, mx, top - merlon, merlon, merlon);
    }
    paintShape(cr, stone, top - merlon, top);
    // courses of stone
    for (double cy = top + h * 0.25; cy < baseY; cy += h * 0.25) {
        cairo_move_to(cr, x0, cy);
        cairo_line_to(cr, x1, cy);
    }
    strokePx(cr, scaled(stone, 0.65), 0.5, 0.7);
    // towers at the ends
    for (double tx : {x0, x1}) {
        double tw = h * 0.55;
        cairo_rectangle(cr, tx - tw / 2, top - h * 0.35, tw, h * 1.35);
        paintShape(cr, scaled(stone, 0.92), top - h * 0.35, baseY);
        cairo_move_to(cr, tx - tw * 0.6, top - h * 0.35);
        cairo_line_to(cr, tx, top - h * 0.85);
        cairo_line_to(cr, tx + tw * 0.6, top - h * 0.35);
        cairo_close_path(cr);
        paintShape(cr, Rgb{0.3, 0.42, 0.3}, top - h * 0.85, top - h * 0.35);
    }
    if (gate) {
        double gx = (x0 + x1) / 2, gw = h * 0.55;
        cairo_move_to(cr, gx - gw / 2, baseY);
        cairo_line_to(cr, gx - gw / 2, baseY - h * 0.55);
        cairo_arc(cr, gx, baseY - h * 0.55, gw / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, gx + gw / 2, baseY);
        cairo_close_path(cr);
        paintShape(cr, Rgb{0.16, 0.12, 0.1}, top, baseY, 0.6);
        cairo_arc(cr, gx, baseY - h * 0.55, gw / 2 + h * 0.05, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, h * 0.07);
        p.gold.use(cr);
        cairo_stroke(cr);
    }
}

void velum(Painter& p, Spot a, Spot b, double sag, Rgb colour) {
    cairo_t* cr = p.cr;
    double mx = (a.x + b.x) / 2, my = std::max(a.y, b.y) + sag;
    double th = std::abs(b.x - a.x) * 0.05;
    moveTo(cr, a);
    curveTo(cr, {a.x + (mx - a.x) * 0.5, my}, {mx, my}, {mx, my});
    curveTo(cr, {mx, my}, {b.x - (b.x - mx) * 0.5, my}, b);
    lineTo(cr, {b.x, b.y + th});
    curveTo(cr, {b.x - (b.x - mx) * 0.5, my + th * 1.6}, {mx, my + th * 1.6}, {mx, my + th * 1.6});
    curveTo(cr, {mx, my + th * 1.6}, {a.x + (mx - a.x) * 0.5, my + th * 1.6}, {a.x, a.y + th});
    cairo_close_path(cr);
    paintShape(cr, colour, a.y, my + th);
    // the loose ends falling from the knots
    for (Spot e : {a, b}) {
        double s = e.x < mx ? 1 : -1;
        cairo_move_to(cr, e.x, e.y);
        cairo_curve_to(cr, e.x + s * th, e.y + th * 2, e.x - s * th * 0.5, e.y + th * 4, e.x + s * th * 0.5,
                       e.y + th * 6);
        cairo_line_to(cr, e.x + s * th * 1.6, e.y + th * 5.5);
        cairo_curve_to(cr, e.x + s * th * 0.8, e.y + th * 4, e.x + s * th * 1.8, e.y + th * 2, e.x + s * th * 0.8,
                       e.y);
        cairo_close_path(cr);
        paintShape(cr, colour, e.y, e.y + th * 6, 0.6);
    }
    highlight(cr, colour, {{a.x + (mx - a.x) * 0.4, my - th * 0.2}, {mx, my + th * 0.4}});
}

void tree(Painter& p, double x, double baseY, double h, Rgb leaves) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, x - h * 0.035, baseY - h * 0.45, h * 0.07, h * 0.45);
    paintShape(cr, Rgb{0.38, 0.24, 0.12}, baseY - h * 0.45, baseY, 0.6);
    ellipsePath(cr, x, baseY - h * 0.68, h * 0.26, h * 0.32);
    paintShape(cr, leaves, baseY - h, baseY - h * 0.36);
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + (i - 2) * 0.55;
        cairo_move_to(cr, x, baseY - h * 0.5);
        cairo_line_to(cr, x + std::cos(a) * h * 0.2, baseY - h * 0.68 + std::sin(a) * h * 0.24);
    }
    strokePx(cr, mix(leaves, kLight, 0.5), 0.7, 0.7);
}

void cloud(Painter& p, double cx, double cy, double w, double h) {
    cairo_t* cr = p.cr;
    int lobes = std::max(3, int(w / h * 1.5));
    cairo_move_to(cr, cx - w / 2, cy + h * 0.3);
    for (int i = 0; i < lobes; ++i) {
        double x0 = cx - w / 2 + w * i / lobes, x1 = cx - w / 2 + w * (i + 1) / lobes;
        cairo_curve_to(cr, x0, cy - h * 0.75, x1, cy - h * 0.75, x1, cy + (i + 1 == lobes ? h * 0.3 : -h * 0.05));
    }
    cairo_curve_to(cr, cx + w / 2 + h * 0.2, cy + h * 0.55, cx + w * 0.2, cy + h * 0.6, cx, cy + h * 0.5);
    cairo_curve_to(cr, cx - w * 0.2, cy + h * 0.6, cx - w / 2 - h * 0.2, cy + h * 0.55, cx - w / 2, cy + h * 0.3);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - h / 2, 0, cy + h / 2);
    addStop(g, 0, Rgb{0.86, 0.9, 0.92});
    addStop(g, 1, Rgb{0.48, 0.62, 0.76});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokePx(cr, Rgb{0.24, 0.34, 0.5}, 0.8, 0.9);
    for (int i = 0; i < lobes; ++i) {
        double lx = cx - w / 2 + w * (i + 0.5) / lobes;
        cairo_arc(cr, lx, cy, h * 0.2, M_PI * 1.1, M_PI * 1.9);
        cairo_new_sub_path(cr);
    }
    strokePx(cr, Rgb{0.3, 0.42, 0.6}, 0.6, 0.7);
}

void glory(Painter& p, double cx, double cy, double rx, double ry, Rgb colour) {
    cairo_t* cr = p.cr;
    const int rings = 3;
    for (int i = 0; i < rings; ++i) {
        double f = 1.0 - i * 0.18;
        ellipsePath(cr, cx, cy, rx * f, ry * f);
        setRgb(cr, mix(scaled(colour, 0.7), mix(colour, kLight, 0.55), double(i) / (rings - 1)));
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, cy, rx, ry);
    strokePx(cr, scaled(colour, 0.4), 0.9);
    // gold rays from the middle
    cairo_save(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    for (int i = 0; i < 24; ++i) {
        double a = 2 * M_PI * i / 24;
        cairo_move_to(cr, cx + std::cos(a) * rx * 0.3, cy + std::sin(a) * ry * 0.3);
        cairo_line_to(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry);
    }
    cairo_set_line_width(cr, 0.9 * px(cr));
    p.gold.use(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void heavenArc(Painter& p, double cx, double r) {
    cairo_t* cr = p.cr;
    const Rgb rings[] = {{0.12, 0.2, 0.42}, {0.22, 0.35, 0.6}, {0.5, 0.65, 0.8}};
    for (int i = 0; i < 3; ++i) {
        double rr = r * (1 - i * 0.28);
        cairo_arc(cr, cx, 0, rr, 0, M_PI);
        cairo_close_path(cr);
        setRgb(cr, rings[i]);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, 0, r, 0, M_PI);
    strokePx(cr, kInk, 0.8, 0.7);
    for (int i = 0; i < 4; ++i) {
        double a = M_PI * (0.2 + 0.2 * i);
        star(p, cx + std::cos(a) * r * 0.6, std::sin(a) * r * 0.6, r * 0.07);
    }
}

void ray(Painter& p, Spot from, Spot to, double width) {
    cairo_t* cr = p.cr;
    double dx = to.x - from.x, dy = to.y - from.y, l = std::hypot(dx, dy);
    double nx = -dy / l * width / 2, ny = dx / l * width / 2;
    cairo_move_to(cr, from.x - nx * 0.4, from.y - ny * 0.4);
    cairo_line_to(cr, to.x - nx, to.y - ny);
    cairo_line_to(cr, to.x + nx, to.y + ny);
    cairo_line_to(cr, from.x + nx * 0.4, from.y + ny * 0.4);
    cairo_close_path(cr);
    setRgb(cr, Rgb{0.2, 0.32, 0.58}, 0.9);
    cairo_fill(cr);
    for (double t : {-0.5, 0.0, 0.5}) {
        cairo_move_to(cr, from.x + nx * 0.4 * t, from.y + ny * 0.4 * t);
        cairo_line_to(cr, to.x + nx * t, to.y + ny * t);
    }
    cairo_set_line_width(cr, 0.8 * px(cr));
    p.gold.use(cr);
    cairo_stroke(cr);
}

void throne(Painter& p, double x, double seatY, double baseY, double w, Rgb cushion) {
    cairo_t* cr = p.cr;
    double backTop = seatY - (baseY - seatY) * 1.2;
    // the back, rounded at the top
    cairo_move_to(cr, x - w * 0.42, seatY);
    cairo_line_to(cr, x - w * 0.42, backTop + w * 0.2);
    cairo_curve_to(cr, x - w * 0.42, backTop - w * 0.05, x + w * 0.42, backTop - w * 0.05, x + w * 0.42,
                   backTop + w * 0.2);
    cairo_line_to(cr, x + w * 0.42, seatY);
    cairo_close_path(cr);
    paintGold(p, 0.8);
    // the seat box with jewels, the cushion and the footstool
    cairo_rectangle(cr, x - w / 2, seatY, w, (baseY - seatY) * 0.82);
    paintGold(p, 0.8);
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, x - w * 0.3 + w * 0.3 * i, seatY + (baseY - seatY) * 0.4, w * 0.04, w * 0.05);
        setRgb(cr, i == 1 ? Rgb{0.2, 0.4, 0.6} : kCinnabar);
        cairo_fill(cr);
    }
    ellipsePath(cr, x, seatY, w * 0.55, w * 0.07);
    paintShape(cr, cushion, seatY - w * 0.07, seatY + w * 0.07, 0.7);
    cairo_rectangle(cr, x - w * 0.38, baseY - (baseY - seatY) * 0.16, w * 0.76, (baseY - seatY) * 0.16);
    paintShape(cr, Rgb{0.6, 0.2, 0.12}, baseY - 0.05, baseY, 0.7);
}

void bier(Painter& p, double x0, double x1, double y, double h, Rgb cloth) {
    cairo_t* cr = p.cr;
    // legs, then the top and the cloth hanging over its front
    for (double lx : {x0 + (x1 - x0) * 0.06, x1 - (x1 - x0) * 0.06}) {
        cairo_rectangle(cr, lx - h * 0.08, y, h * 0.16, h);
        paintGold(p, 0.6);
    }
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_line_to(cr, x1 - (x1 - x0) * 0.02, y + h * 0.72);
    for (int i = 8; i >= 0; --i) {
        double tx = x0 + (x1 - x0) * (0.02 + 0.96 * i / 8.0);
        cairo_line_to(cr, tx, y + h * (i % 2 ? 0.78 : 0.72));
    }
    cairo_close_path(cr);
    paintShape(cr, cloth, y, y + h * 0.75);
    cairo_move_to(cr, x0, y + h * 0.12);
    cairo_line_to(cr, x1, y + h * 0.12);
    cairo_set_line_width(cr, h * 0.08);
    p.gold.use(cr);
    cairo_stroke(cr);
    for (double t : {0.25, 0.5, 0.75}) {
        cairo_move_to(cr, x0 + (x1 - x0) * t, y + h * 0.2);
        cairo_line_to(cr, x0 + (x1 - x0) * t, y + h * 0.7);
    }
    strokePx(cr, scaled(cloth, 0.55), 0.7, 0.8);
}

void arcade(Painter& p, double x0, double x1, double baseY, double h, int n, Rgb wall) {
    cairo_t* cr = p.cr;
    double top = baseY - h, bw = (x1 - x0) / n, col = bw * 0.12;
    // the wall with its openings cut out, dark behind
    cairo_rectangle(cr, x0, top, x1 - x0, h);
    setRgb(cr, Rgb{0.2, 0.15, 0.12});
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, x0, top, x1 - x0, h);
    for (int i = 0; i < n; ++i) {
        double a = x0 + bw * i + col / 2, b = a + bw - col, r = (b - a) / 2;
        cairo_move_to(cr, a, baseY);
        cairo_line_to(cr, a, top + h * 0.22 + r);
        cairo_arc(cr, a + r, top + h * 0.22 + r, r, M_PI, 2 * M_PI);
        cairo_line_to(cr, b, baseY);
        cairo_close_path(cr);
    }
    paintShape(cr, wall, top, baseY);
    cairo_restore(cr);
    cairo_rectangle(cr, x0 - bw * 0.05, top - h * 0.06, x1 - x0 + bw * 0.1, h * 0.07);
    paintShape(cr, scaled(wall, 0.9), top - h * 0.06, top, 0.7);
    for (int i = 0; i <= n; ++i) {
        double cx = x0 + bw * i;
        cairo_move_to(cr, cx, top + h * 0.3);
        cairo_line_to(cr, cx, baseY);
    }
    strokePx(cr, mix(wall, kLight, 0.5), 0.8, 0.7);
}

void font(Painter& p, double x, double rimY, double w, double h) {
    cairo_t* cr = p.cr;
    // the foot, the bowl, the water at the rim
    cairo_move_to(cr, x - w * 0.12, rimY + h * 0.5);
    cairo_line_to(cr, x - w * 0.3, rimY + h);
    cairo_line_to(cr, x + w * 0.3, rimY + h);
    cairo_line_to(cr, x + w * 0.12, rimY + h * 0.5);
    cairo_close_path(cr);
    paintGold(p, 0.7);
    cairo_move_to(cr, x - w / 2, rimY);
    cairo_curve_to(cr, x - w / 2, rimY + h * 0.45, x - w * 0.2, rimY + h * 0.55, x, rimY + h * 0.55);
    cairo_curve_to(cr, x + w * 0.2, rimY + h * 0.55, x + w / 2, rimY + h * 0.45, x + w / 2, rimY);
    cairo_close_path(cr);
    paintGold(p, 0.8);
    ellipsePath(cr, x, rimY, w / 2, h * 0.1);
    paintShape(cr, Rgb{0.35, 0.55, 0.68}, rimY - h * 0.1, rimY + h * 0.1, 0.7);
}

void ciborium(Painter& p, double x, double baseY, double w, double h, Rgb roof) {
    cairo_t* cr = p.cr;
    double top = baseY - h;
    // the altar
    cairo_rectangle(cr, x - w * 0.3, baseY - h * 0.32, w * 0.6, h * 0.32);
    paintShape(cr, Rgb{0.7, 0.2, 0.12}, baseY - h * 0.32, baseY);
    cairo_rectangle(cr, x - w * 0.33, baseY - h * 0.34, w * 0.66, h * 0.04);
    paintGold(p, 0.6);
    // the columns
    for (double cx : {x - w * 0.45, x + w * 0.45}) {
        cairo_rectangle(cr, cx - w * 0.035, top + h * 0.3, w * 0.07, h * 0.7);
        paintShape(cr, Rgb{0.85, 0.8, 0.7}, top, baseY, 0.6);
    }
    // the canopy: a cornice and a dome
    cairo_rectangle(cr, x - w * 0.52, top + h * 0.22, w * 1.04, h * 0.09);
    paintShape(cr, Rgb{0.85, 0.8, 0.7}, top, top + h * 0.3, 0.7);
    cairo_move_to(cr, x - w * 0.48, top + h * 0.22);
    cairo_curve_to(cr, x - w * 0.44, top - h * 0.05, x + w * 0.44, top - h * 0.05, x + w * 0.48, top + h * 0.22);
    cairo_close_path(cr);
    paintShape(cr, roof, top, top + h * 0.22);
    cairo_move_to(cr, x, top + h * 0.02);
    cairo_line_to(cr, x, top - h * 0.08);
    strokePx(cr, kInk, 1.0);
}

void polygon(cairo_t* cr, std::initializer_list<Spot> pts) {
    auto it = pts.begin();
    moveTo(cr, *it);
    for (++it; it != pts.end(); ++it) lineTo(cr, *it);
    cairo_close_path(cr);
}

void smoothPath(cairo_t* cr, const std::vector<Spot>& pts) {
    long n = long(pts.size());
    if (n < 2) return;
    auto at = [&](long i) { return pts[size_t((i % n + n) % n)]; };
    moveTo(cr, pts[0]);
    for (long i = 0; i < n; ++i) {
        Spot p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void cross(Painter& p, double x, double top, double bottom, double armY, double span, double footY, double width,
           Rgb colour) {
    cairo_t* cr = p.cr;
    double w = width / 2, fw = std::max(span * 0.13, width * 2);
    auto beams = [&] {
        cairo_rectangle(cr, x - w, top, width, bottom - top);
        cairo_rectangle(cr, x - span / 2, armY - w, span, width);
        cairo_rectangle(cr, x - span * 0.22, top + (armY - top) * 0.3 - w * 0.8, span * 0.44, width * 0.8);
        polygon(cr, {{x - fw, footY - fw * 0.35 - w * 0.8}, {x + fw, footY + fw * 0.35 - w * 0.8},
                     {x + fw, footY + fw * 0.35 + w * 0.8}, {x - fw, footY - fw * 0.35 + w * 0.8}});
    };
    beams();
    setRgb(cr, colour);
    cairo_fill(cr);
    beams();
    cairo_pattern_t* g = cairo_pattern_create_linear(x - span / 2, 0, x + span / 2, 0);
    addStop(g, 0, kLight, 0.12);
    addStop(g, 1, Rgb{0, 0, 0}, 0.15);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    beams();
    strokePx(cr, mix(kInk, colour, 0.25), 0.8);
}

void bench(Painter& p, double x0, double x1, double y, double h, Rgb colour) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, x0, y, x1 - x0, h);
    paintShape(cr, colour, y, y + h);
    for (int i = 0; i < 3; ++i) {
        double bx = x0 + (x1 - x0) * (i + 0.5) / 3;
        cairo_rectangle(cr, bx - h * 0.15, y + h * 0.3, h * 0.3, h * 0.5);
    }
    setRgb(cr, Rgb{0.1, 0.08, 0.06}, 0.45);
    cairo_fill(cr);
    smoothPath(cr, {{x0 - 0.005, y}, {x0, y - h * 0.18}, {x1, y - h * 0.18}, {x1 + 0.005, y}});
    paintShape(cr, kCinnabar, y - h * 0.18, y, 0.6);
}

void cave(Painter& p, double cx, double cy, double rx, double ry) {
    cairo_t* cr = p.cr;
    smoothPath(cr, {{cx - rx, cy + ry * 0.3}, {cx - rx * 0.8, cy - ry * 0.6}, {cx - rx * 0.1, cy - ry}, {cx + rx * 0.7, cy - ry * 0.7},
                    {cx + rx, cy + ry * 0.1}, {cx + rx * 0.7, cy + ry}, {cx - rx * 0.6, cy + ry * 0.95}});
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry));
    addStop(g, 0, Rgb{0.05, 0.04, 0.03});
    addStop(g, 0.8, Rgb{0.1, 0.08, 0.06});
    addStop(g, 1, Rgb{0.2, 0.15, 0.1});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokePx(cr, kInk, 1.0);
}

void river(Painter& p, double x, double top, double bottom, double topWidth, double bottomWidth) {
    cairo_t* cr = p.cr;
    std::vector<Spot> left, right;
    auto widthAt = [&](double y) { return topWidth + (bottomWidth - topWidth) * std::pow((y - top) / (bottom - top), 0.8); };
    for (int i = 0; i <= 6; ++i) {
        double y = top + (bottom - top) * i / 6, w = widthAt(y), wob = (i % 2 ? 1 : -1) * 0.01;
        left.push_back({x - w / 2 + wob, y});
        right.push_back({x + w / 2 - wob, y});
    }
    std::vector<Spot> outline = left;
    outline.insert(outline.end(), right.rbegin(), right.rend());
    smoothPath(cr, outline);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(g, 0, Rgb{0.24, 0.4, 0.48});
    addStop(g, 1, Rgb{0.1, 0.2, 0.32});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    // the waves: short arcs in rows
    for (double y = top + 0.03; y < bottom; y += 0.035) {
        double w = widthAt(y), o = std::fmod(y * 37, 0.05);
        for (double xx = x - w / 2; xx < x + w / 2; xx += 0.05) {
            cairo_move_to(cr, xx + o, y);
            cairo_curve_to(cr, xx + o + 0.01, y - 0.01, xx + o + 0.02, y - 0.01, xx + o + 0.03, y);
        }
    }
    strokePx(cr, Rgb{0.62, 0.82, 0.86}, 0.7, 0.7);
    cairo_restore(cr);
    smoothPath(cr, outline);
    strokePx(cr, Rgb{0.08, 0.14, 0.2}, 0.8);
}

void table(Painter& p, double x0, double x1, double y, double h, Rgb cloth) {
    cairo_t* cr = p.cr;
    double d = h * 0.35;
    polygon(cr, {{x0 + d * 0.6, y - d}, {x1 - d * 0.6, y - d}, {x1, y}, {x0, y}});
    paintShape(cr, mix(cloth, kLight, 0.2), y - d, y);
    polygon(cr, {{x0, y}, {x1, y}, {x1 - 0.005, y + h}, {x0 + 0.005, y + h}});
    paintShape(cr, cloth, y, y + h);
    for (int i = 1; i < 8; ++i) {
        double fx = x0 + (x1 - x0) * i / 8;
        cairo_move_to(cr, fx, y + 0.005);
        cairo_line_to(cr, fx + 0.004, y + h - 0.004);
    }
    strokePx(cr, scaled(cloth, 0.7), 0.6, 0.7);
}

void tomb(Painter& p, double x0, double x1, double y, double h, Rgb stone) {
    cairo_t* cr = p.cr;
    double d = std::min(h * 0.3, 0.03);
    polygon(cr, {{x0 + d, y - d}, {x1 - d, y - d}, {x1, y}, {x0, y}});
    paintShape(cr, mix(stone, kLight, 0.3), y - d, y, 0.7);
    cairo_rectangle(cr, x0, y, x1 - x0, h);
    paintShape(cr, stone, y, y + h);
    // carved panels along the front
    int n = std::max(1, int((x1 - x0) / 0.12));
    for (int i = 0; i < n; ++i) {
        double a = x0 + (x1 - x0) * (i + 0.15) / n, b = x0 + (x1 - x0) * (i + 0.85) / n;
        cairo_rectangle(cr, a, y + h * 0.22, b - a, h * 0.56);
    }
    strokePx(cr, scaled(stone, 0.6), 0.7, 0.8);
}

void dove(Painter& p, double x, double y, double size) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size, size);
    // flying down with the wings spread
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 0, -0.1);
        cairo_curve_to(cr, s * 0.3, -0.45, s * 0.7, -0.5, s * 1.0, -0.3);
        cairo_curve_to(cr, s * 0.7, -0.15, s * 0.4, 0.05, 0, 0.15);
        cairo_close_path(cr);
    }
    ellipsePath(cr, 0, 0.0, 0.17, 0.42);
    ellipsePath(cr, 0, 0.45, 0.13, 0.13);
    setRgb(cr, Rgb{0.98, 0.97, 0.94});
    cairo_fill_preserve(cr);
    strokePx(cr, kInk, 0.7);
    polygon(cr, {{-0.05, 0.56}, {0.05, 0.56}, {0, 0.68}});
    setRgb(cr, kCinnabar);
    cairo_fill(cr);
    cairo_restore(cr);
}

void chalice(Painter& p, double x, double y, double h) {
    cairo_t* cr = p.cr;
    double w = h * 0.75;
    auto outline = [&] {
        cairo_move_to(cr, x - w / 2, y - h / 2);
        cairo_curve_to(cr, x - w / 2, y, x - w * 0.2, y + h * 0.05, x - w * 0.08, y + h * 0.1);
        cairo_line_to(cr, x - w * 0.08, y + h * 0.35);
        cairo_line_to(cr, x - w * 0.35, y + h / 2);
        cairo_line_to(cr, x + w * 0.35, y + h / 2);
        cairo_line_to(cr, x + w * 0.08, y + h * 0.35);
        cairo_line_to(cr, x + w * 0.08, y + h * 0.1);
        cairo_curve_to(cr, x + w * 0.2, y + h * 0.05, x + w / 2, y, x + w / 2, y - h / 2);
        cairo_close_path(cr);
    };
    outline();
    paintGold(p, 0.7);
}

void dish(Painter& p, double x, double y, double w) {
    cairo_t* cr = p.cr;
    ellipsePath(cr, x, y, w / 2, w * 0.16);
    paintGold(p, 0.6);
    ellipsePath(cr, x, y - w * 0.02, w * 0.3, w * 0.08);
    setRgb(cr, Rgb{0.55, 0.5, 0.42});
    cairo_fill(cr);
}

void crowd(Painter& p, double x0, double x1, double y, double headSize, int n, bool halos) {
    cairo_t* cr = p.cr;
    static const std::vector<Rgb> robes = {{0.62, 0.16, 0.1}, {0.22, 0.4, 0.28}, {0.78, 0.58, 0.3}, {0.18, 0.3, 0.52},
                                           {0.82, 0.52, 0.46}, {0.42, 0.16, 0.3}, {0.5, 0.62, 0.68}};
    static const std::vector<Rgb> hairs = {{0.3, 0.17, 0.08}, {0.4, 0.26, 0.12}, {0.22, 0.13, 0.07}, {0.76, 0.74, 0.68}};
    for (int i = 0; i < n; ++i) {
        double t = n == 1 ? 0.5 : double(i) / (n - 1);
        double x = x0 + (x1 - x0) * t, hy = y + p.rng.range(-0.15, 0.15) * headSize;
        Figure f;
        f.hair = p.rng.pick(hairs);
        f.beard = p.rng.irange(0, 2);
        if (halos) halo(p, x, hy - headSize * 0.12, headSize * 0.8);
        smoothPath(cr, {{x - headSize * 0.78, y + headSize * 2.4}, {x - headSize * 0.72, y + headSize * 0.85},
                        {x, y + headSize * 0.55}, {x + headSize * 0.72, y + headSize * 0.85}, {x + headSize * 0.78, y + headSize * 2.4}});
        paintShape(cr, p.rng.pick(robes), y + headSize * 0.5, y + headSize * 2.4, 0.7);
        figureHead(p, f, {x, hy}, headSize, 0, false);
    }
}

void shrouded(Painter& p, Spot head, Spot feet, double width) {
    cairo_t* cr = p.cr;
    double len = std::hypot(feet.x - head.x, feet.y - head.y), a = std::atan2(feet.y - head.y, feet.x - head.x);
    double w = width / 2;
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, a);
    // the body: round at the head, tapering to the feet
    auto body = [&] {
        cairo_move_to(cr, -w * 0.9, 0);
        cairo_curve_to(cr, -w * 0.9, -w * 1.05, w * 0.6, -w * 1.05, len * 0.3, -w);
        cairo_curve_to(cr, len * 0.7, -w * 0.9, len, -w * 0.45, len, 0);
        cairo_curve_to(cr, len, w * 0.45, len * 0.7, w * 0.9, len * 0.3, w);
        cairo_curve_to(cr, w * 0.6, w * 1.05, -w * 0.9, w * 1.05, -w * 0.9, 0);
        cairo_close_path(cr);
    };
    body();
    paintShape(cr, Rgb{0.92, 0.9, 0.82}, -w, w);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    // the bands wound round it
    for (double bx = w * 1.1; bx < len; bx += w * 0.55) {
        cairo_move_to(cr, bx, -w * 1.2);
        cairo_line_to(cr, bx + w * 0.5, w * 1.2);
    }
    strokePx(cr, Rgb{0.55, 0.52, 0.45}, 0.8, 0.8);
    cairo_restore(cr);
    cairo_restore(cr);
    double fh = width * 0.56;
    double tilt = a - M_PI / 2 + (std::cos(a) < 0 ? M_PI : 0);
    if (fh / px(cr) >= 14) face(p, head.x, head.y, fh, tilt, 0, true);
    else {
        cairo_save(cr);
        cairo_translate(cr, head.x, head.y);
        cairo_rotate(cr, tilt);
        smallFace(p, 0, 0, fh, 0, true);
        cairo_restore(cr);
    }
}

void donkey(Painter& p, double x, double baseY, double h, double facing) {
    cairo_t* cr = p.cr;
    const Rgb coat{0.56, 0.5, 0.46}, dark{0.3, 0.26, 0.24};
    cairo_save(cr);
    cairo_translate(cr, x, baseY);
    cairo_scale(cr, h * (facing < 0 ? -1 : 1), h);
    // legs, the far pair darker
    for (int far = 1; far >= 0; --far) {
        for (double lx : {-0.42, 0.36}) {
            double o = far ? 0.07 : 0.0;
            polygon(cr, {{lx + o - 0.045, -0.55}, {lx + o + 0.045, -0.55}, {lx + o + 0.03, -0.02}, {lx + o - 0.03, -0.02}});
            paintShape(cr, far ? scaled(coat, 0.75) : coat, -0.55, 0, 0.6);
            cairo_rectangle(cr, lx + o - 0.035, -0.05, 0.07, 0.05);
            setRgb(cr, dark);
            cairo_fill(cr);
        }
    }
    // the body, the neck and the head with its long ears
    smoothPath(cr, {{-0.55, -0.62}, {-0.45, -0.86}, {0.1, -0.88}, {0.42, -0.82}, {0.5, -0.6}, {0.2, -0.46}, {-0.4, -0.46}});
    paintShape(cr, coat, -0.88, -0.45);
    smoothPath(cr, {{0.3, -0.8}, {0.46, -1.08}, {0.6, -1.2}, {0.74, -1.05}, {0.6, -0.85}, {0.48, -0.66}});
    paintShape(cr, coat, -1.2, -0.66);
    smoothPath(cr, {{0.56, -1.2}, {0.7, -1.24}, {0.86, -1.06}, {0.88, -0.96}, {0.78, -0.94}, {0.62, -1.02}});
    paintShape(cr, mix(coat, kLight, 0.15), -1.24, -0.94);
    for (double ex : {0.56, 0.62}) {
        polygon(cr, {{ex, -1.2}, {ex - 0.06, -1.48}, {ex + 0.04, -1.22}});
        paintShape(cr, coat, -1.48, -1.2, 0.6);
    }
    ellipsePath(cr, 0.72, -1.12, 0.018, 0.018);
    setRgb(cr, kInk);
    cairo_fill(cr);
    // the mane, the tail and the dark cross on the back
    cairo_move_to(cr, 0.32, -0.86);
    cairo_curve_to(cr, 0.42, -1.0, 0.5, -1.12, 0.58, -1.2);
    strokePx(cr, dark, 2.0);
    cairo_move_to(cr, -0.54, -0.7);
    cairo_curve_to(cr, -0.64, -0.6, -0.66, -0.45, -0.62, -0.32);
    strokePx(cr, dark, 1.4);
    cairo_restore(cr);
}

void animalHead(Painter& p, double x, double y, double h, bool ox) {
    cairo_t* cr = p.cr;
    Rgb coat = ox ? Rgb{0.55, 0.3, 0.16} : Rgb{0.56, 0.5, 0.46};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, h, h);
    if (ox) {
        for (int s : {-1, 1}) {
            cairo_move_to(cr, s * 0.25, -0.3);
            cairo_curve_to(cr, s * 0.5, -0.4, s * 0.6, -0.6, s * 0.5, -0.75);
            strokePx(cr, Rgb{0.9, 0.86, 0.74}, std::max(1.0, 0.08 / px(cr)));
        }
        smoothPath(cr, {{-0.3, -0.35}, {0.3, -0.35}, {0.28, 0.1}, {0.2, 0.45}, {-0.2, 0.45}, {-0.28, 0.1}});
    } else {
        for (int s : {-1, 1}) {
            polygon(cr, {{s * 0.12, -0.3}, {s * 0.3, -0.95}, {s * 0.26, -0.3}});
            paintShape(cr, coat, -0.95, -0.3, 0.6);
        }
        smoothPath(cr, {{-0.24, -0.35}, {0.24, -0.35}, {0.2, 0.2}, {0.14, 0.5}, {-0.14, 0.5}, {-0.2, 0.2}});
    }
    paintShape(cr, coat, -0.35, 0.5);
    for (int s : {-1, 1}) {
        ellipsePath(cr, s * 0.12, -0.12, 0.04, 0.04);
        setRgb(cr, kInk);
        cairo_fill(cr);
    }
    ellipsePath(cr, 0, 0.36, 0.14, 0.1);
    setRgb(cr, scaled(coat, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
}

void sheep(Painter& p, double x, double baseY, double h, double facing) {
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, x, baseY);
    cairo_scale(cr, h * (facing < 0 ? -1 : 1), h);
    for (double lx : {-0.3, -0.15, 0.2, 0.32}) {
        cairo_rectangle(cr, lx, -0.4, 0.06, 0.4);
        setRgb(cr, Rgb{0.2, 0.16, 0.14});
        cairo_fill(cr);
    }
    smoothPath(cr, {{-0.45, -0.6}, {-0.3, -0.92}, {0.2, -0.95}, {0.45, -0.7}, {0.35, -0.35}, {-0.35, -0.35}});
    paintShape(cr, Rgb{0.92, 0.9, 0.84}, -0.95, -0.35);
    ellipsePath(cr, 0.52, -0.78, 0.14, 0.11);
    setRgb(cr, Rgb{0.2, 0.16, 0.14});
    cairo_fill(cr);
    cairo_restore(cr);
}


namespace {

void letters(Painter& p, Spot head, double headSize, double spread, const char* a, const char* b) {
    double size = std::max(headSize * 0.75, 0.045);
    if (size / px(p.cr) < 6.5) return;
    double y = head.y - headSize * 0.55, o = 0.8 * px(p.cr);
    // a pale edge first, so that the letters read on a red ground as on gold
    for (Spot d : {Spot{-o, 0}, Spot{o, 0}, Spot{0, -o}, Spot{0, o}}) {
        monogram(p, head.x - spread + d.x, y + d.y, size, a, kLight);
        monogram(p, head.x + spread + d.x, y + d.y, size, b, kLight);
    }
    monogram(p, head.x - spread, y, size, a, kCinnabar);
    monogram(p, head.x + spread, y, size, b, kCinnabar);
}

}  // namespace

void christLetters(Painter& p, Spot head, double headSize, double spread) { letters(p, head, headSize, spread, "ІС", "ХС"); }

void motherLetters(Painter& p, Spot head, double headSize, double spread) { letters(p, head, headSize, spread, "МР", "ΘΥ"); }


}  // namespace pictures
