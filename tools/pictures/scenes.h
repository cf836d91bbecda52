#pragma once
// The many-figure pictures: feasts and Gospel events (composition "scene") and the symbolic
// images (composition "symbolic"). Each is drawn in the field frame of figures.h: x from
// -aspect/2 to aspect/2, y from 0 at the top of the field to 1 at its bottom.
#include <string>

#include "figures.h"

namespace pictures {

// The icon to draw: the painters tell their subjects apart by number and title.
struct Subject {
    int number = 0;
    std::string title;  // UTF-8, as in the catalogue
};

// Each returns false when it has no drawing for the subject; the caller then reports it.
bool paintChristScene(Painter& p, const Subject& subject, double aspect);  // icons 0389 to 0447
bool paintMotherScene(Painter& p, const Subject& subject, double aspect);  // icons 0001 to 0388

inline bool paintScene(Painter& p, const Subject& subject, double aspect) {
    return subject.number >= 389 ? paintChristScene(p, subject, aspect) : paintMotherScene(p, subject, aspect);
}

}  // namespace pictures
