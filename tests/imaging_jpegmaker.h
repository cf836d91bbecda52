#pragma once
// Small JPEG files made on the spot with libjpeg's compressor, for tests and benchmarks.
#include <cstdint>
#include <functional>
#include <vector>

namespace testing_jpeg {

struct Rgb {
    std::uint8_t red, green, blue;
};

// components 3: a colour (YCbCr) file; 1: greyscale, taking the pixel's red value.
std::vector<std::uint8_t> makeJpeg(int width, int height, int components,
                                   const std::function<Rgb(int x, int y)>& pixel, int quality = 95);

// A picture with some of everything: smooth gradients, edges and texture.
std::vector<std::uint8_t> makeIconLikeJpeg(int width, int height);

// The same picture, coefficient for coefficient, as a progressive file that never finishes its
// detail: the DC of every component, then luminance AC 1 to 9 without their lowest bit, the
// rest never sent. This is what `jpegtran -scans` makes with the script
// "0 1 2: 0 0 0 0; 0: 1 9 0 1;", and the decoder fills in what is missing by block smoothing.
std::vector<std::uint8_t> unfinishedProgressive(const std::vector<std::uint8_t>& colourJpeg);

}  // namespace testing_jpeg
