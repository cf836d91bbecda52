// Writes the 447 titles transliterated, one per line, for the bare window to read at start.
//
//   bench_lines CATALOGUE_FOLDER OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/translit.h"
#include "platform/text.h"

namespace {

std::vector<std::u16string> readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return platform::splitLines(text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CATALOGUE_FOLDER OUTPUT\n", argv[0]);
        return 2;
    }
    try {
        const std::string folder = argv[1];
        const auto table = readLines(folder + "/translittable.txt");
        std::ofstream out(argv[2], std::ios::binary);
        int count = 0;
        for (const char* list : {"/blist.txt", "/ilist.txt"})
            for (const auto& line : readLines(folder + list)) {
                out << platform::toUtf8(catalogue::translit(table, line)) << '\n';
                ++count;
            }
        if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
        std::printf("%d\n", count);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_lines: %s\n", e.what());
        return 1;
    }
    return 0;
}
