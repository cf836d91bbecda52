#pragma once
// Painting of the icon boards. The iconography table decides what each board shows; every other
// choice (colours, ornament, small variations) comes from a generator seeded by the icon number
// and a variant, so the same table and titles always give the same pictures.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "iconography.h"

namespace pictures {

constexpr int kHeight = 200;

enum class Composition {
    // The Mother of God
    Hodegetria, Eleusa, Sign, Orant, Intercession, MotherEnthroned, Nursing, StandingWithChild, MotherAlone,
    // Jesus Christ
    Pantocrator, ChristEnthroned, InGlory, Mandylion, Emmanuel, Angel, AncientOfDays, Deesis, ManOfSorrows,
    StandingChrist,
    // either list: drawn by the scene painters
    Symbolic, Scene,
};

// The table's word for a composition, and back (christ: which list's "enthroned").
const char* word(Composition c);
Composition compositionOf(const std::string& word, bool christ);

struct Plan {
    int number = 0;
    std::string title;  // UTF-8, as in the catalogue
    Composition composition = Composition::Hodegetria;
    std::string shows;
    Details details;
    int width = 150;
    bool greyscale = false;
    int variant = 0;  // another choice of colours and ornament for the same subject
};

// Decides the width and reads the details from the table's row.
Plan planIcon(int number, const std::string& title, const IconRow& row);

struct Drawn {
    cairo_surface_t* surface = nullptr;  // opaque, of the final size; the caller destroys it
    bool complete = false;               // false: the field has no drawing for the subject
    std::vector<std::string> lettering;  // the lines of the title band
    double bandX = 0, bandY = 0, bandW = 0, bandH = 0;  // the title band, in pixels
};

Drawn paintIcon(const Plan& plan);
cairo_surface_t* paintPlaceholder(int width);
cairo_surface_t* paintLogo();
// The program's icon, size x size pixels with alpha: one drawing, designed at 64 pixels and scaled,
// for the window, the desktop's icon theme and the Windows icon.
cairo_surface_t* paintAppIcon(int size);

}  // namespace pictures
