// The program's peak resident memory while every title is selected in both languages.
//
//   bench_memory [ROUNDS]
//
// Creates and shows the real main window, then, for ROUNDS rounds (10 unless given), selects
// every line of both icon sets in both languages, letting each picture be drawn. Resident memory
// is counted exactly after every selection; the peak of a round is the largest count. Prints
// "round peak" in kilobytes once the window is shown (round 0), for the first round and for the
// last.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/widgets.h"
#include "procstatus.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    auto& app = platform::Application::instance();
    try {
        app.initialize();
    } catch (const platform::StartupError& error) {
        std::fprintf(stderr, "bench_memory: %s\n", error.what());
        return 1;
    }
    app.setMainFormOnTaskBar(true);
    app.setTitle(u"Velmora guide");
    ui::Tvelmora window;
    window.show();
    app.waitUntil([] { return false; }, std::chrono::milliseconds(200));

    auto print = [](int round, long peak) {
        std::printf("%d %ld\n", round, peak);
        std::fflush(stdout);
    };
    print(0, bench::residentKilobytes());

    int selections = 0;
    for (int round = 1; round <= rounds; ++round) {
        long peak = 0;
        for (int language : {0, 1}) {
            window.language.setItemIndex(language);
            window.languageClick();
            for (int set : {0, 1}) {
                window.iconset.setItemIndex(set);
                window.iconsetClick();
                for (int i = 0; i < window.list.count(); ++i) {
                    window.list.setItemIndex(i);
                    window.listClick();
                    // Draws the picture, as the program does before the next event.
                    app.processMessages();
                    peak = std::max(peak, bench::residentKilobytes());
                    ++selections;
                }
            }
        }
        if (round == 1 || round == rounds) print(round, peak);
    }
    if (rounds > 0 && !window.iconimage.hasPicture()) {
        std::fprintf(stderr, "bench_memory: no picture is shown after %d selections\n", selections);
        return 1;
    }
    return 0;
}
