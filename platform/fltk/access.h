#pragma once
// Between the FLTK backend and its accessibility module (fltk/atk.cpp), which is loaded only while
// the desktop's accessibility is on: the module brings ATK, atk-bridge, GLib and D-Bus, which the
// program does not carry otherwise. Neither side's types cross: the module sees the controls as
// nodes and asks the backend about them through Host; the backend tells it what changed through
// Module. Both sides are built from this header; only virtual calls and the one entry function
// cross, so the program exports nothing.
#include <compare>
#include <string>
#include <vector>

namespace platform::access {

// A control of the layer, or one of its parts: a radio group's button or a list box's line.
struct Node {
    const void* control = nullptr;
    int part = -1;  // -1: the control itself
    auto operator<=>(const Node&) const = default;
    explicit operator bool() const { return control != nullptr; }
};

enum class Role { Frame, Dialog, Panel, RadioButton, List, ListItem, Image, Label, Link, ProgressBar, PushButton };

// States as bits.
enum State : unsigned {
    Enabled = 1u << 0,
    Visible = 1u << 1,
    Showing = 1u << 2,
    Focusable = 1u << 3,
    Focused = 1u << 4,
    Checkable = 1u << 5,
    Checked = 1u << 6,
    Selectable = 1u << 7,
    Selected = 1u << 8,
    Active = 1u << 9,  // windows: the one with the keyboard
    ManagesDescendants = 1u << 10,
};

struct Extents {
    int x = 0, y = 0, width = 0, height = 0;  // on the screen
};

struct Watch {
    int fd = -1;
    short events = 0;  // poll(2) bits
};

// The backend, asked by the module. Strings are UTF-8.
class Host {
public:
    virtual std::string applicationName() = 0;
    virtual std::vector<Node> windows() = 0;  // the shown forms
    virtual Node parent(Node node) = 0;       // nothing for a window
    virtual int childCount(Node node) = 0;
    virtual Node child(Node node, int index) = 0;
    virtual int indexInParent(Node node) = 0;
    virtual Role role(Node node) = 0;
    virtual std::string name(Node node) = 0;
    virtual std::string description(Node node) = 0;
    virtual unsigned states(Node node) = 0;
    virtual Extents extents(Node node) = 0;
    virtual Extents frameExtents(Node window) = 0;  // the window with its frame
    virtual bool grabFocus(Node node) = 0;
    // The one action a node may have, what a click on it does: a label's or a button's event, a list
    // line's or a radio button's choice. doAction is false when the node has none or cannot now
    // (hidden or disabled).
    virtual bool hasAction(Node node) = 0;
    virtual bool doAction(Node node) = 0;
    virtual double value(Node node) = 0;  // progress bars, 0 .. 100
    virtual int selectedChild(Node node) = 0;  // lists: the selected line, -1 for none

    // The module's file descriptors to wait on, and when at the latest to call Module::pump again
    // (-1: only when one of them is ready).
    virtual void watch(const std::vector<Watch>& fds, int timeoutMs) = 0;

protected:
    ~Host() = default;
};

enum class Change { Name, Description, States, Selection, Value, Children };

// The module, told by the backend.
class Module {
public:
    virtual void changed(Node node, Change what) = 0;
    virtual void focused(Node node) = 0;  // the keyboard focus is now there
    virtual void windowShown(Node window) = 0;
    virtual void windowHidden(Node window) = 0;
    virtual void activated(Node window, bool active) = 0;
    virtual void gone(const void* control) = 0;  // the control and its parts
    // Handles what the bus has sent, without waiting; the backend calls it before it waits.
    virtual void pump() = 0;
    // A key as X describes it; true when an assistive technology took it.
    virtual bool key(bool press, unsigned keysym, unsigned modifiers, const std::string& text, unsigned keycode,
                     unsigned time) = 0;

protected:
    ~Module() = default;
};

// The module's one exported function: connects to the accessibility bus and returns the module, or
// nothing when it cannot.
using StartFunction = Module* (*)(Host* host);
constexpr const char* startSymbol = "velmora_access_start";

}  // namespace platform::access
