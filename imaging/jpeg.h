#pragma once
// JPEG decoding with the settings the pictures are shown with.
#include <cstdint>
#include <span>
#include <stdexcept>

#include "platform/bitmap.h"

namespace imaging {

class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A colour picture on a display of more than 8 bits per pixel becomes a 24-bit bitmap (float IDCT,
// smooth upsampling). A greyscale picture always, and any picture when screenDepth <= 8, becomes an
// 8-bit bitmap quantised by libjpeg to 236 entries with Floyd-Steinberg dithering (grey levels with
// the one-pass quantiser, colours with the two-pass one), its palette set.
// Damaged, truncated or implausibly large data throws DecodeError.
platform::Bitmap decodeJpeg(std::span<const std::uint8_t> bytes, int screenDepth);
// The same into `picture`, in the memory it already has when that is large enough; on an
// exception `picture` is left empty.
void decodeJpeg(std::span<const std::uint8_t> bytes, int screenDepth, platform::Bitmap& picture);

}  // namespace imaging
