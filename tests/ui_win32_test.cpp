// The two windows as Windows itself sees them: their frames, owner, order, place, colour and the
// start-up's hourglass, read back with the Win32 API.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/widgets.h"
#include "ui/Unit1.h"

namespace {

constexpr wchar_t mainCaption[] = L"Velmora orthodox icon guide (tiny offline edition, freeware)";
constexpr wchar_t waitCaption[] = L"Please wait...";

LONG_PTR style(HWND w) { return GetWindowLongPtrW(w, GWL_STYLE); }
LONG_PTR exStyle(HWND w) { return GetWindowLongPtrW(w, GWL_EXSTYLE); }

// The whole window, frame included, stands in the middle of the screen.
void expectCentred(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2);
}

SIZE clientSize(HWND w) {
    RECT r;
    GetClientRect(w, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// What the start-up looked like while the gauge moved.
struct StartUp {
    bool seen = false;
    HWND wait = nullptr, owner = nullptr;
    LONG_PTR style = 0, exStyle = 0;
    SIZE client{};
    bool mainEnabled = true, mainVisible = true, hourglass = false;
    RECT waitRect{};
};

LONG_PTR shownExStyle = 0;

void CALLBACK lookAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND main = FindWindowW(nullptr, mainCaption);
    shownExStyle = main ? exStyle(main) : 0;
    if (main) PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

TEST(Windows, TheWaitWindowIsOwnedTopmostFixedWithoutMenuOverADisabledMainWindowAndAnHourglass) {
    auto& app = platform::Application::instance();
    app.initialize();
    StartUp seen;
    ui::Tvelmora w(ui::Definition::embedded(), [&](int) {
        if (seen.seen) return;
        seen.seen = true;
        HWND main = FindWindowW(nullptr, mainCaption);
        seen.wait = FindWindowW(nullptr, waitCaption);
        if (!seen.wait) return;
        seen.owner = GetWindow(seen.wait, GW_OWNER);
        seen.style = style(seen.wait);
        seen.exStyle = exStyle(seen.wait);
        seen.client = clientSize(seen.wait);
        seen.mainEnabled = main && IsWindowEnabled(main);
        seen.mainVisible = main && IsWindowVisible(main);
        seen.hourglass = GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
        GetWindowRect(seen.wait, &seen.waitRect);
        expectCentred(seen.wait);
    });
    HWND main = FindWindowW(nullptr, mainCaption);
    ASSERT_TRUE(main);
    ASSERT_TRUE(seen.seen);
    ASSERT_TRUE(seen.wait) << "no wait window while the gauge moved";
    EXPECT_EQ(seen.owner, main);
    EXPECT_TRUE(seen.exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(seen.style & WS_CAPTION);
    EXPECT_FALSE(seen.style & WS_SYSMENU) << "no system menu, no close button";
    EXPECT_FALSE(seen.style & WS_THICKFRAME) << "a fixed frame";
    EXPECT_EQ(seen.client.cx, 425);
    EXPECT_EQ(seen.client.cy, 221);
    EXPECT_FALSE(seen.mainEnabled);
    EXPECT_FALSE(seen.mainVisible);
    EXPECT_TRUE(seen.hourglass);

    // After the start-up: the wait window gone, the main window enabled under the arrow again.
    EXPECT_FALSE(FindWindowW(nullptr, waitCaption));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));

    // The main window: sizeable, a system menu and no minimise or maximise box, its client area as
    // designed, in the middle of the screen, in the colour of button faces.
    const LONG_PTR s = style(main);
    EXPECT_TRUE(s & WS_SYSMENU);
    EXPECT_TRUE(s & WS_THICKFRAME);
    EXPECT_FALSE(s & WS_MINIMIZEBOX);
    EXPECT_FALSE(s & WS_MAXIMIZEBOX);
    EXPECT_EQ(clientSize(main).cx, 774);
    EXPECT_EQ(clientSize(main).cy, 453);
    expectCentred(main);
    EXPECT_EQ(HBRUSH(GetClassLongPtrW(main, GCLP_HBRBACKGROUND)), GetSysColorBrush(COLOR_BTNFACE));

    // Running shows it with a task bar button of its own; closing it ends the run.
    app.setMainFormOnTaskBar(true);
    SetTimer(nullptr, 0, 300, lookAndClose);
    app.run(w);
    EXPECT_TRUE(shownExStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(IsWindowVisible(main));
}

namespace {

// Where the text a static control draws ends: its left edge (in the main window's client area)
// plus its text's extent in the font the control draws with.
struct Drawn {
    int left = 0, textRight = 0;
};

Drawn drawnText(HWND main, const std::u16string& caption) {
    HWND label = FindWindowExW(main, nullptr, L"Static", reinterpret_cast<const wchar_t*>(caption.c_str()));
    if (!label) {
        ADD_FAILURE() << "no label showing its caption";
        return {};
    }
    RECT r;
    GetWindowRect(label, &r);
    MapWindowPoints(HWND_DESKTOP, main, reinterpret_cast<POINT*>(&r), 2);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(caption.c_str()), int(caption.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return {int(r.left), int(r.left + extent.cx)};
}

}  // namespace

// The help line is designed in "Arial Narrow", which Windows without Office and Wine lack: what
// stands in for it keeps the help line clear of the link in either language.
TEST(Windows, TheHelpLineEndsLeftOfTheLinkInBothLanguages) {
    platform::Application::instance().initialize();
    ui::Tvelmora w;
    w.show();
    platform::Application::instance().processMessages();
    HWND main = FindWindowW(nullptr, mainCaption);
    ASSERT_TRUE(main);
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "English" : "Russian");
        w.language.setItemIndex(language);
        w.languageClick();
        platform::Application::instance().processMessages();
        const Drawn help = drawnText(main, w.helplabel.caption());
        const Drawn link = drawnText(main, w.urllabel.caption());
        EXPECT_EQ(help.left, 15);
        EXPECT_LT(help.textRight, link.left);
        EXPECT_LE(link.textRight, 760);
    }
}

// The display's depth is asked once and then heard of: a change of the display's settings
// (WM_DISPLAYCHANGE, with its new bits per pixel) decides how the next picture is decoded, with
// the palette of a display of 256 colours or the full colours of the picture.
TEST(Windows, TheNextPictureFollowsTheDepthTheDisplayAnnounces) {
    auto& app = platform::Application::instance();
    app.initialize();
    ui::Tvelmora w;
    HWND main = FindWindowW(nullptr, mainCaption);
    ASSERT_TRUE(main);
    HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    ASSERT_GT(depth, 8) << "the test display must show more than 256 colours";
    EXPECT_EQ(app.screenDepth(), depth);

    int line = 0;  // 0058, a picture of many colours
    while (line < w.list.count() && w.list.line(line).compare(0, 4, u"0058") != 0) ++line;
    ASSERT_LT(line, w.list.count());

    auto shown = [&](int announced) {
        SendMessageW(main, WM_DISPLAYCHANGE, WPARAM(announced), 0);
        EXPECT_EQ(app.screenDepth(), announced);
        w.list.setItemIndex(line);
        w.listClick();
        const platform::Bitmap& picture = w.iconimage.picture();
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < picture.height(); ++y)
            bytes.insert(bytes.end(), picture.scanLine(y), picture.scanLine(y) + 3 * picture.width());
        return bytes;
    };
    const auto full = shown(depth);
    ASSERT_FALSE(full.empty());
    const auto paletted = shown(8);
    EXPECT_EQ(paletted.size(), full.size());
    EXPECT_NE(paletted, full) << "a display of 256 colours shows the picture in its palette";
    EXPECT_EQ(shown(depth), full);
}
