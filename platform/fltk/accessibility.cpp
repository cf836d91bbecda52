// The controls as a screen reader sees them: the backend's side of the accessibility module
// (access.h). It loads the module once the desktop's accessibility is on, at start or when it is
// switched on later, answers the module's questions from what the layer already keeps, tells it
// what changes, and drives its GLib main context from FLTK's event loop by the module's file
// descriptors.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fltk/backend.h"
#include "platform/native.h"
#include "platform/text.h"

namespace platform::fltk {

access::Module* accessibilityModule = nullptr;

namespace {

using access::Node;
using access::Role;

std::vector<Form*> forms;

const Control& controlOf(Node node) { return *static_cast<const Control*>(node.control); }
Control& mutableControl(Node node) { return *const_cast<Control*>(static_cast<const Control*>(node.control)); }

Node nodeOf(const Control* control, int part = -1) { return Node{control, part}; }

const Form* formOf(const Control& control) {
    const Control* c = &control;
    while (c->parent()) c = c->parent();
    return c->impl().isForm ? static_cast<const Form*>(c) : nullptr;
}

bool formEnabled(const Control& control) {
    const Form* form = formOf(control);
    return !form || form->impl().formEnabled;
}

// The children a screen reader meets: the shown controls, the buttons of a group, a list's lines.
std::vector<Node> childrenOf(Node node) {
    std::vector<Node> children;
    if (node.part >= 0) return children;
    const Control& control = controlOf(node);
    if (auto* group = dynamic_cast<const RadioGroup*>(&control)) {
        for (int i = 0; i < group->count(); ++i) children.push_back(nodeOf(group, i));
        return children;
    }
    for (const Control* child : control.impl().children)
        if (child->impl().widget && child->impl().widget->visible()) children.push_back(nodeOf(child));
    return children;
}

// Where a widget is on the screen.
access::Extents screenExtents(const Fl_Widget* w) {
    if (!w) return {};
    access::Extents e{w->x(), w->y(), w->w(), w->h()};
    if (const Fl_Window* top = w->top_window(); top && top != w) {
        e.x += top->x();
        e.y += top->y();
    }
    return e;
}

// The focused control below this one (or a group's button, or the list's selected line).
Node focusBelow(const Control& control, const Fl_Widget* f) {
    for (const Control* c : control.impl().children) {
        if (!c->focused()) continue;
        if (auto* group = dynamic_cast<const RadioGroup*>(c)) {
            const int item = native::focusedItem(*group);
            return item >= 0 ? nodeOf(group, item) : nodeOf(group);
        }
        if (auto* list = dynamic_cast<const ListBox*>(c))
            return list->itemIndex() >= 0 ? nodeOf(list, list->itemIndex()) : nodeOf(list);
        if (c->impl().widget == f) return nodeOf(c);
        return focusBelow(*c, f);
    }
    return {};
}

const Form* activeForm() {
    const Fl_Widget* f = Fl::focus();
    const Fl_Window* top = f ? f->top_window() : nullptr;
    for (const Form* form : forms)
        if (form->impl().widget == top) return form;
    return nullptr;
}

Node focusNode() {
    const Form* form = activeForm();
    return form ? focusBelow(*form, Fl::focus()) : Node{};
}

struct Pending {
    std::unique_ptr<Fl_Widget_Tracker> alive;
    Node node;
};

// An action asked for by the bus runs on its own, after the bus's message is handled, as a click
// would: what it opens (a message box) then does not hold up the bus.
void runAction(void* data) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    if (!pending->alive->exists()) return;
    Control& control = mutableControl(pending->node);
    const int part = pending->node.part;
    if (auto* group = dynamic_cast<RadioGroup*>(&control)) {
        group->userChose(part);
    } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
        list->userSelected(part, list->topIndex());
    } else if (auto* label = dynamic_cast<Label*>(&control)) {
        fire(label->onClick);
    } else if (auto* button = dynamic_cast<Button*>(&control)) {
        fire(button->onClick);
    }
}

void wake(void*) {}
void ready(int, void*) {}

class Host final : public access::Host {
public:
    std::string applicationName() override {
        const std::u16string& title = Application::instance().title();
        return title.empty() ? "velmora" : toUtf8(title);
    }

    std::vector<Node> windows() override {
        std::vector<Node> shown;
        for (const Form* form : forms)
            if (form->shown()) shown.push_back(nodeOf(form));
        return shown;
    }

    Node parent(Node node) override {
        if (node.part >= 0) return nodeOf(&controlOf(node));
        const Control* up = controlOf(node).parent();
        return up ? nodeOf(up) : Node{};
    }

    int childCount(Node node) override {
        if (node.part < 0)
            if (auto* list = dynamic_cast<const ListBox*>(&controlOf(node))) return list->count();
        return static_cast<int>(childrenOf(node).size());
    }

    Node child(Node node, int index) override {
        if (node.part < 0)
            if (auto* list = dynamic_cast<const ListBox*>(&controlOf(node)))
                return index >= 0 && index < list->count() ? nodeOf(list, index) : Node{};
        const auto children = childrenOf(node);
        return index >= 0 && index < int(children.size()) ? children[std::size_t(index)] : Node{};
    }

    int indexInParent(Node node) override {
        if (node.part >= 0) return node.part;
        const Control& control = controlOf(node);
        if (!control.parent()) {
            const auto shown = windows();
            const auto at = std::find(shown.begin(), shown.end(), node);
            return at == shown.end() ? -1 : int(at - shown.begin());
        }
        const auto siblings = childrenOf(nodeOf(control.parent()));
        const auto at = std::find(siblings.begin(), siblings.end(), node);
        return at == siblings.end() ? -1 : int(at - siblings.begin());
    }

    Role role(Node node) override {
        const Control& c = controlOf(node);
        if (c.impl().isForm) return c.impl().dialog ? Role::Dialog : Role::Frame;
        if (dynamic_cast<const RadioGroup*>(&c)) return node.part >= 0 ? Role::RadioButton : Role::Panel;
        if (dynamic_cast<const ListBox*>(&c)) return node.part >= 0 ? Role::ListItem : Role::List;
        if (dynamic_cast<const PictureView*>(&c)) return Role::Image;
        if (auto* label = dynamic_cast<const Label*>(&c))
            return label->style().cursor == Cursor::Hand ? Role::Link : Role::Label;
        if (dynamic_cast<const Button*>(&c)) return Role::PushButton;
        if (dynamic_cast<const Gauge*>(&c)) return Role::ProgressBar;
        return Role::Panel;
    }

    std::string name(Node node) override {
        const Control& c = controlOf(node);
        if (c.impl().isForm) return toUtf8(static_cast<const Form&>(c).caption());
        if (auto* group = dynamic_cast<const RadioGroup*>(&c))
            return toUtf8(node.part >= 0 ? group->item(node.part) : group->title());
        if (auto* list = dynamic_cast<const ListBox*>(&c))
            return node.part >= 0 && node.part < list->count() ? toUtf8(list->line(node.part)) : std::string();
        if (auto* view = dynamic_cast<const PictureView*>(&c)) return toUtf8(view->title());
        if (auto* label = dynamic_cast<const Label*>(&c)) return toUtf8(label->caption());
        if (auto* button = dynamic_cast<const Button*>(&c)) return toUtf8(button->caption());
        // The gauge is named by the percentage it paints, so that the value comes with the event that
        // tells of it even while the program is too busy to answer questions.
        if (auto* gauge = dynamic_cast<const Gauge*>(&c)) return toUtf8(gauge->text());
        return {};
    }

    std::string description(Node node) override {
        return node.part >= 0 ? std::string() : toUtf8(controlOf(node).hint());
    }

    unsigned states(Node node) override {
        using namespace access;
        const Control& c = controlOf(node);
        unsigned s = 0;
        if (c.enabled() && formEnabled(c)) s |= Enabled;
        if (c.impl().widget && c.impl().widget->visible()) s |= Visible;
        if (c.visible()) s |= Showing;
        if (c.impl().isForm) {
            if (activeForm() == &c) s |= Active;
            return s;
        }
        if (auto* group = dynamic_cast<const RadioGroup*>(&c); group && node.part >= 0) {
            s |= Focusable | Checkable;
            if (group->itemIndex() == node.part) s |= Checked;
            if (group->focused() && native::focusedItem(*group) == node.part) s |= Focused;
        } else if (auto* list = dynamic_cast<const ListBox*>(&c)) {
            s |= Focusable;
            if (node.part < 0) {
                s |= ManagesDescendants;
                if (list->focused()) s |= Focused;
            } else {
                s |= Selectable;
                const int top = list->topIndex();
                if (node.part < top || node.part >= top + native::visibleRows(*list)) s &= ~Showing;
                if (list->itemIndex() == node.part) {
                    s |= Selected;
                    if (list->focused()) s |= Focused;
                }
            }
        } else if (dynamic_cast<const Button*>(&c)) {
            s |= Focusable;
            if (c.focused()) s |= Focused;
        }
        return s;
    }

    access::Extents extents(Node node) override {
        const Control& c = controlOf(node);
        access::Extents e = screenExtents(c.impl().widget);
        if (auto* group = dynamic_cast<const RadioGroup*>(&c); group && node.part >= 0) {
            const Rect r = group->itemBounds(node.part);
            return {e.x + r.left, e.y + r.top, r.width, r.height};
        }
        if (auto* list = dynamic_cast<const ListBox*>(&c); list && node.part >= 0) {
            // Inside the sunken border, beside the scroll bar when the lines need one.
            const int inset = Fl::box_dx(FL_DOWN_BOX);
            const int inner = e.height - 2 * inset;
            const bool scrolls = list->count() * list->itemHeight() > inner;
            return {e.x + inset, e.y + inset + (node.part - list->topIndex()) * list->itemHeight(),
                    e.width - 2 * inset - (scrolls ? Fl::scrollbar_size() : 0), list->itemHeight()};
        }
        return e;
    }

    access::Extents frameExtents(Node window) override {
        Fl_Widget* w = controlOf(window).impl().widget;
        access::Extents e = screenExtents(w);
        Fl_Window* top = w ? w->as_window() : nullptr;
        if (!top || !top->shown()) return e;
        // What the window manager puts round it: left, right, top, bottom.
        const std::vector<long> f = cardinals(fl_xid(top), XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False));
        if (f.size() == 4)
            e = {e.x - int(f[0]), e.y - int(f[2]), e.width + int(f[0] + f[1]), e.height + int(f[2] + f[3])};
        return e;
    }

    bool grabFocus(Node node) override {
        Control& c = mutableControl(node);
        if (!c.visible() || !c.enabled() || !formEnabled(c)) return false;
        if (auto* group = dynamic_cast<RadioGroup*>(&c); group && node.part >= 0) {
            native::focusItem(*group, node.part);
        } else {
            c.setFocus();
        }
        return c.focused();
    }

    bool hasAction(Node node) override {
        const Control& c = controlOf(node);
        if (dynamic_cast<const RadioGroup*>(&c) || dynamic_cast<const ListBox*>(&c)) return node.part >= 0;
        if (auto* label = dynamic_cast<const Label*>(&c)) return bool(label->onClick);
        return dynamic_cast<const Button*>(&c) != nullptr;
    }

    bool doAction(Node node) override {
        const Control& c = controlOf(node);
        if (!hasAction(node) || !c.visible() || !c.enabled() || !formEnabled(c)) return false;
        Fl::add_timeout(0.0, runAction, new Pending{std::make_unique<Fl_Widget_Tracker>(c.impl().widget), node});
        return true;
    }

    double value(Node node) override {
        auto* gauge = dynamic_cast<const Gauge*>(&controlOf(node));
        return gauge ? gauge->progress() : 0.0;
    }

    int selectedChild(Node node) override {
        auto* list = dynamic_cast<const ListBox*>(&controlOf(node));
        return list && node.part < 0 ? list->itemIndex() : -1;
    }

    void watch(const std::vector<access::Watch>& fds, int timeoutMs) override {
        std::map<int, int> wanted;
        for (const auto& w : fds) {
            int when = 0;
            if (w.events & (POLLIN | POLLHUP | POLLERR)) when |= FL_READ;
            if (w.events & POLLOUT) when |= FL_WRITE;
            if (w.events & POLLPRI) when |= FL_EXCEPT;
            wanted[w.fd] |= when;
        }
        for (const auto& [fd, when] : watched_)
            if (!wanted.contains(fd) || wanted[fd] != when) Fl::remove_fd(fd);
        for (const auto& [fd, when] : wanted)
            if (!watched_.contains(fd) || watched_[fd] != when) Fl::add_fd(fd, when, ready);
        watched_ = std::move(wanted);
        Fl::remove_timeout(wake);
        if (timeoutMs >= 0) Fl::add_timeout(timeoutMs / 1000.0, wake);
    }

private:
    std::map<int, int> watched_;
};

Host host;

void beforeWait(void*) {
    followFocus();
    if (accessibilityModule) accessibilityModule->pump();
}

// Next to the program: lib/velmora/ beside the folder it runs from, in the build and installed.
std::string modulePath() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    std::string dir(exe, std::size_t(n));
    dir.erase(dir.rfind('/'));
    return dir + "/../lib/velmora/velmora-atk.so";
}

Node lastFocus;
const Form* lastActive = nullptr;

// While the desktop's accessibility is off, the session bus tells of its changes here.
AccessibilityStatus status;

void heardOfStatus(int fd, void*) {
    const bool changed = status.changed();
    if (status.listening() != fd) Fl::remove_fd(fd);  // the bus has gone
    if (changed) startAccessibility();
}

}  // namespace

void startAccessibility() {
    if (accessibilityModule) return;
    // The toolkits' common way to keep the bridge away.
    if (const char* no = std::getenv("NO_AT_BRIDGE"); no && std::string(no) == "1") return;
    if (status.listening() >= 0) Fl::remove_fd(status.listening());
    if (!status.on()) {
        if (status.listening() >= 0) Fl::add_fd(status.listening(), FL_READ, heardOfStatus);
        return;
    }
    const std::string path = modulePath();
    void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return;  // without it the program works as it would without a screen reader
    auto start = reinterpret_cast<access::StartFunction>(dlsym(module, access::startSymbol));
    accessibilityModule = start ? start(&host) : nullptr;
    if (!accessibilityModule) return;
    Fl::add_check(beforeWait);
    accessibilityModule->pump();
}

void tell(const Control& control, access::Change what, int part) {
    if (accessibilityModule) accessibilityModule->changed(nodeOf(&control, part), what);
}

void tellShown(Form& form, bool shown) {
    if (!accessibilityModule) return;
    if (shown) {
        accessibilityModule->windowShown(nodeOf(&form));
    } else {
        accessibilityModule->windowHidden(nodeOf(&form));
    }
    followFocus();
}

void tellGone(const Control& control) {
    if (lastFocus.control == &control) lastFocus = {};
    if (lastActive == &control) lastActive = nullptr;
    if (accessibilityModule) accessibilityModule->gone(&control);
}

void followFocus() {
    if (!accessibilityModule) return;
    if (const Form* active = activeForm(); active != lastActive) {
        if (lastActive) accessibilityModule->activated(nodeOf(lastActive), false);
        lastActive = active;
        if (active) accessibilityModule->activated(nodeOf(active), true);
    }
    if (const Node now = focusNode(); !(now == lastFocus)) {
        lastFocus = now;
        accessibilityModule->focused(now);
    }
}

bool offerKey(int event) {
    if (!accessibilityModule || !fl_xevent || (fl_xevent->type != KeyPress && fl_xevent->type != KeyRelease))
        return false;
    const XKeyEvent& key = fl_xevent->xkey;
    const bool press = event == FL_KEYBOARD;
    const std::string text = press && Fl::event_length() > 0 ? std::string(Fl::event_text(), std::size_t(Fl::event_length()))
                                                             : std::string();
    return accessibilityModule->key(press, unsigned(Fl::event_key()), key.state, text, key.keycode, unsigned(key.time));
}

void addForm(Form& form) { forms.push_back(&form); }
void dropForm(Form& form) { std::erase(forms, &form); }

}  // namespace platform::fltk
