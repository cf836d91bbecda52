#pragma once
// Painting of the icon boards. Every choice comes from a generator seeded by the icon number,
// so the same number and title always give the same picture.
#include <cairo.h>

#include <cstdint>
#include <string>

namespace pictures {

constexpr int kHeight = 200;

enum class Composition {
    // The Mother of God
    Hodegetria,     // half-length, the Child on her arm
    Eleusa,         // half-length, cheek to cheek with the Child
    Sign,           // orant, the Child in a medallion on her breast
    Intercession,   // half-length, alone, hands raised in prayer
    StandingChild,  // full-length, with the Child
    StandingOrant,  // full-length, arms raised
    StandingPrayer, // full-length, turned to the Saviour in a segment of heaven
    WithAngels,     // half-length with archangels in the upper corners
    WithSaints,     // half-length between two standing saints
    // Jesus Christ
    Pantocrator,    // half-length with the Gospel book
    Saviour,        // close bust
    Emmanuel,       // the youthful Saviour
    Mandylion,      // the face on a towel
    InGlory,        // enthroned in the mandorla
    StandingChrist, // full-length with the Gospel book
    Deesis,         // between the Mother of God and the Forerunner, who pray to him
};

struct Plan {
    int number = 0;
    std::string title;  // UTF-8, as in the catalogue
    Composition composition = Composition::Hodegetria;
    int width = 150;
    bool greyscale = false;
};

// Decides composition and width from the number and the title.
Plan planIcon(int number, const std::string& title);

// Each returns a new opaque surface of the final size; the caller destroys it.
cairo_surface_t* paintIcon(const Plan& plan);
cairo_surface_t* paintPlaceholder(int width);
cairo_surface_t* paintLogo();
// The program's icon, size x size pixels with alpha: one drawing, designed at 64 pixels and scaled,
// for the window, the desktop's icon theme and the Windows icon.
cairo_surface_t* paintAppIcon(int size);

}  // namespace pictures
