/*
 * Checks the theme's three parts: the table of light colours and text styles, the object that
 * loads the dark flag, and the scroll bar styling. The first compares plain values. The second
 * needs the event loop to run before its result shows. The third inspects real widgets, since the
 * sizes and the style in force are known only once a bar has been polished.
 */
#include "widgets/theme/theme_bloc.h"
#include "widgets/theme/theme_model.h"
#include "widgets/theme/theme_scroll_bars.h"

#include "support/run_task.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

namespace tovra {

TEST(ThemeModel, LightThemeHoldsTheTabledValues)
{
    // Called before the model is built, whose light theme is then read by reference.
    ThemeModel::init();
    const ThemeModel model;
    const ThemeData &light = model.lightTheme();
    EXPECT_EQ(light.fontFamily, QStringLiteral("Roboto"));
    // Colours are compared as 0xAARRGGBB, so the transparency is checked too: the shadow's 0x0A
    // below is black at 10 of 255, about 4 percent.
    EXPECT_EQ(light.primaryColor.rgba(), 0xFF2F8BCBu);
    EXPECT_EQ(light.primaryDarkColor.rgba(), 0xFF2B74BAu);
    EXPECT_EQ(light.canvasColor.rgba(), 0xFFF3F7F9u);
    EXPECT_EQ(light.shadowColor.rgba(), 0x0A000000u);
    EXPECT_EQ(light.splashColor.alpha(), 0);
    EXPECT_EQ(light.errorColor.rgba(), 0xFFDD3947u);
    EXPECT_EQ(light.snackBarBackgroundColor.rgba(), 0xFF22313Fu);
    // The swatch shades are told apart here by alpha: 0x19 is 25 of 255, about 10 percent, 0x7F
    // about 50, 0x99 is 60, and 0xFF is opaque.
    EXPECT_EQ(light.primarySwatch(50).alpha(), 0x19);
    EXPECT_EQ(light.primarySwatch(400).alpha(), 0x7F);
    EXPECT_EQ(light.primarySwatch(500).alpha(), 0x99);
    EXPECT_EQ(light.primarySwatch(900).alpha(), 0xFF);
    EXPECT_EQ(light.appBar.titleStyle, (TextStyle{20, 700, 30, QColor(0xFF21273B)}));
    EXPECT_TRUE(light.appBar.centerTitle);
    EXPECT_EQ(light.tabBar.labelStyle, (TextStyle{16, 400, 24}));

    struct Row
    {
        TextStyle actual;
        TextStyle expected;
    };
    // Rows that give three numbers leave the colour at the default of `TextStyle`; only
    // `labelLarge` sets one, white.
    const Row rows[] = {
        {light.displayLarge, {24, 700, 36}},  {light.displayMedium, {20, 700, 30}},
        {light.displaySmall, {18, 700, 28}},  {light.headlineMedium, {16, 700, 24}},
        {light.headlineSmall, {14, 500, 24}}, {light.titleLarge, {12, 500, 20}},
        {light.titleMedium, {16, 500, 24}},   {light.titleSmall, {14, 500, 24}},
        {light.bodyLarge, {12, 500, 20}},     {light.bodyMedium, {12, 400, 20}},
        {light.bodySmall, {16, 700, 24}},     {light.labelLarge, {14, 700, 24, Qt::white}},
        {light.labelSmall, {12, 500, 20}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.actual, row.expected);
    EXPECT_EQ(light.bottomNavigation.selectedItemColor.rgba(), 0xFF2F8BCBu);
    EXPECT_EQ(light.bottomNavigation.unselectedItemColor.rgba(), 0xFF96A0B5u);
    // The dark theme is the toolkit's plain theme.
    EXPECT_EQ(model.darkTheme(), ThemeData{});
}

// The flag starts false and is replaced once the stored value has been read. A missing preference
// counts as light.
TEST(ThemeBloc, ReadsTheDarkFlagOnceFromTheThemePreference)
{
    struct Case
    {
        std::optional<bool> stored;
        bool dark;
    };
    for (const Case &c : {Case{std::nullopt, false}, Case{true, true}, Case{false, false}}) {
        QStringList keys;
        ThemeBloc bloc([&](const QString &key) {
            keys << key;
            return c.stored;
        });
        int notified = 0;
        // Connecting after construction is early enough only because the notification comes later,
        // from the event loop.
        QObject::connect(&bloc, &CoreChangeNotifier::changed, &bloc, [&] { ++notified; });
        // Still false even when true is stored, since no events have run yet.
        EXPECT_FALSE(bloc.dark());
        test::drainEvents();
        EXPECT_EQ(bloc.dark(), c.dark);
        EXPECT_EQ(keys, QStringList{QStringLiteral("theme")});
        // One notification is due in each case, also where the flag stays false, so listeners
        // learn that loading has finished.
        EXPECT_EQ(notified, 1);
    }
}

TEST(ThemeScrollBars, AreThinAndHaveNoArrowButtons)
{
    installThemeScrollBars();
    QScrollArea area;
    area.resize(200, 200);
    auto *tall = new QWidget;
    // Larger than the 200 by 200 area in both directions, so both bars have something to scroll.
    // The area owns the widget once it is set.
    tall->setMinimumSize(400, 1000);
    area.setWidget(tall);
    area.show();
    for (QScrollBar *bar : {area.verticalScrollBar(), area.horizontalScrollBar()}) {
        const bool vertical = bar->orientation() == Qt::Vertical;
        // Thickness is the width of a vertical bar but the height of a horizontal one.
        EXPECT_EQ(vertical ? bar->sizeHint().width() : bar->sizeHint().height(), 6);
        QStyleOptionSlider option;
        // `initFrom` fills only the general widget state, so the orientation, range and page step
        // have to be copied by hand before the style can lay out the bar.
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.pageStep = bar->pageStep();
        // An empty rectangle means the style gives the arrow button no room to be drawn or
        // clicked.
        for (const auto control : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
            EXPECT_TRUE(bar->style()
                            ->subControlRect(QStyle::CC_ScrollBar, &option, control, bar)
                            .isEmpty());
    }
    qApp->setStyleSheet({});
}

// A sheet on the whole application would put every widget under the slower style-sheet style.
TEST(ThemeScrollBars, LeaveEveryOtherWidgetUnderThePlainStyle)
{
    installThemeScrollBars();
    QScrollArea area;
    auto *label = new QLabel(QStringLiteral("Tovra"));
    area.setWidget(label);
    area.show();
    // The small label may leave the bar hidden, and a widget that has not been shown may not be
    // polished. Forcing it here makes the bar take its final style before the checks.
    area.verticalScrollBar()->ensurePolished();
    // `QStyleSheetStyle` is the class Qt puts in place of the plain style on widgets a sheet
    // applies to. It is private to Qt, so it is recognised by its class name.
    EXPECT_FALSE(label->style()->inherits("QStyleSheetStyle"));
    EXPECT_FALSE(area.style()->inherits("QStyleSheetStyle"));
    EXPECT_TRUE(area.verticalScrollBar()->style()->inherits("QStyleSheetStyle"));
    qApp->setStyleSheet({});
}

} // namespace tovra
