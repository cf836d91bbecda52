// The feasts, Gospel events and symbolic images of the Saviour's list.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "scenery.h"
#include "scenes.h"

namespace pictures {

namespace {

const Rgb kRock{0.6, 0.58, 0.44}, kDarkRock{0.42, 0.36, 0.26};
const Rgb kDarkGreen{0.13, 0.27, 0.2};
const Rgb kWood{0.32, 0.2, 0.1};
const Rgb kBlack{0.07, 0.05, 0.04};
const Rgb kWhiteHair{0.82, 0.8, 0.74};

// ---------------------------------------------------------------------------------------------
// Pieces of the Passion

Spot along(Spot a, Spot b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

void limb(Painter& p, std::initializer_list<Spot> pts, double width) {
    cairo_t* cr = p.cr;
    auto path = [&] {
        auto it = pts.begin();
        cairo_move_to(cr, it->x, it->y);
        for (++it; it != pts.end(); ++it) cairo_line_to(cr, it->x, it->y);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    cairo_set_line_width(cr, width + 1.4 * px(cr));
    setRgb(cr, scaled(p.pal.shade, 0.7));
    cairo_stroke(cr);
    path();
    cairo_set_line_width(cr, width);
    setRgb(cr, p.pal.skin);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The Saviour's body, bare but for the loincloth, given by its joints: on the cross, taken down
// from it, laid in the tomb. Index 0 is His right side.
struct Joints {
    Spot head;
    double tilt = 0;
    Spot neck, hip;
    Spot elbow[2], hand[2], knee[2], foot[2];
    double w = 0.03;  // half the breadth of the shoulders
};

void bareBody(Painter& p, const Joints& j) {
    cairo_t* cr = p.cr;
    double w = j.w, len = std::hypot(j.hip.x - j.neck.x, j.hip.y - j.neck.y);
    Spot axis{(j.hip.x - j.neck.x) / len, (j.hip.y - j.neck.y) / len}, across{-axis.y, axis.x};
    auto off = [&](Spot c, double side, double d) { return Spot{c.x + across.x * side * d, c.y + across.y * side * d}; };
    double fh = w * 1.45;
    crossHalo(p, j.head.x + std::sin(j.tilt) * fh * 0.1, j.head.y - std::cos(j.tilt) * fh * 0.1, fh * 0.85, false);
    for (int i = 0; i < 2; ++i) {
        double side = i == 0 ? -1 : 1;
        limb(p, {off(j.hip, side, w * 0.4), j.knee[i], j.foot[i]}, w * 0.72);
        ellipsePath(cr, j.foot[i].x, j.foot[i].y, w * 0.4, w * 0.22);
        paintShape(cr, p.pal.skin, j.foot[i].y - w * 0.2, j.foot[i].y + w * 0.2, 0.5);
    }
    for (int i = 0; i < 2; ++i) {
        double side = i == 0 ? -1 : 1;
        Spot sh = off(along(j.neck, j.hip, 0.06), side, w * 0.85);
        limb(p, {sh, j.elbow[i], j.hand[i]}, w * 0.48);
        hand(p, j.hand[i].x, j.hand[i].y, w * 0.75, std::atan2(j.hand[i].y - j.elbow[i].y, j.hand[i].x - j.elbow[i].x), 0);
    }
    Spot waist = along(j.neck, j.hip, 0.6);
    smoothPath(cr, {off(j.neck, -1, w), off(waist, -1, w * 0.78), off(j.hip, -1, w * 0.75), off(j.hip, 1, w * 0.75),
                    off(waist, 1, w * 0.8), off(j.neck, 1, w), along(j.neck, j.hip, -0.04)});
    cairo_pattern_t* g = cairo_pattern_create_linear(off(j.neck, -1, w).x, off(j.neck, -1, w).y, off(j.neck, 1, w).x,
                                                     off(j.neck, 1, w).y);
    addStop(g, 0, mix(p.pal.skin, kPale, 0.3));
    addStop(g, 1, mix(p.pal.skin, p.pal.shade, 0.35));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokePx(cr, scaled(p.pal.shade, 0.7), 0.8);
    for (double t : {0.3, 0.42}) {
        Spot c = along(j.neck, j.hip, t);
        Spot a = off(c, -1, w * 0.55), b = off(c, 1, w * 0.55), m{c.x + axis.x * w * 0.2, c.y + axis.y * w * 0.2};
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, m.x, m.y, m.x, m.y, b.x, b.y);
    }
    strokePx(cr, scaled(p.pal.shade, 0.85), 0.6, 0.6);
    // the loincloth, knotted at the side
    Spot top = along(j.neck, j.hip, 0.9), low = along(j.neck, j.hip, 1.28);
    polygon(cr, {off(top, -1, w * 0.82), off(top, 1, w * 0.88), off(low, 1, w * 0.9), off(along(j.neck, j.hip, 1.36), 0, 0),
                 off(low, -1, w * 0.8)});
    paintShape(cr, kPale, top.y - w, low.y + w, 0.8);
    Spot knot = off(along(j.neck, j.hip, 0.95), 1, w * 0.85);
    polygon(cr, {knot, off(along(j.neck, j.hip, 1.42), 1, w * 1.25), off(along(j.neck, j.hip, 1.38), 1, w * 0.8)});
    paintShape(cr, kPale, knot.y - w, knot.y + w, 0.7);
    foldLine(cr, kPale, {off(top, -1, w * 0.3), off(low, -1, w * 0.1)}, 0.6);
    foldLine(cr, kPale, {off(top, 1, w * 0.3), off(low, 1, w * 0.4)}, 0.6);
    Figure f;
    f.dress = Dress::Christ;
    f.hair = p.pal.hair;
    f.beard = 2;
    figureHead(p, f, j.head, fh, j.tilt, true);
}

// On the cross: the arms along the beam, the head bowed to His right, the knees bent aside.
void crucifiedBody(Painter& p, double x, double armY, double span, double footY) {
    double L = footY - armY;
    Joints j;
    j.w = 0.048 * L / 0.55;
    j.neck = {x, armY + 0.035 * L};
    j.hip = {x + 0.025 * L, armY + 0.46 * L};
    j.head = {x - j.w * 0.55, j.neck.y - j.w * 0.75};
    j.tilt = -0.45;
    for (int i = 0; i < 2; ++i) {
        double s = i == 0 ? -1 : 1;
        j.hand[i] = {x + s * span * 0.45, armY - 0.004};
        j.elbow[i] = {x + s * span * 0.24, armY + 0.03 * L};
        j.knee[i] = {x + 0.05 * L + s * 0.012 * L, armY + 0.72 * L};
        j.foot[i] = {x + s * 0.014 * L, footY};
    }
    bareBody(p, j);
}

// Golgotha: a small rocky mound under the cross, with Adam's skull in a black cave.
void golgotha(Painter& p, double x, double top, double bottom, double w) {
    cairo_t* cr = p.cr;
    smoothPath(cr, {{x - w / 2, bottom}, {x - w * 0.36, top + (bottom - top) * 0.4}, {x - w * 0.12, top}, {x + w * 0.14, top},
                    {x + w * 0.38, top + (bottom - top) * 0.45}, {x + w / 2, bottom}});
    paintShape(cr, kDarkRock, top, bottom, 0.9);
    double cy = top + (bottom - top) * 0.62, r = std::min(w * 0.22, (bottom - top) * 0.34);
    cave(p, x, cy, r, r * 0.8);
    // the skull
    ellipsePath(cr, x, cy + r * 0.05, r * 0.42, r * 0.36);
    paintShape(cr, Rgb{0.9, 0.86, 0.74}, cy - r * 0.3, cy + r * 0.4, 0.7);
    for (int s : {-1, 1}) {
        ellipsePath(cr, x + s * r * 0.16, cy, r * 0.1, r * 0.09);
        setRgb(cr, kBlack);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x - r * 0.12, cy + r * 0.22, r * 0.24, r * 0.06);
    setRgb(cr, kBlack, 0.7);
    cairo_fill(cr);
}

void jerusalemWall(Painter& p, double aspect, double baseY, double h) {
    double half = aspect / 2;
    cityWall(p, -half + 0.04, half - 0.04, baseY, h, kWall, false);
}

// An old man with white hair and a full beard (Joseph, Simeon, Adam, the elders); the robes and
// the rest as for the apostle of that index.
Figure elder(Painter& p, int which, int beard) {
    Figure f = apostle(p, which);
    f.hair = kWhiteHair;
    f.beard = beard;
    return f;
}

// A young man or a child of the crowd: no halo, no beard.
Figure youthFigure(Painter& p) {
    Figure f;
    robesByChance(p, f);
    f.halo = false;
    f.beard = 0;
    f.hair = p.rng.chance(0.5) ? Rgb{0.3, 0.17, 0.08} : Rgb{0.5, 0.32, 0.14};
    return f;
}

// ---------------------------------------------------------------------------------------------
// The feasts

void crucifixion(Painter& p, double aspect) {
    double half = aspect / 2;
    jerusalemWall(p, aspect, 0.86, 0.12);
    ground(p, aspect, 0.86, kGrass);
    double span = std::min(0.72, aspect * 0.56), armY = 0.25;
    golgotha(p, 0, 0.8, 0.97, 0.3);
    cross(p, 0, 0.04, 0.86, armY, span + 0.06, 0.77, 0.035, kWood);
    crucifiedBody(p, 0, armY, span, 0.76);
    christLetters(p, {0, armY - 0.05}, 0.075, 0.15);
    // angels grieving above the arms of the cross
    if (half > 0.62) {
        for (int s : {-1, 1}) flyingAngel(p, s * (span / 2 - 0.02), 0.1, 0.2, -s, kBlue, s < 0 ? kRed : kGreen, Gesture::Grief);
    }
    // the Mother of God on His right, John on His left, both in grief
    double fx = std::min(half - 0.12, span / 2 + 0.05);
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Grief, 1);
    m.backHand = {0.2, 0.42};
    Placed pm = figure(p, m, -fx, 0.95, 0.62);
    motherLetters(p, pm.face, pm.faceHeight, pm.faceHeight * 1.2);
    Figure j = apostle(p, 1);
    j.facing = -1;
    j.gesture = Gesture::Grief;
    j.bow = 0.12;
    figure(p, j, fx, 0.95, 0.62);
    // the women behind her and the centurion behind John, where the board is wide
    if (half - fx > 0.2) {
        Figure w = dressed(Dress::Woman, Pose::Standing, Gesture::Pray, 1);
        robesByChance(p, w);
        figure(p, w, -fx - 0.17, 0.95, 0.58);
        Figure s = dressed(Dress::Warrior, Pose::Standing, Gesture::Palm, -1);
        robesByChance(p, s);
        s.halo = false;
        s.beard = 1;
        Placed ps = figure(p, s, fx + 0.17, 0.95, 0.58);
        staff(p, ps.back, 0.5, -M_PI / 2 - 0.05, false);
    }
}

// A painter with other robes for the Saviour: white at the Transfiguration, gold and white when
// He is risen.
Palette robed(const Palette& pal, Rgb chiton, Rgb himation) {
    Palette q = pal;
    q.chiton = chiton;
    q.himation = himation;
    return q;
}

Palette skinned(const Palette& pal, Rgb skin, Rgb shade) {
    Palette q = pal;
    q.skin = skin;
    q.shade = shade;
    return q;
}

// Satan, a small dark figure thrown down.
void satan(Painter& p, double x, double feet, double h, Gesture g, double facing) {
    Figure f = dressed(Dress::Fool, Pose::Prostrate, g, facing);
    f.halo = false;
    f.cloak = kBlack;
    f.hair = kBlack;
    Palette dark = skinned(p.pal, Rgb{0.22, 0.18, 0.16}, kBlack);
    Painter q{p.cr, p.rng, p.gold, dark};
    figure(q, f, x, feet, h);
}

void ladder(Painter& p, Spot foot, Spot top, double w) {
    cairo_t* cr = p.cr;
    double len = std::hypot(top.x - foot.x, top.y - foot.y);
    Spot across{-(top.y - foot.y) / len * w / 2, (top.x - foot.x) / len * w / 2};
    for (int s : {-1, 1}) {
        cairo_move_to(cr, foot.x + s * across.x, foot.y + s * across.y);
        cairo_line_to(cr, top.x + s * across.x, top.y + s * across.y);
    }
    int rungs = int(len / 0.06);
    for (int i = 1; i < rungs; ++i) {
        Spot c = along(foot, top, double(i) / rungs);
        cairo_move_to(cr, c.x - across.x, c.y - across.y);
        cairo_line_to(cr, c.x + across.x, c.y + across.y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokePx(cr, kInk, 2.6);
    for (int s : {-1, 1}) {
        cairo_move_to(cr, foot.x + s * across.x, foot.y + s * across.y);
        cairo_line_to(cr, top.x + s * across.x, top.y + s * across.y);
    }
    for (int i = 1; i < rungs; ++i) {
        Spot c = along(foot, top, double(i) / rungs);
        cairo_move_to(cr, c.x - across.x, c.y - across.y);
        cairo_line_to(cr, c.x + across.x, c.y + across.y);
    }
    strokePx(cr, kOchre, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void pincers(Painter& p, Spot hand, double len, double angle) {
    cairo_t* cr = p.cr;
    for (double o : {-0.18, 0.18}) {
        cairo_move_to(cr, hand.x - std::cos(angle + o) * len * 0.3, hand.y - std::sin(angle + o) * len * 0.3);
        cairo_line_to(cr, hand.x + std::cos(angle - o * 0.5) * len, hand.y + std::sin(angle - o * 0.5) * len);
    }
    strokePx(cr, kInk, 1.6);
}

// A victory banner: a staff with a cross on top and a white pennant with a red cross.
void banner(Painter& p, Spot hand, double len) {
    cairo_t* cr = p.cr;
    Spot top{hand.x + len * 0.08, hand.y - len * 0.75};
    staff(p, hand, len, std::atan2(top.y - hand.y, top.x - hand.x), true);
    double fw = len * 0.42, fh = len * 0.24, fy = top.y + len * 0.08;
    cairo_move_to(cr, top.x, fy);
    cairo_curve_to(cr, top.x + fw * 0.4, fy - fh * 0.15, top.x + fw * 0.7, fy + fh * 0.1, top.x + fw, fy);
    cairo_line_to(cr, top.x + fw * 0.8, fy + fh * 0.5);
    cairo_line_to(cr, top.x + fw, fy + fh);
    cairo_curve_to(cr, top.x + fw * 0.6, fy + fh * 1.1, top.x + fw * 0.3, fy + fh * 0.9, top.x, fy + fh);
    cairo_close_path(cr);
    paintShape(cr, kPale, fy, fy + fh);
    double cx = top.x + fw * 0.42, cy = fy + fh * 0.5, a = fh * 0.32;
    cairo_rectangle(cr, cx - a * 0.2, cy - a, a * 0.4, a * 2);
    cairo_rectangle(cr, cx - a * 0.75, cy - a * 0.35, a * 1.5, a * 0.4);
    setRgb(cr, kRed);
    cairo_fill(cr);
}

void hillsBehind(Painter& p, double A, double baseY, double peakY, Rgb colour) {
    double half = A / 2;
    hill(p, -half - 0.05, -half * 0.15, baseY, -half * 0.62, peakY, colour);
    hill(p, half * 0.15, half + 0.05, baseY, half * 0.62, peakY + 0.03, colour);
}

void descentFromCross(Painter& p, double A) {
    double half = A / 2;
    jerusalemWall(p, A, 0.86, 0.12);
    ground(p, A, 0.86, kGrass);
    double cx = 0.03, armY = 0.2, span = 0.42;
    cross(p, cx, 0.03, 0.9, armY, span, 0.8, 0.034, kWood);
    ladder(p, {cx + 0.21, 0.93}, {cx + 0.05, 0.2}, 0.06);
    // Joseph of Arimathea on the ladder, holding the body about the waist
    Figure jo = elder(p, 4, 2);
    jo.facing = -1;
    jo.bow = 0.35;
    jo.gesture = Gesture::Reach;
    double jx = cx + 0.1, jy = 0.8, jh = 0.52;
    jo.frontHand = reachFor(jo, jx, jy, jh, {cx - 0.06, 0.47});
    jo.backHand = reachFor(jo, jx, jy, jh, {cx - 0.02, 0.53});
    figure(p, jo, jx, jy, jh);
    // the body: the feet still on the footrest, the trunk bowed over Joseph's shoulder, the right
    // arm loosed and hanging to His Mother, the left still nailed
    Joints j;
    j.w = 0.038;
    j.foot[0] = {cx - 0.012, 0.8};
    j.foot[1] = {cx + 0.014, 0.8};
    j.knee[0] = {cx + 0.03, 0.69};
    j.knee[1] = {cx + 0.045, 0.69};
    j.hip = {cx + 0.02, 0.57};
    j.neck = {cx - 0.09, 0.43};
    j.head = {cx - 0.13, 0.44};
    j.tilt = -1.1;
    j.elbow[0] = {cx - 0.15, 0.51};
    j.hand[0] = {cx - 0.2, 0.58};
    j.elbow[1] = {cx + 0.04, 0.3};
    j.hand[1] = {cx + span * 0.45, armY};
    bareBody(p, j);
    // the Mother of God takes the hand to her face; John grieves behind her
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Reach, 1);
    double mx = std::max(-half + 0.12, cx - 0.3), mh = 0.6;
    m.bow = 0.25;
    m.frontHand = reachFor(m, mx, 0.95, mh, {cx - 0.2, 0.56});
    m.backHand = reachFor(m, mx, 0.95, mh, {cx - 0.22, 0.6});
    Placed pm = figure(p, m, mx, 0.95, mh);
    motherLetters(p, pm.face, pm.faceHeight, pm.faceHeight * 1.3);
    if (mx - 0.17 > -half) {
        Figure jn = apostle(p, 1);
        jn.gesture = Gesture::Grief;
        jn.bow = 0.15;
        figure(p, jn, mx - 0.17, 0.95, 0.58);
    }
    // Nicodemus kneeling at the foot, drawing out the nails with pincers
    Figure n = apostle(p, 6);
    n.pose = Pose::Kneeling;
    n.facing = -1;
    n.gesture = Gesture::Reach;
    double nx = std::min(half - 0.1, cx + 0.24), nh = 0.56;
    n.frontHand = reachFor(n, nx, 0.96, nh, {cx + 0.06, 0.8});
    Placed pn = figure(p, n, nx, 0.96, nh);
    pincers(p, pn.front, 0.06, M_PI - 0.5);
}

void entombment(Painter& p, double A) {
    hillsBehind(p, A, 0.8, 0.2, kRock);
    cross(p, 0, 0.05, 0.72, 0.16, 0.28, 0.6, 0.028, kWood);
    ground(p, A, 0.84, kGrass);
    double L = std::min(0.72, A - 0.3), x0 = -L / 2, x1 = L / 2;
    // the mourners behind the slab: Joseph at the head, the women with their arms raised,
    // John bowed over the body, Nicodemus at the feet
    Figure w = dressed(Dress::Woman, Pose::Standing, Gesture::Orant, 1);
    robesByChance(p, w);
    figure(p, w, x0 + L * 0.36, 0.8, 0.5);
    w.facing = -1;
    robesByChance(p, w);
    figure(p, w, x0 + L * 0.62, 0.8, 0.52);
    Figure jo = elder(p, 4, 2);
    jo.gesture = Gesture::Grief;
    figure(p, jo, x0 + L * 0.12, 0.82, 0.54);
    Figure nic = apostle(p, 6);
    nic.facing = -1;
    nic.bow = 0.35;
    nic.gesture = Gesture::Reach;
    figure(p, nic, x1 - L * 0.05, 0.84, 0.56);
    Figure jn = apostle(p, 1);
    jn.pose = Pose::Bowing;
    jn.gesture = Gesture::Grief;
    figure(p, jn, x0 + L * 0.45, 0.84, 0.52);
    // the Mother of God bent low over His head
    Figure m = dressed(Dress::Mother, Pose::Bowing, Gesture::Reach, 1);
    m.bow = 0.35;
    double mx = x0 - 0.02, mh = 0.56;
    m.frontHand = reachFor(m, mx, 0.86, mh, {x0 + 0.07, 0.66});
    m.backHand = reachFor(m, mx, 0.86, mh, {x0 + 0.04, 0.7});
    figure(p, m, mx, 0.86, mh);
    // the stone slab with the shroud spread on it, and the body
    tomb(p, x0, x1, 0.74, 0.18, Rgb{0.68, 0.3, 0.2});
    cairo_t* cr = p.cr;
    polygon(cr, {{x0 - 0.01, 0.72}, {x1 + 0.01, 0.72}, {x1 + 0.02, 0.79}, {x1 - 0.03, 0.8}, {x0 + 0.03, 0.8}, {x0 - 0.02, 0.79}});
    paintShape(cr, kPale, 0.72, 0.8);
    for (double t : {0.2, 0.4, 0.6, 0.8}) foldLine(cr, kPale, {{x0 + L * t, 0.74}, {x0 + L * t + 0.01, 0.79}}, 0.6);
    Joints j;
    j.w = 0.04;
    double by = 0.7;
    j.head = {x0 + 0.06, by - 0.01};
    j.tilt = -M_PI / 2 + 0.25;
    j.neck = {x0 + 0.1, by};
    j.hip = {x0 + 0.1 + L * 0.33, by + 0.004};
    for (int i = 0; i < 2; ++i) {
        double s = i == 0 ? 1 : -1;
        j.elbow[i] = {x0 + 0.1 + L * 0.15, by + s * 0.012};
        j.hand[i] = {x0 + 0.1 + L * 0.3, by + s * 0.006};
        j.knee[i] = {x0 + 0.1 + L * 0.55, by + s * 0.006};
        j.foot[i] = {x1 - 0.025, by + s * 0.006};
    }
    bareBody(p, j);
}

// The gates of Hades broken and crossed under the Saviour's feet, locks and nails strewn in the
// dark below.
void brokenGates(Painter& p, double cx, double y, double w) {
    cairo_t* cr = p.cr;
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx, y);
        cairo_rotate(cr, s * 0.42);
        cairo_rectangle(cr, -w / 2, -w * 0.09, w, w * 0.18);
        paintShape(cr, Rgb{0.55, 0.3, 0.16}, -w * 0.09, w * 0.09);
        for (double t = -0.4; t <= 0.41; t += 0.2) {
            ellipsePath(cr, t * w, 0, w * 0.018, w * 0.018);
            p.gold.use(cr);
            cairo_fill(cr);
        }
        cairo_move_to(cr, -w / 2, 0);
        cairo_line_to(cr, w / 2, 0);
        strokePx(cr, kInk, 0.6, 0.7);
        cairo_restore(cr);
    }
    // keys, a lock and nails
    for (int i = 0; i < 5; ++i) {
        double x = cx + (i - 2) * w * 0.22, yy = y + w * (0.22 + 0.06 * (i % 2));
        cairo_move_to(cr, x - w * 0.05, yy);
        cairo_line_to(cr, x + w * 0.05, yy - w * 0.02);
        strokePx(cr, Rgb{0.75, 0.72, 0.66}, 1.2);
    }
    ellipsePath(cr, cx + w * 0.3, y + w * 0.32, w * 0.035, w * 0.035);
    strokePx(cr, Rgb{0.75, 0.72, 0.66}, 1.0);
}

void descentIntoHades(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    hillsBehind(p, A, 0.92, 0.16, kRock);
    // the black pit of Hades
    smoothPath(cr, {{-0.26, 1.02}, {-0.24, 0.84}, {-0.12, 0.76}, {0.12, 0.76}, {0.24, 0.84}, {0.26, 1.02}});
    paintShape(cr, kBlack, 0.76, 1.0);
    // the righteous behind Adam and Eve: kings David and Solomon and the Forerunner on the left,
    // prophets on the right
    double side = std::min(half - 0.08, 0.48);
    Figure king = dressed(Dress::Ruler, Pose::Standing, Gesture::Palm, 1);
    king.robe = kBlue;
    king.cloak = kRed;
    king.hair = kWhiteHair;
    king.beard = 2;
    figure(p, king, -side, 0.8, 0.46);
    if (half > 0.62) {
        king.beard = 0;
        king.hair = {0.4, 0.26, 0.12};
        king.cloak = kGreen;
        figure(p, king, -side + 0.13, 0.78, 0.44);
    }
    Figure prophet = apostle(p, 6);
    prophet.facing = -1;
    prophet.gesture = Gesture::Palm;
    figure(p, prophet, side, 0.8, 0.46);
    if (half > 0.62) {
        Figure forerunner = apostle(p, 3);
        forerunner.robe = Rgb{0.45, 0.3, 0.18};
        forerunner.cloak = kGreen;
        forerunner.facing = -1;
        forerunner.gesture = Gesture::Point;
        figure(p, forerunner, side - 0.13, 0.78, 0.44);
    }
    // the Saviour in white and gold in a glory over the gates
    glory(p, 0, 0.43, 0.2, 0.36, Rgb{0.45, 0.62, 0.72});
    // Satan bound in the pit beneath the gates
    satan(p, -0.06, 0.99, 0.2, Gesture::Down, 1);
    for (double x : {-0.1, 0.0}) {
        cairo_move_to(cr, x, 0.9);
        cairo_line_to(cr, x + 0.03, 0.99);
    }
    strokePx(cr, Rgb{0.75, 0.72, 0.66}, 1.0);
    brokenGates(p, 0, 0.81, 0.26);
    Palette bright = robed(p.pal, Rgb{0.88, 0.72, 0.4}, Rgb{0.93, 0.88, 0.7});
    Painter q{p.cr, p.rng, p.gold, bright};
    // Adam and Eve rising from their tombs
    double ax = -std::min(0.22, half - 0.2);
    tomb(p, ax - 0.12, ax + 0.1, 0.86, 0.1, kPale);
    tomb(p, -ax - 0.1, -ax + 0.12, 0.86, 0.1, kPale);
    Figure c = dressed(Dress::Christ, Pose::Walking, Gesture::Reach, -1);
    c.bow = 0.12;
    double ch = 0.62, cy = 0.78;
    Figure adam = dressed(Dress::Robes, Pose::Kneeling, Gesture::Reach, 1);
    adam.robe = kPale;
    adam.cloak = kGreen;
    adam.hair = kWhiteHair;
    adam.beard = 3;
    double kh = 0.44;
    adam.frontHand = reachFor(adam, ax, 0.9, kh, {ax + 0.12, 0.5});
    adam.backHand = reachFor(adam, ax, 0.9, kh, {ax + 0.1, 0.56});
    Placed pa = figure(p, adam, ax, 0.9, kh);
    Figure eve = dressed(Dress::Woman, Pose::Kneeling, Gesture::Offer, -1);
    eve.robe = kBlue;
    eve.cloak = kRed;
    figure(p, eve, -ax, 0.9, kh);
    c.frontHand = reachFor(c, 0, cy, ch, pa.front);
    c.backHand = reachFor(c, 0, cy, ch, {0.14, 0.56});
    Placed pc = figure(q, c, 0, cy, ch);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 2.0);
}

void resurrection(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    hillsBehind(p, A, 0.86, 0.22, kRock);
    ground(p, A, 0.86, kGrass);
    // the open tomb, its lid thrown aside
    tomb(p, -0.17, 0.17, 0.76, 0.14, kPale);
    cairo_save(cr);
    cairo_translate(cr, 0.26, 0.86);
    cairo_rotate(cr, -0.35);
    cairo_rectangle(cr, -0.15, -0.03, 0.3, 0.05);
    paintShape(cr, mix(kPale, kOchre, 0.3), -0.03, 0.02);
    cairo_restore(cr);
    // the risen Saviour in white in the glory, with the banner of the cross
    glory(p, 0, 0.42, 0.19, 0.34, Rgb{0.55, 0.72, 0.8});
    Palette white = robed(p.pal, Rgb{0.9, 0.88, 0.82}, Rgb{0.96, 0.95, 0.9});
    Painter q{p.cr, p.rng, p.gold, white};
    Figure c = dressed(Dress::Christ, Pose::Standing, Gesture::Bless, 1);
    c.backHand = {0.2, 0.42};
    c.backAngle = -1.6;
    Placed pc = figure(q, c, 0, 0.74, 0.58);
    banner(p, pc.back, 0.5);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 2.1);
    // the guards fallen asleep or thrown down beside the tomb
    double gx = std::min(half - 0.14, 0.36);
    Figure s = dressed(Dress::Warrior, Pose::Seated, Gesture::Grief, 1);
    robesByChance(p, s);
    s.halo = false;
    s.bow = 0.4;
    figure(p, s, -gx, 0.97, 0.5);
    Figure t = dressed(Dress::Warrior, Pose::Kneeling, Gesture::Palm, -1);
    robesByChance(p, t);
    t.halo = false;
    t.bow = -0.3;
    Placed pt = figure(p, t, gx, 0.97, 0.5);
    staff(p, pt.back, 0.4, -M_PI / 2 - 0.6, false);
}

// The star of light behind the transfigured Saviour: two overlapping rhombs within the glory.
void starOfLight(Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr;
    for (double turn : {0.0, M_PI / 4}) {
        cairo_move_to(cr, cx + std::cos(turn) * r, cy + std::sin(turn) * r * 1.2);
        for (int i = 1; i < 4; ++i) {
            double a = turn + i * M_PI / 2;
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r * 1.2);
        }
        cairo_close_path(cr);
        setRgb(cr, Rgb{0.9, 0.95, 0.98}, 0.55);
        cairo_fill_preserve(cr);
        strokePx(cr, Rgb{0.5, 0.68, 0.78}, 0.7, 0.8);
    }
}

void tablets(Painter& p, Spot at, double h) {
    cairo_t* cr = p.cr;
    for (double o : {-0.28, 0.28}) {
        double x = at.x + o * h;
        cairo_move_to(cr, x - h * 0.26, at.y + h / 2);
        cairo_line_to(cr, x - h * 0.26, at.y - h * 0.25);
        cairo_arc(cr, x, at.y - h * 0.25, h * 0.26, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + h * 0.26, at.y + h / 2);
        cairo_close_path(cr);
        paintShape(cr, Rgb{0.84, 0.8, 0.7}, at.y - h / 2, at.y + h / 2, 0.7);
    }
}

void transfiguration(Painter& p, double A) {
    double half = A / 2;
    // three summits: the prophets on the side ones, the Saviour on the middle one
    double side = std::min(half - 0.13, 0.42);
    hill(p, -half - 0.05, -0.02, 0.72, -side, 0.4, kRock);
    hill(p, 0.02, half + 0.05, 0.72, side, 0.42, kRock);
    hill(p, -half - 0.08, half + 0.08, 1.02, 0, 0.5, mix(kRock, kGreen, 0.25));
    glory(p, 0, 0.3, 0.17, 0.27, Rgb{0.45, 0.62, 0.75});
    starOfLight(p, 0, 0.32, 0.13);
    // three rays falling on the apostles
    double ax = std::min(half - 0.12, 0.34);
    for (double x : {-ax, 0.0, ax}) ray(p, {0, 0.36}, {x, 0.8}, 0.05);
    Palette white = robed(p.pal, Rgb{0.92, 0.92, 0.88}, Rgb{0.97, 0.97, 0.94});
    Painter q{p.cr, p.rng, p.gold, white};
    Figure c = dressed(Dress::Christ, Pose::Standing, Gesture::Bless, 1);
    Placed pc = figure(q, c, 0, 0.52, 0.44);
    bookHeld(p, {pc.back.x + 0.01, pc.back.y - 0.01}, 0.045, 0);
    // Elijah, grey and shaggy, and Moses with the tablets of the Law
    Figure el = apostle(p, 3);
    el.cloak = kOchre;
    el.robe = kGreen;
    el.bow = 0.25;
    el.gesture = Gesture::Palm;
    figure(p, el, -side, 0.43, 0.34);
    Figure mo = apostle(p, 4);
    mo.hair = {0.34, 0.2, 0.1};
    mo.beard = 1;
    mo.facing = -1;
    mo.bow = 0.25;
    mo.gesture = Gesture::Hold;
    Placed pm = figure(p, mo, side, 0.45, 0.34);
    tablets(p, {pm.front.x - 0.01, pm.front.y - 0.02}, 0.06);
    // below: Peter turning to speak, John fallen on his face, James thrown back hiding his eyes
    Figure pe = apostle(p, 0);
    pe.pose = Pose::Kneeling;
    pe.gesture = Gesture::Palm;
    pe.bow = -0.15;
    figure(p, pe, -ax, 0.97, 0.44);
    Figure jo = apostle(p, 1);
    jo.pose = Pose::Prostrate;
    jo.facing = -1;
    jo.gesture = Gesture::Grief;
    figure(p, jo, 0.02, 0.97, 0.42);
    Figure ja = apostle(p, 4);
    ja.pose = Pose::Kneeling;
    ja.bow = -0.45;
    ja.gesture = Gesture::Grief;
    figure(p, ja, ax, 0.97, 0.44);
}

void lastSupper(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    chamber(p, -half + 0.14, 0.62, 0.22, 0.5, -1, kWall, kRed);
    chamber(p, half - 0.14, 0.62, 0.22, 0.56, 1, mix(kWall, kOchre, 0.3), kGreen);
    velum(p, {-half + 0.18, 0.14}, {half - 0.18, 0.1}, 0.04, kRed);
    ground(p, A, 0.86, kGrass);
    double x0 = -half + 0.14, x1 = half - 0.08, top = 0.63;
    // the apostles behind the table, the Saviour at its head, John leaning on His breast
    Figure like = dressed(Dress::Robes, Pose::Standing, Gesture::Hold, -1);
    company(p, like, x1 - 0.04, x0 + 0.27, 0.86, 0.56, std::max(6, int((x1 - x0) / 0.075)));
    Figure c = dressed(Dress::Christ, Pose::Standing, Gesture::Bless, 1);
    Placed pc = figure(p, c, x0 + 0.04, 0.86, 0.68);
    Figure jn = apostle(p, 1);
    jn.facing = -1;
    jn.bow = 0.8;
    jn.gesture = Gesture::Hold;
    figure(p, jn, x0 + 0.2, 0.86, 0.56);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
    table(p, x0, x1, top, 0.2, kPale);
    cairo_rectangle(cr, x0 + 0.005, top + 0.14, x1 - x0 - 0.01, 0.025);
    paintShape(cr, kRed, top + 0.14, top + 0.165, 0.5);
    // the cup, the bread and the dish with the fish in the middle
    double mid = (x0 + x1) / 2;
    dish(p, mid + 0.04, top - 0.03, 0.1);
    chalice(p, x0 + (x1 - x0) * 0.28, top - 0.045, 0.05);
    for (double t : {0.42, 0.72, 0.88}) {
        ellipsePath(cr, x0 + (x1 - x0) * t, top - 0.03, 0.018, 0.01);
        paintShape(cr, Rgb{0.78, 0.56, 0.3}, top - 0.04, top - 0.02, 0.5);
    }
    // Judas on the near side, without a halo, his hand in the dish
    Figure ju = apostle(p, 7);
    ju.halo = false;
    ju.facing = -1;
    ju.bow = 0.3;
    ju.hair = {0.16, 0.1, 0.06};
    ju.cloak = Rgb{0.82, 0.7, 0.3};
    ju.robe = kBlue;
    double jx = mid + 0.16, jh = 0.52;
    ju.frontHand = reachFor(ju, jx, 0.98, jh, {mid + 0.07, top - 0.03});
    figure(p, ju, jx, 0.98, jh);
}

void basin(Painter& p, double x, double y, double w) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, x - w / 2, y - w * 0.3);
    cairo_curve_to(cr, x - w * 0.45, y, x + w * 0.45, y, x + w / 2, y - w * 0.3);
    cairo_close_path(cr);
    paintGold(p, 0.7);
    ellipsePath(cr, x, y - w * 0.3, w / 2, w * 0.1);
    setRgb(cr, Rgb{0.3, 0.45, 0.55});
    cairo_fill_preserve(cr);
    strokePx(cr, kInk, 0.6);
}

void washingOfFeet(Painter& p, double A) {
    double half = A / 2;
    chamber(p, -half + 0.15, 0.75, 0.24, 0.55, -1, kWall, kRed);
    chamber(p, half - 0.15, 0.75, 0.24, 0.6, 1, mix(kWall, kOchre, 0.3), kGreen);
    velum(p, {-half + 0.2, 0.25}, {half - 0.2, 0.22}, 0.04, kRed);
    ground(p, A, 0.88, kGrass);
    // the apostles on the benches, some untying their sandals
    bench(p, -half + 0.04, -0.05, 0.8, 0.1, kOchre);
    Figure like = dressed(Dress::Robes, Pose::Seated, Gesture::Hold, 1);
    company(p, like, -half + 0.08, -0.12, 0.86, 0.46, half > 0.62 ? 6 : 4);
    Figure st = dressed(Dress::Robes, Pose::Standing, Gesture::Palm, -1);
    company(p, st, half - 0.06, 0.3, 0.88, 0.5, half > 0.62 ? 4 : 2);
    // Peter on the bench with his foot in the basin, his hand raised to his head
    double px0 = -0.12, ph = 0.54;
    bench(p, px0 - 0.12, px0 + 0.06, 0.97 - ph * 0.3, ph * 0.3, kRed);
    Figure pe = apostle(p, 0);
    pe.pose = Pose::Seated;
    pe.gesture = Gesture::Down;
    pe.frontHand = {0.1, 0.06};
    pe.frontAngle = -2.4;
    figure(p, pe, px0, 0.97, ph);
    basin(p, px0 + ph * 0.3, 0.99, 0.1);
    // the Saviour girded with the towel, stooping to the basin
    Figure c = dressed(Dress::Christ, Pose::Bowing, Gesture::Reach, -1);
    c.bow = 0.2;
    double cx = px0 + ph * 0.3 + 0.17, ch = 0.58;
    c.frontHand = reachFor(c, cx, 0.97, ch, {px0 + ph * 0.3, 0.9});
    c.backHand = reachFor(c, cx, 0.97, ch, {px0 + ph * 0.3 + 0.02, 0.93});
    Placed pc = figure(p, c, cx, 0.97, ch);
    cairo_t* cr = p.cr;
    double wy = 0.97 - ch * 0.45;
    cairo_rectangle(cr, cx - ch * 0.12, wy, ch * 0.24, ch * 0.06);
    paintShape(cr, kPale, wy, wy + ch * 0.06, 0.6);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
}

// Shut double doors with studs, under an arch in a wall.
void closedDoors(Painter& p, double x, double baseY, double w, double h) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, x - w * 0.75, baseY - h * 1.15, w * 1.5, h * 1.15);
    paintShape(cr, kWall, baseY - h * 1.15, baseY);
    cairo_move_to(cr, x - w / 2, baseY);
    cairo_line_to(cr, x - w / 2, baseY - h + w / 2);
    cairo_arc(cr, x, baseY - h + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w / 2, baseY);
    cairo_close_path(cr);
    paintShape(cr, Rgb{0.5, 0.28, 0.14}, baseY - h, baseY);
    cairo_move_to(cr, x, baseY - h);
    cairo_line_to(cr, x, baseY);
    strokePx(cr, kInk, 1.0);
    for (int s : {-1, 1})
        for (double t = 0.15; t < 0.9; t += 0.2) {
            ellipsePath(cr, x + s * w * 0.25, baseY - h * t, w * 0.03, w * 0.03);
            p.gold.use(cr);
            cairo_fill(cr);
        }
}

void incredulityOfThomas(Painter& p, double A) {
    double half = A / 2;
    chamber(p, -half + 0.12, 0.8, 0.2, 0.5, -1, kWall, kRed);
    chamber(p, half - 0.12, 0.8, 0.2, 0.55, 1, mix(kWall, kOchre, 0.3), kGreen);
    closedDoors(p, 0, 0.8, 0.22, 0.56);
    ground(p, A, 0.86, kGrass);
    // the apostles in two companies
    double gw = std::min(0.24, half - 0.3);
    Figure l = dressed(Dress::Robes, Pose::Standing, Gesture::Palm, 1);
    company(p, l, -half + 0.06, -half + 0.06 + gw, 0.95, 0.56, 5);
    Figure r = dressed(Dress::Robes, Pose::Standing, Gesture::Palm, -1);
    company(p, r, half - 0.06, half - 0.06 - gw - 0.04, 0.95, 0.56, 6);
    // the Saviour before the shut doors, the right arm raised to bare the wound in His side
    Figure c = dressed(Dress::Christ, Pose::Standing, Gesture::Bless, -1);
    c.frontHand = {0.21, 0.0};
    c.frontAngle = -1.5;
    c.backHand = {-0.02, 0.36};
    double ch = 0.64;
    Placed pc = figure(p, c, 0.04, 0.95, ch);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
    // Thomas stooping to touch the wound
    Figure t = apostle(p, 5);
    t.bow = 0.35;
    t.gesture = Gesture::Point;
    double tx = -0.17, th = 0.58;
    t.frontHand = reachFor(t, tx, 0.95, th, {0.02, 0.95 - ch * 0.62});
    figure(p, t, tx, 0.95, th);
}

void baptism(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    // the rocky banks of the Jordan and the river between them
    hill(p, -half - 0.05, -0.06, 1.02, -half * 0.6, 0.2, kRock);
    hill(p, 0.06, half + 0.05, 1.02, half * 0.6, 0.24, kRock);
    river(p, 0, 0.3, 1.02, 0.12, 0.34);
    // the Spirit as a dove in the ray from heaven
    heavenArc(p, 0, 0.12);
    ray(p, {0, 0.08}, {0, 0.34}, 0.05);
    dove(p, 0, 0.22, 0.05);
    // the Saviour standing in the water, blessing it
    Figure c = dressed(Dress::Bare, Pose::Standing, Gesture::Bless, 1);
    c.robe = kPale;
    c.hair = p.pal.hair;
    double ch = 0.6;
    Placed pc = figure(p, c, 0, 0.97, ch);
    // the water rising about Him
    smoothPath(cr, {{-0.13, 1.02}, {-0.12, 0.72}, {-0.05, 0.62}, {0.05, 0.62}, {0.12, 0.72}, {0.13, 1.02}});
    setRgb(cr, Rgb{0.2, 0.38, 0.48}, 0.55);
    cairo_fill(cr);
    for (double y = 0.68; y < 1.0; y += 0.05) {
        cairo_move_to(cr, -0.08, y);
        cairo_curve_to(cr, -0.03, y - 0.012, 0.03, y - 0.012, 0.08, y);
    }
    strokePx(cr, Rgb{0.65, 0.84, 0.88}, 0.7, 0.7);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
    // the Forerunner on the bank, his hand on the Saviour's head
    Figure j = apostle(p, 3);
    j.robe = Rgb{0.45, 0.3, 0.18};
    j.cloak = kGreen;
    j.hair = {0.3, 0.18, 0.1};
    j.bow = 0.3;
    double jx = -std::min(0.22, half - 0.14), jy = 0.8, jh = 0.56;
    j.frontHand = reachFor(j, jx, jy, jh, {pc.face.x - 0.005, pc.face.y - pc.faceHeight * 0.5});
    j.frontAngle = 0.4;
    j.gesture = Gesture::Palm;
    figure(p, j, jx, jy, jh);
    // angels on the other bank, their hands covered to receive Him
    for (int i = 0; i < (half > 0.62 ? 3 : 2); ++i) {
        Figure an = dressed(Dress::Angel, Pose::Standing, Gesture::Offer, -1);
        robesByChance(p, an);
        an.bow = 0.3;
        figure(p, an, std::min(0.26, half - 0.2) + i * 0.12, 0.8 - i * 0.05, 0.44);
    }
}

// A figure lying on a bed, raised on one elbow, the head at the left end (the Mother of God at the
// Nativity, the youthful Saviour of the Unsleeping Eye).
void reclining(Painter& p, const Figure& f, double x0, double x1, double y, Rgb bed) {
    cairo_t* cr = p.cr;
    double len = x1 - x0;
    bool mother = f.dress == Dress::Mother;
    Rgb robe = mother ? p.pal.tunic : f.dress == Dress::Christ ? p.pal.chiton : f.robe;
    Rgb cloak = mother ? p.pal.maphorion : f.dress == Dress::Christ ? p.pal.himation : f.cloak;
    smoothPath(cr, {{x0 - len * 0.12, y + len * 0.02}, {x0 + len * 0.3, y - len * 0.12}, {x1 + len * 0.1, y - len * 0.05},
                    {x1 + len * 0.12, y + len * 0.06}, {x0 + len * 0.5, y + len * 0.14}});
    paintShape(cr, bed, y - len * 0.12, y + len * 0.14);
    highlight(cr, bed, {{x0, y - len * 0.05}, {x0 + len * 0.4, y - len * 0.11}, {x1, y - len * 0.05}});
    Spot head{x0 + len * 0.08, y - len * 0.36};
    if (f.halo) {
        if (f.dress == Dress::Christ) crossHalo(p, head.x - len * 0.01, head.y - len * 0.015, len * 0.11, false);
        else halo(p, head.x - len * 0.01, head.y - len * 0.015, len * 0.11);
    }
    // the robe to the feet, the cloak over the shoulders and the hips
    smoothPath(cr, {{x0 + len * 0.2, y - len * 0.1}, {x1, y - len * 0.1}, {x1 + len * 0.03, y - len * 0.02}, {x0 + len * 0.3, y}});
    paintShape(cr, robe, y - len * 0.1, y);
    smoothPath(cr, {{head.x - len * 0.08, head.y + len * 0.06}, {head.x + len * 0.1, head.y + len * 0.04},
                    {x0 + len * 0.5, y - len * 0.1}, {x1 - len * 0.08, y - len * 0.09}, {x1 - len * 0.06, y - len * 0.01},
                    {x0 + len * 0.5, y + len * 0.01}, {x0 + len * 0.05, y - len * 0.02}});
    paintShape(cr, cloak, head.y, y);
    highlight(cr, cloak, {{x0 + len * 0.2, y - len * 0.12}, {x0 + len * 0.55, y - len * 0.07}, {x1 - len * 0.15, y - len * 0.06}});
    for (double fy : {-0.075, -0.035}) {
        ellipsePath(cr, x1 + len * 0.04, y + len * fy, len * 0.035, len * 0.018);
        setRgb(cr, mother ? kRed : p.pal.skin);
        cairo_fill(cr);
    }
    figureHead(p, f, head, len * 0.13, 0.15, false);
    hand(p, head.x + len * 0.1, head.y + len * 0.12, len * 0.06, -2.2, 0);
}

void manger(Painter& p, double x, double y, double w) {
    cairo_t* cr = p.cr;
    polygon(cr, {{x - w / 2, y - w * 0.12}, {x + w / 2, y - w * 0.12}, {x + w * 0.42, y + w * 0.3}, {x - w * 0.42, y + w * 0.3}});
    paintShape(cr, Rgb{0.72, 0.5, 0.3}, y - w * 0.12, y + w * 0.3);
    for (double t : {-0.2, 0.0, 0.2}) {
        cairo_rectangle(cr, x + t * w - w * 0.05, y - w * 0.05, w * 0.1, w * 0.28);
    }
    setRgb(cr, kBlack, 0.5);
    cairo_fill(cr);
    swaddled(p, {x - w * 0.32, y - w * 0.2}, w * 0.7, 0.05, true);
}

void magus(Painter& p, double x, double y, double h, int which) {
    Figure m = dressed(Dress::Ruler, Pose::Walking, Gesture::Offer, 1);
    const Rgb cloaks[] = {kRed, kGreen, kBlue};
    m.robe = kOchre;
    m.cloak = cloaks[which % 3];
    m.halo = false;
    m.hair = which == 0 ? kWhiteHair : Rgb{0.32, 0.19, 0.09};
    m.beard = which == 2 ? 0 : which == 0 ? 3 : 1;
    m.bow = 0.2;
    Placed g = figure(p, m, x, y, h);
    chalice(p, g.front.x + h * 0.03, g.front.y - h * 0.05, h * 0.1);
}

void nativity(Painter& p, double A) {
    double half = A / 2;
    hill(p, -half - 0.1, half + 0.1, 1.04, 0, 0.06, kRock);
    // the ray from heaven with the star, down to the cave
    heavenArc(p, 0, 0.1);
    ray(p, {0, 0.06}, {0.03, 0.34}, 0.04);
    star(p, 0.02, 0.24, 0.035);
    cave(p, 0.02, 0.46, 0.2, 0.14);
    animalHead(p, -0.06, 0.42, 0.07, true);
    animalHead(p, 0.1, 0.42, 0.065, false);
    manger(p, 0.02, 0.48, 0.13);
    reclining(p, dressed(Dress::Mother, Pose::Standing, Gesture::Down, 1), -0.24, 0.16, 0.7, kRed);
    // angels on the mountain: two glorifying on the left, one bringing the news on the right
    double ex = std::min(half - 0.1, 0.42);
    for (int i = 0; i < 2; ++i) {
        Figure an = dressed(Dress::Angel, Pose::Standing, Gesture::Offer, 1);
        robesByChance(p, an);
        an.bow = 0.3;
        figure(p, an, -ex + 0.1 + i * 0.1, 0.4 - i * 0.05, 0.3);
    }
    Figure an = dressed(Dress::Angel, Pose::Standing, Gesture::Bless, -1);
    robesByChance(p, an);
    an.bow = 0.4;
    figure(p, an, ex - 0.06, 0.36, 0.3);
    // the shepherd listening, with his sheep, and the magi coming with their gifts
    Figure sh = youthFigure(p);
    sh.facing = -1;
    sh.gesture = Gesture::Palm;
    Placed ps = figure(p, sh, ex, 0.7, 0.3);
    staff(p, ps.back, 0.26, -M_PI / 2 + 0.15, false);
    sheep(p, ex - 0.1, 0.74, 0.06, 1);
    for (int i = 0; i < 3; ++i) magus(p, -ex + 0.02 + i * 0.07, 0.66 + i * 0.012, 0.28, i);
    // below: Joseph in thought, and the midwives washing the Child
    Figure jo = elder(p, 4, 2);
    jo.pose = Pose::Seated;
    jo.gesture = Gesture::Grief;
    jo.bow = 0.15;
    bench(p, -ex - 0.08, -ex + 0.07, 0.98 - 0.3 * 0.32, 0.3 * 0.32, kDarkRock);
    figure(p, jo, -ex, 0.98, 0.32);
    Figure mw = dressed(Dress::Woman, Pose::Seated, Gesture::Reach, -1);
    robesByChance(p, mw);
    bench(p, ex - 0.06, ex + 0.09, 0.98 - 0.3 * 0.3, 0.3 * 0.3, kDarkRock);
    figure(p, mw, ex + 0.02, 0.98, 0.3);
    double fx = ex - 0.14;
    font(p, fx, 0.9, 0.1, 0.08);
    Figure child = youthFigure(p);
    child.dress = Dress::Bare;
    child.halo = true;
    child.robe = kPale;
    child.hair = p.pal.hair;
    child.beard = 0;
    child.gesture = Gesture::Bless;
    figure(p, child, fx, 0.93, 0.14);
}

void ascension(Painter& p, double A) {
    double half = A / 2;
    ground(p, A, 0.86, kGrass);
    hill(p, -half - 0.05, -half + 0.3, 0.88, -half + 0.1, 0.6, kRock);
    hill(p, half - 0.3, half + 0.05, 0.88, half - 0.1, 0.62, kRock);
    tree(p, -half + 0.22, 0.88, 0.22, kGreen);
    tree(p, half - 0.22, 0.88, 0.2, kGreen);
    // the Saviour in a round glory borne up by two angels
    double gy = 0.21, gr = 0.17;
    glory(p, 0, gy, gr, gr, Rgb{0.45, 0.62, 0.75});
    const Rgb robes[] = {kBlue, kGreen, kRed, kOchre};
    for (int s : {-1, 1}) {
        Rgb robe = robes[p.rng.irange(0, 3)], cloak = robes[p.rng.irange(0, 3)];
        flyingAngel(p, s * (gr + 0.05), gy + 0.08, 0.3, -s, robe, cloak, Gesture::Offer);
    }
    bench(p, -0.05, 0.06, gy + 0.04, 0.04, kOchre);
    Figure c = dressed(Dress::Christ, Pose::Seated, Gesture::Bless, 1);
    Placed pc = figure(p, c, -0.02, gy + 0.14, 0.26);
    scrollHeld(p, {pc.back.x, pc.back.y}, 0.05, 0.6);
    // the Mother of God at prayer between the two men in white, the apostles looking up
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Orant, 1);
    Placed pm = figure(p, m, 0, 0.95, 0.5);
    motherLetters(p, pm.face, pm.faceHeight, pm.faceHeight * 1.9);
    for (int s : {-1, 1}) {
        Figure an = dressed(Dress::Angel, Pose::Standing, Gesture::Point, -s);
        an.robe = kPale;
        an.cloak = kPale;
        an.frontHand = {0.14, 0.02};
        an.frontAngle = -1.7;
        figure(p, an, s * 0.15, 0.95, 0.5);
        Figure like = dressed(Dress::Robes, Pose::Standing, Gesture::PointUp, -s);
        company(p, like, s * (half - 0.06), s * 0.28, 0.97, 0.48, half > 0.62 ? 6 : 4);
    }
}

void raisingOfLazarus(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    hill(p, -half - 0.05, 0.1, 0.9, -half * 0.45, 0.42, mix(kRock, kGreen, 0.2));
    hill(p, 0.05, half + 0.08, 0.98, half - 0.12, 0.2, kRock);
    ground(p, A, 0.9, kGrass);
    // the tomb in the rock, Lazarus standing bound in its mouth, a youth loosing the bands
    double tx = half - 0.16;
    cave(p, tx, 0.62, 0.09, 0.2);
    shrouded(p, {tx, 0.48}, {tx, 0.86}, 0.075);
    Figure y = youthFigure(p);
    y.facing = -1;
    y.gesture = Gesture::Reach;
    y.frontHand = reachFor(y, tx + 0.12, 0.96, 0.46, {tx + 0.03, 0.66});
    figure(p, y, tx + 0.12, 0.96, 0.46);
    // the stone rolled from the tomb's mouth
    cairo_save(cr);
    cairo_translate(cr, tx - 0.13, 0.86);
    cairo_rotate(cr, -0.25);
    cairo_rectangle(cr, -0.05, -0.1, 0.1, 0.2);
    paintShape(cr, kPale, -0.1, 0.1);
    cairo_restore(cr);
    // the apostles behind the Saviour
    double cx = -half * 0.35;
    Figure like = dressed(Dress::Robes, Pose::Standing, Gesture::Palm, 1);
    company(p, like, -half + 0.05, cx - 0.1, 0.95, 0.54, half > 0.62 ? 6 : 4);
    Figure c = dressed(Dress::Christ, Pose::Walking, Gesture::Bless, 1);
    Placed pc = figure(p, c, cx, 0.95, 0.62);
    scrollHeld(p, pc.back, 0.06, 0.9);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
    // Martha and Mary fallen at His feet
    for (int i = 0; i < 2; ++i) {
        Figure w = dressed(Dress::Woman, Pose::Prostrate, Gesture::Reach, -1);
        robesByChance(p, w);
        figure(p, w, cx + 0.17 + i * 0.12, 0.97, 0.4);
    }
}

void palm(Painter& p, Spot hand, double len) {
    cairo_t* cr = p.cr;
    Spot top{hand.x + len * 0.25, hand.y - len};
    cairo_move_to(cr, hand.x, hand.y + len * 0.1);
    cairo_curve_to(cr, hand.x + len * 0.05, hand.y - len * 0.4, top.x - len * 0.05, top.y + len * 0.3, top.x, top.y);
    strokePx(cr, kDarkGreen, 1.0);
    for (int i = 1; i <= 6; ++i) {
        Spot q = along(hand, top, 0.25 + i * 0.12);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, q.x, q.y);
            cairo_line_to(cr, q.x + s * len * 0.18 * (1.2 - i * 0.12), q.y + len * 0.08);
        }
    }
    strokePx(cr, kGreen, 1.2);
}

void entryIntoJerusalem(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    hill(p, -half - 0.05, -0.05, 0.9, -half + 0.12, 0.25, kRock);
    // Jerusalem: a wall with its gate and the towers and roofs behind it
    double w0 = std::max(0.12, half * 0.3), gateX = std::max(w0 + 0.16, half - 0.14);
    chamber(p, gateX + 0.08, 0.6, 0.14, 0.3, 1, kWall, kRed);
    church(p, gateX - 0.08, 0.62, 0.16, 0.36, 1, kWall, kGreen);
    cityWall(p, w0, 2 * gateX - w0, 0.84, 0.24, kWall, true);
    ground(p, A, 0.86, kGrass);
    // the tree with a child breaking off branches
    tree(p, 0.04, 0.84, 0.5, kGreen);
    Figure kid = youthFigure(p);
    kid.gesture = Gesture::Orant;
    figure(p, kid, 0.05, 0.54, 0.18);
    // the apostles following, the Saviour on the donkey, blessing, turned back to them
    Figure like = dressed(Dress::Robes, Pose::Walking, Gesture::Palm, 1);
    company(p, like, -half + 0.05, -half + 0.22, 0.96, 0.54, half > 0.62 ? 5 : 3);
    double dx = -0.12;
    donkey(p, dx, 0.97, 0.26, 1);
    Figure c = dressed(Dress::Christ, Pose::Seated, Gesture::Bless, -1);
    c.backHand = {0.05, 0.5};
    Placed pc = figure(p, c, dx + 0.04, 0.97 - 0.2, 0.46);
    scrollHeld(p, pc.back, 0.05, 0.4);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
    // children spreading garments before it, people coming out of the gate with palms
    cairo_move_to(cr, dx + 0.12, 0.965);
    cairo_line_to(cr, dx + 0.3, 0.96);
    cairo_line_to(cr, dx + 0.32, 0.99);
    cairo_line_to(cr, dx + 0.1, 0.995);
    cairo_close_path(cr);
    paintShape(cr, kRed, 0.96, 1.0);
    Figure ch = youthFigure(p);
    ch.pose = Pose::Kneeling;
    ch.gesture = Gesture::Reach;
    ch.facing = -1;
    figure(p, ch, dx + 0.3, 0.98, 0.2);
    for (int i = 0; i < (half > 0.62 ? 3 : 2); ++i) {
        Figure w = i % 2 ? dressed(Dress::Woman, Pose::Standing, Gesture::Palm, -1) : youthFigure(p);
        if (i % 2) robesByChance(p, w);
        w.facing = -1;
        w.gesture = Gesture::Palm;
        double x = gateX - 0.1 - i * 0.1;
        Placed pw = figure(p, w, x, 0.95 - (i % 2) * 0.03, 0.44);
        palm(p, pw.front, 0.12);
    }
}

void prayerInTheGarden(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    for (double t : {-0.75, -0.35, 0.05}) tree(p, t * half, 0.72, 0.32, kGreen);
    hill(p, -0.05, half + 0.06, 0.86, half * 0.5, 0.42, kRock);
    ground(p, A, 0.8, kGrass);
    // the angel with the cup in the sky
    double ax = half - 0.14;
    cloud(p, ax, 0.26, 0.2, 0.08);
    Figure an = dressed(Dress::Angel, Pose::Standing, Gesture::Offer, -1);
    robesByChance(p, an);
    cairo_save(cr);
    cairo_rectangle(cr, -half, 0, A, 0.27);
    cairo_clip(cr);
    Placed pa = figure(p, an, ax, 0.42, 0.36);
    cairo_restore(cr);
    chalice(p, pa.front.x - 0.02, pa.front.y - 0.035, 0.05);
    // the Saviour kneeling on the rock, praying with raised hands
    Figure c = dressed(Dress::Christ, Pose::Kneeling, Gesture::Pray, 1);
    c.frontHand = {0.2, 0.18};
    c.backHand = {0.16, 0.16};
    Placed pc = figure(p, c, half * 0.42, 0.56, 0.48);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
    // Peter, James and John asleep below
    for (int i = 0; i < 3; ++i) {
        Figure a = apostle(p, i == 0 ? 0 : i == 1 ? 4 : 1);
        a.pose = i == 1 ? Pose::Prostrate : Pose::Seated;
        a.gesture = Gesture::Grief;
        a.bow = i == 1 ? 0.2 : 0.75;
        a.facing = i == 2 ? -1 : 1;
        figure(p, a, -half + 0.12 + i * (A - 0.3) / 3, 0.98, 0.44);
    }
}

void carryingOfTheCross(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    cityWall(p, -half - 0.04, -half * 0.1, 0.82, 0.2, kWall, true);
    hill(p, half * 0.2, half + 0.06, 0.9, half - 0.12, 0.38, kRock);
    ground(p, A, 0.86, kGrass);
    // the women and the Mother of God following
    double mx = -half + 0.12;
    Figure w = dressed(Dress::Woman, Pose::Walking, Gesture::Grief, 1);
    robesByChance(p, w);
    figure(p, w, mx - 0.02, 0.93, 0.5);
    Figure m = dressed(Dress::Mother, Pose::Walking, Gesture::Grief, 1);
    figure(p, m, mx + 0.08, 0.96, 0.52);
    // Simon of Cyrene bearing the foot of the cross, the Saviour walking under it
    double cx = -0.02, ch = 0.6;
    Figure si = apostle(p, 8);
    si.halo = false;
    si.pose = Pose::Walking;
    si.gesture = Gesture::Hold;
    si.frontHand = {0.14, 0.3};
    si.backHand = {0.1, 0.33};
    figure(p, si, cx - 0.22, 0.96, 0.52);
    Figure c = dressed(Dress::Christ, Pose::Walking, Gesture::Hold, 1);
    c.bow = 0.2;
    c.frontHand = {0.08, 0.25};
    c.backHand = {-0.02, 0.28};
    Placed pc = figure(p, c, cx, 0.96, ch);
    // the cross on His shoulder, its foot trailing back to Simon
    Spot shoulder{pc.face.x + 0.01, pc.face.y + 0.07};
    Spot foot{cx - 0.2, 0.73}, head{shoulder.x + 0.12, shoulder.y - 0.06};
    double bw = 0.022;
    auto beam = [&](Spot a, Spot b) {
        double l = std::hypot(b.x - a.x, b.y - a.y), nx = -(b.y - a.y) / l * bw / 2, ny = (b.x - a.x) / l * bw / 2;
        polygon(cr, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
        paintShape(cr, kWood, std::min(a.y, b.y), std::max(a.y, b.y), 0.7);
    };
    beam(foot, head);
    // the crossbeam square to the upright, near its head
    Spot mid = along(foot, head, 0.74);
    double len = std::hypot(head.x - foot.x, head.y - foot.y), arm = 0.085;
    Spot across{-(head.y - foot.y) / len * arm, (head.x - foot.x) / len * arm};
    beam({mid.x - across.x, mid.y - across.y}, {mid.x + across.x, mid.y + across.y});
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
    // the soldiers leading the way to Golgotha
    for (int i = 0; i < (half > 0.62 ? 3 : 2); ++i) {
        Figure s = dressed(Dress::Warrior, Pose::Walking, Gesture::Point, 1);
        robesByChance(p, s);
        s.halo = false;
        s.beard = i % 2;
        s.gesture = i == 0 ? Gesture::Point : Gesture::Down;
        s.backHand = {0.04, 0.3};
        Placed ps = figure(p, s, cx + 0.2 + i * 0.13, 0.96 - i * 0.02, 0.54);
        staff(p, ps.back, 0.42, -M_PI / 2 + 0.1, false);
    }
}

// The Child as a small figure with the cross halo, held or standing (the Meeting, the Circumcision,
// the Fatherhood).
Figure childChrist() {
    Figure c = dressed(Dress::Christ, Pose::Standing, Gesture::Bless, 1);
    c.beard = 0;
    return c;
}

void doves(Painter& p, Spot at, double size) {
    cairo_t* cr = p.cr;
    for (int i = 0; i < 2; ++i) {
        double x = at.x + (i - 0.5) * size * 1.1, y = at.y - i * size * 0.3;
        ellipsePath(cr, x, y, size * 0.55, size * 0.32);
        ellipsePath(cr, x + size * 0.45, y - size * 0.25, size * 0.2, size * 0.2);
        paintShape(cr, Rgb{0.95, 0.94, 0.9}, y - size * 0.45, y + size * 0.32, 0.6);
    }
}

void jug(Painter& p, Spot at, double h) {
    cairo_t* cr = p.cr;
    smoothPath(cr, {{at.x - h * 0.12, at.y - h * 0.5}, {at.x + h * 0.12, at.y - h * 0.5}, {at.x + h * 0.3, at.y},
                    {at.x + h * 0.15, at.y + h * 0.5}, {at.x - h * 0.15, at.y + h * 0.5}, {at.x - h * 0.3, at.y}});
    paintShape(cr, Rgb{0.72, 0.42, 0.26}, at.y - h / 2, at.y + h / 2);
    highlight(cr, Rgb{0.72, 0.42, 0.26}, {{at.x - h * 0.15, at.y - h * 0.1}, {at.x - h * 0.1, at.y + h * 0.25}});
}

void circumcision(Painter& p, double A) {
    double half = A / 2;
    chamber(p, -half + 0.14, 0.86, 0.22, 0.55, -1, kWall, kRed);
    chamber(p, half - 0.14, 0.86, 0.22, 0.6, 1, mix(kWall, kOchre, 0.3), kGreen);
    velum(p, {-half + 0.18, 0.26}, {half - 0.18, 0.22}, 0.05, kRed);
    ground(p, A, 0.9, kGrass);
    ciborium(p, 0.02, 0.9, 0.3, 0.62, kRed);
    // the Child laid on the altar, the priest bending over Him
    double altarTop = 0.9 - 0.62 * 0.34;
    swaddled(p, {-0.07, altarTop - 0.025}, 0.15, 0.0, true);
    Figure pr = elder(p, 8, 3);
    pr.robe = kPale;
    pr.cloak = kBlue;
    pr.facing = -1;
    pr.bow = 0.35;
    pr.gesture = Gesture::Reach;
    double px0 = 0.27;
    pr.frontHand = reachFor(pr, px0, 0.95, 0.6, {0.06, altarTop - 0.03});
    figure(p, pr, px0, 0.95, 0.6);
    // the Mother of God and Joseph beside
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Pray, 1);
    Placed pm = figure(p, m, -0.28, 0.95, 0.6);
    motherLetters(p, pm.face, pm.faceHeight, pm.faceHeight * 1.3);
    if (half > 0.5) {
        Figure jo = elder(p, 4, 2);
        jo.gesture = Gesture::Palm;
        figure(p, jo, -0.28 - 0.16, 0.93, 0.56);
    }
}

void midPentecost(Painter& p, double A) {
    double half = A / 2;
    chamber(p, -half + 0.16, 0.7, 0.26, 0.5, -1, kWall, kRed);
    chamber(p, half - 0.16, 0.7, 0.26, 0.55, 1, mix(kWall, kOchre, 0.3), kGreen);
    velum(p, {-half + 0.22, 0.22}, {half - 0.22, 0.2}, 0.04, kRed);
    ground(p, A, 0.9, kGrass);
    // the youthful Saviour enthroned in the middle with an open scroll
    double ch = 0.58, cy = 0.8;
    throne(p, 0, cy - 0.28 * ch, cy, 0.2, kRed);
    Figure c = childChrist();
    c.pose = Pose::Seated;
    c.facing = 1;
    Placed pc = figure(p, c, -0.03, cy, ch);
    scrollHeld(p, {pc.back.x, pc.back.y}, 0.07, 0.3);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
    // the doctors of the law on benches either side, disputing
    int n = half > 0.62 ? 3 : 2;
    for (int s : {-1, 1}) {
        bench(p, s > 0 ? 0.16 : -half + 0.03, s > 0 ? half - 0.03 : -0.16, 0.98 - 0.28 * 0.5, 0.28 * 0.5, kOchre);
        for (int i = 0; i < n; ++i) {
            Figure d = apostle(p, 8 + i);
            d.halo = false;
            d.pose = Pose::Seated;
            d.facing = -s;
            d.gesture = i % 2 ? Gesture::Point : Gesture::Palm;
            if (i == 0) d.hair = kWhiteHair;
            Placed pd = figure(p, d, s * (0.22 + i * (half - 0.3) / std::max(1, n - 1) * 0.9), 0.98, 0.5);
            if (i == n - 1) bookHeld(p, {pd.back.x, pd.back.y}, 0.04, 0);
        }
    }
}

void meetingOfTheLord(Painter& p, double A) {
    double half = A / 2;
    chamber(p, -half + 0.14, 0.86, 0.22, 0.52, -1, kWall, kRed);
    velum(p, {-half + 0.18, 0.3}, {0.1, 0.16}, 0.04, kRed);
    ground(p, A, 0.9, kGrass);
    ciborium(p, 0.1, 0.9, 0.28, 0.66, kRed);
    // Joseph with the two doves and Anna with her scroll behind the Mother of God
    double mx = -0.1;
    if (half > 0.5) {
        Figure jo = elder(p, 4, 2);
        jo.gesture = Gesture::Offer;
        Placed pj = figure(p, jo, mx - 0.3, 0.95, 0.56);
        doves(p, {pj.front.x + 0.01, pj.front.y - 0.02}, 0.025);
    }
    Figure an = dressed(Dress::Woman, Pose::Standing, Gesture::Point, 1);
    an.robe = kBlue;
    an.cloak = kRed;
    an.frontHand = {0.12, 0.04};
    an.frontAngle = -1.7;
    Placed pa = figure(p, an, mx - 0.15, 0.94, 0.58);
    scrollHeld(p, pa.back, 0.08, 1.2);
    // the Mother of God giving the Child to Simeon, who takes Him in his veiled hands
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Reach, 1);
    m.bow = 0.15;
    Placed pm = figure(p, m, mx, 0.95, 0.6);
    motherLetters(p, pm.face, pm.faceHeight, pm.faceHeight * 1.3);
    Figure si = elder(p, 8, 3);
    si.facing = -1;
    si.bow = 0.4;
    si.gesture = Gesture::Offer;
    double sx = std::min(half - 0.12, 0.34);
    Placed ps = figure(p, si, sx, 0.95, 0.6);
    Figure c = childChrist();
    c.facing = -1;
    figure(p, c, (pm.front.x + ps.front.x) / 2 + 0.02, ps.front.y + 0.03, 0.22);
}

void lastJudgement(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    // the river of fire from the throne down to hell on the right
    smoothPath(cr, {{-0.02, 0.32}, {0.06, 0.32}, {0.16, 0.55}, {half * 0.6, 0.75}, {half + 0.05, 0.8}, {half + 0.05, 0.92},
                    {half * 0.5, 0.86}, {0.1, 0.62}});
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0.3, 0, 1);
    addStop(g, 0, Rgb{0.95, 0.6, 0.2});
    addStop(g, 1, Rgb{0.75, 0.15, 0.08});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokePx(cr, Rgb{0.5, 0.1, 0.05}, 0.8);
    // hell: dark, with the damned in the flames
    smoothPath(cr, {{half * 0.25, 1.02}, {half * 0.35, 0.86}, {half * 0.7, 0.8}, {half + 0.05, 0.84}, {half + 0.05, 1.02}});
    paintShape(cr, kBlack, 0.8, 1.0);
    for (int i = 0; i < 6; ++i) {
        double x = half * 0.4 + i * half * 0.11;
        cairo_move_to(cr, x - 0.02, 1.0);
        cairo_curve_to(cr, x - 0.03, 0.95, x + 0.01, 0.93, x, 0.89);
        cairo_curve_to(cr, x + 0.02, 0.93, x + 0.03, 0.96, x + 0.02, 1.0);
        cairo_close_path(cr);
    }
    setRgb(cr, Rgb{0.9, 0.35, 0.1});
    cairo_fill(cr);
    crowd(p, half * 0.45, half - 0.06, 0.93, 0.04, 4, false);
    // paradise's gate on the left, the righteous going to it
    chamber(p, -half + 0.1, 0.98, 0.12, 0.24, 1, kWall, kRed);
    crowd(p, -half + 0.22, -0.08, 0.88, 0.04, 5, true);
    // the apostles enthroned in two rows either side
    double ax0 = 0.24, ax1 = half - 0.04;
    for (int s : {-1, 1}) {
        bench(p, s > 0 ? ax0 - 0.02 : -ax1 - 0.02, s > 0 ? ax1 + 0.02 : -ax0 + 0.02, 0.43, 0.04, kOchre);
        crowd(p, s * ax0, s * ax1, 0.36, 0.045, half > 0.62 ? 6 : 4, true);
    }
    // the Saviour in glory, the Mother of God and the Forerunner interceding
    glory(p, 0, 0.2, 0.15, 0.19, Rgb{0.45, 0.62, 0.75});
    throne(p, 0, 0.28, 0.36, 0.12, kRed);
    Figure c = dressed(Dress::Christ, Pose::Seated, Gesture::Bless, 1);
    Placed pc = figure(p, c, -0.015, 0.36, 0.3);
    bookHeld(p, {pc.back.x, pc.back.y}, 0.035, 0);
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Pray, 1);
    m.bow = 0.15;
    figure(p, m, -0.19, 0.44, 0.32);
    Figure j = apostle(p, 3);
    j.robe = Rgb{0.45, 0.3, 0.18};
    j.cloak = kGreen;
    j.facing = -1;
    j.bow = 0.15;
    j.gesture = Gesture::Pray;
    figure(p, j, 0.19, 0.44, 0.32);
    // the prepared throne with the cross and the book, Adam and Eve kneeling before it
    double ty = 0.62;
    throne(p, -0.02, ty, ty + 0.07, 0.11, kRed);
    cross(p, -0.02, ty - 0.14, ty, ty - 0.1, 0.07, ty - 0.02, 0.012, kWood);
    bookHeld(p, {0.02, ty - 0.015}, 0.03, 0);
    Figure adam = dressed(Dress::Robes, Pose::Kneeling, Gesture::Pray, 1);
    adam.robe = kPale;
    adam.cloak = kGreen;
    adam.hair = kWhiteHair;
    adam.beard = 3;
    figure(p, adam, -0.14, ty + 0.1, 0.22);
    Figure eve = dressed(Dress::Woman, Pose::Kneeling, Gesture::Pray, -1);
    eve.robe = kBlue;
    eve.cloak = kRed;
    figure(p, eve, 0.1, ty + 0.1, 0.22);
    // the scales of the weighing of souls
    double sx = -0.02, sy = 0.8;
    cairo_move_to(cr, sx, sy + 0.12);
    cairo_line_to(cr, sx, sy);
    cairo_move_to(cr, sx - 0.07, sy + 0.01);
    cairo_line_to(cr, sx + 0.07, sy - 0.01);
    strokePx(cr, kInk, 1.2);
    for (int k : {-1, 1}) {
        double bx = sx + k * 0.07;
        cairo_move_to(cr, bx, sy - k * 0.01);
        cairo_line_to(cr, bx, sy + 0.05 - k * 0.01);
        strokePx(cr, kInk, 0.6);
        ellipsePath(cr, bx, sy + 0.055 - k * 0.01, 0.025, 0.008);
        paintGold(p, 0.5);
    }
}

void beforePilate(Painter& p, double A) {
    double half = A / 2;
    chamber(p, half - 0.2, 0.88, 0.3, 0.66, 1, mix(kWall, kOchre, 0.3), kRed);
    chamber(p, -half + 0.12, 0.8, 0.2, 0.45, -1, kWall, kGreen);
    ground(p, A, 0.9, kGrass);
    // Pilate on his judgement seat washing his hands, a servant pouring the water
    double px0 = half - 0.2, ph = 0.58;
    throne(p, px0 + 0.02, 0.96 - 0.28 * ph, 0.96, 0.17, kRed);
    Figure pi = dressed(Dress::Ruler, Pose::Seated, Gesture::Reach, -1);
    pi.robe = kBlue;
    pi.cloak = kRed;
    pi.halo = false;
    pi.hair = {0.3, 0.18, 0.09};
    pi.beard = 1;
    Figure sv = youthFigure(p);
    sv.gesture = Gesture::Reach;
    sv.bow = 0.2;
    double sx = px0 - 0.24, sh = 0.46;
    Placed pp = placed(pi, px0, 0.96, ph);
    Spot bowl{pp.front.x - 0.04, pp.front.y + 0.07}, pour{pp.front.x - 0.07, pp.front.y - 0.04};
    sv.frontHand = reachFor(sv, sx, 0.95, sh, pour);
    sv.backHand = reachFor(sv, sx, 0.95, sh, {bowl.x - 0.03, bowl.y});
    figure(p, sv, sx, 0.95, sh);
    figure(p, pi, px0, 0.96, ph);
    basin(p, bowl.x, bowl.y, 0.11);
    jug(p, pour, 0.075);
    // the Saviour bound between the soldiers, the chief priests accusing Him
    double cx = -0.06;
    Figure s = dressed(Dress::Warrior, Pose::Standing, Gesture::Down, 1);
    robesByChance(p, s);
    s.halo = false;
    s.beard = 1;
    s.backHand = {0.04, 0.3};
    Placed st = figure(p, s, cx - 0.13, 0.95, 0.56);
    staff(p, st.back, 0.45, -M_PI / 2 + 0.05, false);
    Figure c = dressed(Dress::Christ, Pose::Standing, Gesture::Hold, 1);
    Placed pc = figure(p, c, cx, 0.95, 0.62);
    cairo_t* cr = p.cr;
    cairo_move_to(cr, pc.front.x - 0.03, pc.front.y - 0.01);
    cairo_line_to(cr, pc.front.x + 0.02, pc.front.y + 0.01);
    cairo_move_to(cr, pc.front.x - 0.02, pc.front.y + 0.015);
    cairo_line_to(cr, pc.front.x + 0.015, pc.front.y - 0.015);
    strokePx(cr, Rgb{0.55, 0.45, 0.3}, 1.4);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
    if (half > 0.55) {
        Figure pr = apostle(p, 9);
        pr.halo = false;
        pr.gesture = Gesture::Point;
        pr.hair = kWhiteHair;
        figure(p, pr, cx - 0.26, 0.93, 0.54);
    }
}

void well(Painter& p, double x, double baseY, double w) {
    cairo_t* cr = p.cr;
    double h = w * 0.55;
    cairo_rectangle(cr, x - w / 2, baseY - h, w, h);
    paintShape(cr, kWall, baseY - h, baseY);
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, x - w / 2, baseY - h * i / 3);
        cairo_line_to(cr, x + w / 2, baseY - h * i / 3);
    }
    strokePx(cr, scaled(kWall, 0.6), 0.6);
    ellipsePath(cr, x, baseY - h, w / 2, w * 0.12);
    paintShape(cr, mix(kWall, kPale, 0.4), baseY - h - w * 0.12, baseY - h + w * 0.12);
    ellipsePath(cr, x, baseY - h, w * 0.38, w * 0.07);
    setRgb(cr, kBlack);
    cairo_fill(cr);
}

void samaritanWoman(Painter& p, double A) {
    double half = A / 2;
    hillsBehind(p, A, 0.86, 0.2, kRock);
    cityWall(p, half * 0.3, half - 0.02, 0.55, 0.12, kWall, false);
    ground(p, A, 0.86, kGrass);
    well(p, 0.0, 0.93, 0.2);
    // the Saviour seated by the well, blessing and speaking
    double cx = -0.22, ch = 0.6;
    bench(p, cx - 0.08, cx + 0.08, 0.96 - 0.28 * ch, 0.28 * ch, kDarkRock);
    Figure c = dressed(Dress::Christ, Pose::Seated, Gesture::Bless, 1);
    Placed pc = figure(p, c, cx, 0.96, ch);
    scrollHeld(p, pc.back, 0.06, 0.8);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
    // the woman with her jar
    Figure w = dressed(Dress::Woman, Pose::Standing, Gesture::Palm, -1);
    w.robe = kBlue;
    w.cloak = kRed;
    w.halo = true;
    w.backHand = {0.12, 0.42};
    Placed pw = figure(p, w, 0.2, 0.95, 0.58);
    jug(p, {pw.back.x, pw.back.y + 0.03}, 0.07);
    if (half > 0.62) {
        Figure like = dressed(Dress::Robes, Pose::Walking, Gesture::Palm, 1);
        company(p, like, -half + 0.05, -half + 0.14, 0.93, 0.5, 2);
    }
}

void blessingOfChildren(Painter& p, double A) {
    double half = A / 2;
    chamber(p, half - 0.14, 0.84, 0.22, 0.5, 1, mix(kWall, kOchre, 0.3), kGreen);
    ground(p, A, 0.88, kGrass);
    // the apostles behind the Saviour
    Figure like = dressed(Dress::Robes, Pose::Standing, Gesture::Palm, 1);
    company(p, like, -half + 0.05, -0.2, 0.92, 0.56, half > 0.62 ? 5 : 3);
    double cx = -0.12, ch = 0.62;
    throne(p, cx + 0.02, 0.96 - 0.28 * ch, 0.96, 0.17, kRed);
    Figure c = dressed(Dress::Christ, Pose::Seated, Gesture::Bless, 1);
    c.frontHand = {0.27, 0.42};
    c.frontAngle = 0.2;
    c.frontBlessing = true;
    Placed pc = figure(p, c, cx, 0.96, ch);
    christLetters(p, pc.face, pc.faceHeight, pc.faceHeight * 1.8);
    // the children before Him and their mothers bringing them
    for (int i = 0; i < (half > 0.62 ? 3 : 2); ++i) {
        Figure w = dressed(Dress::Woman, Pose::Standing, Gesture::Reach, -1);
        robesByChance(p, w);
        w.halo = false;
        figure(p, w, cx + 0.34 + i * 0.13, 0.92 - i * 0.02, 0.56);
    }
    for (int i = 0; i < 3; ++i) {
        Figure k = youthFigure(p);
        k.facing = -1;
        k.gesture = i == 0 ? Gesture::Pray : Gesture::Palm;
        figure(p, k, cx + 0.2 + i * 0.1, 0.97 - i * 0.005, 0.3 + 0.02 * i);
    }
}

void exaltationOfTheCross(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    church(p, 0, 0.62, std::min(0.6, A * 0.45), 0.6, 5, kWall, Rgb{0.85, 0.68, 0.3});
    ground(p, A, 0.9, kGrass);
    // the ambo, and the bishop on it lifting the cross over his head
    polygon(cr, {{-0.12, 0.8}, {0.12, 0.8}, {0.14, 0.92}, {-0.14, 0.92}});
    paintShape(cr, kRed, 0.8, 0.92);
    cairo_rectangle(cr, -0.13, 0.79, 0.26, 0.02);
    paintGold(p, 0.6);
    Figure b = dressed(Dress::Bishop, Pose::Standing, Gesture::Orant, 1);
    b.robe = kPale;
    b.cloak = kRed;
    b.hair = kWhiteHair;
    b.beard = 3;
    b.frontHand = {0.07, 0.0};
    b.backHand = {-0.05, 0.0};
    Placed pb = figure(p, b, 0, 0.8, 0.5);
    cross(p, (pb.front.x + pb.back.x) / 2, pb.front.y - 0.12, pb.front.y + 0.06, pb.front.y - 0.06, 0.09, pb.front.y + 0.03,
          0.014, Rgb{0.8, 0.62, 0.3});
    // deacons with candles either side
    for (int s : {-1, 1}) {
        Figure d = dressed(Dress::Deacon, Pose::Standing, Gesture::Hold, -s);
        d.robe = kPale;
        d.hair = {0.4, 0.26, 0.12};
        Placed pd = figure(p, d, s * 0.19, 0.9, 0.42);
        candle(p, pd.front, 0.07);
    }
    // Constantine and Helen at the sides, the people below
    double rx = std::min(half - 0.1, 0.42);
    for (int s : {-1, 1}) {
        Figure r = dressed(Dress::Ruler, Pose::Standing, Gesture::Palm, -s);
        r.robe = s < 0 ? kBlue : kGreen;
        r.cloak = kRed;
        r.hair = s < 0 ? Rgb{0.4, 0.26, 0.12} : Rgb{0.3, 0.18, 0.09};
        r.beard = s < 0 ? 2 : 0;
        figure(p, r, s * rx, 0.96, 0.58);
    }
    crowd(p, -rx + 0.09, -0.24, 0.9, 0.055, 2, false);
    crowd(p, 0.24, rx - 0.09, 0.9, 0.055, 2, false);
}

// ---------------------------------------------------------------------------------------------
// The symbolic images

// The halo of the Father and of the Wisdom: a red rhomb over a blue square, points of light
// round the round halo.
void starHalo(Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr;
    double s = r * 1.35;
    polygon(cr, {{cx - s * 0.8, cy - s * 0.8}, {cx + s * 0.8, cy - s * 0.8}, {cx + s * 0.8, cy + s * 0.8}, {cx - s * 0.8, cy + s * 0.8}});
    paintShape(cr, kBlue, cy - s, cy + s, 0.6);
    polygon(cr, {{cx, cy - s}, {cx + s, cy}, {cx, cy + s}, {cx - s, cy}});
    paintShape(cr, kRed, cy - s, cy + s, 0.6);
}

// A seraph: a red face-sized head with six wings about it.
void seraph(Painter& p, double x, double y, double r, Rgb colour) {
    cairo_t* cr = p.cr;
    for (int i = 0; i < 6; ++i) {
        double a = -M_PI / 2 + (i - 2.5) * 0.55 + (i >= 3 ? M_PI - 1.4 : 0);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        ellipsePath(cr, r * 0.9, 0, r * 0.9, r * 0.3);
        paintShape(cr, colour, -r, r, 0.6);
        cairo_restore(cr);
    }
    smallFace(p, x, y, r * 0.75, 0, true);
}

// The Saviour in the medallion of a half-figure (as in the Deesis row), scaled to the circle.
void christMedallion(Painter& p, double cx, double cy, double r, Rgb ground) {
    cairo_t* cr = p.cr;
    ellipsePath(cr, cx, cy, r, r);
    paintShape(cr, ground, cy - r, cy + r, 0);
    cairo_save(cr);
    ellipsePath(cr, cx, cy, r, r);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy - r * 0.95);
    cairo_scale(cr, r * 1.55, r * 1.55);
    christHalf(p, 0);
    cairo_restore(cr);
    ellipsePath(cr, cx, cy, r, r);
    p.gold.use(cr);
    cairo_set_line_width(cr, std::max(1.5 * px(cr), r * 0.06));
    cairo_stroke(cr);
}

void sophia(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    double k = std::min(1.0, A / 1.1);  // narrower boards draw smaller side figures
    double wide = std::max(0.0, A - 1.1);
    // at the top the prepared throne with the angels bowing to it, in the heaven
    heavenArc(p, 0, 0.16);
    throne(p, 0, 0.07, 0.12, 0.07, kRed);
    bookHeld(p, {0, 0.055}, 0.03, 0);
    for (int s : {-1, 1}) {
        Figure an = dressed(Dress::Angel, Pose::Kneeling, Gesture::Offer, -s);
        robesByChance(p, an);
        figure(p, an, s * 0.12, 0.15, 0.16);
    }
    // the Saviour blessing above the Wisdom
    christMedallion(p, 0, 0.25, 0.075, Rgb{0.35, 0.55, 0.68});
    // the fiery angel enthroned in the glory of stars
    double gr = 0.19 * k + 0.02 + wide * 0.12;
    glory(p, 0, 0.6, gr, 0.3, Rgb{0.2, 0.34, 0.6});
    for (int i = 0; i < 10; ++i) {
        double a = 2 * M_PI * i / 10;
        star(p, std::cos(a) * (0.15 * k + 0.02), 0.6 + std::sin(a) * 0.24, 0.01);
    }
    throne(p, 0, 0.72, 0.86, 0.16, kRed);
    Palette fire = skinned(p.pal, Rgb{0.86, 0.32, 0.16}, Rgb{0.5, 0.12, 0.06});
    Painter q{p.cr, p.rng, p.gold, fire};
    Figure w = dressed(Dress::Angel, Pose::Seated, Gesture::Hold, 1);
    w.robe = Rgb{0.62, 0.14, 0.1};
    w.cloak = Rgb{0.85, 0.66, 0.3};
    w.frontHand = {0.15, 0.36};
    w.backHand = {-0.1, 0.4};
    double wh = 0.5;
    Placed pw = figure(q, w, -0.02, 0.86, wh);
    staff(p, pw.front, 0.3, -M_PI / 2 + 0.15, true);
    scrollHeld(p, pw.back, 0.05, 1.4);
    // a crown over the halo
    double cy = pw.face.y - pw.faceHeight * 0.55, cw = pw.faceHeight * 0.45;
    polygon(cr, {{pw.face.x - cw, cy}, {pw.face.x - cw * 1.1, cy - cw}, {pw.face.x - cw * 0.4, cy - cw * 0.55},
                 {pw.face.x, cy - cw * 1.2}, {pw.face.x + cw * 0.4, cy - cw * 0.55}, {pw.face.x + cw * 1.1, cy - cw},
                 {pw.face.x + cw, cy}});
    paintGold(p, 0.6);
    // the Mother of God with the Child in a medallion, the Forerunner with his scroll
    double sx = std::min(half - 0.1 * k, gr + 0.13 + wide * 0.1), fh = 0.6 * k + wide * 0.16;
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Hold, 1);
    Placed pm = figure(p, m, -sx, 0.97, fh);
    double mr = fh * 0.09;
    Spot mc{pm.front.x - fh * 0.02, pm.front.y - fh * 0.06};
    ellipsePath(cr, mc.x, mc.y, mr, mr);
    paintShape(cr, p.pal.tunic, mc.y - mr, mc.y + mr);
    Figure child = childChrist();
    figureHead(p, child, {mc.x, mc.y}, mr * 0.9, 0, false);
    ellipsePath(cr, mc.x, mc.y, mr, mr);
    p.gold.use(cr);
    cairo_set_line_width(cr, 1.2 * px(cr));
    cairo_stroke(cr);
    Figure j = apostle(p, 3);
    j.robe = Rgb{0.45, 0.3, 0.18};
    j.cloak = kGreen;
    j.facing = -1;
    j.gesture = Gesture::Palm;
    Placed pj = figure(p, j, sx, 0.97, fh);
    scrollHeld(p, pj.back, 0.07 * k, 1.3);
}

// The True Vine: the Saviour in the middle, the vine rising from behind Him and winding into
// rings that hold the apostles.
void trueVine(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    const Rgb vine{0.36, 0.24, 0.12};
    // the twelve rings round the Saviour on an oval, as many as fit its length
    double r = 0.085;
    double ax = half - r - 0.03, ay = 0.5 - r - 0.03;
    double around = 2 * M_PI * std::sqrt((ax * ax + ay * ay) / 2);
    r = std::min(r, around / 12 / 2.3);
    ax = half - r - 0.03;
    ay = 0.5 - r - 0.03;
    std::vector<Spot> rings;
    for (int i = 0; i < 12; ++i) {
        double a = -M_PI / 2 + 2 * M_PI * (i + 0.5) / 12;
        rings.push_back({std::cos(a) * ax, 0.5 + std::sin(a) * ay});
    }
    // the stems from the middle out to each ring, then the rings
    for (const Spot& q : rings) {
        cairo_move_to(cr, 0, 0.95);
        cairo_curve_to(cr, q.x * 0.3, 0.8, q.x * 0.7, q.y + 0.15, q.x, q.y + r);
    }
    strokePx(cr, vine, 2.4);
    for (const Spot& q : rings) {
        ellipsePath(cr, q.x, q.y, r, r);
        strokePx(cr, vine, 2.4);
        // leaves and grapes on the ring
        for (int i = 0; i < 3; ++i) {
            double a = M_PI * (0.2 + 0.6 * i);
            Spot l{q.x + std::cos(a) * r * 1.15, q.y + std::sin(a) * r * 1.15};
            ellipsePath(cr, l.x, l.y, r * 0.22, r * 0.14);
            paintShape(cr, kGreen, l.y - r * 0.2, l.y + r * 0.2, 0.5);
        }
        for (int i = 0; i < 4; ++i) {
            ellipsePath(cr, q.x + r * (0.95 + 0.12 * (i % 2)), q.y + r * (0.5 + 0.12 * i), r * 0.08, r * 0.08);
        }
        setRgb(cr, Rgb{0.4, 0.18, 0.35});
        cairo_fill(cr);
    }
    for (size_t i = 0; i < rings.size(); ++i) {
        const Spot& q = rings[i];
        ellipsePath(cr, q.x, q.y, r * 0.92, r * 0.92);
        paintShape(cr, Rgb{0.35, 0.55, 0.68}, q.y - r, q.y + r, 0);
        cairo_save(cr);
        ellipsePath(cr, q.x, q.y, r * 0.92, r * 0.92);
        cairo_clip(cr);
        Figure a = apostle(p, int(i));
        smoothPath(cr, {{q.x - r * 0.85, q.y + r}, {q.x - r * 0.7, q.y + r * 0.35}, {q.x, q.y + r * 0.2}, {q.x + r * 0.7, q.y + r * 0.35},
                        {q.x + r * 0.85, q.y + r}});
        paintShape(cr, a.cloak, q.y + r * 0.2, q.y + r, 0.6);
        halo(p, q.x, q.y - r * 0.22, r * 0.48);
        figureHead(p, a, {q.x, q.y - r * 0.18}, r * 0.55, 0, false);
        cairo_restore(cr);
    }
    // the Saviour with the open Gospel, blessing
    double cr0 = std::min(0.24, half * 0.55);
    christMedallion(p, 0, 0.5, cr0, Rgb{0.82, 0.68, 0.36});
}

// The Ancient of Days enthroned, the youthful Saviour on His knees holding the sphere with the
// dove of the Spirit, seraphim about them.
void fatherhood(Painter& p, double A) {
    double half = A / 2;
    double k = std::min(1.0, A / 1.0);
    glory(p, 0, 0.5, std::min(half - 0.04, 0.42), 0.48, Rgb{0.3, 0.46, 0.66});
    for (int i = 0; i < 6; ++i) {
        double a = M_PI * (1.1 + 0.16 * i);
        seraph(p, std::cos(a) * std::min(half - 0.1, 0.34), 0.5 + std::sin(a) * 0.4, 0.04, i % 2 ? kRed : kBlue);
    }
    double h = 0.9 * k, feet = 0.96;
    throne(p, 0, feet - 0.28 * h, feet, 0.4 * k, kRed);
    Palette white = robed(p.pal, Rgb{0.92, 0.9, 0.84}, Rgb{0.96, 0.95, 0.9});
    Painter q{p.cr, p.rng, p.gold, white};
    Figure f = dressed(Dress::Christ, Pose::Seated, Gesture::Bless, 1);
    f.hair = {0.94, 0.93, 0.9};
    f.beard = 3;
    f.backHand = {-0.1, 0.5};
    starHalo(p, -0.03, feet - h + 0.272 * h, 0.085 * h);
    Placed pf = figure(q, f, -0.03, feet, h);
    scrollHeld(p, pf.back, 0.09 * k, 1.2);
    // the Son on His knees with the sphere and the dove
    Figure c = childChrist();
    c.pose = Pose::Seated;
    c.gesture = Gesture::Hold;
    Placed pc = figure(p, c, 0.0, feet - 0.3 * h, 0.38 * k);
    cairo_t* cr = p.cr;
    double sr = 0.06 * k;
    Spot sc{pc.front.x + 0.01, pc.front.y - sr * 0.6};
    ellipsePath(cr, sc.x, sc.y, sr, sr);
    paintShape(cr, Rgb{0.4, 0.6, 0.78}, sc.y - sr, sc.y + sr);
    dove(p, sc.x, sc.y - sr * 0.1, sr * 0.7);
}

// The Only-begotten Son: the Lord Sabaoth above with the dove on His breast, angels holding the sun
// and the moon, the youthful Saviour on the cherubim, and below the Saviour in armour on the
// cross between the angel casting down Satan and Death with his scythe.
void onlyBegotten(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    double k = std::clamp(A / 1.1, 0.8, 1.25);  // the figures grow a little with the board
    // the earth of the lowest register with its hills
    hillsBehind(p, A, 0.92, 0.58, kRock);
    ground(p, A, 0.9, kGrass);
    // the Father in the heaven at the top, the dove on His breast
    double hr = std::min(half - 0.02, 0.42);
    heavenArc(p, 0, hr);
    Palette white = robed(p.pal, Rgb{0.92, 0.9, 0.84}, Rgb{0.96, 0.95, 0.9});
    white.hair = {0.94, 0.93, 0.9};
    Painter q{p.cr, p.rng, p.gold, white};
    cairo_save(cr);
    cairo_arc(cr, 0, 0, hr * 0.7, 0, M_PI);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_scale(cr, 0.32, 0.32);
    christHalf(q, 1);
    cairo_restore(cr);
    ellipsePath(cr, 0, 0.22, 0.036, 0.036);
    paintShape(cr, Rgb{0.35, 0.55, 0.75}, 0.18, 0.26, 0.6);
    dove(p, 0, 0.215, 0.028);
    // the sun and the moon held by angels
    double ex = std::min(half - 0.1, 0.2 + 0.22 * k);
    for (int s : {-1, 1}) {
        Placed a = flyingAngel(p, s * ex, 0.2, 0.22 * k, -s, kBlue, s < 0 ? kRed : kGreen, Gesture::Offer);
        double r = 0.035 * k;
        ellipsePath(cr, a.front.x, a.front.y - r, r, r);
        paintShape(cr, s < 0 ? Rgb{0.88, 0.34, 0.16} : Rgb{0.85, 0.85, 0.8}, a.front.y - 2 * r, a.front.y, 0.6);
    }
    // the youthful Saviour on the red wings of the cherubim
    for (int i = -2; i <= 2; ++i) seraph(p, i * 0.05 * k, 0.52, 0.03 * k, kRed);
    Figure e = childChrist();
    e.pose = Pose::Seated;
    Placed pe = figure(p, e, -0.02, 0.52, 0.26 * k);
    scrollHeld(p, pe.back, 0.035, 0.8);
    // below: the cross, the Saviour in armour seated before it on the tomb
    cross(p, 0, 0.55, 0.98, 0.64, 0.3 * k, 0.9, 0.022, kWood);
    tomb(p, -0.1 * k, 0.1 * k, 0.88, 0.1, kPale);
    Figure w = dressed(Dress::Warrior, Pose::Seated, Gesture::Bless, 1);
    w.robe = kRed;
    w.cloak = kRed;
    w.hair = p.pal.hair;
    Placed pw = figure(p, w, -0.03, 0.98, 0.36 * k);
    crossHalo(p, pw.face.x, pw.face.y - pw.faceHeight * 0.12, pw.faceHeight * 0.8, false);
    figureHead(p, w, pw.face, pw.faceHeight, 0, false);
    // the angel casting Satan down on the left, Death with his scythe on the right
    double lx = std::min(half - 0.12, 0.18 + 0.16 * k);
    Figure an = dressed(Dress::Angel, Pose::Walking, Gesture::Point, 1);
    robesByChance(p, an);
    an.frontHand = {0.24, 0.4};
    Placed pa = figure(p, an, -lx, 0.92, 0.4 * k);
    staff(p, pa.front, 0.24 * k, 0.7, false);
    satan(p, -lx + 0.14 * k, 0.99, 0.22 * k, Gesture::Reach, -1);
    Palette bone = skinned(p.pal, Rgb{0.72, 0.7, 0.64}, Rgb{0.3, 0.28, 0.24});
    Painter qb{p.cr, p.rng, p.gold, bone};
    Figure death = dressed(Dress::Fool, Pose::Walking, Gesture::Point, -1);
    death.halo = false;
    death.cloak = kBlack;
    death.hair = kBlack;
    Placed pd = figure(qb, death, lx, 0.97, 0.4 * k);
    cairo_move_to(cr, pd.front.x, pd.front.y + 0.12 * k);
    cairo_line_to(cr, pd.front.x + 0.01, pd.front.y - 0.14 * k);
    cairo_curve_to(cr, pd.front.x - 0.04 * k, pd.front.y - 0.17 * k, pd.front.x - 0.09 * k, pd.front.y - 0.14 * k,
                   pd.front.x - 0.12 * k, pd.front.y - 0.1 * k);
    strokePx(cr, kInk, 1.4);
}

// The Unsleeping Eye: the youthful Saviour resting on a bed with His eyes open, the Mother of God
// at His head, an angel with a fan at His feet, another bringing the instruments of the Passion.
void unsleepingEye(Painter& p, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    ground(p, A, 0.8, kGrass);
    for (double t : {-0.85, 0.85}) tree(p, t * half, 0.82, 0.34, kGreen);
    for (int i = 0; i < 7; ++i) {
        double x = -half + 0.06 + i * (A - 0.12) / 6, y = 0.9 + 0.04 * (i % 2);
        cairo_move_to(cr, x, y + 0.04);
        cairo_line_to(cr, x, y);
        strokePx(cr, kDarkGreen, 1.0);
        ellipsePath(cr, x, y, 0.012, 0.012);
        setRgb(cr, i % 2 ? kRed : kPale);
        cairo_fill(cr);
    }
    double len = std::min(0.5, A * 0.4), x0 = -len / 2 + 0.02;
    // the Mother of God standing at His head, the angel with the fan at His feet
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Pray, 1);
    Placed pm = figure(p, m, x0 - 0.08, 0.9, 0.6);
    motherLetters(p, pm.face, pm.faceHeight, pm.faceHeight * 1.3);
    Figure an = dressed(Dress::Angel, Pose::Standing, Gesture::Hold, -1);
    robesByChance(p, an);
    double ax = std::min(half - 0.1, x0 + len + 0.12);
    Placed pa = figure(p, an, ax, 0.9, 0.54);
    staff(p, pa.front, 0.3, -M_PI / 2 - 0.2, false);
    Spot fan{pa.front.x - 0.06, pa.front.y - 0.2};
    ellipsePath(cr, fan.x, fan.y, 0.035, 0.035);
    paintGold(p, 0.6);
    seraph(p, fan.x, fan.y, 0.02, kRed);
    // the flying angel with the cross, the spear and the reed
    Placed fl = flyingAngel(p, ax - 0.08, 0.2, 0.26, -1, kBlue, kRed, Gesture::Hold);
    cross(p, fl.front.x, fl.front.y - 0.1, fl.front.y + 0.06, fl.front.y - 0.06, 0.07, fl.front.y + 0.03, 0.01, kWood);
    cairo_move_to(cr, fl.front.x + 0.04, fl.front.y + 0.06);
    cairo_line_to(cr, fl.front.x - 0.02, fl.front.y - 0.12);
    strokePx(cr, kInk, 0.9);
    // the youthful Saviour on the bed, His head on His hand
    Figure c = childChrist();
    reclining(p, c, x0, x0 + len, 0.86, Rgb{0.86, 0.68, 0.32});
}

// The Church of Christ: the Saviour enthroned as its head over a church of many domes, which
// stands on seven pillars and holds the Mother of God, the apostles and the saints.
void churchOfChrist(Painter& p, double A) {
    double w = std::min(A - 0.1, 0.95);
    ground(p, A, 0.94, kGrass);
    church(p, 0, 0.47, w * 0.86, 0.36, 5, kWall, Rgb{0.85, 0.68, 0.3});
    arcade(p, -w / 2, w / 2, 0.95, 0.48, 6, kWall);
    // the saints in the bays: the Mother of God in the middle, apostles and hierarchs about her
    double bw = w / 6;
    for (int i = 0; i < 6; ++i) {
        double cx = -w / 2 + bw * (i + 0.5);
        if (i == 2 || i == 3) continue;
        crowd(p, cx - bw * 0.22, cx + bw * 0.22, 0.64, std::min(0.04, bw * 0.26), 2, true);
        crowd(p, cx - bw * 0.28, cx + bw * 0.28, 0.8, std::min(0.045, bw * 0.3), 2, true);
    }
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Orant, 1);
    Placed pm = figure(p, m, 0, 0.94, std::min(0.42, bw * 2.4));
    motherLetters(p, pm.face, pm.faceHeight, pm.faceHeight * 1.9);
    // the Saviour enthroned above in a glory
    glory(p, 0, 0.14, 0.12, 0.13, Rgb{0.45, 0.62, 0.75});
    throne(p, 0, 0.17, 0.23, 0.1, kRed);
    Figure c = dressed(Dress::Christ, Pose::Seated, Gesture::Bless, 1);
    Placed pc = figure(p, c, -0.015, 0.23, 0.22);
    bookHeld(p, {pc.back.x, pc.back.y}, 0.03, 0);
}

struct Scene {
    int number;
    const char* title;  // the start of the catalogue's title, to refuse a renumbered list
    void (*paint)(Painter&, double);
};

const Scene kScenes[] = {
    {390, "Беседа", samaritanWoman},
    {391, "Благословение Детей", blessingOfChildren},
    {393, "Воздвижение", exaltationOfTheCross},
    {394, "Вознесение", ascension},
    {395, "Воскресение", resurrection},
    {396, "Воскрешение Лазаря", raisingOfLazarus},
    {397, "Вход", entryIntoJerusalem},
    {400, "Единородный", onlyBegotten},
    {401, "Крещение", baptism},
    {402, "Лоза", trueVine},
    {403, "Моление", prayerInTheGarden},
    {405, "Несение", carryingOfTheCross},
    {406, "Обрезание", circumcision},
    {407, "Омовение", washingOfFeet},
    {410, "Преображение", transfiguration},
    {432, "Спас Недреманное", unsleepingEye},
    {438, "Сретение", meetingOfTheLord},
    {439, "Страшный", lastJudgement},
    {440, "Тайная", lastSupper},
    {441, "Уверение", incredulityOfThomas},
    {444, "Христос на Суде", beforePilate},
    {447, "Церковь Христова", churchOfChrist},
    {408, "Отечество", fatherhood},
    {409, "Положение", entombment},
    {411, "Преполовение", midPentecost},
    {412, "Распятие", crucifixion},
    {413, "Рождество", nativity},
    {415, "Снятие", descentFromCross},
    {416, "София", sophia},
    {417, "Сошествие", descentIntoHades},
};

}  // namespace

bool paintChristScene(Painter& p, const Subject& subject, double aspect) {
    for (const Scene& s : kScenes) {
        if (s.number != subject.number) continue;
        if (subject.title.compare(0, std::strlen(s.title), s.title) != 0) return false;
        s.paint(p, aspect);
        return true;
    }
    return false;
}

}  // namespace pictures
