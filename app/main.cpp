// The entry: one main window, prepared before it is first shown.
#include <cstdio>

#include "platform/entry.h"
#include "platform/widgets.h"
#include "ui/Unit1.h"

int platform::programMain() {
    auto& app = platform::Application::instance();
    try {
        app.initialize();
    } catch (const platform::StartupError& error) {
        std::fprintf(stderr, "velmora: %s\n", error.what());
        return 1;
    }
    app.setMainFormOnTaskBar(true);
    app.setTitle(u"Velmora guide");
    ui::Tvelmora window;
    app.run(window);
    return 0;
}
