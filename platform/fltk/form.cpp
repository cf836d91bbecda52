// Forms: top-level double-buffered windows with our own Tab order, frame hints set
// through Xlib where FLTK has no word for them.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/filename.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/fltk/backend.h"
#include "platform/native.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace platform {

using namespace fltk;

namespace {

class FormWindow : public Fl_Double_Window {
public:
    FormWindow(Form& form, int w, int h) : Fl_Double_Window(w, h), form(form) { end(); }
    ~FormWindow() override {
        for (FormWindow* child : owned) child->ownerWindow = nullptr;
        if (ownerWindow) std::erase(ownerWindow->owned, this);
        hide();
    }

    Form& form;
    FormWindow* ownerWindow = nullptr;
    std::vector<FormWindow*> owned;
    std::unique_ptr<Fl_Widget_Tracker> lastFocus;
    bool drawn = false;

    void draw() override {
        Fl_Double_Window::draw();
        drawn = true;
    }

    void remember() {
        Fl_Widget* f = Fl::focus();
        if (f && f != this && contains(f)) lastFocus = std::make_unique<Fl_Widget_Tracker>(f);
    }

    int handle(int event) override {
        if (event == FL_FOCUS) {
            // Coming back to the window brings the focus back to where it was.
            if (lastFocus && lastFocus->exists() && contains(lastFocus->widget()) &&
                lastFocus->widget()->take_focus())
                return 1;
            if (form.focusFirst()) return 1;
        }
        return Fl_Double_Window::handle(event);
    }
};

FormWindow* windowOf(const Form& form) { return static_cast<FormWindow*>(form.impl().widget); }

Atom atom(const char* name) { return XInternAtom(fl_display, name, False); }

// Frame decorations and functions as the Motif hints describe them.
void setFrameHints(Window xid, const FormStyle& style) {
    enum : long {
        functionsFlag = 1, decorationsFlag = 2,
        fnResize = 2, fnMove = 4, fnMinimize = 8, fnMaximize = 16, fnClose = 32,
        decBorder = 2, decResize = 4, decTitle = 8, decMenu = 16, decMinimize = 32, decMaximize = 64
    };
    long functions = fnMove, decorations = decBorder | decTitle;
    if (style.sizeable) {
        functions |= fnResize;
        decorations |= decResize;
    }
    if (style.systemMenu) {
        functions |= fnClose;
        decorations |= decMenu;
        if (style.minimizeBox) {
            functions |= fnMinimize;
            decorations |= decMinimize;
        }
        if (style.maximizeBox && style.sizeable) {
            functions |= fnMaximize;
            decorations |= decMaximize;
        }
    }
    long hints[5] = {functionsFlag | decorationsFlag, functions, decorations, 0, 0};
    const Atom motif = atom("_MOTIF_WM_HINTS");
    XChangeProperty(fl_display, xid, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
}

// The states the window manager starts the window in: above the others, and off the task bar for
// a window that belongs to another.
void setInitialState(Window xid, const FormStyle& style, bool owned) {
    std::vector<Atom> states;
    if (style.stayOnTop) states.push_back(atom("_NET_WM_STATE_ABOVE"));
    if (owned) states.push_back(atom("_NET_WM_STATE_SKIP_TASKBAR"));
    if (states.empty()) return;
    XChangeProperty(fl_display, xid, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
}

// FLTK stores WM_NAME and WM_ICON_NAME as Latin-1 whatever the text, so a window manager or tool
// that reads them (rather than the _NET_ names, which FLTK stores as UTF-8) would show a Russian
// caption garbled. Store them as the X conventions ask: Latin-1 where the text allows it,
// compound text otherwise.
void setLegacyNames(Fl_Window* window) {
    const char* name = window->label() ? window->label() : "";
    const char* iconName = window->iconlabel() ? window->iconlabel() : fl_filename_name(name);
    Xutf8SetWMProperties(fl_display, fl_xid(window), name, iconName, nullptr, 0, nullptr, nullptr, nullptr);
}

// What the window manager puts round a window of this style (left, right, top, bottom), asked of it
// with a stand-in window before the window itself is shown; nothing without a window manager that says.
std::array<long, 4> frameExtents(const FormStyle& style) {
    std::array<long, 4> extents{};
    const Window root = RootWindow(fl_display, fl_screen);
    const Atom request = atom("_NET_REQUEST_FRAME_EXTENTS"), answer = atom("_NET_FRAME_EXTENTS");
    const std::vector<long> supported = cardinals(root, atom("_NET_SUPPORTED"));
    if (std::find(supported.begin(), supported.end(), long(request)) == supported.end()) return extents;
    const Window probe = XCreateSimpleWindow(fl_display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(fl_display, probe, PropertyChangeMask);
    setFrameHints(probe, style);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = probe;
    e.xclient.message_type = request;
    e.xclient.format = 32;
    XSendEvent(fl_display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(fl_display);
    // Bounded: a window manager that has gone leaves its list of supported requests behind.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    bool answered = false;
    for (XEvent event; !answered && std::chrono::steady_clock::now() < deadline;) {
        if (XCheckTypedWindowEvent(fl_display, probe, PropertyNotify, &event)) {
            answered = event.xproperty.atom == answer;
        } else {
            pollfd fd{ConnectionNumber(fl_display), POLLIN, 0};
            poll(&fd, 1, 10);
        }
    }
    if (const std::vector<long> values = cardinals(probe, answer); answered && values.size() == 4)
        std::copy(values.begin(), values.end(), extents.begin());
    XDestroyWindow(fl_display, probe);
    return extents;
}

// Holds the X server, so that no other client is served, until it goes out of scope however it
// is left: a server held by a program that has stopped caring freezes the whole display.
class ServerGrab {
public:
    explicit ServerGrab(Display* display) : display_(display) { XGrabServer(display_); }
    ~ServerGrab() {
        XUngrabServer(display_);
        XFlush(display_);
    }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

private:
    Display* display_;
};

void closeCallback(Fl_Widget*, void* data) {
    auto* form = static_cast<Form*>(data);
    // Escape reaches windows as a shortcut; it must not close them.
    if ((Fl::event() == FL_SHORTCUT || Fl::event() == FL_KEYBOARD) && Fl::event_key() == FL_Escape) return;
    // A frame without a system menu offers no way to close it.
    if (!form->style().systemMenu) return;
    fire([form] { form->close(); });
}

bool isInput(int event) {
    switch (event) {
        case FL_PUSH:
        case FL_RELEASE:
        case FL_DRAG:
        case FL_MOUSEWHEEL:
        case FL_KEYBOARD:
        case FL_KEYUP:
        case FL_SHORTCUT:
        case FL_CLOSE:
        case FL_PASTE:
        case FL_DND_ENTER:
        case FL_DND_DRAG:
        case FL_DND_RELEASE: return true;
        default: return false;
    }
}

int dispatchEvent(int event, Fl_Window* window) {
    // A screen reader hears the keys first and may keep them.
    if ((event == FL_KEYBOARD || event == FL_KEYUP) && offerKey(event)) return 1;
    // A disabled form swallows input: keys would otherwise reach its focused control first.
    if (isInput(event) && window)
        if (auto* form = dynamic_cast<FormWindow*>(window->top_window()); form && !form->form.enabled()) return 1;
    if (event == FL_KEYBOARD && Fl::event_key() == FL_Tab && !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) &&
        !Fl::grab()) {
        Fl_Window* top = Fl::focus() ? Fl::focus()->top_window() : window ? window->top_window() : nullptr;
        if (auto* form = dynamic_cast<FormWindow*>(top); form && form->form.enabled() && !form->form.tabOrder().empty()) {
            const bool forward = !(Fl::event_state() & FL_SHIFT);
            fire([form, forward] { form->form.tab(forward); });
            return 1;
        }
    }
    const int result = Fl::handle_(event, window);
    if (Fl_Widget* f = Fl::focus())
        if (auto* form = dynamic_cast<FormWindow*>(f->top_window())) form->remember();
    followFocus();
    return result;
}

}  // namespace

void fltk::installDispatch() { Fl::event_dispatch(dispatchEvent); }

std::vector<long> fltk::cardinals(Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(fl_display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        const long* items = reinterpret_cast<const long*>(data);  // Xlib's 32-bit items are longs
        values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
}

void native::create(Form& form, Form* owner) {
    const FormStyle& style = form.style();
    const int w = std::max(1, style.clientWidth), h = std::max(1, style.clientHeight);
    auto* window = make<FormWindow>(form, w, h);
    // Anchored nowhere: a zero-size corner box takes every resize, so nothing moves.
    auto* corner = new Fl_Box(w, h, 0, 0);
    window->add(corner);
    window->resizable(corner);
    if (style.sizeable) {
        window->size_range(1, 1);
    } else {
        window->size_range(w, h, w, h);
    }
    window->copy_label(toUtf8(form.caption()).c_str());
    window->color(fltk::color(style.color));
    window->labelfont(fontIndex(form.font()));
    window->labelsize(fontSize(form.font()));
    window->callback(closeCallback, &form);
    form.impl().widget = window;
    form.impl().group = window;
    form.impl().isForm = true;
    form.impl().dialog = owner != nullptr;
    addForm(form);
    if (owner) {
        window->ownerWindow = windowOf(*owner);
        window->ownerWindow->owned.push_back(window);
    }
}

void native::showCaption(Form& form) {
    auto* window = windowOf(form);
    if (!window) return;
    window->copy_label(toUtf8(form.caption()).c_str());
    if (window->shown()) setLegacyNames(window);
    tell(form, access::Change::Name);
}

Size native::clientSize(const Form& form) {
    const Fl_Widget* w = form.impl().widget;
    return w ? Size{w->w(), w->h()} : Size{};
}

Point native::clientOrigin(const Form& form) {
    const Fl_Widget* w = form.impl().widget;
    return w ? Point{w->x(), w->y()} : Point{};
}

void native::show(Form& form) {
    FormWindow* window = windowOf(form);
    if (!window) return;
    Application::instance().initialize();
    const FormStyle& style = form.style();
    const bool mapping = !window->shown();
    if (mapping && style.centred) {
        // The whole window, frame included, goes in the middle of the screen.
        int sx = 0, sy = 0, sw = 0, sh = 0;
        Fl::screen_xywh(sx, sy, sw, sh, 0);
        const auto [left, right, top, bottom] = frameExtents(style);
        window->position(sx + (sw - window->w() - int(left + right)) / 2 + int(left),
                         sy + (sh - window->h() - int(top + bottom)) / 2 + int(top));
    }
    if (!mapping) {
        window->show();
        return;
    }
    {
        // FLTK maps the window as it creates it; the window manager reads what it needs when it
        // takes the window on. Hold it off until everything below is there.
        const ServerGrab grab(fl_display);
        window->show();
        const Window xid = fl_xid(window);
        setFrameHints(xid, style);
        setInitialState(xid, style, window->ownerWindow != nullptr);
        setLegacyNames(window);
        if (window->ownerWindow && window->ownerWindow->shown())
            XSetTransientForHint(fl_display, xid, fl_xid(window->ownerWindow));
    }
    window->cursor(cursorShape(Application::instance().cursor()));
    if (!containsFocus(form)) form.focusFirst();
    XFlush(fl_display);
    // Callers paint into the window right after showing it (the wait window's gauge), so let it
    // appear first; bounded, since a window that starts minimised is never exposed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    window->drawn = false;
    while (!window->drawn && window->shown() && std::chrono::steady_clock::now() < deadline) {
        Fl::wait(0.01);
        // Fl::wait paints before it waits, not after: paint the exposure now instead of after the
        // next wait's timeout.
        if (!window->drawn && window->damage()) Fl::flush();
    }
    tellShown(form, true);
}

void native::close(Form& form) {
    FormWindow* window = windowOf(form);
    if (!window) return;
    // Windows this one owns close with it.
    for (FormWindow* child : std::vector<FormWindow*>(window->owned)) child->form.close();
    const bool wasShown = window->shown();
    window->hide();
    if (wasShown) tellShown(form, false);
}

bool native::shown(const Form& form) {
    Fl_Window* window = windowOf(form);
    return window && window->shown() && window->visible();
}

bool native::setIcon(Form& form, std::string_view name) {
    FormWindow* window = windowOf(form);
    const auto png = findResource("PNG", name);
    if (!window || !png || png->empty()) return false;
    Fl_PNG_Image image("window icon", png->data(), static_cast<int>(png->size()));
    if (image.fail() || image.w() <= 0 || image.h() <= 0) return false;
    window->icon(&image);  // copies the pixels
    return true;
}

}  // namespace platform
