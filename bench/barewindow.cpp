// The baseline the program's start-up and memory are held against: a bare FLTK window of the main
// window's size holding the same 447 lines, and nothing else.
//
//   bench_barewindow LINES CAPTION [--memory]
//
// LINES is a UTF-8 file with one line per list line. With --memory the window prints its resident
// memory once it has shown its lines, and ends.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "procstatus.h"

namespace {

bool printMemory = false;

void report(void*) {
    std::printf("%ld\n", bench::residentKilobytes());
    std::fflush(stdout);
    std::exit(0);
}

class Window : public Fl_Double_Window {
public:
    using Fl_Double_Window::Fl_Double_Window;
    void draw() override {
        Fl_Double_Window::draw();
        // The lines have been drawn: memory is measured after the first full paint.
        if (printMemory && !reported_) {
            reported_ = true;
            Fl::add_timeout(0, report);
        }
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s LINES CAPTION [--memory]\n", argv[0]);
        return 2;
    }
    printMemory = argc > 3 && std::strcmp(argv[3], "--memory") == 0;
    Window window(774, 453, argv[2]);
    Fl_Hold_Browser browser(15, 80, 336, 336);
    browser.format_char(0);
    std::ifstream in(argv[1]);
    for (std::string line; std::getline(in, line);) browser.add(line.c_str());
    window.end();
    window.show();
    return Fl::run();
}
