#pragma once
// Smooth bilinear resampler in 16.16 fixed point, bit for bit the one the pictures were tuned with.
#include "platform/bitmap.h"

namespace imaging {

// Fills dst (already at its final size) from src. Both end up 24-bit; equal sizes copy.
// Throws std::out_of_range when the sizes differ and dst has fewer than two rows or src is empty.
void resample(platform::Bitmap& src, platform::Bitmap& dst);

}  // namespace imaging
