#pragma once
// Drawing helpers shared by the boards: colours, a seeded generator, gold leaf and lettering.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb mix(Rgb a, Rgb b, double t);
Rgb scaled(Rgb c, double f);
inline const Rgb kWhite{1, 1, 1};
inline const Rgb kCinnabar{0.70, 0.16, 0.09};
inline const Rgb kUmber{0.27, 0.15, 0.08};

// splitmix64: small, well mixed and the same on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next();
    double uni();                       // [0, 1)
    double range(double lo, double hi); // [lo, hi)
    int irange(int lo, int hi);         // [lo, hi]
    bool chance(double p) { return uni() < p; }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[static_cast<size_t>(irange(0, int(v.size()) - 1))]; }

private:
    std::uint64_t state_;
};

// Deterministic hash of integers to [0, 1).
double hash01(std::uint64_t a, std::uint64_t b, std::uint64_t c);

// Smooth noise in [-1, 1] over a pixel grid.
class ValueNoise {
public:
    ValueNoise(int width, int height, double cell, Rng& rng);
    double at(double x, double y) const;

private:
    int cols_, rows_;
    double cell_;
    std::vector<double> grid_;
};

// One device pixel in the current user units.
double px(cairo_t* cr);
void setRgb(cairo_t* cr, Rgb c, double alpha = 1.0);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0);
void strokePx(cairo_t* cr, Rgb c, double widthPx, double alpha = 1.0);

// Gold leaf laid in staggered squares, aligned to device pixels whatever the current transform.
class Gold {
public:
    Gold(int width, int height, Rgb base, Rng& rng);
    ~Gold();
    Gold(const Gold&) = delete;
    Gold& operator=(const Gold&) = delete;
    void use(cairo_t* cr) const;

private:
    cairo_surface_t* surface_;
    cairo_pattern_t* pattern_;
};

// Fine grain, as of a painted and varnished surface.
void addGrain(cairo_surface_t* s, Rng& rng, double amount);

// Lettering in a bold, slightly condensed serif that has Cyrillic and Greek.
std::string upperCyrillic(const std::string& s);

struct Font {
    double size = 8;
    double condense = 0.84;
    bool bold = true;
};
void useFont(cairo_t* cr, const Font& f);
// The family the font system actually gives for the lettering; another one would change every picture.
std::string letteringFamily();
double textWidth(cairo_t* cr, const std::string& s);
// Draws s with its baseline at y, centred on cx.
void textCentred(cairo_t* cr, double cx, double y, const std::string& s);

// Breaks text into lines no wider than width (spaces and hyphens are break points).
std::vector<std::string> wrapText(cairo_t* cr, const std::string& text, double width);

}  // namespace pictures
