// Prints its arguments, one a line, and exits 0. Without arguments it prints nothing: to the
// runner, the same as a program that never ran.
#include <cstdio>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) std::puts(argv[i]);
    return 0;
}
