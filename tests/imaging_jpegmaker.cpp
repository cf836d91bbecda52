#include "imaging_jpegmaker.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace testing_jpeg {

namespace {

// A compressor that writes into memory. Inputs are ours and valid: libjpeg's own error handler
// (which exits) is good enough here.
struct MemoryCompressor {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    MemoryCompressor() {
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &buffer, &size);
    }
    std::vector<std::uint8_t> finish() {
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::vector<std::uint8_t> bytes(buffer, buffer + size);
        std::free(buffer);
        return bytes;
    }
};

}  // namespace

std::vector<std::uint8_t> makeJpeg(int width, int height, int components,
                                   const std::function<Rgb(int x, int y)>& pixel, int quality) {
    std::vector<JSAMPLE> rows(std::size_t(width) * std::size_t(height) * std::size_t(components));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb c = pixel(x, y);
            JSAMPLE* p = &rows[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(components)];
            p[0] = c.red;
            if (components == 3) {
                p[1] = c.green;
                p[2] = c.blue;
            }
        }

    MemoryCompressor out;
    jpeg_compress_struct& cinfo = out.cinfo;
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rows[std::size_t(cinfo.next_scanline) * std::size_t(width) * std::size_t(components)];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    return out.finish();
}

std::vector<std::uint8_t> makeIconLikeJpeg(int width, int height) {
    return makeJpeg(width, height, 3, [&](int x, int y) {
        bool frame = x < 6 || y < 6 || x >= width - 6 || y >= height - 6;
        if (frame) return Rgb{200, 160, 40};
        auto noise = std::uint8_t((x * 7919 + y * 104729) % 23);
        return Rgb{std::uint8_t(120 + 100 * x / width + noise), std::uint8_t(60 + 120 * y / height),
                   std::uint8_t(40 + (x ^ y) % 64)};
    });
}

std::vector<std::uint8_t> unfinishedProgressive(const std::vector<std::uint8_t>& colourJpeg) {
    jpeg_decompress_struct in;
    jpeg_error_mgr inErr;
    in.err = jpeg_std_error(&inErr);
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, colourJpeg.data(), static_cast<unsigned long>(colourJpeg.size()));
    jpeg_read_header(&in, TRUE);
    if (in.num_components != 3) throw std::invalid_argument("unfinishedProgressive: a colour picture is needed");
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&in);

    MemoryCompressor out;
    jpeg_copy_critical_parameters(&in, &out.cinfo);
    static const jpeg_scan_info scans[] = {
        {3, {0, 1, 2}, 0, 0, 0, 0},  // components, their indexes, Ss, Se, Ah, Al
        {1, {0}, 1, 9, 0, 1},
    };
    out.cinfo.scan_info = scans;
    out.cinfo.num_scans = 2;
    jpeg_write_coefficients(&out.cinfo, coefficients);
    std::vector<std::uint8_t> bytes = out.finish();
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    return bytes;
}

}  // namespace testing_jpeg
