// A whole session of the main window: created, every title of both sets selected in both
// languages, sets and languages switched, destroyed. In the sanitizer build LeakSanitizer must
// find nothing left behind; in the plain build a second session must not grow the heap.
#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <memory>

#include "ui/Unit1.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_LEAK_CHECK 1
#endif
#endif
#ifdef VELMORA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

using namespace std::chrono_literals;

namespace {

platform::Application& app() { return platform::Application::instance(); }

struct Session {
    int shown = 0, lines = 0;
};

Session session() {
    Session s;
    auto w = std::make_unique<ui::Tvelmora>();
    w->show();
    app().waitUntil([] { return false; }, 100ms);
    for (int language : {0, 1})
        for (int set : {0, 1}) {
            w->language.setItemIndex(language);
            w->languageClick();
            w->iconset.setItemIndex(set);
            w->iconsetClick();
            for (int i = 0; i < w->list.count(); ++i) {
                w->list.setItemIndex(i);
                w->listClick();
                s.shown += w->iconimage.hasPicture();
                ++s.lines;
            }
            app().processMessages();
        }
    w->iconset.setItemIndex(0);
    w->iconsetClick();
    w->language.setItemIndex(0);
    w->languageClick();
    app().processMessages();
    w.reset();
    app().processMessages();
    return s;
}

TEST(WindowSession, LeavesNothingBehind) {
    app().initialize();
    const Session first = session();
    EXPECT_EQ(first.lines, 2 * 447);
    EXPECT_EQ(first.shown, first.lines) << "every title shows its picture or the placeholder";
#ifdef VELMORA_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found leaks; see its report above";
#else
    // The first session fills the toolkit's caches (fonts, colours); a second one adds nothing.
    // The margin covers the allocator's own caches, which count as in use (some tens of KiB); a
    // picture left behind per title would be hundreds of KiB.
    auto heapInUse = [] {
        malloc_trim(0);
        return mallinfo2().uordblks;
    };
    const std::size_t before = heapInUse();
    session();
    const std::size_t after = heapInUse();
    EXPECT_LT(after, before + 256 * 1024) << "the heap grew by " << (after - before) << " bytes in a session";
#endif
}

}  // namespace
