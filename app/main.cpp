// The entry: one main window, prepared before it is first shown.
#include <clocale>
#include <cstdio>

#include "platform/widgets.h"
#include "ui/Unit1.h"

int main() {
    auto& app = platform::Application::instance();
    try {
        app.initialize();
    } catch (const platform::NoDisplay& error) {
        std::fprintf(stderr, "velmora: %s\n", error.what());
        return 1;
    }
    // The developer command writes its file in the locale's character set. Set after the display
    // is open: under a UTF-8 locale the toolkit's input method loads every compose sequence and
    // font set there is, which took a fifth of the start-up; keys, Cyrillic ones too, arrive as
    // UTF-8 either way.
    std::setlocale(LC_ALL, "");
    app.setMainFormOnTaskBar(true);
    app.setTitle(u"Velmora guide");
    ui::Tvelmora window;
    ui::velmora = &window;
    app.run(window);
    ui::velmora = nullptr;
    return 0;
}
