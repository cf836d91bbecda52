// The main window as built from its definition, read back from the real widgets.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/widgets.h"
#include "ui/Unit1.h"
#include "ui/Unitwait.h"

using platform::Rect;
using ui::Tvelmora;

namespace {

class MainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto& app = platform::Application::instance();
        app.initialize();
        app.setTitle(u"Velmora guide");
    }
};

}  // namespace

TEST_F(MainWindow, ControlsStandWhereTheDefinitionPutsThem) {
    Tvelmora w;
    w.show();
    platform::Application::instance().processMessages();

    EXPECT_EQ(w.caption(), u"Velmora orthodox icon guide (tiny offline edition, freeware)");
    EXPECT_EQ(w.clientSize(), (platform::Size{774, 453}));

    struct Expected {
        const platform::Control& control;
        Rect bounds;
    };
    for (const Expected& e : {Expected{w.iconset, {15, 10, 126, 61}}, Expected{w.language, {150, 10, 201, 61}},
                              Expected{w.list, {15, 80, 336, 336}}, Expected{w.imagepanel, {360, 15, 400, 400}},
                              Expected{w.iconimage, {1, 1, 398, 398}}}) {
        SCOPED_TRACE(e.control.name());
        EXPECT_EQ(e.control.bounds(), e.bounds);
        EXPECT_TRUE(e.control.visible());
    }
    // The labels size themselves: the help line keeps its left edge, the link its right edge.
    EXPECT_EQ(w.helplabel.bounds().left, 15);
    EXPECT_EQ(w.helplabel.bounds().top, 425);
    const Rect link = w.urllabel.bounds();
    EXPECT_EQ(link.left + link.width, 760);
    EXPECT_EQ(link.top, 425);
    EXPECT_LT(w.helplabel.bounds().left + w.helplabel.bounds().width, link.left) << "the help line runs into the link";
    EXPECT_FALSE(w.MakeRC.visible());

    EXPECT_EQ(w.iconset.caption(), u" Select icon set ");
    EXPECT_EQ(w.iconset.item(0), u"The Mother of God");
    EXPECT_EQ(w.iconset.item(1), u"Jesus Christ");
    EXPECT_EQ(w.language.caption(), u" Select language ");
    EXPECT_EQ(w.language.item(0), u"English (transliterated icon names)");
    EXPECT_EQ(w.language.item(1), u"Russian (authentic icon names)");
    EXPECT_EQ(w.iconset.itemIndex(), 0);
    EXPECT_EQ(w.language.itemIndex(), 0);
    EXPECT_EQ(w.helplabel.caption(),
              u"Click an icon name in the list to see it offline, double click to see other versions of this icon "
              u"in Internet, read its history and more...");
    EXPECT_EQ(w.urllabel.caption(), u"http://" VELMORA_SITE_HOST);  // the build's setting
    EXPECT_EQ(w.urllabel.hint(), u"Click to visit Velmora - more than 10,000 orthodox icon images!");
    EXPECT_EQ(w.helplabel.font().name, "Arial Narrow");
    EXPECT_TRUE(w.urllabel.font().underline);
    EXPECT_EQ(w.list.itemHeight(), 13);

    EXPECT_EQ(w.tabOrder(), (std::vector<platform::Control*>{&w.iconset, &w.language, &w.list}));
    EXPECT_TRUE(w.iconset.focused());
    EXPECT_FALSE(w.iconimage.hasPicture());
}

TEST_F(MainWindow, StartUpTransliteratesEveryTitleUnderTheGauge) {
    std::vector<int> gauge;
    Tvelmora w(ui::Definition::embedded(), [&](int value) { gauge.push_back(value); });

    ASSERT_EQ(w.blist.count(), 388);
    ASSERT_EQ(w.ilist.count(), 59);
    // Every tenth line of 447 (done * 100 div 447), then 100.
    EXPECT_EQ(gauge, (std::vector<int>{2,  4,  6,  8,  11, 13, 15, 17, 20, 22, 24, 26, 29, 31, 33, 35,
                                       38, 40, 42, 44, 46, 49, 51, 53, 55, 58, 60, 62, 64, 67, 69, 71,
                                       73, 76, 78, 80, 82, 85, 87, 89, 91, 93, 96, 98, 100}));

    // Each working line is the Russian line at the same place in Latin letters, its number kept.
    for (auto [russian, working] : {std::pair{&w.blist, &w.bliste}, std::pair{&w.ilist, &w.iliste}}) {
        ASSERT_EQ(working->count(), russian->count());
        for (int i = 0; i < russian->count(); ++i) {
            const std::u16string& line = working->get(i);
            EXPECT_EQ(line.substr(0, 5), russian->get(i).substr(0, 5));
            EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char16_t c) { return c >= 0x20 && c < 0x7F; }))
                << i;
        }
    }
    struct Sample {
        const platform::LineList& list;
        int index;
        std::u16string line;
    };
    for (const Sample& s : {Sample{w.bliste, 0, u"0001 Abul'skaya"},
                            Sample{w.bliste, 1, u"0002 Avgustovskaya (Avgustovo Yavlenie Bozhiey Materi Na Voyne)"},
                            Sample{w.bliste, 60, u"0058 Vladimirskaya"}, Sample{w.bliste, 387, u"0364 Yakhromskaya"},
                            Sample{w.iliste, 0, u"0389 Anchiyskiy Spas"}, Sample{w.iliste, 57, u"0446 Tsar'-Tsarem"},
                            Sample{w.iliste, 58, u"0447 Tserkov' Khristova"}})
        EXPECT_EQ(s.list.get(s.index), s.line);

    // Shown first: the transliterated Mother of God titles, nothing selected, the wait window gone.
    EXPECT_EQ(w.list.count(), 388);
    EXPECT_EQ(w.list.line(0), u"0001 Abul'skaya");
    EXPECT_EQ(w.list.itemIndex(), -1);
    EXPECT_EQ(ui::waitform, nullptr);
    EXPECT_TRUE(w.enabled());
    EXPECT_EQ(platform::Application::instance().cursor(), platform::Cursor::Default);
}

TEST_F(MainWindow, EmptyCatalogueSetsTheGaugeOnlyToTheEnd) {
    ui::Definition definition = ui::Definition::embedded();
    definition.blist.clear();
    definition.ilist.clear();
    std::vector<int> gauge;
    Tvelmora w(definition, [&](int value) { gauge.push_back(value); });
    EXPECT_EQ(gauge, std::vector<int>{100});
    EXPECT_EQ(w.list.count(), 0);
    EXPECT_TRUE(w.enabled());
}

TEST_F(MainWindow, ReadlistFollowsSetAndLanguage) {
    Tvelmora w;
    struct Case {
        int set, language, count;
        std::u16string first;
    };
    for (const Case& c : {Case{0, 0, 388, u"0001 Abul'skaya"}, Case{0, 1, 388, u"0001 Абульская"},
                          Case{1, 0, 59, u"0389 Anchiyskiy Spas"}, Case{1, 1, 59, u"0389 Анчийский Спас"}}) {
        SCOPED_TRACE(::testing::Message() << "set " << c.set << ", language " << c.language);
        w.iconset.setItemIndex(c.set);
        w.language.setItemIndex(c.language);
        w.list.setItemIndex(3);
        w.readlist();
        EXPECT_EQ(w.list.count(), c.count);
        EXPECT_EQ(w.list.line(0), c.first);
        EXPECT_EQ(w.list.itemIndex(), -1);
    }
    // Nothing chosen: the list box is left as it is, selection included.
    w.list.setItemIndex(5);
    w.iconset.setItemIndex(-1);
    w.readlist();
    EXPECT_EQ(w.list.count(), 59);
    EXPECT_EQ(w.list.itemIndex(), 5);
}
