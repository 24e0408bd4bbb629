/*
 * Builds app bars 375 pixels wide from designated initialisers and checks them from outside:
 * geometry, colours, accessible names and the back callback. Where geometry is read, the bar is
 * resized and shown first, because child rectangles mean something only once the layout has run.
 * The leading button exists only when a back callback is given, and the middle holds either a
 * title label or a caller's widget. Callbacks count into locals captured by reference, which are
 * declared before the bar and so outlive it.
 */
#include "widgets/controls/tovra_app_bar.h"

#include "widgets/controls/info_button.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra {
namespace {

TEST(TovraAppBar, BackIsAFocusableButtonThatAnswersClicksAndKeys)
{
    int backs = 0;
    TovraAppBar bar({.title = QStringLiteral("Đăng nhập"), .onBack = [&backs] { ++backs; }});
    bar.resize(375, TovraAppBar::kHeight);
    bar.show();
    // The pointer is asserted before use, since a bar built without a back callback returns null
    // here.
    AppBarBackButton *back = bar.backButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(back->accessibleName().isEmpty());

    QTest::mouseClick(back, Qt::LeftButton);
    // Focus comes first so the keys meet the button in the state a keyboard user would have. The
    // mouse click, Space and Return must each count once, which gives 3.
    back->setFocus();
    QTest::keyClick(back, Qt::Key_Space);
    QTest::keyClick(back, Qt::Key_Return);
    EXPECT_EQ(backs, 3);
    // A click on the bar beside the button is no back request.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(60, TovraAppBar::kHeight / 2));
    EXPECT_EQ(backs, 3);
}

TEST(TovraAppBar, TitleStaysCentredWhateverSitsAtTheSides)
{
    struct Case
    {
        const char *name;
        bool back;
        bool action;
    };
    // The two one-sided cases matter most: a title centred merely in the space left over would
    // shift away from the single button, while the bare and the two-sided bar could hide that.
    for (const Case &c : {Case{"bare", false, false}, Case{"back only", true, false},
                          Case{"action only", false, true}, Case{"both", true, true}}) {
        // An empty std::function stands for no back request, and the bar must then build no back
        // button; the last check of the loop ties the two together.
        TovraAppBar bar(
            {.title = QStringLiteral("Tiêu đề"),
             .onBack = c.back ? std::function<void()>([] {}) : std::function<void()>()});
        // Side margins of 30 make the action clearly wide, so its effect on an uncentred title
        // could not be lost in rounding.
        if (c.action)
            bar.addAction(new InfoButton({}, std::nullopt, 20, QMargins(30, 10, 30, 10)));
        bar.resize(375, TovraAppBar::kHeight);
        bar.show();
        const QRect title = bar.titleLabel()->geometry();
        // QRect::center() works on whole pixels: for a bar 375 wide it is (0 + 374) / 2 = 187, and
        // the title must have the same centre.
        EXPECT_EQ(title.center().x(), bar.rect().center().x()) << c.name;
        EXPECT_EQ(bar.backButton() != nullptr, c.back) << c.name;
    }
}

TEST(TovraAppBar, TitleUsesTheThemeAndTheInvertedVariantTheScaffoldColour)
{
    const ThemeData &theme = ThemeModel::current();
    TovraAppBar plain({.title = QStringLiteral("a"), .onBack = [] {}});
    const QFont font = plain.titleLabel()->font();
    EXPECT_EQ(font.pixelSize(), theme.appBar.titleStyle.size);
    EXPECT_EQ(font.weight(), QFont::Bold);
    // This colour is written out instead of read from the theme, so a change of the title colour
    // in the theme has to be made here too.
    EXPECT_EQ(plain.titleLabel()->palette().color(QPalette::WindowText), QColor(0xFF21273B));
    EXPECT_EQ(plain.backButton()->color(), theme.appBar.iconColor);

    // The inverted bar takes one colour for both title and icon, the scaffold background, where
    // the plain one has a separate icon colour.
    TovraAppBar inverted({.title = QStringLiteral("a"), .onBack = [] {}, .inverted = true});
    EXPECT_EQ(inverted.titleLabel()->palette().color(QPalette::WindowText),
              theme.scaffoldBackgroundColor);
    EXPECT_EQ(inverted.backButton()->color(), theme.scaffoldBackgroundColor);
}

TEST(TovraAppBar, CloseKindIsTheSameLeadingButtonWithItsOwnName)
{
    int closes = 0;
    TovraAppBar bar({.title = QStringLiteral("Chi tiết lệnh"),
                     .onBack = [&closes] { ++closes; },
                     .leading = AppBarBackButton::Kind::close});
    bar.resize(375, TovraAppBar::kHeight);
    bar.show();
    AppBarBackButton *close = bar.backButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->kind(), AppBarBackButton::Kind::close);
    EXPECT_FALSE(close->accessibleName().isEmpty());
    TovraAppBar back({.title = QStringLiteral("a"), .onBack = [] {}});
    // A screen reader must be able to tell close from back, so a non-empty name is not enough and
    // the two are compared.
    EXPECT_NE(close->accessibleName(), back.backButton()->accessibleName());
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(closes, 1);
}

TEST(TovraAppBar, TitleWidgetTakesTheTitlePlaceCentredOrFillingTheRoom)
{
    for (const bool centred : {true, false}) {
        // The widget starts without a parent; the bar adopts it, as the parent check below shows,
        // and so deletes it at the end of each pass.
        auto *field = new QWidget;
        field->setFixedHeight(40);
        TovraAppBar bar({.onBack = [] {}, .titleWidget = field, .centerTitle = centred});
        bar.addAction(new InfoButton({}, std::nullopt, 20, QMargins(10, 10, 10, 10)));
        bar.resize(375, TovraAppBar::kHeight);
        bar.show();
        EXPECT_EQ(bar.titleLabel(), nullptr);
        EXPECT_EQ(bar.titleWidget(), field);
        EXPECT_EQ(field->parentWidget(), &bar);
        const QRect slot = field->geometry();
        // A lower widget sits in the middle of the bar, between the buttons.
        EXPECT_EQ(slot.center().y(), bar.rect().center().y()) << centred;
        EXPECT_GE(slot.left(), bar.backButton()->geometry().right()) << centred;
        // The action's own position may be relative to a container inside the bar, so it is mapped
        // to bar coordinates before it is compared with the slot.
        const int actionLeft = bar.findChild<InfoButton *>()->mapTo(&bar, QPoint()).x();
        EXPECT_LE(slot.right(), actionLeft) << centred;
        // QRect::right() is the last pixel inside the rectangle, so right() + 1 equal to the
        // action's left edge means the two touch without a gap. A centred widget need only share
        // the bar's middle and stay clear of the buttons.
        if (centred)
            EXPECT_EQ(slot.center().x(), bar.rect().center().x());
        else
            EXPECT_EQ(slot.right() + 1, actionLeft);
    }
}

TEST(TovraAppBar, TitleRoomFollowsAnActionShownOrHiddenLater)
{
    TovraAppBar bar({.title = QStringLiteral("Mua"), .onBack = [] {}, .centerTitle = false});
    auto *action = new InfoButton({}, std::nullopt, 20, QMargins(40, 10, 40, 10));
    bar.addAction(action);
    bar.resize(375, TovraAppBar::kHeight);
    bar.show();
    const int withAction = bar.titleLabel()->width();
    action->hide();
    // Hiding a child makes Qt post a layout request instead of laying out at once. Without this
    // flush the width read next would still be the old one.
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(bar.titleLabel()->width(), withAction);
    action->show();
    QCoreApplication::sendPostedEvents();
    // The width must return exactly to its first value, so showing and hiding leaves no leftover
    // space.
    EXPECT_EQ(bar.titleLabel()->width(), withAction);
}

TEST(TovraAppBar, ForegroundColourIsGivenOrChangedLater)
{
    TovraAppBar bar({.title = QStringLiteral("a"), .onBack = [] {}, .foregroundColor = Qt::red});
    EXPECT_EQ(bar.backButton()->color(), QColor(Qt::red));
    // The setter has to reach the button that already exists, not just the stored value, hence
    // both are read afterwards.
    bar.setForegroundColor(Qt::blue);
    EXPECT_EQ(bar.backButton()->color(), QColor(Qt::blue));
    EXPECT_EQ(bar.foregroundColor(), QColor(Qt::blue));
}

} // namespace
} // namespace tovra
