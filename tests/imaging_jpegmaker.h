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

}  // namespace testing_jpeg
