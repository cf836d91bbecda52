// The part of the test input that every backend shares.
#include "widgets_input.h"

namespace testinput {

platform::Rect screenRect(const platform::Control& control) {
    if (auto* form = dynamic_cast<const platform::Form*>(&control)) {
        const platform::Point origin = form->clientOrigin();
        const platform::Size size = form->clientSize();
        return {origin.x, origin.y, size.width, size.height};
    }
    const platform::Rect r = control.bounds();
    const platform::Rect parent = control.parent() ? screenRect(*control.parent()) : platform::Rect{};
    return {parent.left + r.left, parent.top + r.top, r.width, r.height};
}

}  // namespace testinput
