#pragma once
// The painted parts of an icon: faces, halos, hands, robes and the figures built from them.
// Every figure is drawn in its own frame; the caller places the frame with the cairo transform.
#include "paint.h"

namespace pictures {

struct Palette {
    Rgb skin{0.80, 0.60, 0.38}, shade{0.40, 0.30, 0.17};
    Rgb maphorion{0.46, 0.12, 0.10}, tunic{0.14, 0.22, 0.40};
    Rgb childRobe{0.80, 0.56, 0.22};
    Rgb chiton{0.55, 0.13, 0.10}, himation{0.16, 0.25, 0.48};
    Rgb hair{0.30, 0.17, 0.08};
    Rgb line{0.42, 0.12, 0.07};  // outlines of halos and ornaments
    int haloStyle = 0;
    bool stars = true;
};

struct Painter {
    cairo_t* cr;
    Rng& rng;
    const Gold& gold;
    const Palette& pal;
};

void face(Painter& p, double cx, double cy, double h, double tilt, double gaze, bool young);
void halo(Painter& p, double cx, double cy, double r);
void crossHalo(Painter& p, double cx, double cy, double r, bool letters);
void star(Painter& p, double cx, double cy, double r);
// angle: direction of the fingers (radians, 0 = right); kind 0 open, 1 blessing, 2 holding.
void hand(Painter& p, double x, double y, double len, double angle, int kind);
void monogram(Painter& p, double cx, double y, double size, const char* text, Rgb colour);

// Frames: the half-length figures have the face (0.2 high) centred at (0, 0.3) and reach
// below y = 1.1; the standing figures are 1 high with the feet at y = 0.97.
enum class MotherPose { Hodegetria, Eleusa, Sign, Prayer };
void motherHalf(Painter& p, MotherPose pose);
void motherStanding(Painter& p, int kind);  // 0 with the Child, 1 orant, 2 in prayer to the right
void christHalf(Painter& p, int kind);      // 0 Pantocrator, 1 close bust, 2 Emmanuel
void christStanding(Painter& p);
// Fills the field frame (x in +-aspect/2, y in 0..1); ground 0 a towel, 1 bare gold, 2 roof tiles.
void mandylion(Painter& p, double aspect, int ground);
void christInGlory(Painter& p);
void angel(Painter& p, double side, Rgb robe);  // a half-figure facing the middle (side -1 left, +1 right)
void saintStanding(Painter& p, double side, Rgb robe, Rgb cloak, bool bearded, Rgb hair);
void heavenSegment(Painter& p, double x, double y, double r);

}  // namespace pictures
