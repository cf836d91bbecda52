#pragma once
// Synthesized input for GUI tests: real pointer and key events through the XTest
// extension, and a look at the screen, on a connection of the test's own.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/widgets.h"

namespace testinput {

// Where a control is on the screen, from the form's position and the parents' places.
platform::Rect screenRect(const platform::Control& control);

class Input {
public:
    Input();  // opens the display named by DISPLAY; fails the test when it cannot
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void moveTo(int x, int y);
    void click(int x, int y);        // left button, pressed and released
    void doubleClick(int x, int y);  // two clicks in quick succession
    void clickAt(const platform::Control& control, int dx, int dy) {
        const platform::Rect r = screenRect(control);
        click(r.left + dx, r.top + dy);
    }
    // A key by its X keysym name ("Tab", "Down", "a", "Cyrillic_ve"); shift holds Shift down.
    void key(const std::string& keysymName, bool shift = false);
    // Sends the window manager's close request to the top-level window with this title.
    void requestClose(const std::string& title);
    // Moves or resizes the top-level window with this title as a window manager would.
    void resize(const std::string& title, int width, int height);

    bool hasWindow(const std::string& title);
    // A window property read back: 32-bit items, empty when absent.
    std::vector<long> property(const std::string& title, const std::string& name);
    long atom(const std::string& name);
    std::string windowClass(const std::string& title);  // the instance name of WM_CLASS
    // One pixel of the screen as 0xRRGGBB.
    std::uint32_t pixel(int x, int y);

private:
    unsigned long findWindow(const std::string& title);
    void sync();
    struct State;
    State* s_;
};

}  // namespace testinput
