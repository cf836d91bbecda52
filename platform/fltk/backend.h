#pragma once
// Private to the FLTK backend: the state behind each control and the helpers the
// control files share.
#include <FL/Enumerations.H>

#include <string>
#include <vector>

#include "platform/widgets.h"

class Fl_Widget;
typedef struct _XDisplay Display;
class Fl_Group;

namespace platform {

struct Control::Impl {
    Control* owner = nullptr;
    Fl_Widget* widget = nullptr;  // null once the parent's widget has taken it down
    Fl_Group* group = nullptr;    // containers: the group the children go into
    bool isForm = false;
    bool showsHint = true;  // labels show their hint only when asked
    bool formEnabled = true;  // a disabled form ignores input but keeps its look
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

// Where a container's client area starts, in the coordinates of its window.
void clientOrigin(const Control& container, int& x, int& y);
// Places a new widget within its parent's client area and records the parent link.
void attach(Control& control, Container* parent, Fl_Widget* widget, Rect bounds);
// The background colour a child inherits from its parent.
Fl_Color parentColor(const Container* parent);

// Runs a user event under the application's guard.
void fire(const Event& event);

// Keyboard focus: given the way Tab gives it (a radio group on its chosen item).
void focusControl(Control& control);
bool focusRadioGroup(Control& control);
bool containsFocus(const Control& control);
void installDispatch();

}  // namespace fltk
}  // namespace platform
