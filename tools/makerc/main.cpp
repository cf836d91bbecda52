// makerc [DIR]: writes DIR/images.rc for the pictures in DIR/images, as the hidden MakeRC button
// does in the current directory.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iostream>

#include "imaging/imagescript.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::cerr << "usage: makerc [DIR]\n";
        return 2;
    }
    std::setlocale(LC_ALL, "");
    if (argc == 2 && chdir(argv[1]) != 0) {
        std::cerr << "makerc: " << argv[1] << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    try {
        std::size_t lines = imaging::writeImageScript();
        std::cout << "images.rc: " << lines << (lines == 1 ? " line" : " lines") << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "makerc: " << e.what() << "\n";
        return 1;
    }
}
