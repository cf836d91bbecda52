// make_seeds FOLDER: writes small JPEG files of the kinds the store's pictures are not (progressive,
// arithmetic-coded, restart markers, other subsamplings, odd sizes, CMYK) as extra fuzzing seeds,
// so that mutations start from every road through the decoder.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

struct Kind {
    const char* name;
    int width, height, components;
    std::function<void(jpeg_compress_struct&)> setup;
};

void sampling(jpeg_compress_struct& c, int h, int v) {
    c.comp_info[0].h_samp_factor = h;
    c.comp_info[0].v_samp_factor = v;
}

std::vector<unsigned char> encode(const Kind& k) {
    const int n = k.components;
    std::vector<JSAMPLE> pixels(std::size_t(k.width) * std::size_t(k.height) * std::size_t(n));
    for (int y = 0; y < k.height; ++y)
        for (int x = 0; x < k.width; ++x)
            for (int i = 0; i < n; ++i)
                pixels[(std::size_t(y) * std::size_t(k.width) + std::size_t(x)) * std::size_t(n) + std::size_t(i)] =
                    JSAMPLE((x * (37 + 11 * i) + y * (23 + 5 * i) + ((x ^ y) & 15) * 9) & 0xFF);

    // Our own valid input: libjpeg's exiting error handler is good enough here.
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(k.width);
    c.image_height = JDIMENSION(k.height);
    c.input_components = n;
    c.in_color_space = n == 1 ? JCS_GRAYSCALE : n == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 75, TRUE);
    if (k.setup) k.setup(c);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = &pixels[std::size_t(c.next_scanline) * std::size_t(k.width) * std::size_t(n)];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    const std::vector<Kind> kinds = {
        {"baseline", 40, 32, 3, {}},
        {"grey", 40, 32, 1, {}},
        {"subsampled-444", 24, 16, 3, [](auto& c) { sampling(c, 1, 1); }},
        {"subsampled-422", 24, 16, 3, [](auto& c) { sampling(c, 2, 1); }},
        {"subsampled-411", 40, 16, 3, [](auto& c) { sampling(c, 4, 1); }},
        {"optimised-tables", 40, 32, 3, [](auto& c) { c.optimize_coding = TRUE; }},
        {"progressive", 40, 32, 3, [](auto& c) { jpeg_simple_progression(&c); }},
        {"progressive-grey", 40, 32, 1, [](auto& c) { jpeg_simple_progression(&c); }},
        {"arithmetic", 40, 32, 3, [](auto& c) { c.arith_code = TRUE; }},
        {"arithmetic-progressive", 40, 32, 3, [](auto& c) { c.arith_code = TRUE; jpeg_simple_progression(&c); }},
        {"restarts", 40, 32, 3, [](auto& c) { c.restart_interval = 1; }},
        {"restarts-progressive", 40, 32, 3, [](auto& c) { c.restart_interval = 2; jpeg_simple_progression(&c); }},
        {"one-pixel", 1, 1, 3, {}},
        {"thin", 3, 61, 3, {}},
        {"odd", 17, 5, 1, {}},
        {"cmyk", 16, 16, 4, {}},
    };
    for (const Kind& k : kinds) {
        const std::vector<unsigned char> bytes = encode(k);
        const std::string path = std::string(argv[1]) + "/seed-" + k.name + ".jpg";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_seeds: %s cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
