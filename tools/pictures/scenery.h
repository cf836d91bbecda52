#pragma once
// Pieces of the many-figure scenes, in the field frame of figures.h (y grows downwards): small
// figures in the poses and robes of the feasts, the things they hold, and the settings around
// them (ground, hills with stepped ledges, chambers, churches, walls, clouds, glories, rays).
// The figures are drawn with flat colours, dark outlines and light highlights, which still read
// when a figure is only sixty pixels tall.
#include <initializer_list>
#include <limits>
#include <vector>

#include "figures.h"

namespace pictures {

struct Spot {
    double x = 0, y = 0;
};

inline constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

// The icon painters' colours the scenes share.
inline const Rgb kRed{0.66, 0.16, 0.1};
inline const Rgb kOchre{0.78, 0.58, 0.3};
inline const Rgb kGreen{0.22, 0.4, 0.28};
inline const Rgb kBlue{0.18, 0.3, 0.52};
inline const Rgb kGrass{0.42, 0.48, 0.26};
inline const Rgb kWall{0.86, 0.78, 0.62};
inline const Rgb kPale{0.92, 0.9, 0.84};
inline const Rgb kInk{0.2, 0.11, 0.06};  // outlines

enum class Pose {
    Standing,
    Walking,
    Bowing,    // the upper body bent forward, as at a bier or before a throne
    Kneeling,  // on one knee, upright
    Prostrate, // on the knees, bent low to the ground
    Seated,    // on a seat the caller draws; the lap is at 0.72 of the standing height
};

enum class Dress {
    Robes,    // chiton and himation: apostles, prophets, righteous men
    Woman,    // a long robe and a veil over head and shoulders
    Mother,   // the Mother of God: tunic and maphorion with the palette's colours and stars
    Angel,    // wings, a ribbon in the hair
    Christ,   // cross halo, chiton with the clavus and himation in the palette's colours
    Bishop,   // light phelonion and omophorion with crosses
    Deacon,   // white sticharion with the orarion over the shoulder
    Monk,     // dark mantle over a brown robe, bare head
    Schema,   // a monk in the hood of the great schema
    Priest,   // the high priest of the Old Testament: rich robes and a rounded white headdress
    Ruler,    // crown and a patterned gold cloak (an emperor; beardless: an empress)
    Fool,     // bare-limbed, with a ragged cloth over one shoulder
    Bare,     // a loincloth alone: the Saviour at the Baptism
    Warrior,  // a soldier of the Gospels: helmet, cuirass, short tunic and a cloak behind
};

enum class Gesture {
    Down,    // hands at rest in the cloak
    Bless,   // front hand raised in blessing, the other held low
    Palm,    // front hand raised with the palm open, as one who hears and accepts; the other low
    Point,   // front arm stretched out
    PointUp, // front arm raised high towards something above
    Pray,    // both hands raised before the breast, open towards what the figure faces
    Orant,   // both arms raised to the sides
    Offer,   // both hands held out, covered by the cloak
    Grief,   // front hand to the cheek
    Hold,    // both hands together before the breast, holding something the caller draws
    Reach,   // both arms stretched forward and down, giving or receiving
};

struct Figure {
    Dress dress = Dress::Robes;
    Pose pose = Pose::Standing;
    Gesture gesture = Gesture::Down;
    double facing = 1;  // 1 turned to the right, -1 to the left
    Rgb robe{0.55, 0.16, 0.10}, cloak{0.16, 0.28, 0.50};
    Rgb hair{0.30, 0.17, 0.08};
    int beard = 0;  // 0 none, 1 short, 2 full and round, 3 long and pointed
    bool bald = false;
    bool halo = true;
    bool child = false;  // the Mother of God holds the Child on her far arm; the near one gestures
    // A hand put where the scene needs it instead of where the gesture puts it: the wrist in the
    // frame of the upright figure (1 high, feet at y = 1, x towards where it faces); unset while
    // x is NaN. The fingers point along the forearm unless an angle is given.
    Spot frontHand{kUnset, 0}, backHand{kUnset, 0};
    double frontAngle = kUnset, backAngle = kUnset;
    bool frontBlessing = false;
    double bow = 0;  // the upper body bent further forward, radians
};

// A figure in the dress, pose and gesture given; the grown Saviour with His beard.
inline Figure dressed(Dress d, Pose pose, Gesture g, double facing) {
    Figure f;
    f.dress = d;
    f.pose = pose;
    f.gesture = g;
    f.facing = facing;
    if (d == Dress::Christ || d == Dress::Bare) f.beard = 2;
    return f;
}

// Where the parts of a drawn figure are, in the caller's frame, for what the scene puts in its
// hands or beside it.
struct Placed {
    Spot face;
    double faceHeight = 0;
    Spot front, back;  // the hands; the front one on the side the figure faces
};

// A figure with its feet at (x, y), `height` tall when standing upright; placed() tells where
// its parts would go without drawing it.
Placed figure(Painter& p, const Figure& f, double x, double y, double height);
Placed placed(const Figure& f, double x, double y, double height);
// Where to set frontHand or backHand for the hand of a figure placed so to reach a point of the
// caller's frame (an arm reaches about a quarter of the height from the shoulder).
Spot reachFor(const Figure& f, double x, double y, double height, Spot target);

// An apostle as icons tell them apart: 0 Peter, 1 John, 2 Paul, 3 Andrew, 5 Thomas; the others
// with hair, beard and robes chosen by p.rng.
Figure apostle(Painter& p, int which);
// The icon painters' colours for robes and cloaks, one pair drawn by p.rng.
void robesByChance(Painter& p, Figure& f);
// A company close together between x0 and x1 with feet at y: n figures in two ranks, the back
// rank higher and drawn first. Robes, hair and beards vary by p.rng; `like` gives the rest.
void company(Painter& p, const Figure& like, double x0, double x1, double y, double h, int n);

// An angel in flight, the body slanted towards where it flies (facing), feet trailing behind.
Placed flyingAngel(Painter& p, double x, double y, double h, double facing, Rgb robe, Rgb cloak, Gesture g);

// A figure laid on a bier or a bed: head at (x, y), lying towards +x for length; `asleep` shuts
// the eyes, as of the dead.
void lyingFigure(Painter& p, const Figure& f, double x, double y, double length, bool asleep);
// A swaddled infant, head at `head`, lying along `angle`; with a cross halo for the Child.
void swaddled(Painter& p, Spot head, double length, double angle, bool crossed);
// A face for small figures: eyes, brows, nose and mouth as single strokes.
void smallFace(Painter& p, double cx, double cy, double h, double facing, bool young);
// A figure's head alone (hair, face, beard, veil or headgear, no halo): the face h high centred
// at c, turned by tilt radians; with the eyes shut for the dead.
void figureHead(Painter& p, const Figure& f, Spot c, double h, double tilt, bool eyesShut);
// Heads and shoulders in a row between x0 and x1, as of a crowd or a company behind others.
void crowd(Painter& p, double x0, double x1, double y, double headSize, int n, bool halos);
// A body bound in the grave clothes from head to feet, the face showing (Lazarus).
void shrouded(Painter& p, Spot head, Spot feet, double width);

// Things held. A staff reaches three quarters of its length beyond the hand, along `angle`.
void staff(Painter& p, Spot hand, double length, double angle, bool cross);
void scrollHeld(Painter& p, Spot at, double length, double angle);
void bookHeld(Painter& p, Spot at, double size, double angle);
void candle(Painter& p, Spot hand, double length);
// A royal crown w wide standing on baseY, with pendants and stones.
void crown(Painter& p, double cx, double baseY, double w);
// A lily: a stem from the hand with white flowers at its top, along angle.
void lily(Painter& p, Spot hand, double length, double angle);
void censer(Painter& p, Spot hand, double length);

// Painting: fill the current path flat, a little lighter at the top, and outline it; fill it with
// gold leaf; the painter's light strokes along a fold, and the dark line of a fold.
void paintShape(cairo_t* cr, Rgb c, double top, double bottom, double outlinePx = 0.8);
void paintGold(Painter& p, double outlinePx = 0.6);
void highlight(cairo_t* cr, Rgb c, std::initializer_list<Spot> pts, double widthPx = 0.8);
void foldLine(cairo_t* cr, Rgb c, std::initializer_list<Spot> pts, double widthPx = 0.7);

// Settings. `baseY` is the bottom edge of a thing standing on the ground.
void ground(Painter& p, double aspect, double top, Rgb colour);
// A rocky hill with stepped ledges, its foot spanning x0..x1 at baseY, its peak at (peakX, peakY).
void hill(Painter& p, double x0, double x1, double baseY, double peakX, double peakY, Rgb colour);
// A chamber in reverse perspective: front face w wide, one side face on the side given (-1, 1).
void chamber(Painter& p, double x, double baseY, double w, double h, int side, Rgb wall, Rgb roof);
// A church with drums and onion domes: domes 1, 3 or 5.
void church(Painter& p, double x, double baseY, double w, double h, int domes, Rgb wall, Rgb dome);
// A city wall with towers between x0 and x1, optionally with a gate in the middle.
void cityWall(Painter& p, double x0, double x1, double baseY, double h, Rgb stone, bool gate);
// A red cloth slung between two rooftops.
void velum(Painter& p, Spot a, Spot b, double sag, Rgb colour);
void tree(Painter& p, double x, double baseY, double h, Rgb leaves);
void cloud(Painter& p, double cx, double cy, double w, double h);
// Concentric ovals of light round a holy figure, darkest outside, with gold rays.
void glory(Painter& p, double cx, double cy, double rx, double ry, Rgb colour);
// The segment of heaven at the top edge, without a hand, and a ray from it.
void heavenArc(Painter& p, double cx, double r);
void ray(Painter& p, Spot from, Spot to, double width);
// A throne with a back, a cushion and a footstool: seat at seatY, feet at baseY.
void throne(Painter& p, double x, double seatY, double baseY, double w, Rgb cushion);
// A bier with a red cloth hanging down its front: top surface at y, x0..x1.
void bier(Painter& p, double x0, double x1, double y, double h, Rgb cloth);
// A row of n arches on columns across x0..x1 standing on baseY, as the back of a hall.
void arcade(Painter& p, double x0, double x1, double baseY, double h, int n, Rgb wall);
// A font or basin on a foot, its rim at rimY, water inside.
void font(Painter& p, double x, double rimY, double w, double h);
// An altar table under a canopy on four columns.
void ciborium(Painter& p, double x, double baseY, double w, double h, Rgb roof);
// The Orthodox cross: a title board, the beam at armY, a footrest at footY slanting up on the
// Saviour's right; width is the beams' thickness.
void cross(Painter& p, double x, double top, double bottom, double armY, double span, double footY, double width,
           Rgb colour);
// A bench with a red cushion along its top, from x0 to x1, its seat at y.
void bench(Painter& p, double x0, double x1, double y, double h, Rgb colour);
// A dark cave mouth, an irregular oval.
void cave(Painter& p, double cx, double cy, double rx, double ry);
// A river flowing down the field, narrow at the top and wider at the bottom.
void river(Painter& p, double x, double top, double bottom, double topWidth, double bottomWidth);
// A table seen from the front, its top from x0 to x1 at y, covered by a cloth h deep.
void table(Painter& p, double x0, double x1, double y, double h, Rgb cloth);
// A stone tomb or slab seen from the front, its top at y.
void tomb(Painter& p, double x0, double x1, double y, double h, Rgb stone);
void dove(Painter& p, double x, double y, double size);
void chalice(Painter& p, double x, double y, double h);
void dish(Painter& p, double x, double y, double w);
// Beasts, seen from the side with their hooves on baseY and h their height to the back (the
// donkey of the Entry, the sheep of the shepherds), or a head alone (the ox and the ass at the
// manger).
void donkey(Painter& p, double x, double baseY, double h, double facing);
void sheep(Painter& p, double x, double baseY, double h, double facing);
void animalHead(Painter& p, double x, double y, double h, bool ox);
// ІС ХС or МР ΘΥ either side of a head, spread from its middle, when the letters stay legible.
void christLetters(Painter& p, Spot head, double headSize, double spread);
void motherLetters(Painter& p, Spot head, double headSize, double spread);
// Paths: cairo's steps to spots, and closed paths straight from point to point or smooth through them.
inline void moveTo(cairo_t* cr, Spot a) { cairo_move_to(cr, a.x, a.y); }
inline void lineTo(cairo_t* cr, Spot a) { cairo_line_to(cr, a.x, a.y); }
inline void curveTo(cairo_t* cr, Spot a, Spot b, Spot c) { cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y); }
void polygon(cairo_t* cr, std::initializer_list<Spot> pts);
void smoothPath(cairo_t* cr, const std::vector<Spot>& pts);

}  // namespace pictures
