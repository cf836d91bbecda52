#pragma once
// The whole set of pictures the store holds, drawn from the catalogue's titles and the iconography
// table, and their JPEG files: what makepictures writes and what the tests draw again.
#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board.h"

namespace pictures {

// The icon numbers that have no picture of their own: the store shows the placeholder for them.
const std::set<int>& numbersWithoutPicture();

// Both title lists of a catalogue folder (blist.txt, ilist.txt), by icon number.
std::map<int, std::string> readTitles(const std::filesystem::path& catalogue);

struct Picture {
    Plan plan;
    std::shared_ptr<cairo_surface_t> surface;
    bool complete = false;               // the field has a drawing for the subject
    std::vector<std::string> lettering;  // the title band's lines
    double bandX = 0, bandY = 0, bandW = 0, bandH = 0;
    double nearest = 0;  // the difference from the most alike picture drawn before it
    int nearestTo = 0;   // and its number
};

// Draws every icon that has a picture, in number order. A picture too like one drawn before it is
// drawn again in another variant (other colours and ornament, the same subject).
std::vector<Picture> drawPictures(const std::map<int, std::string>& titles, const std::map<int, IconRow>& table);

// The pixels as the JPEG encoder takes them: RGB, or grey for a greyscale picture.
std::vector<unsigned char> pixelsOf(cairo_surface_t* surface, bool grey);

// A baseline JFIF file of the store's size limits: the highest quality that fits them.
std::vector<unsigned char> encodeJpeg(const std::vector<unsigned char>& pixels, int width, int height, int components,
                                      const std::string& name);

}  // namespace pictures
