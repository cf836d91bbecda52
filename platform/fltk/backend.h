#pragma once
// Private to the FLTK backend, which is FLTK on X11 (Xlib where FLTK has no word for it, Xft for
// fonts): the state behind each control and the helpers the control files share.
#include <FL/Enumerations.H>
#include <FL/Fl_Group.H>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fltk/access.h"
#include "platform/widgets.h"

typedef struct _XDisplay Display;

namespace platform {

struct Control::Impl {
    Control* owner = nullptr;
    Fl_Widget* widget = nullptr;  // null once the parent's widget has taken it down
    Fl_Group* group = nullptr;    // containers: the group the children go into
    bool isForm = false;
    bool formEnabled = true;  // a disabled form ignores input but keeps its look
    bool dialog = false;      // a form that belongs to another
    std::vector<Control*> children;
};

namespace fltk {

// FLTK's font index for a font of the layer, registered with fontconfig's naming.
Fl_Font fontIndex(const Font& font);
int fontSize(const Font& font);
// Every control holds its font while it lives; a face no control holds any more is closed,
// giving back its memory and its font file.
void holdFont(const Font& font);
void dropFont(const Font& font);
// Lets Xft free a closed font at once instead of caching it.
void closeFontsWhenDone(Display* display);
Fl_Color color(std::uint32_t rgb);
Fl_Cursor cursorShape(Cursor cursor);
// A label type that draws its text as it is: no '@' symbols.
Fl_Labeltype plainLabel();
// A property of 32-bit items (cardinals, atoms) of an X window, empty when absent.
std::vector<long> cardinals(unsigned long window, unsigned long property);

// Where a container's client area starts, in the coordinates of its window.
void containerOrigin(const Control& container, int& x, int& y);
// Places a new widget within its parent's client area and records the parent link.
void place(Control& control, Fl_Widget* widget, Rect bounds);
// A widget made with no group open: every widget is placed by hand.
template <class W, class... Args>
W* make(Args&&... args) {
    Fl_Group* saved = Fl_Group::current();
    Fl_Group::current(nullptr);
    W* widget = new W(std::forward<Args>(args)...);
    if (auto* group = widget->as_group()) group->end();
    Fl_Group::current(saved);
    return widget;
}
// The background colour a child inherits from its parent.
Fl_Color parentColor(const Container* parent);

// Runs a user event under the application's guard.
void fire(const Event& event);

bool containsFocus(const Control& control);

// ---- Accessibility (accessibility.cpp): the controls on the AT-SPI bus, through a module loaded
// only while the desktop's accessibility is on (access.h).

// Loads the module when the desktop's accessibility is on, or else once it is switched on.
void startAccessibility();

// The desktop's accessibility as the session bus tells it (busstatus.cpp): the properties IsEnabled
// and ScreenReaderEnabled of org.a11y.Status, which the desktop's settings and a screen reader set.
class AccessibilityStatus {
public:
    AccessibilityStatus() = default;
    AccessibilityStatus(const AccessibilityStatus&) = delete;
    AccessibilityStatus& operator=(const AccessibilityStatus&) = delete;
    ~AccessibilityStatus() { close(); }

    // Asks; false when it is off or the bus cannot say. While it is off, the connection stays open
    // to hear when org.a11y.Status changes.
    bool on();
    int listening() const { return fd_; }  // that connection, -1 without one
    // Reads what has come on it, without waiting: true when org.a11y.Status has changed. A bus that
    // has gone away closes it.
    bool changed();

private:
    void close();
    int fd_ = -1;
    std::string stream_;  // what has come and is not read yet
};
extern access::Module* accessibilityModule;
// What the module must hear of; nothing without it.
void tell(const Control& control, access::Change what, int part = -1);
void tellShown(Form& form, bool shown);
void tellGone(const Control& control);
// After each event and before each wait: where the focus and the active window are now.
void followFocus();
// A key event for an assistive technology that listens to keys; true when it took it.
bool offerKey(int event);
void addForm(Form& form);
void dropForm(Form& form);
// The layer's key for an FLTK key; nothing for keys the layer keeps no rules for.
std::optional<Key> layerKey(int key);
void installDispatch();

}  // namespace fltk
}  // namespace platform
