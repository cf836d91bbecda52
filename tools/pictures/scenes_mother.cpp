// The feasts of the Mother of God and the symbolic images of her list, each drawn as the event
// or the image with the figures and things that name it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenery.h"
#include "scenes.h"

namespace pictures {

namespace {

const Rgb kPurple{0.42, 0.14, 0.32};

// Courses of dressed stone filling the rectangle x, y, w, h.
void stoneCourses(Painter& p, double x, double y, double w, double h) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, x, y, w, h);
    setRgb(cr, Rgb{0.78, 0.74, 0.66});
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.7);
    int rows = 3;
    for (int r = 0; r < rows; ++r) {
        double yy = y + h * r / rows;
        cairo_move_to(cr, x, yy);
        cairo_line_to(cr, x + w, yy);
        for (double xx = x + (r % 2) * 0.02; xx < x + w; xx += 0.04) {
            cairo_move_to(cr, xx, yy);
            cairo_line_to(cr, xx, yy + h / rows);
        }
    }
    strokePx(cr, Rgb{0.5, 0.45, 0.38}, 0.5, 0.8);
}

// A log lying along x..x + w, its cut end to the right.
void timber(Painter& p, double x, double y, double w, double h) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, x, y, w, h);
    setRgb(cr, Rgb{0.5, 0.32, 0.16});
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.7);
    for (double t : {0.3, 0.6}) {
        cairo_move_to(cr, x + w * 0.02, y + h * t);
        cairo_line_to(cr, x + w * 0.98, y + h * t);
    }
    strokePx(cr, Rgb{0.32, 0.2, 0.1}, 0.5, 0.7);
    ellipsePath(cr, x + w, y + h / 2, h * 0.3, h / 2);
    setRgb(cr, Rgb{0.78, 0.6, 0.38});
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.6);
}

// A fir of the northern woods.
void fir(Painter& p, double x, double baseY, double h) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, x - h * 0.025, baseY - h * 0.2, h * 0.05, h * 0.2);
    setRgb(cr, Rgb{0.36, 0.22, 0.12});
    cairo_fill(cr);
    cairo_move_to(cr, x, baseY - h);
    for (int i = 1; i <= 4; ++i) {
        double y = baseY - h + h * 0.2 * i, w = h * 0.07 * (i + 1);
        cairo_line_to(cr, x + w, y);
        cairo_line_to(cr, x + w * 0.45, y);
    }
    for (int i = 4; i >= 1; --i) {
        double y = baseY - h + h * 0.2 * i, w = h * 0.07 * (i + 1);
        cairo_line_to(cr, x - w * 0.45, y);
        cairo_line_to(cr, x - w, y);
    }
    cairo_close_path(cr);
    setRgb(cr, Rgb{0.16, 0.32, 0.2});
    cairo_fill_preserve(cr);
    strokePx(cr, Rgb{0.08, 0.18, 0.1}, 0.6);
}

// МР ΘΥ either side of her halo.
void named(Painter& p, const Placed& m) { motherLetters(p, m.face, m.faceHeight, m.faceHeight * 0.9 + 0.045); }

// The righteous Joachim, grey-haired, and Anna, as the feasts of the Mother of God's childhood
// show them.
Figure joachim(Pose pose, Gesture g, double facing) {
    Figure f = dressed(Dress::Robes, pose, g, facing);
    f.hair = {0.72, 0.7, 0.66};
    f.beard = 2;
    f.robe = kBlue;
    f.cloak = kOchre;
    return f;
}

Figure anna(Pose pose, Gesture g, double facing) {
    Figure f = dressed(Dress::Woman, pose, g, facing);
    f.robe = kBlue;
    f.cloak = kRed;
    return f;
}

void angelBust(Painter& p, double x, double y, double r, Rgb robe);
void gift(Painter& p, Spot hands, double s);

// The archangel Gabriel as he comes with the tidings: staff in one hand, blessing with the other.
void gabriel(Painter& p, double x, double y, double h, Pose pose, Rgb chiton, Rgb himation) {
    Figure f = dressed(Dress::Angel, pose, Gesture::Bless, 1);
    f.backHand = {-0.09, 0.44};  // the staff passes behind his head
    f.robe = chiton;
    f.cloak = himation;
    f.hair = {0.52, 0.32, 0.14};
    Placed g = figure(p, f, x, y, h);
    staff(p, g.back, h * 0.62, -M_PI / 2 - 0.1, false);
}

// The purple yarn the Virgin was spinning for the temple's veil.
void spindle(Painter& p, Spot hand, double len) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, hand.x, hand.y - len * 0.1);
    cairo_line_to(cr, hand.x + len * 0.05, hand.y + len * 0.9);
    strokePx(cr, kUmber, 1.0);
    ellipsePath(cr, hand.x + len * 0.06, hand.y + len * 0.45, len * 0.1, len * 0.14);
    setRgb(cr, kPurple);
    cairo_fill_preserve(cr);
    strokePx(cr, scaled(kPurple, 0.5), 0.6);
    cairo_move_to(cr, hand.x, hand.y - len * 0.1);
    cairo_curve_to(cr, hand.x - len * 0.2, hand.y - len * 0.4, hand.x - len * 0.1, hand.y - len * 0.6, hand.x - len * 0.15,
                   hand.y - len * 0.8);
    strokePx(cr, kPurple, 0.8);
}

void annunciation(Painter& p, const Subject&, double A) {
    double half = A / 2;
    ground(p, A, 0.88, kGrass);
    chamber(p, -half + 0.17, 0.9, 0.26, 0.5, -1, kWall, kRed);
    chamber(p, half - 0.2, 0.9, 0.3, 0.64, 1, mix(kWall, kOchre, 0.3), kGreen);
    velum(p, {-half + 0.27, 0.34}, {half - 0.3, 0.24}, 0.05, kRed);
    double vx = half * 0.38 + 0.06;
    heavenArc(p, -0.05, 0.13);
    ray(p, {-0.02, 0.08}, {vx - 0.05, 0.33}, 0.035);
    // drawn one after the other: the order of a call's arguments is the compiler's to choose
    Rgb chiton = p.rng.chance(0.5) ? kBlue : kGreen;
    Rgb himation = p.rng.chance(0.5) ? kRed : kOchre;
    gabriel(p, -half * 0.42 - 0.03, 0.95, 0.74, Pose::Walking, chiton, himation);
    double h = 0.7, seatY = 0.95 - 0.3 * h;
    throne(p, vx + 0.03, seatY, 0.95, 0.22, kRed);
    Figure m = dressed(Dress::Mother, Pose::Seated, Gesture::Palm, -1);
    Placed v = figure(p, m, vx, 0.95, h);
    named(p, v);
    spindle(p, v.back, 0.12);
}

// The Ancient of Days: white hair and beard round a face, under a cross halo.
void ancientHead(Painter& p, double cx, double fy, double fh) {
    cairo_t* cr = p.cr;
    const Rgb white{0.92, 0.9, 0.86};
    crossHalo(p, cx, fy - fh * 0.1, fh * 0.85, false);
    ellipsePath(cr, cx, fy - fh * 0.08, fh * 0.46, fh * 0.52);
    setRgb(cr, white);
    cairo_fill(cr);
    smallFace(p, cx, fy, fh, 0, false);
    cairo_move_to(cr, cx - fh * 0.36, fy);
    cairo_curve_to(cr, cx - fh * 0.4, fy + fh * 0.7, cx + fh * 0.4, fy + fh * 0.7, cx + fh * 0.36, fy);
    cairo_curve_to(cr, cx + fh * 0.2, fy + fh * 0.25, cx - fh * 0.2, fy + fh * 0.25, cx - fh * 0.36, fy);
    setRgb(cr, white);
    cairo_fill(cr);
}

// The Ustyug Annunciation: both stand on the gold, no buildings, the Child Emmanuel on the
// Virgin's breast and the Ancient of Days above. The Ustyug icon itself has Him enthroned in a
// mandorla among red cherubim and the Child in a medallion; its other copy in the list shows
// Him in the segment of heaven, the Child without a medallion, and red yarn in her hand.
void annunciationUstyug(Painter& p, const Subject& s, double A) {
    const std::string t = upperCyrillic(s.title);
    const bool mandorla = t.find("БЛАГОВЕЩЕНИЕ УСТЮЖ") != std::string::npos;
    double half = A / 2;
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, -half, 0.93, A, 0.08);
    setRgb(cr, mandorla ? scaled(kGreen, 0.9) : kOchre);
    cairo_fill(cr);
    double vx = half * 0.45;
    if (mandorla) {
        double my = 0.13, rx = 0.13, ry = 0.12;
        glory(p, 0, my, rx, ry, Rgb{0.22, 0.36, 0.6});
        for (int i = 0; i < 8; ++i) {
            double a = 2 * M_PI * (i + 0.5) / 8;
            angelBust(p, std::cos(a) * rx * 1.05, my + std::sin(a) * ry * 1.05, 0.018, kCinnabar);
        }
        ancientHead(p, 0, my - 0.02, 0.07);
        cairo_move_to(cr, -0.05, my + 0.02);
        cairo_curve_to(cr, -0.06, my + 0.1, 0.06, my + 0.1, 0.05, my + 0.02);
        cairo_close_path(cr);
        paintShape(cr, kPale, my, my + 0.1);
        ray(p, {0.06, my + 0.06}, {vx - 0.02, 0.27}, 0.03);
    } else {
        heavenArc(p, 0, 0.24);
        ancientHead(p, 0, 0.1, 0.1);
        ray(p, {0.06, 0.16}, {vx - 0.02, 0.27}, 0.03);
    }
    if (mandorla) gabriel(p, -half * 0.45, 0.96, 0.86, Pose::Standing, kGreen, kOchre);
    else gabriel(p, -half * 0.45, 0.96, 0.86, Pose::Standing, kPale, kRed);
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Palm, -1);
    double h = 0.84;
    Placed v = figure(p, m, vx, 0.96, h);
    named(p, v);
    if (mandorla) {
        // the thread falling from her hand
        cairo_move_to(cr, v.back.x, v.back.y);
        cairo_curve_to(cr, v.back.x + 0.02, v.back.y + 0.1, v.back.x - 0.02, v.back.y + 0.2, v.back.x, v.back.y + 0.28);
        strokePx(cr, kPurple, 1.0);
    } else {
        ellipsePath(cr, v.back.x + 0.01, v.back.y + 0.05, 0.025, 0.04);
        setRgb(cr, kCinnabar);
        cairo_fill_preserve(cr);
        strokePx(cr, scaled(kCinnabar, 0.5), 0.6);
    }
    // the Child Emmanuel on her breast, blessing
    double cx = vx - 0.01 * h, cy = 0.96 - h + 0.3 * h;
    if (mandorla) {
        ellipsePath(cr, cx, cy + 0.02, 0.075, 0.075);
        setRgb(cr, mix(p.pal.tunic, kWhite, 0.3));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.6 * px(cr));
        p.gold.use(cr);
        cairo_stroke(cr);
    }
    crossHalo(p, cx, cy - 0.045, 0.035, false);
    cairo_move_to(cr, cx - 0.03, cy - 0.01);
    cairo_curve_to(cr, cx - 0.04, cy + 0.05, cx - 0.035, cy + 0.07, cx - 0.03, cy + 0.085);
    cairo_line_to(cr, cx + 0.03, cy + 0.085);
    cairo_curve_to(cr, cx + 0.035, cy + 0.07, cx + 0.04, cy + 0.05, cx + 0.03, cy - 0.01);
    cairo_close_path(cr);
    paintShape(cr, p.pal.childRobe, cy - 0.01, cy + 0.085, 0.6);
    smallFace(p, cx, cy - 0.04, 0.04, 0, true);
}

// The Saviour behind the bier in His glory, holding her soul as a swaddled child.
Placed christWithSoul(Painter& p, double x, double cy, double h, Rgb light) {
    glory(p, x, cy, h * 0.3, h * 0.56, light);
    Figure c = dressed(Dress::Christ, Pose::Standing, Gesture::Hold, -1);
    Placed pl = figure(p, c, x + 0.02, cy + h * 0.5, h * 0.9);
    swaddled(p, {pl.front.x - 0.015, pl.front.y - 0.02}, h * 0.14, -0.35, false);
    return pl;
}

// A sword held up in the hand, blade along angle.
void sword(Painter& p, Spot hand, double length, double angle) {
    cairo_t* cr = p.cr;
    double dx = std::cos(angle), dy = std::sin(angle);
    cairo_move_to(cr, hand.x, hand.y);
    cairo_line_to(cr, hand.x + dx * length, hand.y + dy * length);
    cairo_set_line_width(cr, 2.2 * px(cr));
    setRgb(cr, Rgb{0.82, 0.84, 0.86});
    cairo_stroke(cr);
    cairo_move_to(cr, hand.x + dy * length * 0.12, hand.y - dx * length * 0.12);
    cairo_line_to(cr, hand.x - dy * length * 0.12, hand.y + dx * length * 0.12);
    cairo_set_line_width(cr, 1.6 * px(cr));
    p.gold.use(cr);
    cairo_stroke(cr);
}

// The Dormitions of the list differ as their icons do: in what stands behind, who comes, and the
// colours of the glory and of the bier's cloth.
enum class DormitionKind {
    Feast,      // buildings at the sides, bishops, the candle before the bier
    Clouds,     // the apostles brought on clouds, as on the icon of the Pskov Caves
    Kiev,       // angels coming down with veiled hands, Peter censing, churches at the sides
    Revetment,  // a few figures under a gilded revetment that leaves only the faces
    Arcade,     // an arcade behind, a candlestick at each end of the bier (Pinsk)
    Hill,       // out of doors on a green hill by the oak the icon was found in (Pyukhtitsa)
    Iophonius,  // the angel striking Iophonius before the bier, as Dionysius painted it
    Sea,        // the convent on its rock above the sea, as at Chrysoskalitissa on Crete
};

void dormitionOf(Painter& p, double A, DormitionKind kind) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    Rgb light{0.62, 0.72, 0.78}, cloth = kGreen;
    std::vector<Placed> faces;
    switch (kind) {
    case DormitionKind::Feast:
        chamber(p, -half + 0.14, 0.62, 0.22, 0.46, -1, kWall, kRed);
        chamber(p, half - 0.14, 0.62, 0.22, 0.5, 1, mix(kWall, kOchre, 0.3), kGreen);
        break;
    case DormitionKind::Clouds:
        light = {0.2, 0.32, 0.55};
        cloth = {0.72, 0.5, 0.24};
        // the apostles brought on clouds from the ends of the earth
        for (int side : {-1, 1}) {
            cloud(p, side * (half - 0.2), 0.22, 0.3, 0.09);
            Figure a = dressed(Dress::Robes, Pose::Standing, Gesture::Pray, -side);
            a.beard = 2;
            robesByChance(p, a);
            for (int i = 0; i < 2; ++i) figure(p, a, side * (half - 0.27 + i * 0.1), 0.21, 0.17);
        }
        break;
    case DormitionKind::Kiev:
        light = {0.92, 0.86, 0.62};
        cloth = kBlue;
        church(p, -half + 0.15, 0.62, 0.22, 0.5, 1, kWall, Rgb{0.86, 0.7, 0.3});
        church(p, half - 0.15, 0.62, 0.22, 0.5, 1, mix(kWall, kOchre, 0.3), Rgb{0.86, 0.7, 0.3});
        break;
    case DormitionKind::Revetment: break;
    case DormitionKind::Arcade:
        light = {0.36, 0.58, 0.52};
        cloth = {0.5, 0.1, 0.16};
        arcade(p, -half + 0.04, half - 0.04, 0.6, 0.46, 4, mix(kWall, kRed, 0.15));
        break;
    case DormitionKind::Hill:
        light = {0.86, 0.9, 0.92};
        cloth = kPale;
        hill(p, -half - 0.05, 0.1, 0.7, -half * 0.45, 0.2, Rgb{0.46, 0.56, 0.3});
        hill(p, -0.1, half + 0.05, 0.7, half * 0.55, 0.26, Rgb{0.5, 0.6, 0.34});
        tree(p, half - 0.1, 0.62, 0.5, Rgb{0.24, 0.4, 0.2});
        break;
    case DormitionKind::Iophonius:
        light = {0.16, 0.3, 0.36};
        cloth = {0.36, 0.2, 0.4};
        cityWall(p, -half + 0.1, half - 0.1, 0.6, 0.26, mix(kWall, kRed, 0.2), false);
        chamber(p, -half + 0.14, 0.6, 0.22, 0.54, -1, mix(kWall, kOchre, 0.3), kRed);
        chamber(p, half - 0.14, 0.6, 0.22, 0.5, 1, mix(kWall, kOchre, 0.3), kRed);
        break;
    case DormitionKind::Sea:
        light = {0.78, 0.3, 0.2};
        cloth = kBlue;
        cairo_rectangle(cr, -half, 0.5, A, 0.16);
        setRgb(cr, Rgb{0.22, 0.44, 0.62});
        cairo_fill(cr);
        hill(p, half * 0.15, half + 0.05, 0.66, half * 0.62, 0.22, Rgb{0.62, 0.54, 0.42});
        church(p, half * 0.62, 0.34, 0.14, 0.2, 1, kPale, kBlue);
        break;
    }
    faces.push_back(christWithSoul(p, 0, 0.4, kind == DormitionKind::Revetment ? 0.72 : 0.66, light));
    if (kind == DormitionKind::Iophonius) {
        // the seraphim in red round His glory
        for (int i = 0; i < 12; ++i) {
            double a = 2 * M_PI * (i + 0.5) / 12;
            ellipsePath(cr, std::cos(a) * 0.18, 0.4 + std::sin(a) * 0.34, 0.018, 0.018);
        }
        setRgb(cr, Rgb{0.8, 0.2, 0.12});
        cairo_fill(cr);
    }
    if (kind == DormitionKind::Kiev) {
        for (int side : {-1, 1})
            flyingAngel(p, side * 0.28, 0.14, 0.24, -side, kPale, side < 0 ? kRed : kBlue, Gesture::Offer);
    } else if (kind == DormitionKind::Feast || kind == DormitionKind::Clouds) {
        for (int side : {-1, 1}) {
            Figure an = dressed(Dress::Angel, Pose::Standing, Gesture::Offer, -side);
            an.robe = kPale;
            an.cloak = side < 0 ? kRed : kBlue;
            figure(p, an, side * 0.25, 0.46, 0.36);
        }
    }
    // bishops behind the apostles, then the apostles bowing at her head and feet
    double w = std::min(0.36, half - 0.33);
    for (int side : {-1, 1}) {
        if (kind == DormitionKind::Feast || kind == DormitionKind::Clouds) {
            Figure b = dressed(Dress::Bishop, Pose::Standing, Gesture::Hold, -side);
            b.cloak = kPale;
            b.robe = kRed;
            b.hair = {0.8, 0.78, 0.74};
            b.beard = 2;
            Placed pb = figure(p, b, side * (half - 0.1), 0.78, 0.5);
            bookHeld(p, {pb.front.x, pb.front.y - 0.01}, 0.05, 0);
        }
        Figure ap = dressed(Dress::Robes, Pose::Bowing, Gesture::Grief, -side);
        if (kind == DormitionKind::Revetment) {
            for (int i = 0; i < 2; ++i) {
                robesByChance(p, ap);
                ap.beard = 2 + i;
                ap.hair = i ? Rgb{0.3, 0.17, 0.08} : Rgb{0.75, 0.72, 0.66};
                faces.push_back(figure(p, ap, side * (0.34 + 0.12 * i), 0.97 - 0.04 * i, 0.6));
            }
        } else {
            if (kind == DormitionKind::Arcade) crowd(p, side * (half - 0.05), side * (half - 0.05 - w), 0.5, 0.05, 4, true);
            int n = kind == DormitionKind::Kiev || kind == DormitionKind::Hill ? 3 : 4;
            company(p, ap, side * (half - 0.06), side * (half - 0.06 - w), 0.97, 0.56, n);
        }
    }
    bier(p, -0.33, 0.33, 0.66, 0.2, cloth);
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Down, 1);
    lyingFigure(p, m, -0.28, 0.62, 0.6, true);
    switch (kind) {
    case DormitionKind::Kiev: {
        // Peter censing at her head
        Figure pe = apostle(p, 0);
        pe.gesture = Gesture::Hold;
        Placed pp = figure(p, pe, -0.42, 0.99, 0.5);
        censer(p, pp.front, 0.12);
        break;
    }
    case DormitionKind::Feast:
    case DormitionKind::Clouds:
        // the tall candle before the bier
        cairo_rectangle(cr, -0.016, 0.84, 0.032, 0.16);
        paintGold(p);
        candle(p, {0, 0.84}, 0.12);
        break;
    case DormitionKind::Arcade:
        for (double x : {-0.36, 0.36}) {
            cairo_rectangle(cr, x - 0.014, 0.5, 0.028, 0.5);
            paintGold(p);
            candle(p, {x, 0.5}, 0.1);
        }
        break;
    case DormitionKind::Iophonius: {
        // Iophonius, who put out his hands to overturn the bier, and the angel's sword
        Figure io = dressed(Dress::Robes, Pose::Kneeling, Gesture::Reach, 1);
        io.halo = false;
        io.robe = kOchre;
        io.cloak = kGreen;
        io.beard = 1;
        figure(p, io, -0.12, 0.99, 0.3);
        Figure an = dressed(Dress::Angel, Pose::Standing, Gesture::PointUp, -1);
        an.robe = kPale;
        an.cloak = kRed;
        Placed pa = figure(p, an, 0.12, 0.99, 0.32);
        sword(p, pa.front, 0.12, -2.2);
        break;
    }
    case DormitionKind::Revetment: {
        // the revetment: chased gold over all but the faces and the soul
        cairo_save(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, -half - 0.01, -0.01, A + 0.02, 1.02);
        for (const Placed& f : faces) ellipsePath(cr, f.face.x, f.face.y, f.faceHeight * 0.42, f.faceHeight * 0.56);
        ellipsePath(cr, -0.28, 0.6, 0.03, 0.025);
        cairo_clip(cr);
        cairo_push_group(cr);
        p.gold.use(cr);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.62);
        // punched dots over the ground of the revetment
        for (double y = 0.03; y < 1; y += 0.05)
            for (double x = -half + 0.03 + std::fmod(y * 10, 2) * 0.025; x < half; x += 0.05)
                ellipsePath(cr, x, y, 0.005, 0.005);
        setRgb(cr, kUmber, 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
        for (const Placed& f : faces) {
            ellipsePath(cr, f.face.x, f.face.y, f.faceHeight * 0.42, f.faceHeight * 0.56);
            strokePx(cr, kUmber, 1.0);
        }
        break;
    }
    case DormitionKind::Hill:
    case DormitionKind::Sea: break;
    }
}

void dormition(Painter& p, const Subject& s, double A) {
    struct Named {
        const char* stem;
        DormitionKind kind;
    };
    static const Named kinds[] = {
        {"ПСКОВ", DormitionKind::Clouds},       {"КИЕВО", DormitionKind::Kiev},
        {"ДАЛМАТ", DormitionKind::Revetment},   {"ПИНСК", DormitionKind::Arcade},
        {"ПЮХТИЦ", DormitionKind::Hill},        {"СЕМИГОРОД", DormitionKind::Iophonius},
        {"ХРИСОСКАЛ", DormitionKind::Sea},
    };
    const std::string t = upperCyrillic(s.title);
    DormitionKind kind = DormitionKind::Feast;
    for (const Named& n : kinds)
        if (t.find(n.stem) != std::string::npos) kind = n.kind;
    dormitionOf(p, A, kind);
}

// The Annunciation as a small relief of wax and mastic in a silver case (Argokiliotissa, Naxos):
// the feast carved in the wax's one colour inside an oval.
void annunciationRelief(Painter& p, const Subject& s, double A) {
    cairo_t* cr = p.cr;
    const double rx = std::min(A / 2 - 0.07, 0.44), ry = 0.44, cy = 0.5;
    cairo_save(cr);
    ellipsePath(cr, 0, cy, rx, ry);
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_translate(cr, 0, cy - ry);
    cairo_scale(cr, 2 * ry, 2 * ry);
    annunciation(p, s, rx / ry);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
    setRgb(cr, Rgb{0.5, 0.5, 0.5});
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    setRgb(cr, Rgb{0.9, 0.7, 0.46});
    cairo_paint(cr);
    cairo_restore(cr);
    // the silver case round it
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipsePath(cr, 0, cy, rx + 0.04, ry + 0.04);
    ellipsePath(cr, 0, cy, rx, ry);
    setRgb(cr, Rgb{0.76, 0.77, 0.8});
    cairo_fill_preserve(cr);
    strokePx(cr, kInk, 1.0);
    cairo_restore(cr);
    for (int i = 0; i < 16; ++i) {
        double a = 2 * M_PI * i / 16;
        ellipsePath(cr, std::cos(a) * (rx + 0.02), cy + std::sin(a) * (ry + 0.02), 0.008, 0.008);
    }
    setRgb(cr, Rgb{0.5, 0.52, 0.58});
    cairo_fill(cr);
}

// Steps rising to the right from x0 to x1, from baseY up to topY.
void steps(Painter& p, double x0, double x1, double baseY, double topY, int n) {
    for (int i = 0; i < n; ++i) {
        double y = baseY - (baseY - topY) * (i + 1) / n;
        double x = x0 + (x1 - x0) * i / n;
        cairo_rectangle(p.cr, x, y, x1 + 0.3 - x, (baseY - topY) / n + 0.002);
        setRgb(p.cr, mix(kWall, kRed, 0.12 * i));
        cairo_fill_preserve(p.cr);
        strokePx(p.cr, kUmber, 0.7);
    }
}

// The Entry into the Temple: the child led up the steps by her parents and the maidens with
// candles to Zacharias; above, she sits in the holy of holies and an angel brings her bread.
void entry(Painter& p, const Subject&, double A) {
    double half = A / 2;
    chamber(p, -half + 0.12, 0.62, 0.2, 0.42, -1, kWall, kRed);
    // the temple: the holy of holies high on the right
    ciborium(p, half - 0.17, 0.44, 0.3, 0.42, kRed);
    steps(p, -0.02, half - 0.05, 0.97, 0.78, 3);
    velum(p, {-half + 0.2, 0.24}, {half - 0.36, 0.16}, 0.03, kRed);
    Figure seated = dressed(Dress::Mother, Pose::Seated, Gesture::Pray, -1);
    figure(p, seated, half - 0.15, 0.44, 0.24);
    Placed fa = flyingAngel(p, half - 0.42, 0.13, 0.24, 1, kPale, kBlue, Gesture::Offer);
    // the bread from heaven in his veiled hands
    ellipsePath(p.cr, fa.front.x + 0.01, fa.front.y - 0.012, 0.018, 0.01);
    paintShape(p.cr, Rgb{0.86, 0.7, 0.45}, fa.front.y - 0.02, fa.front.y, 0.6);
    Figure z = dressed(Dress::Priest, Pose::Bowing, Gesture::Reach, -1);
    z.robe = kPale;
    z.cloak = kGreen;
    z.hair = {0.85, 0.83, 0.78};
    z.beard = 2;
    figure(p, z, half - 0.2, 0.79, 0.62);
    Figure child = dressed(Dress::Mother, Pose::Walking, Gesture::Pray, 1);
    figure(p, child, 0.06, 0.91, 0.3);
    Figure jo = joachim(Pose::Walking, Gesture::Point, 1);
    Figure an = anna(Pose::Walking, Gesture::Point, 1);
    // the maidens with their candles, the furthest first
    int maidens = A > 1.3 ? 3 : 2;
    for (int i = maidens - 1; i >= 0; --i) {
        Figure m = dressed(Dress::Woman, Pose::Standing, Gesture::Hold, 1);
        robesByChance(p, m);
        double x = -half + 0.08 + i * 0.11;
        Placed pm = figure(p, m, x, 0.96 - i * 0.015, 0.5);
        candle(p, pm.front, 0.14);
    }
    figure(p, an, -0.12, 0.965, 0.6);
    figure(p, jo, -0.22 + (maidens == 2 ? 0.02 : 0.0), 0.965, 0.62);
}

// The Nativity of the Mother of God: Anna on her bed, the women with gifts, the newborn with
// the midwives at the font, Joachim looking on. `arcadeBehind` draws the Glinsk variant, where
// the bed stands before an arcade and a maid holds the child beside the font.
void nativityOfMother(Painter& p, double A, bool arcadeBehind) {
    double half = A / 2;
    const double side = arcadeBehind ? -1 : 1;  // which side Anna's head is on
    if (arcadeBehind) {
        arcade(p, -half + 0.05, half - 0.05, 0.62, 0.42, 3, kWall);
    } else {
        chamber(p, -half + 0.14, 0.6, 0.22, 0.44, -1, kWall, kRed);
        chamber(p, half - 0.14, 0.6, 0.22, 0.5, 1, mix(kWall, kOchre, 0.3), kGreen);
        velum(p, {-half + 0.22, 0.18}, {half - 0.22, 0.12}, 0.05, kRed);
    }
    // Joachim looking in from the side
    Figure jo = joachim(Pose::Standing, Gesture::Grief, side);
    figure(p, jo, -side * (half - 0.09), 0.66, 0.44);
    // the bed slanting up towards the back, Anna sitting up on it
    double bx0 = -0.34, bx1 = 0.34;
    bier(p, bx0, bx1, 0.6, 0.14, arcadeBehind ? kGreen : kBlue);
    Figure mother = anna(Pose::Seated, Gesture::Palm, -side);
    // she sits up in the bed, her legs stretched out under the cover: only the body above it shows
    cairo_t* cr = p.cr;
    double h = 0.52, hipX = side * 0.22, top = 0.6;
    cairo_save(cr);
    cairo_rectangle(cr, -2, 0, 4, top - 0.01);
    cairo_clip(cr);
    figure(p, mother, hipX, top + 0.3 * h - 0.005, h);
    cairo_restore(cr);
    double foot = -side * 0.33;
    cairo_move_to(cr, hipX + side * 0.09, top + 0.005);
    cairo_curve_to(cr, hipX + side * 0.08, top - 0.05, hipX - side * 0.02, top - 0.055, hipX - side * 0.12, top - 0.04);
    cairo_curve_to(cr, hipX - side * 0.2, top - 0.03, foot + side * 0.08, top - 0.03, foot, top - 0.025);
    cairo_line_to(cr, foot, top + 0.005);
    cairo_close_path(cr);
    paintShape(cr, kPale, top - 0.06, top);
    foldLine(cr, kPale, {{hipX - side * 0.1, top - 0.02}, {foot + side * 0.05, top - 0.012}});
    // the women bringing gifts
    for (int i = 0; i < 2; ++i) {
        Figure w = dressed(Dress::Woman, Pose::Walking, Gesture::Offer, side);
        robesByChance(p, w);
        Placed pw = figure(p, w, -side * (0.34 + i * 0.1) + (arcadeBehind ? 0 : -side * 0.02), 0.72 - i * 0.02, 0.42);
        gift(p, pw.front, 0.02);
    }
    // below: the font and the newborn
    double fx = arcadeBehind ? 0.12 : 0;
    font(p, fx, 0.84, 0.2, 0.15);
    if (arcadeBehind) {
        Figure maid = dressed(Dress::Woman, Pose::Standing, Gesture::Hold, -1);
        maid.robe = kOchre;
        maid.cloak = kGreen;
        Placed pm = figure(p, maid, fx + 0.22, 0.99, 0.4);
        swaddled(p, {pm.front.x - 0.06, pm.front.y - 0.015}, 0.08, 0.2, false);
    } else {
        Figure mid = dressed(Dress::Woman, Pose::Seated, Gesture::Reach, 1);
        mid.robe = kGreen;
        mid.cloak = kOchre;
        figure(p, mid, fx - 0.26, 0.99, 0.36);
        Figure pour = dressed(Dress::Woman, Pose::Standing, Gesture::Hold, -1);
        pour.robe = kRed;
        pour.cloak = kBlue;
        Placed pp = figure(p, pour, fx + 0.2, 0.99, 0.4);
        // the jug, and the child in the water
        ellipsePath(cr, pp.front.x - 0.01, pp.front.y + 0.01, 0.022, 0.03);
        paintGold(p);
        Figure baby = dressed(Dress::Woman, Pose::Standing, Gesture::Down, 1);
        baby.robe = p.pal.skin;
        baby.cloak = p.pal.skin;
        halo(p, fx, 0.785, 0.028);
        smallFace(p, fx, 0.79, 0.04, 0, true);
        cairo_rectangle(cr, fx - 0.02, 0.81, 0.04, 0.03);
        setRgb(cr, p.pal.skin);
        cairo_fill(cr);
    }
}

void nativityOfMotherScene(Painter& p, const Subject& s, double A) {
    nativityOfMother(p, A, upperCyrillic(s.title).find("ГЛИНСК") != std::string::npos);
}

// Joachim and Anna embracing before the Golden Gate of Jerusalem, an angel above.
void meeting(Painter& p, const Subject&, double A) {
    double half = A / 2;
    ground(p, A, 0.9, kGrass);
    cityWall(p, -0.34, 0.34, 0.8, 0.3, mix(kWall, kOchre, 0.2), false);
    // the Golden Gate, its arch rising behind the two of them
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -0.19, 0.8);
    cairo_line_to(cr, -0.19, 0.42);
    cairo_arc(cr, 0, 0.42, 0.19, M_PI, 2 * M_PI);
    cairo_line_to(cr, 0.19, 0.8);
    cairo_close_path(cr);
    paintGold(p, 0.9);
    cairo_move_to(cr, -0.14, 0.8);
    cairo_line_to(cr, -0.14, 0.44);
    cairo_arc(cr, 0, 0.44, 0.14, M_PI, 2 * M_PI);
    cairo_line_to(cr, 0.14, 0.8);
    cairo_close_path(cr);
    paintShape(cr, Rgb{0.22, 0.16, 0.12}, 0.3, 0.8);
    chamber(p, -half + 0.13, 0.8, 0.2, 0.5, -1, kWall, kRed);
    chamber(p, half - 0.13, 0.8, 0.2, 0.46, 1, mix(kWall, kOchre, 0.3), kGreen);
    flyingAngel(p, half - 0.3, 0.13, 0.26, -1, kPale, kRed, Gesture::Point);
    Figure jo = joachim(Pose::Standing, Gesture::Reach, 1);
    Figure an = anna(Pose::Standing, Gesture::Reach, -1);
    figure(p, jo, -0.1, 0.97, 0.68);
    figure(p, an, 0.1, 0.97, 0.66);
    // a servant at each side
    Figure s1 = dressed(Dress::Robes, Pose::Walking, Gesture::Down, 1);
    robesByChance(p, s1);
    s1.halo = false;
    s1.beard = 1;
    figure(p, s1, -half + 0.1, 0.97, 0.48);
    Figure s2 = dressed(Dress::Woman, Pose::Walking, Gesture::Grief, -1);
    robesByChance(p, s2);
    s2.halo = false;
    figure(p, s2, half - 0.1, 0.97, 0.46);
}

// The Conception: the Virgin in the air with outstretched hands treading a globe round which a
// serpent winds; Joachim and Anna kneel below looking up to her.
void conception(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    // the house of Joachim and Anna on either side, the ground they kneel on
    ground(p, A, 0.9, kGrass);
    if (half > 0.6) {
        chamber(p, -half + 0.12, 0.92, 0.2, 0.5, -1, kWall, kRed);
        chamber(p, half - 0.12, 0.92, 0.2, 0.46, 1, mix(kWall, kOchre, 0.3), kGreen);
    }
    glory(p, 0, 0.4, 0.22, 0.38, Rgb{0.6, 0.72, 0.82});
    // the globe and the serpent
    double gy = 0.74, gr = 0.09;
    ellipsePath(cr, 0, gy, gr, gr);
    cairo_pattern_t* g = cairo_pattern_create_radial(-gr * 0.3, gy - gr * 0.3, gr * 0.1, 0, gy, gr);
    addStop(g, 0, Rgb{0.5, 0.66, 0.8});
    addStop(g, 1, Rgb{0.14, 0.26, 0.46});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokePx(cr, kUmber, 0.8);
    cairo_move_to(cr, -gr * 1.3, gy + gr * 0.2);
    cairo_curve_to(cr, -gr * 0.6, gy - gr * 0.6, gr * 0.4, gy + gr * 0.9, gr * 1.1, gy - gr * 0.1);
    cairo_curve_to(cr, gr * 1.4, gy - gr * 0.5, gr * 1.0, gy - gr * 0.9, gr * 0.6, gy - gr * 0.7);
    cairo_set_line_width(cr, gr * 0.22);
    setRgb(cr, Rgb{0.2, 0.38, 0.16});
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, gr * 0.1);
    setRgb(cr, Rgb{0.45, 0.62, 0.28});
    cairo_stroke(cr);
    ellipsePath(cr, gr * 0.55, gy - gr * 0.72, gr * 0.2, gr * 0.13);
    setRgb(cr, Rgb{0.2, 0.38, 0.16});
    cairo_fill(cr);
    Figure v = dressed(Dress::Mother, Pose::Standing, Gesture::Orant, 1);
    named(p, figure(p, v, 0, gy - gr * 0.85, 0.58));
    Figure jo = joachim(Pose::Kneeling, Gesture::Pray, 1);
    Figure an = anna(Pose::Kneeling, Gesture::Pray, -1);
    double x = std::min(half - 0.12, 0.36);
    figure(p, jo, -x, 0.98, 0.56);
    figure(p, an, x, 0.98, 0.54);
}

// The Mother of God seen to the waist in the segment of heaven at the top, blessing or praying.
void motherAbove(Painter& p, double cx, double r, Gesture g) {
    cairo_t* cr = p.cr;
    heavenArc(p, cx, r);
    cairo_save(cr);
    cairo_arc(cr, cx, 0, r * 0.74, 0, M_PI);
    cairo_close_path(cr);
    cairo_clip(cr);
    Figure m = dressed(Dress::Mother, Pose::Standing, g, 1);
    figure(p, m, cx - r * 0.05, r * 3.4, r * 3.6);
    cairo_restore(cr);
}

// The veil of the Protection: a wide band with a gold border arching over the Mother of God.
void protectingVeil(Painter& p, double x0, double x1, double y, double rise) {
    cairo_t* cr = p.cr;
    double th = (x1 - x0) * 0.06;
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.25, y - rise, x1 - (x1 - x0) * 0.25, y - rise, x1, y);
    cairo_line_to(cr, x1 + th * 0.3, y + th);
    cairo_curve_to(cr, x1 - (x1 - x0) * 0.25, y - rise + th, x0 + (x1 - x0) * 0.25, y - rise + th, x0 - th * 0.3,
                   y + th);
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    setRgb(cr, p.pal.maphorion);
    cairo_fill(cr);
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, 1.6 * px(cr));
    p.gold.use(cr);
    cairo_stroke(cr);
    cairo_path_destroy(path);
    for (int i = 1; i < 8; ++i) {
        double t = i / 8.0, x = x0 + (x1 - x0) * t;
        double yy = y - rise * 0.75 * (1 - (2 * t - 1) * (2 * t - 1)) + th * 0.5;
        star(p, x, yy, th * 0.3);
    }
}

// The Protection: in the church the Mother of God on a cloud with her veil held out over the
// people by angels, saints on both sides, Romanos on the ambo, Andrew pointing her out.
void protection(Painter& p, const Subject&, double A) {
    double half = A / 2;
    // inside the church: its arches behind, the domes over the side aisles
    double w = std::min(A * 0.86, 1.2);
    arcade(p, -w / 2, w / 2, 0.66, 0.52, 3, kWall);
    for (int side : {-1, 1}) {
        double dx = side * w * 0.33, top = 0.14;
        cairo_rectangle(p.cr, dx - 0.035, top - 0.06, 0.07, 0.06);
        paintShape(p.cr, kWall, top - 0.06, top);
        cairo_move_to(p.cr, dx - 0.045, top - 0.06);
        cairo_curve_to(p.cr, dx - 0.06, top - 0.12, dx, top - 0.14, dx, top - 0.16);
        cairo_curve_to(p.cr, dx, top - 0.14, dx + 0.06, top - 0.12, dx + 0.045, top - 0.06);
        cairo_close_path(p.cr);
        paintShape(p.cr, Rgb{0.2, 0.36, 0.3}, top - 0.16, top - 0.06);
    }
    cloud(p, 0, 0.59, 0.26, 0.06);
    Figure v = dressed(Dress::Mother, Pose::Standing, Gesture::Orant, 1);
    figure(p, v, 0, 0.58, 0.5);
    protectingVeil(p, -0.28, 0.28, 0.1, 0.1);
    for (int side : {-1, 1}) {
        flyingAngel(p, side * 0.33, 0.14, 0.2, -side, kPale, side < 0 ? kRed : kBlue, Gesture::Hold);
        Figure saint = dressed(Dress::Robes, Pose::Standing, Gesture::Pray, -side);
        company(p, saint, side * (half - 0.06), side * 0.2, 0.66, 0.34, A > 1.3 ? 5 : 3);
    }
    // Romanos the Melodist on the ambo, in a deacon's white with his scroll
    cairo_t* cr = p.cr;
    cairo_move_to(cr, -0.1, 0.86);
    cairo_line_to(cr, 0.1, 0.86);
    cairo_line_to(cr, 0.08, 1.0);
    cairo_line_to(cr, -0.08, 1.0);
    cairo_close_path(cr);
    paintGold(p);
    cairo_rectangle(cr, -0.11, 0.85, 0.22, 0.025);
    setRgb(cr, kRed);
    cairo_fill(cr);
    Figure r = dressed(Dress::Deacon, Pose::Standing, Gesture::Hold, 1);
    r.robe = kPale;
    Placed pr = figure(p, r, 0, 0.86, 0.36);
    scrollHeld(p, pr.front, 0.08, 0.5);
    // the people: emperor, patriarch and the faithful
    Figure emp = dressed(Dress::Ruler, Pose::Standing, Gesture::Pray, 1);
    emp.robe = kRed;
    emp.cloak = kOchre;
    emp.beard = 1;
    Figure pat = dressed(Dress::Bishop, Pose::Standing, Gesture::Pray, 1);
    pat.cloak = kPale;
    pat.robe = kRed;
    pat.hair = {0.8, 0.78, 0.74};
    pat.beard = 2;
    figure(p, pat, -half + 0.09, 0.99, 0.4);
    figure(p, emp, -half + 0.22, 0.99, 0.42);
    // Andrew the Fool points her out to Epiphanius
    Figure ep = dressed(Dress::Robes, Pose::Standing, Gesture::Pray, -1);
    ep.robe = kGreen;
    ep.cloak = kRed;
    figure(p, ep, half - 0.08, 0.99, 0.4);
    Figure an = dressed(Dress::Fool, Pose::Standing, Gesture::PointUp, -1);
    an.cloak = Rgb{0.55, 0.45, 0.3};
    an.hair = {0.7, 0.68, 0.64};
    an.beard = 1;
    figure(p, an, half - 0.22, 0.99, 0.42);
}

// A chest for a relic, its lid raised.
void reliquary(Painter& p, double x, double baseY, double w, double h) {
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, x - w / 2, baseY - h, w, h);
    paintGold(p);
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, x - w * 0.3 + w * 0.3 * i, baseY - h * 0.5, w * 0.06, h * 0.12);
        setRgb(cr, i == 1 ? kCinnabar : Rgb{0.2, 0.4, 0.6});
        cairo_fill(cr);
    }
    cairo_move_to(cr, x - w / 2, baseY - h);
    cairo_line_to(cr, x - w * 0.42, baseY - h * 1.7);
    cairo_line_to(cr, x + w * 0.58, baseY - h * 1.7);
    cairo_line_to(cr, x + w / 2, baseY - h);
    cairo_close_path(cr);
    paintGold(p);
}

// The girdle or the robe laid in its chest on the altar of the Blachernae church by the
// clergy, before the emperor and the people, the Mother of God above.
void deposition(Painter& p, const Subject& s, double A) {
    const bool robe = upperCyrillic(s.title).find("РИЗЫ") != std::string::npos;
    double half = A / 2;
    cairo_t* cr = p.cr;
    if (robe) {
        chamber(p, -half + 0.13, 0.62, 0.22, 0.46, -1, kWall, kGreen);
        chamber(p, half - 0.13, 0.62, 0.22, 0.5, 1, mix(kWall, kOchre, 0.3), kRed);
        cloud(p, 0, 0.2, 0.36, 0.08);
        Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Bless, -1);
        cairo_save(cr);
        cairo_rectangle(cr, -1, 0, 2, 0.2);
        cairo_clip(cr);
        figure(p, m, 0.0, 0.5, 0.5);
        cairo_restore(cr);
        cloud(p, 0, 0.21, 0.3, 0.06);
    } else {
        arcade(p, -half + 0.05, half - 0.05, 0.62, 0.38, 3, kWall);
        motherAbove(p, 0, 0.2, Gesture::Orant);
    }
    // the altar under its canopy with the chest on it
    double ax = robe ? 0.08 : 0;
    ciborium(p, ax, 0.8, 0.3, 0.5, kRed);
    reliquary(p, ax, 0.66, 0.14, 0.06);
    // the clergy laying the relic in it
    Figure b = dressed(Dress::Bishop, Pose::Bowing, Gesture::Reach, 1);
    b.cloak = kPale;
    b.robe = kRed;
    b.hair = {0.8, 0.78, 0.74};
    b.beard = 2;
    Placed pb = figure(p, b, ax - 0.26, 0.98, 0.5);
    if (robe) {
        // the robe held out between two bishops
        Figure b2 = b;
        b2.facing = -1;
        b2.cloak = mix(kPale, kOchre, 0.3);
        b2.hair = {0.35, 0.22, 0.12};
        Placed pb2 = figure(p, b2, ax + 0.26, 0.98, 0.5);
        cairo_move_to(cr, pb.front.x, pb.front.y - 0.02);
        cairo_line_to(cr, pb2.front.x, pb2.front.y - 0.02);
        cairo_line_to(cr, pb2.front.x - 0.03, pb2.front.y + 0.14);
        cairo_curve_to(cr, ax + 0.05, pb.front.y + 0.18, ax - 0.05, pb.front.y + 0.18, pb.front.x + 0.03,
                       pb.front.y + 0.14);
        cairo_close_path(cr);
        setRgb(cr, p.pal.maphorion);
        cairo_fill_preserve(cr);
        strokePx(cr, kUmber, 0.8);
        cairo_move_to(cr, pb.front.x + 0.03, pb.front.y + 0.14);
        cairo_curve_to(cr, ax - 0.05, pb.front.y + 0.18, ax + 0.05, pb.front.y + 0.18, pb2.front.x - 0.03,
                       pb2.front.y + 0.14);
        cairo_set_line_width(cr, 1.4 * px(cr));
        p.gold.use(cr);
        cairo_stroke(cr);
        Figure emp = dressed(Dress::Ruler, Pose::Standing, Gesture::Pray, 1);
        emp.robe = kRed;
        emp.cloak = kOchre;
        emp.beard = 1;
        figure(p, emp, -half + 0.1, 0.99, 0.48);
        Figure folk = dressed(Dress::Robes, Pose::Standing, Gesture::Pray, -1);
        folk.halo = false;
        company(p, folk, half - 0.05, half - 0.2, 0.99, 0.42, 3);
    } else {
        // the girdle, a long band falling from his hands into the chest
        cairo_move_to(cr, pb.front.x, pb.front.y);
        cairo_curve_to(cr, pb.front.x + 0.06, pb.front.y + 0.06, ax - 0.02, 0.6, ax, 0.64);
        cairo_set_line_width(cr, 0.018);
        setRgb(cr, Rgb{0.55, 0.38, 0.2});
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 0.008);
        p.gold.use(cr);
        cairo_stroke(cr);
        for (int i = 0; i < 2; ++i) {
            Figure r = dressed(Dress::Ruler, Pose::Standing, Gesture::Pray, -1);
            r.robe = i == 0 ? kRed : kPurple;
            r.cloak = kOchre;
            r.beard = i == 0 ? 1 : 0;
            figure(p, r, ax + 0.24 + i * 0.13, 0.99, 0.48 - i * 0.02);
        }
        Figure d = dressed(Dress::Deacon, Pose::Standing, Gesture::Hold, 1);
        d.robe = kPale;
        Placed pd = figure(p, d, -half + 0.09, 0.99, 0.44);
        censer(p, pd.front, 0.08);
    }
}

// The Mother of God enthroned with the Child: throne, then the seated figure on it.
Placed enthronedMother(Painter& p, double x, double baseY, double h) {
    throne(p, x, baseY - 0.3 * h, baseY, 0.34 * h, kRed);
    Figure m = dressed(Dress::Mother, Pose::Seated, Gesture::Down, 1);
    m.child = true;
    // frontal thrones: her knees come forward a little to the right
    return figure(p, m, x - 0.04 * h, baseY, h);
}

// A gift carried in veiled hands: a small gold vessel with a lid.
void gift(Painter& p, Spot hands, double s) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, hands.x - s * 0.5, hands.y - s * 0.2);
    cairo_line_to(cr, hands.x + s * 0.5, hands.y - s * 0.2);
    cairo_line_to(cr, hands.x + s * 0.4, hands.y - s * 1.1);
    cairo_line_to(cr, hands.x - s * 0.4, hands.y - s * 1.1);
    cairo_close_path(cr);
    paintGold(p);
    ellipsePath(cr, hands.x, hands.y - s * 1.25, s * 0.3, s * 0.2);
    paintGold(p);
}

// The Synaxis: the Mother of God enthroned with the Child before the cave, angels singing above,
// the Magi with gifts and the shepherds, the Earth offering the cave and the Desert the manger.
void synaxis(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    hill(p, -half - 0.05, 0.2, 0.98, -half * 0.35, 0.12, Rgb{0.78, 0.68, 0.5});
    hill(p, -0.2, half + 0.05, 0.98, half * 0.4, 0.16, Rgb{0.72, 0.62, 0.46});
    // the cave behind the throne
    cave(p, 0, 0.58, 0.2, 0.26);
    // the star and its ray
    heavenArc(p, 0, 0.1);
    ray(p, {0, 0.06}, {0, 0.3}, 0.025);
    enthronedMother(p, 0, 0.82, 0.5);
    for (int side : {-1, 1}) {
        for (int i = 0; i < 2; ++i) {
            Figure an = dressed(Dress::Angel, Pose::Bowing, Gesture::Offer, -side);
            an.robe = kPale;
            an.cloak = i == 0 ? kRed : kBlue;
            figure(p, an, side * (0.22 + i * 0.11), 0.38 - i * 0.04, 0.26);
        }
    }
    // the Magi on the left with their gifts, the shepherds on the right with a staff
    double spread = std::min(0.34, half - 0.28);
    for (int i = 0; i < 3; ++i) {
        Figure mg = dressed(Dress::Ruler, Pose::Walking, Gesture::Offer, 1);
        robesByChance(p, mg);
        mg.beard = i;
        mg.hair = i == 2 ? Rgb{0.8, 0.78, 0.74} : Rgb{0.3, 0.17, 0.08};
        mg.halo = false;
        double x = -half + 0.08 + spread * i / 2.0;
        Placed pm = figure(p, mg, x, 0.72 - i * 0.03, 0.34);
        gift(p, pm.front, 0.025);
    }
    for (int i = 0; i < 2; ++i) {
        Figure sh = dressed(Dress::Robes, Pose::Standing, Gesture::Bless, -1);
        sh.robe = i == 0 ? kOchre : kGreen;
        sh.cloak = Rgb{0.62, 0.56, 0.48};
        sh.hair = {0.35, 0.22, 0.12};
        sh.beard = i;
        sh.halo = false;
        Placed ps = figure(p, sh, half - 0.08 - 0.12 * i, 0.7 - i * 0.03, 0.32);
        staff(p, ps.back, 0.22, -M_PI / 2 + 0.2, false);
    }
    // the Earth with the cave, the Desert with the manger
    for (int side : {-1, 1}) {
        Figure w = dressed(Dress::Woman, Pose::Kneeling, Gesture::Offer, -side);
        w.robe = side < 0 ? kGreen : kOchre;
        w.cloak = side < 0 ? kRed : kBlue;
        w.halo = false;
        Placed pw = figure(p, w, side * (half - 0.12), 0.99, 0.34);
        if (side > 0) {
            cairo_rectangle(cr, pw.front.x - 0.04, pw.front.y - 0.04, 0.07, 0.035);
            paintGold(p);
        } else {
            ellipsePath(cr, pw.front.x, pw.front.y - 0.03, 0.035, 0.03);
            setRgb(cr, Rgb{0.12, 0.1, 0.09});
            cairo_fill(cr);
        }
    }
    // the singers before the throne
    Figure sing = dressed(Dress::Robes, Pose::Standing, Gesture::Hold, 1);
    sing.halo = false;
    company(p, sing, -0.18, 0.18, 0.99, 0.2, 3);
}

// All of Creation Rejoices: the Mother of God enthroned with the Child in a round glory before a
// great church among the trees of paradise, angels round her, the ranks of saints below.
void allCreation(Painter& p, const Subject&, double A) {
    double half = A / 2;
    for (int side : {-1, 1}) {
        tree(p, side * (half - 0.1), 0.6, 0.4, kGreen);
        tree(p, side * (half - 0.24), 0.55, 0.34, mix(kGreen, kGrass, 0.5));
    }
    church(p, 0, 0.58, std::min(0.72, A * 0.55), 0.56, 5, kWall, Rgb{0.2, 0.36, 0.3});
    double gr = 0.24;
    glory(p, 0, 0.5, gr, gr, Rgb{0.5, 0.64, 0.8});
    // the angels round the glory, as a ring of heads and wings
    for (int i = 0; i < 10; ++i) {
        double a = M_PI * (1.05 + 0.9 * i / 9.0);
        double x = std::cos(a) * (gr + 0.03), y = 0.5 + std::sin(a) * (gr + 0.03);
        angelBust(p, x, y, 0.026, i % 2 ? kPale : kBlue);
    }
    enthronedMother(p, 0, 0.69, 0.36);
    // the ranks of saints, turned to her from both sides
    for (int side : {-1, 1}) {
        Figure s = dressed(Dress::Robes, Pose::Standing, Gesture::Pray, -side);
        company(p, s, side * (half - 0.05), side * 0.16, 0.99, 0.3, A > 1.3 ? 6 : 4);
    }
    // Saint John of Damascus with his hymn on a scroll
    Figure jd = dressed(Dress::Monk, Pose::Standing, Gesture::Hold, 1);
    jd.robe = kOchre;
    jd.cloak = Rgb{0.3, 0.22, 0.18};
    jd.hair = {0.6, 0.58, 0.54};
    jd.beard = 2;
    Placed pj = figure(p, jd, -0.08, 0.99, 0.34);
    scrollHeld(p, pj.front, 0.1, -0.4);
}

// The Mother of God appearing in light: a glory with her standing in it.
// Those who come with her stand at the glory's edge, drawn between the glory and her.
Placed apparition(Painter& p, double x, double feetY, double h, double facing, Gesture g, bool child,
                  const std::vector<Figure>& beside = {}) {
    glory(p, x, feetY - h * 0.5, h * 0.32, h * 0.56, Rgb{0.7, 0.78, 0.82});
    for (size_t i = 0; i < beside.size(); ++i) {
        double side = i % 2 ? 1 : -1;
        figure(p, beside[i], x + side * h * 0.3, feetY - h * 0.1, h * 0.72);
    }
    Figure m = dressed(Dress::Mother, Pose::Standing, g, facing);
    m.child = child;
    Placed pm = figure(p, m, x, feetY, h * 0.9);
    named(p, pm);
    return pm;
}

Figure monk(Rgb hair, int beard) {
    Figure m = dressed(Dress::Monk, Pose::Kneeling, Gesture::Pray, 1);
    m.robe = Rgb{0.42, 0.3, 0.18};
    m.cloak = Rgb{0.16, 0.13, 0.12};
    m.hair = hair;
    m.beard = beard;
    return m;
}

// A log cell of a hermit, seen from the side, with a pitched roof.
void cell(Painter& p, double x, double baseY, double w, double h, int side) {
    chamber(p, x, baseY, w, h, side, Rgb{0.6, 0.44, 0.26}, Rgb{0.42, 0.3, 0.18});
    cairo_t* cr = p.cr;
    for (double t = 0.15; t < 1; t += 0.17) {
        cairo_move_to(cr, x - w / 2, baseY - h * t);
        cairo_line_to(cr, x + w / 2, baseY - h * t);
    }
    strokePx(cr, Rgb{0.3, 0.2, 0.1}, 0.6, 0.6);
}

// The appearances of the Mother of God to the Russian saints, each with what his life tells.
void appearance(Painter& p, const Subject& s, double A) {
    const std::string t = upperCyrillic(s.title);
    double half = A / 2;
    cairo_t* cr = p.cr;
    if (t.find("АЛЕКСАНДР") != std::string::npos) {
        // Alexander of Svir, aged, kneels by the foundation of his stone church; angels round her
        ground(p, A, 0.86, kGrass);
        for (int i = 0; i < 3; ++i) tree(p, -half + 0.08 + i * 0.1, 0.86, 0.36 - i * 0.04, kGreen);
        stoneCourses(p, -0.05, 0.78, 0.42, 0.1);
        apparition(p, half * 0.42, 0.62, 0.6, -1, Gesture::Bless, true);
        for (int side : {-1, 1}) {
            Figure an = dressed(Dress::Angel, Pose::Standing, Gesture::Pray, -1);
            an.robe = kPale;
            an.cloak = side < 0 ? kRed : kBlue;
            figure(p, an, half * 0.42 + side * 0.22, 0.5 + side * 0.04, 0.26);
        }
        Figure m = monk({0.72, 0.7, 0.66}, 3);
        figure(p, m, -half * 0.4, 0.98, 0.62);
    } else if (t.find("КИРИЛЛ") != std::string::npos) {
        // Cyril of White Lake in his cell; she shows him the wooded shore of the lake
        cairo_rectangle(cr, 0.0, 0.72, half + 0.01, 0.28);
        setRgb(cr, Rgb{0.4, 0.58, 0.7});
        cairo_fill(cr);
        for (double y = 0.78; y < 1; y += 0.06) {
            cairo_move_to(cr, 0.02, y);
            cairo_curve_to(cr, 0.2, y - 0.015, 0.3, y + 0.015, half, y);
        }
        strokePx(cr, Rgb{0.85, 0.92, 0.95}, 0.7, 0.7);
        hill(p, 0.05, half + 0.05, 0.74, half * 0.6, 0.56, Rgb{0.5, 0.56, 0.32});
        for (int i = 0; i < 5; ++i) fir(p, 0.1 + i * (half - 0.1) / 5, 0.74, 0.24 - (i % 2) * 0.05);
        ground(p, A, 0.9, kGrass);
        cell(p, -half + 0.14, 0.9, 0.22, 0.42, -1);
        apparition(p, 0.05, 0.46, 0.44, 1, Gesture::Point, false);
        Figure m = monk({0.8, 0.78, 0.74}, 1);
        m.dress = Dress::Schema;
        figure(p, m, -half + 0.34, 0.98, 0.56);
    } else {
        const bool seraphim = t.find("СЕРАФИМ") != std::string::npos;
        ground(p, A, 0.86, kGrass);
        if (seraphim) {
            // Seraphim, white-haired, in his cell: the wall with the icon corner and the lamp
            cairo_rectangle(cr, -half, 0.0, half * 0.9, 0.86);
            setRgb(cr, Rgb{0.62, 0.46, 0.28});
            cairo_fill(cr);
            for (double y = 0.06; y < 0.86; y += 0.08) {
                cairo_move_to(cr, -half, y);
                cairo_line_to(cr, -half * 0.1, y);
            }
            strokePx(cr, Rgb{0.36, 0.24, 0.12}, 0.7, 0.8);
            cairo_rectangle(cr, -half + 0.06, 0.16, 0.1, 0.13);
            paintGold(p);
            candle(p, {-half + 0.11, 0.38}, 0.06);
        } else {
            church(p, -half + 0.22, 0.86, 0.3, 0.5, 1, kWall, Rgb{0.86, 0.7, 0.3});
            cell(p, -half + 0.12, 0.92, 0.18, 0.3, -1);
        }
        // the apostles Peter and John beside her, and for Seraphim the virgins behind
        double mx = half * 0.36;
        if (seraphim) {
            Figure vg = dressed(Dress::Woman, Pose::Standing, Gesture::Pray, -1);
            company(p, vg, half - 0.02, half - 0.16, 0.8, 0.34, 3);
        }
        Figure pe = apostle(p, 0);
        pe.gesture = Gesture::Pray;
        pe.facing = -1;
        // John as he came to the saints, an elder with a high brow and a long beard
        Figure jn = pe;
        jn.cloak = kRed;
        jn.bald = true;
        jn.beard = 3;
        apparition(p, mx, 0.8, 0.58, -1, Gesture::Bless, false, {pe, jn});
        Figure m = seraphim ? monk({0.9, 0.88, 0.84}, 2) : monk({0.5, 0.4, 0.3}, 3);
        if (seraphim) {
            m.robe = kPale;
            m.cloak = Rgb{0.85, 0.83, 0.78};
        }
        figure(p, m, -half * 0.38 + (seraphim ? 0.04 : 0.1), 0.98, 0.58);
        if (!seraphim) {
            // his disciple Micah fallen to the ground in awe
            Figure mi = monk({0.3, 0.2, 0.1}, 1);
            mi.pose = Pose::Prostrate;
            mi.gesture = Gesture::Pray;
            figure(p, mi, -half * 0.72, 0.99, 0.42);
        }
    }
}

// A portrait of figures.h as a part of a scene: the half-length frame (face 0.2 high at
// (0, 0.3)) scaled by s with its top at (cx, top).
void portrait(Painter& p, MotherPose pose, double cx, double top, double s) {
    cairo_save(p.cr);
    cairo_translate(p.cr, cx, top);
    cairo_scale(p.cr, s, s);
    motherHalf(p, pose);
    cairo_restore(p.cr);
}

// One of the four living creatures of the evangelists, winged, in a small gold disc.
void livingCreature(Painter& p, double x, double y, double r, int which) {
    cairo_t* cr = p.cr;
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + side * r * 1.2, y - r * 1.2, x + side * r * 1.8, y - r * 0.2, x + side * r * 1.5, y + r * 0.6);
        cairo_close_path(cr);
        setRgb(cr, Rgb{0.9, 0.8, 0.55});
        cairo_fill_preserve(cr);
        strokePx(cr, kUmber, 0.6);
    }
    halo(p, x, y, r);
    switch (which) {
    case 0: smallFace(p, x, y, r * 1.2, 0, true); break;  // the man, for Matthew
    case 1: {                                             // the lion, for Mark
        ellipsePath(cr, x, y, r * 0.75, r * 0.75);
        setRgb(cr, Rgb{0.72, 0.45, 0.15});
        cairo_fill(cr);
        ellipsePath(cr, x, y + r * 0.08, r * 0.42, r * 0.45);
        setRgb(cr, Rgb{0.86, 0.64, 0.3});
        cairo_fill(cr);
        break;
    }
    case 2: {  // the ox, for Luke
        for (int side : {-1, 1}) {
            cairo_move_to(cr, x + side * r * 0.3, y - r * 0.35);
            cairo_curve_to(cr, x + side * r * 0.7, y - r * 0.5, x + side * r * 0.75, y - r * 0.8, x + side * r * 0.55,
                           y - r * 0.9);
        }
        strokePx(cr, Rgb{0.9, 0.86, 0.76}, std::max(1.0, r * 0.18 / px(cr)));
        ellipsePath(cr, x, y, r * 0.45, r * 0.55);
        setRgb(cr, Rgb{0.5, 0.3, 0.16});
        cairo_fill(cr);
        break;
    }
    default: {  // the eagle, for John
        ellipsePath(cr, x, y, r * 0.45, r * 0.5);
        setRgb(cr, Rgb{0.3, 0.2, 0.14});
        cairo_fill(cr);
        cairo_move_to(cr, x + r * 0.3, y - r * 0.1);
        cairo_line_to(cr, x + r * 0.75, y + r * 0.05);
        cairo_line_to(cr, x + r * 0.3, y + r * 0.2);
        cairo_close_path(cr);
        setRgb(cr, Rgb{0.9, 0.7, 0.2});
        cairo_fill(cr);
        break;
    }
    }
}

// A small angel's bust with wings, for the rays of a symbolic image.
void angelBust(Painter& p, double x, double y, double r, Rgb robe) {
    cairo_t* cr = p.cr;
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x, y + r * 0.3);
        cairo_curve_to(cr, x + side * r * 1.3, y - r * 0.6, x + side * r * 1.9, y - r * 1.3, x + side * r * 1.6, y + r * 0.8);
        cairo_close_path(cr);
        setRgb(cr, Rgb{0.92, 0.78, 0.45});
        cairo_fill_preserve(cr);
        strokePx(cr, kUmber, 0.6);
    }
    cairo_move_to(cr, x - r * 0.9, y + r * 1.4);
    cairo_curve_to(cr, x - r * 0.8, y + r * 0.6, x - r * 0.4, y + r * 0.45, x, y + r * 0.45);
    cairo_curve_to(cr, x + r * 0.4, y + r * 0.45, x + r * 0.8, y + r * 0.6, x + r * 0.9, y + r * 1.4);
    cairo_close_path(cr);
    setRgb(cr, robe);
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.6);
    halo(p, x, y - r * 0.1, r * 0.62);
    smallFace(p, x, y, r * 0.8, 0, true);
}

// The Burning Bush: the eight-pointed star of a green and a red rhombus round the Mother of God
// with the Child, angels in the green rays, the evangelists' creatures in the red, Moses below.
void burningBush(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    double cy = 0.5, R = std::min(0.49, half * 0.96);
    // the red star reaches towards the corners, so it widens with the board
    double stretch = std::clamp(half / 0.55, 1.0, 1.45);
    auto star4 = [&](double turn, double r, double sx, double waist) {
        for (int i = 0; i < 4; ++i) {
            double a = turn + M_PI / 2 * i, m = a + M_PI / 4, b = a + M_PI / 2;
            if (i == 0) cairo_move_to(cr, std::cos(a) * r * sx, cy + std::sin(a) * r);
            cairo_curve_to(cr, std::cos(m) * r * waist * sx, cy + std::sin(m) * r * waist, std::cos(m) * r * waist * sx,
                           cy + std::sin(m) * r * waist, std::cos(b) * r * sx, cy + std::sin(b) * r);
        }
        cairo_close_path(cr);
    };
    star4(M_PI / 4, R * 1.02, stretch, 0.45);
    setRgb(cr, Rgb{0.74, 0.2, 0.12});
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 1.0);
    star4(M_PI / 4, R * 0.9, stretch, 0.45);
    strokePx(cr, Rgb{0.95, 0.6, 0.4}, 0.8, 0.8);
    star4(0, R, 1.0, 0.45);
    setRgb(cr, Rgb{0.2, 0.44, 0.3});
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 1.0);
    star4(0, R * 0.88, 1.0, 0.45);
    strokePx(cr, Rgb{0.6, 0.85, 0.6}, 0.8, 0.8);
    for (int i = 0; i < 4; ++i) {
        double a = M_PI / 2 * i - M_PI / 2;
        angelBust(p, std::cos(a) * R * 0.7, cy + std::sin(a) * R * 0.7, R * 0.09, i % 2 ? kBlue : kPale);
        double b = a + M_PI / 4;
        livingCreature(p, std::cos(b) * R * 0.72 * stretch, cy + std::sin(b) * R * 0.72, R * 0.1, (i + 3) % 4);
    }
    // the Mother of God with the Child in the middle, in a round medallion
    double rc = R * 0.42;
    ellipsePath(cr, 0, cy, rc, rc);
    setRgb(cr, Rgb{0.46, 0.6, 0.72});
    cairo_fill(cr);
    cairo_save(cr);
    ellipsePath(cr, 0, cy, rc, rc);
    cairo_clip(cr);
    double s = rc * 1.75;
    portrait(p, MotherPose::Hodegetria, 0, cy - rc + 0.01 - 0.09 * s, s);
    cairo_restore(cr);
    ellipsePath(cr, 0, cy, rc, rc);
    cairo_set_line_width(cr, 2.2 * px(cr));
    p.gold.use(cr);
    cairo_stroke(cr);
    // Moses loosing his sandals before the bush that burns and is not consumed
    if (half > 0.5) {
        double bx = -half + 0.1, by = 0.97;
        ellipsePath(cr, bx, by - 0.07, 0.06, 0.07);
        setRgb(cr, Rgb{0.2, 0.44, 0.3});
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            double fx = bx - 0.05 + i * 0.025;
            cairo_move_to(cr, fx - 0.012, by - 0.08);
            cairo_curve_to(cr, fx - 0.01, by - 0.13, fx + 0.005, by - 0.14, fx, by - 0.18);
            cairo_curve_to(cr, fx + 0.01, by - 0.13, fx + 0.015, by - 0.12, fx + 0.012, by - 0.08);
            cairo_close_path(cr);
        }
        setRgb(cr, Rgb{0.95, 0.5, 0.1});
        cairo_fill(cr);
        Figure mo = dressed(Dress::Robes, Pose::Kneeling, Gesture::Pray, -1);
        mo.robe = kBlue;
        mo.cloak = kRed;
        mo.hair = {0.6, 0.55, 0.48};
        mo.beard = 2;
        figure(p, mo, bx + 0.13, 0.99, 0.26);
        // Jacob and the ladder that reached to heaven
        double lx = half - 0.1;
        for (double o : {-0.025, 0.025}) {
            cairo_move_to(cr, lx + o - 0.03, 0.97);
            cairo_line_to(cr, lx + o + 0.03, 0.62);
        }
        for (double t = 0.1; t < 1; t += 0.15) {
            double y = 0.97 - 0.35 * t, x = lx - 0.03 + 0.06 * t;
            cairo_move_to(cr, x - 0.025, y);
            cairo_line_to(cr, x + 0.025, y);
        }
        strokePx(cr, Rgb{0.5, 0.3, 0.14}, 1.4);
        Figure ja = dressed(Dress::Robes, Pose::Standing, Gesture::PointUp, 1);
        ja.robe = kGreen;
        ja.cloak = kOchre;
        ja.hair = {0.72, 0.7, 0.66};
        ja.beard = 2;
        figure(p, ja, lx - 0.1, 0.99, 0.3);
    }
}

// The Life-giving Spring: the Mother of God with the Child rising from a great stone bowl on a
// fountain, water pouring into the pool below where the sick and lame come to drink and wash.
void lifeGivingSpring(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    // the pool
    cairo_rectangle(cr, -half, 0.84, A, 0.17);
    setRgb(cr, Rgb{0.3, 0.5, 0.66});
    cairo_fill(cr);
    for (double y = 0.88; y < 1; y += 0.045) {
        cairo_move_to(cr, -half, y);
        for (double x = -half; x < half; x += 0.08)
            cairo_curve_to(cr, x + 0.02, y - 0.012, x + 0.06, y + 0.012, x + 0.08, y);
    }
    strokePx(cr, Rgb{0.8, 0.9, 0.95}, 0.7, 0.7);
    cairo_rectangle(cr, -half, 0.83, A, 0.025);
    setRgb(cr, Rgb{0.8, 0.76, 0.68});
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.6);
    // the foot of the fountain and the streams from the spouts
    cairo_rectangle(cr, -0.04, 0.6, 0.08, 0.25);
    setRgb(cr, Rgb{0.82, 0.78, 0.7});
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.7);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * 0.2, 0.56);
        cairo_curve_to(cr, side * 0.3, 0.56, side * 0.34, 0.7, side * 0.35, 0.86);
        cairo_set_line_width(cr, 0.018);
        setRgb(cr, Rgb{0.5, 0.7, 0.85});
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 0.006);
        setRgb(cr, Rgb{0.9, 0.96, 1.0});
        cairo_stroke(cr);
    }
    // the Mother of God and the Child to the breast above the rim, then the bowl in front
    double rimY = 0.5, s = 0.52;
    cairo_save(cr);
    cairo_rectangle(cr, -1, 0, 2, rimY + 0.02);
    cairo_clip(cr);
    portrait(p, MotherPose::Hodegetria, 0, 0.1 - 0.09 * s, s);
    motherLetters(p, {-0.04 * s, 0.1 - 0.09 * s + 0.3 * s}, 0.2 * s, 0.2 * s + 0.06);
    cairo_restore(cr);
    cairo_move_to(cr, -0.26, rimY);
    cairo_curve_to(cr, -0.25, 0.6, -0.12, 0.64, 0, 0.64);
    cairo_curve_to(cr, 0.12, 0.64, 0.25, 0.6, 0.26, rimY);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(-0.26, 0, 0.26, 0);
    addStop(g, 0, Rgb{0.6, 0.58, 0.54});
    addStop(g, 0.4, Rgb{0.9, 0.88, 0.82});
    addStop(g, 1, Rgb{0.55, 0.52, 0.48});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokePx(cr, kUmber, 0.8);
    ellipsePath(cr, 0, rimY, 0.26, 0.025);
    setRgb(cr, Rgb{0.5, 0.7, 0.85});
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.7);
    // two angels above holding a crown over her
    for (int side : {-1, 1}) flyingAngel(p, side * 0.28, 0.12, 0.2, -side, kPale, side < 0 ? kRed : kBlue, Gesture::Reach);
    crown(p, 0, 0.095, 0.08);
    if (half > 0.6) {
        for (int side : {-1, 1}) tree(p, side * (half - 0.08), 0.84, 0.36, kGreen);
    }
    // those who come for healing
    double reach = std::min(half, 0.62);
    Figure drink = dressed(Dress::Robes, Pose::Kneeling, Gesture::Hold, 1);
    drink.halo = false;
    drink.robe = kRed;
    drink.cloak = kOchre;
    drink.beard = 1;
    Placed pd = figure(p, drink, -reach + 0.14, 0.86, 0.36);
    ellipsePath(cr, pd.front.x, pd.front.y - 0.01, 0.02, 0.014);
    paintGold(p);
    Figure lame = dressed(Dress::Robes, Pose::Seated, Gesture::Reach, -1);
    lame.halo = false;
    lame.robe = kPale;
    lame.cloak = kBlue;
    lame.beard = 2;
    lame.hair = {0.7, 0.68, 0.64};
    figure(p, lame, reach - 0.14, 0.86, 0.36);
    if (half > 0.55) {
        Figure w = dressed(Dress::Woman, Pose::Standing, Gesture::Offer, 1);
        w.halo = false;
        w.robe = kGreen;
        w.cloak = kRed;
        figure(p, w, -reach + 0.05, 0.86, 0.42);
        Figure cr2 = dressed(Dress::Robes, Pose::Standing, Gesture::Pray, -1);
        cr2.halo = false;
        cr2.robe = kOchre;
        cr2.cloak = kGreen;
        cr2.beard = 1;
        figure(p, cr2, reach - 0.04, 0.86, 0.42);
    }
}

// The Apparition to the sexton George: the Mother of God seated on a pine log with an abbot's
// staff, Saint Nicholas beside her, the sexton kneeling before them in the wood.
void conversation(Painter& p, const Subject&, double A) {
    double half = A / 2;
    ground(p, A, 0.8, kGrass);
    for (int i = 0; i < 5; ++i) fir(p, -half + 0.05 + i * 0.08, 0.82, 0.74 - (i % 2) * 0.12);
    // the wooden church with its cross among the trees
    church(p, half - 0.17, 0.82, 0.26, 0.7, 1, Rgb{0.64, 0.48, 0.3}, Rgb{0.4, 0.3, 0.2});
    fir(p, half - 0.03, 0.84, 0.6);
    // the pine log she sits on, its cut end towards us
    double lx = -0.04, seat = 0.83;
    timber(p, lx - 0.26, seat, 0.44, 0.07);
    Figure m = dressed(Dress::Mother, Pose::Seated, Gesture::Bless, -1);
    m.backHand = {-0.1, 0.46};  // the abbot's staff stands behind her halo
    double h = 0.7;
    Placed pm = figure(p, m, lx, seat + 0.3 * h, h);
    staff(p, pm.back, 0.5, -M_PI / 2 + 0.06, true);
    named(p, pm);
    Figure n = dressed(Dress::Bishop, Pose::Standing, Gesture::Bless, -1);
    n.cloak = kPale;
    n.robe = kRed;
    n.hair = {0.86, 0.84, 0.8};
    n.bald = true;
    n.beard = 1;
    Placed pn = figure(p, n, lx + 0.3, 0.99, 0.8);
    bookHeld(p, pn.back, 0.07, 0.1);
    Figure g = dressed(Dress::Robes, Pose::Kneeling, Gesture::Pray, 1);
    g.halo = false;
    g.robe = kOchre;
    g.cloak = Rgb{0.45, 0.3, 0.2};
    g.beard = 1;
    figure(p, g, lx - 0.36, 0.99, 0.6);
}

// The Enclosed Garden: a walled garden with flowers in gold vases and a pool; the Mother of God
// in royal robes with the crowned Child on a rounded mound, two angels crowning her.
void enclosedGarden(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    double w = std::min(half * 0.92, 0.62);
    // trees of paradise outside the wall where the board is wide
    for (int side : {-1, 1})
        for (double x = w * 0.85 + 0.06; x < half + 0.05; x += 0.12) tree(p, side * x, 0.98, 0.42, kGreen);
    // the garden seen from above and before: green ground inside a low wall
    cairo_move_to(cr, -w, 0.98);
    cairo_line_to(cr, -w * 0.8, 0.58);
    cairo_line_to(cr, w * 0.8, 0.58);
    cairo_line_to(cr, w, 0.98);
    cairo_close_path(cr);
    setRgb(cr, Rgb{0.3, 0.5, 0.3});
    cairo_fill(cr);
    for (double x0 : {-w, w}) {
        double x1 = x0 * 0.8;
        cairo_move_to(cr, x0, 0.98);
        cairo_line_to(cr, x1, 0.58);
        cairo_set_line_width(cr, 0.03);
        setRgb(cr, kWall);
        cairo_stroke(cr);
    }
    stoneCourses(p, -w * 0.8, 0.55, w * 1.6, 0.035);
    // the pool and the flowers in vases
    ellipsePath(cr, 0, 0.9, w * 0.28, 0.04);
    setRgb(cr, Rgb{0.4, 0.6, 0.78});
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.6);
    for (int i = 0; i < 4; ++i) {
        double x = -w * 0.66 + w * 1.32 * i / 3.0, y = i % 3 == 0 ? 0.9 : 0.72;
        cairo_move_to(cr, x - 0.02, y);
        cairo_line_to(cr, x + 0.02, y);
        cairo_line_to(cr, x + 0.012, y - 0.04);
        cairo_line_to(cr, x - 0.012, y - 0.04);
        cairo_close_path(cr);
        paintGold(p);
        for (int k = -1; k <= 1; ++k) {
            ellipsePath(cr, x + k * 0.018, y - 0.06 - (k == 0) * 0.015, 0.012, 0.012);
            setRgb(cr, k == 0 ? kWhite : kCinnabar);
            cairo_fill(cr);
        }
    }
    // the rounded mound and on it the Mother of God crowned by angels
    ellipsePath(cr, 0, 0.72, 0.12, 0.04);
    paintShape(cr, Rgb{0.78, 0.74, 0.66}, 0.68, 0.76);
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Hold, 1);
    m.child = true;
    Placed pm = figure(p, m, 0, 0.72, 0.56);
    double crownY = pm.face.y - pm.faceHeight * 0.85;
    for (int side : {-1, 1})
        flyingAngel(p, pm.face.x + side * 0.15, crownY - 0.02, 0.2, -side, kPale, side < 0 ? kRed : kBlue, Gesture::Reach);
    crown(p, pm.face.x, crownY, 0.06);
}

// The Myrrh-bearers at the tomb, carved in slate: the women with their vessels, the angel on the
// stone pointing to the empty grave, Peter and John, the Holy Face above.
void myrrhBearers(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, -half, 0, A, 1);
    setRgb(cr, Rgb{0.3, 0.33, 0.32});
    cairo_fill(cr);
    Palette stone = p.pal;
    stone.skin = {0.62, 0.64, 0.6};
    stone.shade = {0.34, 0.36, 0.34};
    stone.maphorion = stone.tunic = stone.chiton = stone.himation = stone.childRobe = {0.5, 0.52, 0.5};
    stone.hair = {0.4, 0.42, 0.4};
    Painter s{cr, p.rng, p.gold, stone};
    const Rgb carved{0.52, 0.55, 0.52}, deeper{0.44, 0.47, 0.45};
    // the tomb in its rock, the grave clothes left in it
    hill(s, 0.0, half + 0.04, 0.9, half * 0.55, 0.3, Rgb{0.42, 0.45, 0.43});
    cairo_rectangle(cr, half * 0.22, 0.62, half * 0.6, 0.2);
    setRgb(cr, Rgb{0.18, 0.2, 0.19});
    cairo_fill(cr);
    cairo_rectangle(cr, half * 0.28, 0.7, half * 0.48, 0.05);
    setRgb(cr, Rgb{0.78, 0.8, 0.76});
    cairo_fill(cr);
    // the Holy Face on its cloth above
    cairo_rectangle(cr, -0.1, 0.03, 0.2, 0.15);
    setRgb(cr, Rgb{0.68, 0.7, 0.66});
    cairo_fill_preserve(cr);
    strokePx(cr, Rgb{0.2, 0.22, 0.2}, 0.7);
    crossHalo(s, 0, 0.105, 0.055, false);
    smallFace(s, 0, 0.11, 0.07, 0, false);
    Figure a = dressed(Dress::Angel, Pose::Seated, Gesture::Point, -1);
    a.robe = carved;
    a.cloak = deeper;
    a.hair = stone.hair;
    figure(s, a, half * 0.2 + 0.06, 0.92, 0.46);
    for (int i = 2; i >= 0; --i) {
        Figure w = dressed(Dress::Woman, Pose::Walking, Gesture::Hold, 1);
        w.robe = i % 2 ? carved : deeper;
        w.cloak = i % 2 ? deeper : carved;
        Placed pw = figure(s, w, -half + 0.1 + i * 0.11, 0.97 - i * 0.01, 0.5);
        cairo_rectangle(cr, pw.front.x - 0.012, pw.front.y - 0.04, 0.024, 0.04);
        setRgb(cr, Rgb{0.7, 0.72, 0.68});
        cairo_fill(cr);
    }
    for (int i = 0; i < 2; ++i) {
        Figure ap = dressed(Dress::Robes, Pose::Walking, Gesture::Pray, -1);
        ap.robe = carved;
        ap.cloak = deeper;
        ap.hair = stone.hair;
        ap.beard = i == 0 ? 2 : 0;
        figure(s, ap, half - 0.06 - i * 0.1, 0.5, 0.36);
    }
}

// The Unexpected Joy: a sinner kneeling in his room before the icon of the Mother of God with
// the Child, whose wounds bleed.
void unexpectedJoy(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    // the room: its wall and floor
    cairo_rectangle(cr, -half, 0, A, 0.8);
    setRgb(cr, Rgb{0.74, 0.62, 0.44});
    cairo_fill(cr);
    cairo_rectangle(cr, -half, 0.8, A, 0.21);
    setRgb(cr, Rgb{0.5, 0.36, 0.22});
    cairo_fill(cr);
    for (double x = -half; x < half; x += 0.1) {
        cairo_move_to(cr, x, 0.8);
        cairo_line_to(cr, x - 0.06, 1.0);
    }
    strokePx(cr, Rgb{0.36, 0.24, 0.14}, 0.6, 0.8);
    // the icon on the wall, with the lamp burning before it
    double ix = half * 0.4, iw = 0.34, ih = 0.44, iy = 0.1;
    cairo_rectangle(cr, ix - iw / 2 - 0.02, iy - 0.02, iw + 0.04, ih + 0.04);
    setRgb(cr, Rgb{0.4, 0.12, 0.08});
    cairo_fill(cr);
    cairo_rectangle(cr, ix - iw / 2, iy, iw, ih);
    p.gold.use(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, ix - iw / 2, iy, iw, ih);
    cairo_clip(cr);
    portrait(p, MotherPose::Hodegetria, ix, iy + 0.01 - 0.09 * 0.4, 0.4);
    cairo_restore(cr);
    // the wounds on the Child's hand and feet
    for (Spot w : {Spot{ix + 0.035, iy + 0.26}, Spot{ix + 0.1, iy + 0.33}}) {
        ellipsePath(cr, w.x, w.y, 0.006, 0.006);
        setRgb(cr, Rgb{0.8, 0.05, 0.05});
        cairo_fill(cr);
        cairo_move_to(cr, w.x, w.y);
        cairo_line_to(cr, w.x, w.y + 0.03);
        strokePx(cr, Rgb{0.75, 0.05, 0.05}, 1.0);
    }
    cairo_move_to(cr, ix, iy + ih + 0.02);
    cairo_line_to(cr, ix, iy + ih + 0.06);
    strokePx(cr, kUmber, 0.7);
    ellipsePath(cr, ix, iy + ih + 0.075, 0.025, 0.018);
    setRgb(cr, kCinnabar);
    cairo_fill(cr);
    candle(p, {ix, iy + ih + 0.06}, 0.03);
    Figure sinner = dressed(Dress::Robes, Pose::Kneeling, Gesture::Pray, 1);
    sinner.halo = false;
    sinner.robe = kRed;
    sinner.cloak = kGreen;
    sinner.beard = 1;
    figure(p, sinner, -half * 0.35, 0.99, 0.64);
}

// The First Seven Steps: the little Mary walks to the arms of Saint Anne, an angel behind her.
void firstSteps(Painter& p, const Subject&, double A) {
    double half = A / 2;
    arcade(p, -half + 0.05, half - 0.05, 0.7, 0.5, 2, kWall);
    velum(p, {-half + 0.08, 0.2}, {half - 0.08, 0.2}, 0.06, kRed);
    cairo_rectangle(p.cr, -half, 0.7, A, 0.31);
    setRgb(p.cr, Rgb{0.62, 0.5, 0.36});
    cairo_fill(p.cr);
    Figure mother = anna(Pose::Seated, Gesture::Reach, -1);
    throne(p, half * 0.45 + 0.04, 0.97 - 0.3 * 0.66, 0.97, 0.2, kGreen);
    figure(p, mother, half * 0.45, 0.97, 0.66);
    Figure an = dressed(Dress::Angel, Pose::Standing, Gesture::Reach, 1);
    an.robe = kPale;
    an.cloak = kBlue;
    figure(p, an, -half * 0.5, 0.97, 0.64);
    Figure mary = dressed(Dress::Mother, Pose::Walking, Gesture::Reach, 1);
    figure(p, mary, -0.04, 0.97, 0.3);
}

// The Shroud of the Mother of God, embroidered: her body on the shroud, Christ above taking her
// soul, apostles and angels round, in gold thread on dark velvet with a lettered border.
void shroud(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, -half, 0, A, 1);
    setRgb(cr, Rgb{0.3, 0.06, 0.1});
    cairo_fill(cr);
    // the border with its lettering in gold thread
    double m = 0.05;
    cairo_rectangle(cr, -half + m, m, A - 2 * m, 1 - 2 * m);
    cairo_set_line_width(cr, 0.006);
    p.gold.use(cr);
    cairo_stroke(cr);
    cairo_rectangle(cr, -half + m * 2.2, m * 2.2, A - 4.4 * m, 1 - 4.4 * m);
    cairo_stroke(cr);
    for (double x = -half + 0.12; x < half - 0.1; x += 0.035) {
        for (double y : {m * 1.6, 1 - m * 1.6}) {
            cairo_move_to(cr, x, y - 0.012);
            cairo_line_to(cr, x, y + 0.012);
            cairo_move_to(cr, x - 0.01, y - 0.012);
            cairo_line_to(cr, x + 0.01, y - 0.012);
        }
    }
    cairo_set_line_width(cr, 1.0 * px(cr));
    p.gold.use(cr);
    cairo_stroke(cr);
    for (Spot c : {Spot{-half + m * 1.6, m * 1.6}, Spot{half - m * 1.6, m * 1.6}, Spot{-half + m * 1.6, 1 - m * 1.6},
                   Spot{half - m * 1.6, 1 - m * 1.6}})
        star(p, c.x, c.y, 0.025);
    // Christ above with the soul, angels beside him
    Figure c = dressed(Dress::Christ, Pose::Standing, Gesture::Hold, -1);
    cairo_save(cr);
    cairo_rectangle(cr, -1, 0.12, 2, 0.42);
    cairo_clip(cr);
    Placed pc = figure(p, c, 0.02, 0.8, 0.7);
    cairo_restore(cr);
    swaddled(p, {pc.front.x - 0.015, pc.front.y - 0.02}, 0.08, -0.35, false);
    for (int side : {-1, 1}) {
        angelBust(p, side * 0.2, 0.24, 0.035, kPale);
        Figure ap = dressed(Dress::Robes, Pose::Bowing, Gesture::Grief, -side);
        company(p, ap, side * (half - 0.16), side * 0.26, 0.86, 0.4, 2);
    }
    // her body on the shroud
    cairo_rectangle(cr, -0.32, 0.58, 0.64, 0.1);
    setRgb(cr, Rgb{0.86, 0.82, 0.72});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2 * px(cr));
    p.gold.use(cr);
    cairo_stroke(cr);
    Figure mo = dressed(Dress::Mother, Pose::Standing, Gesture::Down, 1);
    lyingFigure(p, mo, -0.27, 0.6, 0.58, true);
}

// The Annunciation of Tinos: the Virgin kneeling at prayer with her head bowed, Gabriel coming
// with a lily, the Holy Spirit as a dove in the ray.
void annunciationKneeling(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, -half, 0.84, A, 0.17);
    setRgb(cr, Rgb{0.56, 0.42, 0.3});
    cairo_fill(cr);
    chamber(p, half - 0.18, 0.86, 0.28, 0.62, 1, mix(kWall, kOchre, 0.3), kRed);
    double vx = half * 0.35;
    heavenArc(p, -0.1, 0.12);
    ray(p, {-0.08, 0.08}, {vx - 0.08, 0.42}, 0.03);
    dove(p, (vx - 0.16) * 0.65 - 0.03, 0.3, 0.05);
    Figure m = dressed(Dress::Mother, Pose::Kneeling, Gesture::Hold, -1);
    m.pose = Pose::Kneeling;
    named(p, figure(p, m, vx - 0.02, 0.96, 0.66));
    Figure g = dressed(Dress::Angel, Pose::Walking, Gesture::Hold, 1);
    g.robe = kPale;
    g.cloak = kGreen;
    g.hair = {0.52, 0.32, 0.14};
    Placed pg = figure(p, g, -half * 0.45, 0.96, 0.76);
    lily(p, pg.front, 0.3, -M_PI / 2 + 0.45);
}

// The Three Joys, painted in the Western manner: the Mother of God seated with the Child holding
// a white flower, Joseph on one side and the child John the Baptist on the other.
void threeJoys(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 0.7);
    addStop(sky, 0, Rgb{0.28, 0.4, 0.6});
    addStop(sky, 1, Rgb{0.8, 0.78, 0.66});
    cairo_rectangle(cr, -half, 0, A, 1);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    cairo_move_to(cr, -half, 0.72);
    cairo_curve_to(cr, -half * 0.5, 0.64, half * 0.3, 0.74, half, 0.66);
    cairo_line_to(cr, half, 1.01);
    cairo_line_to(cr, -half, 1.01);
    cairo_close_path(cr);
    setRgb(cr, Rgb{0.3, 0.4, 0.22});
    cairo_fill(cr);
    tree(p, -half + 0.1, 0.72, 0.42, Rgb{0.2, 0.34, 0.2});
    Figure jos = dressed(Dress::Robes, Pose::Standing, Gesture::Hold, 1);
    jos.robe = kBlue;
    jos.cloak = kOchre;
    jos.hair = {0.62, 0.58, 0.52};
    jos.beard = 2;
    Placed pj = figure(p, jos, -0.32, 0.98, 0.84);
    lily(p, pj.front, 0.2, -M_PI / 2 + 0.2);
    // she sits on a stone in the garden
    double h = 0.8, seat = 0.98 - 0.3 * h;
    cairo_rectangle(cr, -0.1, seat, 0.22, 0.98 - seat);
    paintShape(cr, Rgb{0.62, 0.6, 0.56}, seat, 0.98);
    Figure m = dressed(Dress::Mother, Pose::Seated, Gesture::Down, 1);
    m.child = true;
    Placed pm = figure(p, m, -0.02, 0.98, h);
    // the white flower in the Child's hand
    ellipsePath(cr, pm.face.x + 0.07, pm.face.y + 0.11, 0.014, 0.014);
    setRgb(cr, kWhite);
    cairo_fill_preserve(cr);
    strokePx(cr, kUmber, 0.5);
    // the child John in his camel's hair, with a reed cross
    Figure jn = dressed(Dress::Fool, Pose::Standing, Gesture::Pray, -1);
    jn.cloak = Rgb{0.5, 0.36, 0.2};
    jn.hair = {0.42, 0.28, 0.14};
    Placed pn = figure(p, jn, 0.3, 0.98, 0.46);
    staff(p, pn.back, 0.3, -M_PI / 2 - 0.1, true);
}

// The Healer: the Mother of God with the Child at the head of the sick cleric's bed, her hand
// stretched over him, his guardian angel beside.
void healer(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    chamber(p, half - 0.14, 0.7, 0.22, 0.56, 1, kWall, kGreen);
    cairo_rectangle(cr, -half, 0.86, A, 0.15);
    setRgb(cr, Rgb{0.56, 0.42, 0.3});
    cairo_fill(cr);
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Point, 1);
    m.child = true;
    named(p, figure(p, m, -half + 0.16, 0.92, 0.8));
    Figure an = dressed(Dress::Angel, Pose::Standing, Gesture::Pray, -1);
    an.robe = kPale;
    an.cloak = kRed;
    figure(p, an, half - 0.12, 0.9, 0.6);
    bier(p, -half + 0.28, half - 0.22, 0.66, 0.24, kBlue);
    Figure sick = dressed(Dress::Robes, Pose::Standing, Gesture::Down, 1);
    sick.robe = kPale;
    sick.cloak = Rgb{0.3, 0.26, 0.24};
    sick.hair = {0.6, 0.58, 0.54};
    sick.beard = 2;
    lyingFigure(p, sick, -half + 0.34, 0.62, A - 0.62, false);
}

// The Pskov Protection: above besieged Pskov the Mother of God with the saints of Pskov on the
// clouds, and the blind elder Dorotheus who saw her at the breach in the wall.
void pskovProtection(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    // the city: churches behind the wall, the breach in it
    church(p, -half * 0.5, 0.8, 0.22, 0.42, 3, kWall, Rgb{0.86, 0.7, 0.3});
    church(p, half * 0.15, 0.8, 0.2, 0.4, 1, mix(kWall, kOchre, 0.3), Rgb{0.2, 0.36, 0.3});
    double bx = half * 0.55;
    cityWall(p, -half + 0.04, half - 0.04, 0.95, 0.2, Rgb{0.78, 0.72, 0.6}, false);
    cairo_move_to(cr, bx - 0.07, 0.75);
    cairo_line_to(cr, bx - 0.03, 0.82);
    cairo_line_to(cr, bx - 0.05, 0.95);
    cairo_line_to(cr, bx + 0.06, 0.95);
    cairo_line_to(cr, bx + 0.04, 0.8);
    cairo_line_to(cr, bx + 0.07, 0.75);
    cairo_close_path(cr);
    setRgb(cr, Rgb{0.2, 0.16, 0.12});
    cairo_fill(cr);
    cairo_rectangle(cr, -half, 0.95, A, 0.06);
    setRgb(cr, kGrass);
    cairo_fill(cr);
    // the heavenly host on the clouds
    cloud(p, 0, 0.5, std::min(A - 0.1, 1.2), 0.08);
    for (int side : {-1, 1}) {
        Figure prince = dressed(Dress::Ruler, Pose::Standing, Gesture::Pray, -side);
        prince.robe = side < 0 ? kRed : kGreen;
        prince.cloak = kOchre;
        prince.beard = 3;
        prince.hair = {0.45, 0.3, 0.15};
        figure(p, prince, side * 0.2, 0.48, 0.32);
        Figure saint = dressed(Dress::Bishop, Pose::Standing, Gesture::Pray, -side);
        saint.cloak = kPale;
        saint.robe = kRed;
        saint.hair = {0.8, 0.78, 0.74};
        saint.beard = 2;
        if (side > 0) {
            // Nicholas the fool for Christ of Pskov
            saint = dressed(Dress::Fool, Pose::Standing, Gesture::Pray, -side);
            saint.cloak = Rgb{0.55, 0.45, 0.3};
            saint.hair = {0.5, 0.4, 0.3};
            saint.beard = 2;
        }
        figure(p, saint, side * 0.33, 0.47, 0.3);
        if (half > 0.6) {
            Figure more = dressed(Dress::Monk, Pose::Standing, Gesture::Pray, -side);
            more.robe = Rgb{0.42, 0.3, 0.18};
            more.cloak = Rgb{0.16, 0.13, 0.12};
            more.hair = {0.7, 0.68, 0.64};
            more.beard = 3;
            figure(p, more, side * 0.46, 0.47, 0.29);
        }
    }
    Figure m = dressed(Dress::Mother, Pose::Standing, Gesture::Orant, 1);
    figure(p, m, 0, 0.5, 0.44);
    // Dorotheus at the breach, his face raised to her
    Figure d = dressed(Dress::Monk, Pose::Kneeling, Gesture::Pray, -1);
    d.robe = Rgb{0.42, 0.3, 0.18};
    d.cloak = Rgb{0.16, 0.13, 0.12};
    d.hair = {0.86, 0.84, 0.8};
    d.beard = 3;
    d.halo = false;
    figure(p, d, bx + 0.02, 0.99, 0.3);
}

// A sheaf of rye bound below the ears, leaning by `lean` radians: the stalks spread a little at
// the cut, the ears fan out and droop at the top.
void sheaf(Painter& p, double x, double baseY, double h, double lean) {
    cairo_t* cr = p.cr;
    const Rgb straw{0.92, 0.72, 0.26};
    cairo_save(cr);
    cairo_translate(cr, x, baseY);
    cairo_rotate(cr, lean);
    cairo_move_to(cr, -h * 0.13, 0);
    cairo_line_to(cr, -h * 0.06, -h * 0.6);
    cairo_curve_to(cr, -h * 0.14, -h * 0.72, -h * 0.2, -h * 0.84, -h * 0.16, -h * 0.95);
    cairo_line_to(cr, h * 0.16, -h * 0.95);
    cairo_curve_to(cr, h * 0.2, -h * 0.84, h * 0.14, -h * 0.72, h * 0.06, -h * 0.6);
    cairo_line_to(cr, h * 0.13, 0);
    cairo_close_path(cr);
    paintShape(cr, straw, -h, 0, 0.9);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, i * h * 0.045, -h * 0.04);
        cairo_line_to(cr, i * h * 0.02, -h * 0.56);
    }
    strokePx(cr, scaled(straw, 0.6), 0.6, 0.8);
    // the ears, drooping from the top
    for (int i = -3; i <= 3; ++i) {
        double ex = i * h * 0.055, ey = -h * 0.95;
        cairo_move_to(cr, ex, ey + h * 0.05);
        cairo_curve_to(cr, ex + i * h * 0.03, ey - h * 0.06, ex + i * h * 0.07, ey - h * 0.06, ex + i * h * 0.09,
                       ey + (std::abs(i) > 1 ? h * 0.04 : -h * 0.02));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, h * 0.05);
    setRgb(cr, Rgb{0.78, 0.56, 0.18});
    cairo_stroke(cr);
    cairo_rectangle(cr, -h * 0.08, -h * 0.62, h * 0.16, h * 0.06);
    setRgb(cr, Rgb{0.55, 0.36, 0.12});
    cairo_fill(cr);
    cairo_restore(cr);
}

// The Mother of God seated on the clouds, arms spread in blessing over a reaped field of rye
// with its sheaves, grass and flowers.
void grainFields(Painter& p, const Subject&, double A) {
    double half = A / 2;
    cairo_t* cr = p.cr;
    // the field rising to the horizon in bands of stubble
    cairo_move_to(cr, -half, 0.6);
    cairo_curve_to(cr, -half * 0.4, 0.56, half * 0.4, 0.62, half, 0.57);
    cairo_line_to(cr, half, 1.01);
    cairo_line_to(cr, -half, 1.01);
    cairo_close_path(cr);
    setRgb(cr, Rgb{0.62, 0.6, 0.32});
    cairo_fill(cr);
    for (double y = 0.64; y < 0.95; y += 0.05) {
        cairo_move_to(cr, -half, y);
        cairo_curve_to(cr, -half * 0.3, y - 0.02, half * 0.3, y + 0.02, half, y - 0.01);
    }
    strokePx(cr, Rgb{0.6, 0.46, 0.22}, 0.7, 0.8);
    // rows of sheaves, smaller towards the horizon
    for (int row = 0; row < 3; ++row) {
        double y = 0.7 + row * 0.11, h = 0.09 + row * 0.045;
        int n = int(A / (0.18 + row * 0.04)) + 1;
        for (int i = 0; i < n; ++i) {
            double x = -half + (i + 0.5 + (row % 2) * 0.3) * A / n;
            if ((i + row) % 3 == 2) {
                // a shock: three sheaves leaning together
                for (double lean : {-0.3, 0.3, 0.0}) sheaf(p, x + lean * h * 0.5, y, h * 0.95, lean);
            } else {
                sheaf(p, x, y, h, 0);
            }
        }
    }
    // grass and flowers along the front edge
    for (double x = -half + 0.02; x < half; x += 0.035) {
        cairo_move_to(cr, x, 1.0);
        cairo_line_to(cr, x + 0.01, 0.95);
        cairo_move_to(cr, x + 0.012, 1.0);
        cairo_line_to(cr, x + 0.02, 0.96);
    }
    strokePx(cr, Rgb{0.25, 0.45, 0.2}, 1.0);
    for (double x = -half + 0.05; x < half; x += 0.11) {
        ellipsePath(cr, x, 0.955, 0.01, 0.01);
        setRgb(cr, int(x * 100) % 2 ? Rgb{0.3, 0.45, 0.8} : Rgb{0.9, 0.25, 0.2});
        cairo_fill(cr);
    }
    // the Mother of God on the clouds above it, her arms spread over the field
    cloud(p, 0, 0.46, 0.46, 0.09);
    Figure m = dressed(Dress::Mother, Pose::Seated, Gesture::Orant, 1);
    named(p, figure(p, m, -0.04, 0.55, 0.6));
    cloud(p, 0.03, 0.5, 0.42, 0.09);
}

struct Scene {
    const char* stem;  // in capitals; the first that the title contains wins
    void (*paint)(Painter&, const Subject&, double);
};

const Scene kScenes[] = {
    {"БЛАГОВЕЩЕНИЕ УСТЮЖ", annunciationUstyug},
    {"БЛАГОВЕЩЕНИЕ", annunciation},
    {"АРГОКИЛИОТИСС", annunciationRelief},
    {"УСПЕНИЕ", dormition},
    {"КИЕВО-ПЕЧЕРСКАЯ", dormition},
    {"ДАЛМАТСКАЯ", dormition},
    {"ПИНСКАЯ", dormition},
    {"ПЮХТИЦКАЯ", dormition},
    {"ХРИСОСКАЛИТИСС", dormition},
    {"СЕМИГОРОДН", dormition},
    {"ВВЕДЕНИЕ ВО ХРАМ", entry},
    {"РОЖДЕСТВО ПРЕСВЯТОЙ БОГОРОДИЦЫ", nativityOfMotherScene},
    {"ГЛИНСК", nativityOfMotherScene},
    {"ВСТРЕЧА ИОАКИМА", meeting},
    {"ЗАЧАТИЕ", conception},
    {"ПОКРОВ ПРЕСВЯТОЙ", protection},
    {"ПСКОВО-ПОКРОВСК", pskovProtection},
    {"СПОРИТЕЛЬНИЦА ХЛЕБОВ", grainFields},
    {"ПОЛОЖЕНИЕ ПОЯСА", deposition},
    {"ПОЛОЖЕНИЕ РИЗЫ", deposition},
    {"СОБОР ПРЕСВЯТОЙ", synaxis},
    {"О ТЕБЕ РАДУЕТСЯ", allCreation},
    {"ЯВЛЕНИЕ БОЖИЕЙ МАТЕРИ ПРЕПОДОБНОМУ", appearance},
    {"НЕОПАЛИМАЯ КУПИНА", burningBush},
    {"ЖИВОНОСНЫЙ ИСТОЧНИК", lifeGivingSpring},
    {"БЕСЕДНАЯ", conversation},
    {"ВЕРТОГРАД ЗАКЛЮЧЕННЫЙ", enclosedGarden},
    {"МИРОНОСИЦКАЯ", myrrhBearers},
    {"НЕЧАЯННАЯ РАДОСТЬ", unexpectedJoy},
    {"ПЕРВЫЕ СЕМЬ ШАГОВ", firstSteps},
    {"ПЛАЩАНИЦА", shroud},
    {"ТИНОССК", annunciationKneeling},
    {"ТРЕХ РАДОСТЕЙ", threeJoys},
    {"ЦЕЛИТЕЛЬНИЦА", healer},
};

}  // namespace

bool paintMotherScene(Painter& p, const Subject& subject, double aspect) {
    if (subject.number < 1 || subject.number > 388) return false;
    const std::string title = upperCyrillic(subject.title);
    for (const Scene& s : kScenes) {
        if (title.find(s.stem) != std::string::npos) {
            s.paint(p, subject, aspect);
            return true;
        }
    }
    return false;
}

}  // namespace pictures
