/*
 * Checks where a popup menu lands and what choosing an item does. The first tests feed plain
 * numbers to MenuLayoutDelegate, with no widgets involved. The fixture then puts a
 * PopupMenuBuilder in the bottom right corner of a phone-sized window, opens its menu through
 * pushMenu() and reads the result from the route, the builder's value and the rebuilt anchor.
 */
#include "widgets/controls/default_popup_menu.h"
#include "widgets/controls/menu_layout_delegate.h"
#include "widgets/controls/popup_menu_builder.h"
#include "widgets/controls/popup_menu_route.h"

#include "widgets/controls/controls_test_env.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tovra {
namespace {

const QSizeF kScreen(375, 812);
const QMarginsF kPadding(16, 24, 16, 24);

// The expected points follow x = min(anchor left, 375 - 16 - menu width) and y = min(anchor bottom
// + gap, 812 - 24 - menu height). In the first case the anchor's bottom is 812 - 672 = 140, so y
// is 148 and x stays 20. Nothing is pushed right to meet the left padding: an anchor at 0 keeps
// its menu at 0, and a 360 wide menu gets 375 - 16 - 360 = -1.
TEST(MenuLayoutDelegate, PlacesTheMenuNearEachEdge)
{
    struct PlacementCase
    {
        const char *name;
        RelativeRect anchor;
        QSizeF menu;
        double gap;
        QPointF expected;
    };
    // Anchors 40 high; bottom distance = 812 - anchor bottom.
    const PlacementCase cases[] = {
        {"room everywhere", {20, 100, 295, 672}, {150, 200}, 8, {20, 148}},
        {"gap zero touches the anchor", {20, 100, 295, 672}, {150, 200}, 0, {20, 140}},
        {"right edge: right side on the padding",
         {300, 100, 0, 672},
         {150, 200},
         8,
         {375 - 16 - 150, 148}},
        {"bottom edge: pushed up onto the padding",
         {20, 740, 295, 32},
         {150, 200},
         8,
         {20, 812 - 24 - 200}},
        {"bottom right corner", {330, 760, 5, 12}, {150, 200}, 8, {209, 588}},
        {"left edge stays", {0, 100, 335, 672}, {150, 200}, 8, {0, 148}},
        {"wider than the room reaches past the left padding",
         {20, 100, 295, 672},
         {360, 100},
         8,
         {-1, 148}},
        {"top edge stays", {20, 0, 295, 772}, {150, 200}, 8, {20, 48}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MenuLayoutDelegate delegate(c.anchor, kPadding, c.gap);
        EXPECT_EQ(delegate.getPositionForChild(kScreen, c.menu), c.expected);
    }
}

TEST(MenuLayoutDelegate, ConstrainsToTheScreenLessPaddingAndRelayoutsOnChange)
{
    const MenuLayoutDelegate a({1, 2, 3, 4}, kPadding, 8);
    // 375 - 16 - 16 = 343 wide and 812 - 24 - 24 = 764 high.
    EXPECT_EQ(a.getConstraintsForChild(kScreen), QSizeF(343, 764));
    // A different gap alone does not ask for a new layout; a changed anchor or padding does.
    EXPECT_FALSE(a.shouldRelayout(MenuLayoutDelegate({1, 2, 3, 4}, kPadding, 0)));
    EXPECT_TRUE(a.shouldRelayout(MenuLayoutDelegate({1, 2, 3, 5}, kPadding, 8)));
    EXPECT_TRUE(a.shouldRelayout(MenuLayoutDelegate({1, 2, 3, 4}, QMarginsF(), 8)));
}

class PopupMenuFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(375, 812);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        // The stretch takes up the spare height and pushes the builder to the bottom, leaving just
        // the 4 px spacing added below it.
        column->addStretch();
        PopupMenuBuilder::Args args;
        args.initialValue = QStringLiteral("day");
        args.screenPadding = kPadding;
        args.gap = 8;
        args.anchorBuilder = [this](const QVariant &value, std::function<void()> open,
                                    QWidget *parent) {
            auto *button = new QPushButton(value.toString(), parent);
            button->setFixedSize(80, 40);
            // The button is the connection's context, so the connection ends when a rebuild
            // discards the button. The callback is captured by value because the parameter is gone
            // by the time of a click.
            QObject::connect(button, &QPushButton::clicked, button, [open] { open(); });
            ++anchorBuilds;
            return button;
        };
        args.menuBuilder = [](const QVariant &, std::function<void(const QVariant &)> select,
                              QWidget *) {
            auto *first = new QPushButton(QStringLiteral("week"));
            auto *second = new QPushButton(QStringLiteral("a much longer month"));
            QObject::connect(first, &QPushButton::clicked, first,
                             [select] { select(QStringLiteral("week")); });
            QObject::connect(second, &QPushButton::clicked, second,
                             [select] { select(QStringLiteral("month")); });
            return new DefaultPopupMenu({first, second}, QColor(0xE8, 0xEA, 0xEE));
        };
        builder = new PopupMenuBuilder(std::move(args));
        column->addWidget(builder, 0, Qt::AlignRight);
        column->addSpacing(4);
        window.show();
        test::waitUntil([this] { return window.isVisible(); });
    }

    QWidget window;
    // Owned by the window, which becomes its parent when it joins the layout.
    PopupMenuBuilder *builder = nullptr;
    int anchorBuilds = 0;
};

TEST_F(PopupMenuFixture, MenuAtTheBottomRightStaysInsideThePadding)
{
    builder->pushMenu();
    ASSERT_NE(builder->route(), nullptr);
    const QRect menu = builder->route()->menu()->geometry();
    // QRect::right() and bottom() are one less than the true edge, hence the + 1.
    EXPECT_EQ(menu.right() + 1, 375 - 16);
    EXPECT_EQ(menu.bottom() + 1, 812 - 24);
    const RelativeRect anchor = builder->getRelativeRect();
    EXPECT_EQ(anchor.right, 0);
    // The anchor ends at 812 - 4 = 808, so a menu 8 px below it would start at 816, off the
    // screen. That is why the bottom padding decides the position here.
    EXPECT_EQ(anchor.bottom, 4);
}

TEST_F(PopupMenuFixture, ItemsShareTheWidestWidth)
{
    builder->pushMenu();
    const auto items = builder->route()->menu()->findChildren<QPushButton *>();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->width(), items[1]->width());
    // The short "week" item must be at least as wide as the longer one wants to be.
    EXPECT_GE(items[0]->width(), items[1]->sizeHint().width());
}

TEST_F(PopupMenuFixture, ChoosingRebuildsTheAnchorAndClosesTheMenu)
{
    builder->pushMenu();
    const auto items = builder->route()->menu()->findChildren<QPushButton *>();
    items[1]->click();
    EXPECT_EQ(builder->value().toString(), QStringLiteral("month"));
    // One build for the initial "day" and one for "month"; opening the menu must not add another.
    EXPECT_EQ(anchorBuilds, 2);
    // The anchor is fetched anew because choosing replaced it. The cast holds because
    // anchorBuilder returns a QPushButton.
    EXPECT_EQ(static_cast<QPushButton *>(builder->anchor())->text(), QStringLiteral("month"));
    // The route may go away some time after the click, so this waits for it.
    EXPECT_TRUE(test::waitUntil([this] { return builder->route() == nullptr; }));
}

} // namespace
} // namespace tovra
