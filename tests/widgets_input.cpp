#include "widgets_input.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <stdexcept>

namespace testinput {

struct Input::State {
    Display* display = nullptr;
    KeyCode spare = 0;  // a keycode borrowed for keysyms the keyboard map lacks
};

platform::Rect screenRect(const platform::Control& control) {
    platform::Rect r = control.bounds();
    const platform::Control* c = &control;
    for (const platform::Control* p = c->parent(); p; c = p, p = p->parent()) {
        if (auto* form = dynamic_cast<const platform::Form*>(p)) {
            r.left += form->clientRect().left;
            r.top += form->clientRect().top;
            break;
        }
        const platform::Rect pb = p->bounds();
        r.left += pb.left;
        r.top += pb.top;
    }
    return r;
}

Input::Input() : s_(new State) {
    s_->display = XOpenDisplay(nullptr);
    if (!s_->display) throw std::runtime_error("no display for synthesized input");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(s_->display, &event, &error, &major, &minor))
        throw std::runtime_error("the display has no XTest extension");
}

Input::~Input() {
    if (s_->display) XCloseDisplay(s_->display);
    delete s_;
}

// Discards the events this connection receives: it never reads them, and every keyboard mapping
// change sends one, which would otherwise pile up for the life of the test.
void Input::sync() { XSync(s_->display, True); }

void Input::moveTo(int x, int y) {
    XTestFakeMotionEvent(s_->display, DefaultScreen(s_->display), x, y, CurrentTime);
    sync();
}

void Input::click(int x, int y) {
    moveTo(x, y);
    XTestFakeButtonEvent(s_->display, 1, True, CurrentTime);
    XTestFakeButtonEvent(s_->display, 1, False, CurrentTime);
    sync();
}

void Input::doubleClick(int x, int y) {
    moveTo(x, y);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(s_->display, 1, True, CurrentTime);
        XTestFakeButtonEvent(s_->display, 1, False, CurrentTime);
    }
    sync();
}

void Input::key(const std::string& keysymName, bool shift) {
    Display* d = s_->display;
    const KeySym sym = XStringToKeysym(keysymName.c_str());
    if (sym == NoSymbol) throw std::invalid_argument("unknown keysym " + keysymName);
    KeyCode code = XKeysymToKeycode(d, sym);
    if (code == 0) {
        // Borrow an unused keycode for this keysym, as xdotool does.
        if (!s_->spare) {
            int low = 0, high = 0, per = 0;
            XDisplayKeycodes(d, &low, &high);
            KeySym* map = XGetKeyboardMapping(d, KeyCode(low), high - low + 1, &per);
            for (int k = high; k >= low && !s_->spare; --k) {
                bool empty = true;
                for (int j = 0; j < per; ++j) empty = empty && map[(k - low) * per + j] == NoSymbol;
                if (empty) s_->spare = KeyCode(k);
            }
            XFree(map);
            if (!s_->spare) throw std::runtime_error("no free keycode for " + keysymName);
        }
        KeySym both[2] = {sym, sym};
        XChangeKeyboardMapping(d, s_->spare, 2, both, 1);
        sync();
        code = s_->spare;
    }
    const KeyCode shiftCode = XKeysymToKeycode(d, XK_Shift_L);
    if (shift) XTestFakeKeyEvent(d, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(d, shiftCode, False, CurrentTime);
    sync();
}

unsigned long Input::findWindow(const std::string& title) {
    Display* d = s_->display;
    std::function<Window(Window)> search = [&](Window w) -> Window {
        char* name = nullptr;
        if (XFetchName(d, w, &name) && name) {
            const bool same = title == name;
            XFree(name);
            if (same) return w;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        Window found = 0;
        if (XQueryTree(d, w, &root, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n && !found; ++i) found = search(children[i]);
            if (children) XFree(children);
        }
        return found;
    };
    const Window w = search(DefaultRootWindow(d));
    if (!w) throw std::runtime_error("no window titled " + title);
    return w;
}

bool Input::hasWindow(const std::string& title) {
    try {
        findWindow(title);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

void Input::requestClose(const std::string& title) {
    Display* d = s_->display;
    const Window w = findWindow(title);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    sync();
}

void Input::resize(const std::string& title, int width, int height) {
    XResizeWindow(s_->display, findWindow(title), unsigned(width), unsigned(height));
    sync();
}

std::vector<long> Input::property(const std::string& title, const std::string& name) {
    Display* d = s_->display;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(d, findWindow(title), XInternAtom(d, name.c_str(), False), 0, 1 << 16, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data) {
        // Xlib hands 32-bit items over as longs, sign-extended on 64-bit hosts.
        if (format == 32)
            for (unsigned long i = 0; i < count; ++i) values.push_back(reinterpret_cast<long*>(data)[i] & 0xFFFFFFFFL);
        XFree(data);
    }
    return values;
}

long Input::atom(const std::string& name) { return static_cast<long>(XInternAtom(s_->display, name.c_str(), False)); }

std::string Input::windowClass(const std::string& title) {
    XClassHint hint{};
    std::string result;
    if (XGetClassHint(s_->display, findWindow(title), &hint)) {
        if (hint.res_name) result = hint.res_name;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return result;
}

std::uint32_t Input::pixel(int x, int y) {
    Display* d = s_->display;
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return static_cast<std::uint32_t>(p & 0xFFFFFF);
}

}  // namespace testinput
