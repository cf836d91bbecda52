#pragma once
// The baselines of every decode figure: libjpeg alone decoding into a plain buffer, a row per call
// as the program reads them, either with its default settings or with the settings the program
// decodes with (floating-point inverse DCT, smooth upsampling, block smoothing, blue-green-red
// rows). The second is the floor a selection cannot go below.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include <jpeglib.h>

enum class DecodeSettings { LibjpegDefaults, Program };

inline void bareDecode(std::span<const std::uint8_t> bytes, std::vector<JSAMPLE>& buffer,
                       DecodeSettings settings = DecodeSettings::LibjpegDefaults) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (settings == DecodeSettings::Program) {
        cinfo.dct_method = JDCT_FLOAT;
        cinfo.do_fancy_upsampling = TRUE;
        cinfo.do_block_smoothing = TRUE;
#ifdef JCS_EXTENSIONS
        if (cinfo.num_components == 3) cinfo.out_color_space = JCS_EXT_BGR;
#endif
    }
    jpeg_start_decompress(&cinfo);
    const std::size_t rowBytes = std::size_t(cinfo.output_width) * std::size_t(cinfo.output_components);
    buffer.resize(rowBytes * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = buffer.data() + rowBytes * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}
