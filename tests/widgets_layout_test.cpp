// The layer's layout arithmetic, the same for every backend; no display needed.
#include <gtest/gtest.h>

#include "platform/layout.h"

using platform::Alignment;
using platform::Rect;
using platform::Size;

TEST(Layout, LabelsFitTheirTextKeepingTheAnchoredEdge) {
    struct Case {
        Rect bounds;
        Size text;
        Alignment alignment;
        bool wordWrap;
        Rect fitted;
    };
    for (const Case& c : {
             Case{{15, 425, 589, 16}, {540, 16}, Alignment::Left, false, {15, 425, 540, 16}},
             Case{{15, 425, 589, 16}, {700, 16}, Alignment::Left, false, {15, 425, 700, 16}},   // grows rightwards
             Case{{672, 425, 88, 16}, {120, 16}, Alignment::Right, false, {640, 425, 120, 16}},  // grows leftwards
             Case{{672, 425, 88, 16}, {40, 15}, Alignment::Right, false, {720, 425, 40, 15}},
             Case{{10, 10, 100, 20}, {30, 13}, Alignment::Center, false, {10, 10, 30, 13}},
             Case{{13, 140, 220, 46}, {999, 39}, Alignment::Center, true, {13, 140, 220, 39}},   // wraps in its width
         }) {
        EXPECT_EQ(platform::fitToText(c.bounds, c.text, c.alignment, c.wordWrap), c.fitted)
            << c.bounds.left << "," << c.bounds.top << " " << c.text.width << "x" << c.text.height;
    }
}

TEST(Layout, RadioItemsShareTheHeightBelowTheCaptionEvenly) {
    using Items = std::vector<Rect>;
    // The designs' groups, with a 13-pixel caption line.
    EXPECT_EQ(platform::stackItems({126, 61}, 13, 2), (Items{{8, 14, 116, 21}, {8, 35, 116, 21}}));
    EXPECT_EQ(platform::stackItems({201, 81}, 13, 3), (Items{{8, 14, 191, 21}, {8, 35, 191, 21}, {8, 56, 191, 21}}));
    // What does not divide evenly is split above and below.
    EXPECT_EQ(platform::stackItems({100, 65}, 13, 3), (Items{{8, 15, 90, 15}, {8, 30, 90, 15}, {8, 45, 90, 15}}));
    // Too small for anything: the items shrink to nothing rather than below zero.
    EXPECT_EQ(platform::stackItems({6, 10}, 13, 2), (Items{{8, 14, 0, 0}, {8, 14, 0, 0}}));
    EXPECT_TRUE(platform::stackItems({126, 61}, 13, 0).empty());
}

TEST(Layout, AListScrollsByWholeLinesJustFarEnoughToShowALine) {
    struct Case {
        int index, top, rows, expected;
    };
    for (const Case& c : {Case{5, 0, 11, 0}, Case{10, 0, 11, 0}, Case{11, 0, 11, 1}, Case{29, 0, 11, 19},
                          Case{3, 10, 11, 3}, Case{10, 10, 11, 10}, Case{20, 10, 11, 10}, Case{21, 10, 11, 11}}) {
        EXPECT_EQ(platform::scrollToShow(c.index, c.top, c.rows), c.expected)
            << "line " << c.index << " from top " << c.top;
    }
}
