// hardening_makestore IMAGES OUT: writes damaged copies of a few pictures and a resource script,
// OUT/damaged.rc, that lists them beside undamaged ones. The window test is linked against a
// store built from it, so the real listClick meets damaged pictures.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "hardening_damage.h"

namespace fs = std::filesystem;
using hardening::Bytes;

namespace {

Bytes variant(const Bytes& good, const std::string& what) {
    for (auto& v : hardening::damagedVariants(good))
        if (v.what == what) return std::move(v.bytes);
    throw std::runtime_error("no damage called " + what);
}

void write(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hardening_makestore IMAGES OUT\n");
        return 2;
    }
    try {
        const fs::path images = argv[1], out = argv[2];
        fs::create_directories(out);
        auto read = [&](const char* number) { return hardening::readFile((images / (std::string(number) + ".jpg")).string()); };

        const Bytes icon0058 = read("0058");
        const struct {
            const char* name;
            Bytes bytes;
        } entries[] = {
            {"ICON0000", variant(read("0000"), "Huffman counts adding up to more than 256")},
            {"ICON0001", read("0001")},
            {"ICON0002", Bytes(icon0058.begin(), icon0058.begin() + long(icon0058.size() * 2 / 3))},
            {"ICON0003", read("0003")},
            {"ICON0058", variant(icon0058, "end marker inside the entropy data")},
            {"ICON0384", variant(read("0384"), "65535 x 65535")},
        };
        std::string script = "// Damaged pictures for the window test; ICON0004 and others are absent.\r\n";
        for (const auto& e : entries) {
            write(out / (std::string(e.name) + ".jpg"), e.bytes);
            script += std::string(e.name) + " JPG " + e.name + ".jpg\r\n";
        }
        write(out / "damaged.rc", Bytes(script.begin(), script.end()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hardening_makestore: %s\n", e.what());
        return 1;
    }
    return 0;
}
