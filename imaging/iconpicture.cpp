#include "imaging/iconpicture.h"

#include <stdexcept>

#include "imaging/jpeg.h"
#include "imaging/resample.h"
#include "platform/text.h"

namespace imaging {

std::string iconResourceName(std::u16string_view line) {
    return "ICON" + platform::toUtf8(line.substr(0, 4));
}

platform::Bitmap loadIconPicture(std::u16string_view line, int screenDepth, const ResourceLookup& lookup) {
    if (!lookup) throw std::invalid_argument("No image store to look the picture up in");
    auto bytes = lookup(kPictureType, iconResourceName(line));
    if (!bytes) bytes = lookup(kPictureType, kPlaceholderName);
    if (!bytes) throw std::runtime_error("The placeholder picture " + std::string(kPlaceholderName) + " is missing");

    platform::Bitmap source = decodeJpeg(*bytes, screenDepth);
    platform::Bitmap enlarged(2 * source.width(), 2 * source.height());
    resample(source, enlarged);
    return enlarged;
}

}  // namespace imaging
