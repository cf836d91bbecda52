// Prints its arguments, one a line, and exits 0. Without arguments it prints nothing: to the
// runner, the same as a program that never ran. "--fail N" prints nothing and exits N.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--fail") == 0) return std::atoi(argv[2]);
    for (int i = 1; i < argc; ++i) std::puts(argv[i]);
    return 0;
}
