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
#include <stdexcept>
#include <vector>

#include "platform/fltk/backend.h"
#include "platform/text.h"

namespace platform {

using namespace fltk;

namespace {

class FormWindow : public Fl_Double_Window {
public:
    FormWindow(Form& form, int w, int h) : Fl_Double_Window(w, h), form(form) { end(); }

    Form& form;
    FormWindow* ownerWindow = nullptr;
    std::vector<FormWindow*> owned;
    std::unique_ptr<Fl_Widget_Tracker> lastFocus;
    bool drawn = false;

    void draw() override {
        Fl_Double_Window::draw();
        drawn = true;
    }

    static bool canFocus(const Control* c) {
        const Fl_Widget* w = c ? c->impl().widget : nullptr;
        return w && w->visible_r() && w->active_r();
    }

    bool focusFirst() {
        for (Control* c : form.tabOrder())
            if (canFocus(c)) {
                focusControl(*c);
                if (containsFocus(*c)) return true;
            }
        return false;
    }

    // Tab and Shift+Tab go round the form's order and nowhere else.
    void tab(bool forward) {
        std::vector<Control*> order;
        for (Control* c : form.tabOrder())
            if (canFocus(c)) order.push_back(c);
        if (order.empty()) return;
        const int n = static_cast<int>(order.size());
        int at = -1;
        for (int i = 0; i < n && at < 0; ++i)
            if (containsFocus(*order[i])) at = i;
        const int next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
        focusControl(*order[next]);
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
            if (focusFirst()) return 1;
        }
        return Fl_Double_Window::handle(event);
    }
};

FormWindow* windowOf(const Form& form) { return static_cast<FormWindow*>(form.impl().widget); }

Atom atom(const char* name) { return XInternAtom(fl_display, name, False); }

// A property of 32-bit items (cardinals, atoms), empty when absent.
std::vector<long> cardinals(Window window, Atom property) {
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
    // A disabled form swallows input: keys would otherwise reach its focused control first.
    if (isInput(event) && window)
        if (auto* form = dynamic_cast<FormWindow*>(window->top_window()); form && !form->form.enabled()) return 1;
    if (event == FL_KEYBOARD && Fl::event_key() == FL_Tab && !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) &&
        !Fl::grab()) {
        Fl_Window* top = Fl::focus() ? Fl::focus()->top_window() : window ? window->top_window() : nullptr;
        if (auto* form = dynamic_cast<FormWindow*>(top); form && form->form.enabled() && !form->form.tabOrder().empty()) {
            const bool forward = !(Fl::event_state() & FL_SHIFT);
            fire([form, forward] { form->tab(forward); });
            return 1;
        }
    }
    const int result = Fl::handle_(event, window);
    if (Fl_Widget* f = Fl::focus())
        if (auto* form = dynamic_cast<FormWindow*>(f->top_window())) form->remember();
    return result;
}

}  // namespace

namespace fltk {

void installDispatch() { Fl::event_dispatch(dispatchEvent); }

void focusControl(Control& control) {
    Fl_Widget* w = control.impl().widget;
    if (!w) return;
    if (focusRadioGroup(control)) return;
    w->take_focus();
}

bool containsFocus(const Control& control) {
    const Fl_Widget* w = control.impl().widget;
    const Fl_Widget* f = Fl::focus();
    return w && f && (f == w || w->contains(f));
}

}  // namespace fltk

Form::Form(std::string name, const FormStyle& style, Form* owner)
    : Container(nullptr, std::move(name), style.font), style_(style), caption_(style.caption) {
    Fl_Group* saved = Fl_Group::current();
    Fl_Group::current(nullptr);
    const int w = std::max(1, style.clientWidth), h = std::max(1, style.clientHeight);
    auto* window = new FormWindow(*this, w, h);
    // Anchored nowhere: a zero-size corner box takes every resize, so nothing moves.
    auto* corner = new Fl_Box(w, h, 0, 0);
    window->add(corner);
    window->resizable(corner);
    Fl_Group::current(saved);
    if (style.sizeable) {
        window->size_range(1, 1);
    } else {
        window->size_range(w, h, w, h);
    }
    window->copy_label(toUtf8(caption_).c_str());
    window->color(fltk::color(style.color));
    window->labelfont(fontIndex(font_));
    window->labelsize(fontSize(font_));
    window->callback(closeCallback, this);
    impl_->widget = window;
    impl_->group = window;
    impl_->isForm = true;
    if (owner) {
        window->ownerWindow = windowOf(*owner);
        window->ownerWindow->owned.push_back(window);
    }
}

Form::~Form() {
    FormWindow* window = windowOf(*this);
    if (!window) return;
    for (FormWindow* child : window->owned) child->ownerWindow = nullptr;
    if (window->ownerWindow) {
        auto& siblings = window->ownerWindow->owned;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    window->hide();
}

void Form::setCaption(std::u16string caption) {
    caption_ = std::move(caption);
    auto* window = windowOf(*this);
    if (!window) return;
    window->copy_label(toUtf8(caption_).c_str());
    if (window->shown()) setLegacyNames(window);
}

Rect Form::clientRect() const {
    const Fl_Widget* w = impl_->widget;
    if (!w) return {};
    return {w->x(), w->y(), w->w(), w->h()};
}

void Form::show() {
    FormWindow* window = windowOf(*this);
    if (!window) return;
    Application::instance().initialize();
    const bool mapping = !window->shown();
    if (mapping && style_.centred) {
        // The whole window, frame included, goes in the middle of the screen.
        int sx = 0, sy = 0, sw = 0, sh = 0;
        Fl::screen_xywh(sx, sy, sw, sh, 0);
        const auto [left, right, top, bottom] = frameExtents(style_);
        window->position(sx + (sw - window->w() - int(left + right)) / 2 + int(left),
                         sy + (sh - window->h() - int(top + bottom)) / 2 + int(top));
    }
    // FLTK maps the window as it creates it; the window manager reads what it needs when it takes
    // the window on. Hold it off until everything below is there.
    if (mapping) XGrabServer(fl_display);
    window->show();
    if (mapping) {
        const Window xid = fl_xid(window);
        setFrameHints(xid, style_);
        setInitialState(xid, style_, window->ownerWindow != nullptr);
        setLegacyNames(window);
        if (window->ownerWindow && window->ownerWindow->shown())
            XSetTransientForHint(fl_display, xid, fl_xid(window->ownerWindow));
        XUngrabServer(fl_display);
        window->cursor(cursorShape(Application::instance().cursor()));
        if (!containsFocus(*this)) window->focusFirst();
        XFlush(fl_display);
        // Callers paint into the window right after showing it (the wait window's gauge), so let it
        // appear first; bounded, since a window that starts minimised is never exposed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        window->drawn = false;
        while (!window->drawn && window->shown() && std::chrono::steady_clock::now() < deadline) {
            Fl::wait(0.01);
            // Fl::wait paints before it waits, not after: paint the exposure now instead of after
            // the next wait's timeout.
            if (!window->drawn && window->damage()) Fl::flush();
        }
    }
}

void Form::close() {
    FormWindow* window = windowOf(*this);
    if (!window) return;
    // Windows this one owns close with it.
    for (FormWindow* child : std::vector<FormWindow*>(window->owned)) child->form.close();
    window->hide();
}

bool Form::shown() const {
    Fl_Window* window = windowOf(*this);
    return window && window->shown() && window->visible();
}

void Form::setTabOrder(std::vector<Control*> order) {
    tabOrder_ = std::move(order);
}

void Form::setIconPng(const std::vector<std::uint8_t>& png) {
    FormWindow* window = windowOf(*this);
    if (!window) return;
    const char* const bad = "the window icon is not a readable PNG picture";
    if (png.empty()) throw std::runtime_error(bad);
    Fl_PNG_Image image("window icon", png.data(), static_cast<int>(png.size()));
    if (image.fail() || image.w() <= 0 || image.h() <= 0) throw std::runtime_error(bad);
    window->icon(&image);  // copies the pixels
}

}  // namespace platform
