/*
 * Checks the six-box code input: where its boxes lie, and how it takes keys, clicks and focus.
 * Each test first sets the shared `SizeConfig` to a 375 x 812 screen, from which the cell size
 * follows. Typing goes to the inner line edit, while the result is read from the widget itself.
 */
#include "widgets/inputs/boxed_code_field.h"

#include "shared/layout/size_config.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tovra {
namespace {

TEST(BoxedCodeField, SixSquareBoxesFillTheRowBetweenThePaddings)
{
    SizeConfig::init(QSizeF(375, 812));
    // Seven times 16 are two paddings and five gaps: 375 - 112 = 263, which gives six boxes of
    // about 43.83.
    const double side = (375.0 - 7 * 16) / 6;
    EXPECT_DOUBLE_EQ(BoxedCodeField::cellSide(), side);
    BoxedCodeField field;
    field.resize(375 - 2 * 16, field.sizeHint().height());
    EXPECT_DOUBLE_EQ(field.cellRect(0).left(), 0);
    EXPECT_NEAR(field.cellRect(5).right(), field.width(), 1);
    EXPECT_DOUBLE_EQ(field.cellRect(0).width(), field.cellRect(0).height());
    EXPECT_DOUBLE_EQ(field.cellRect(1).left() - field.cellRect(0).right(), 16);
}

TEST(BoxedCodeField, InANarrowerColumnTheBoxesShrinkAndTheLastOneShowsWhole)
{
    SizeConfig::init(QSizeF(375, 812));
    // A sheet with margins of 16 inside a page with its paddings.
    QWidget page;
    page.resize(375, 400);
    auto *column = new QVBoxLayout(&page);
    // Leaves 375 - 64 = 311; less five gaps of 16 that is 231, so a box can be at most 38.5 wide.
    column->setContentsMargins(16 + 16, 0, 16 + 16, 0);
    auto *field = new BoxedCodeField;
    column->addWidget(field);
    column->addStretch();
    page.show();
    QCoreApplication::processEvents();
    EXPECT_LE(field->width(), 375 - 4 * 16);
    EXPECT_LE(field->cellRect(5).right(), field->width());
    EXPECT_GE(field->cellRect(0).left(), 0);
    EXPECT_DOUBLE_EQ(field->cellRect(1).left() - field->cellRect(0).right(), 16);
}

TEST(BoxedCodeField, TakesSixDigitsOnlyAndReportsEachChange)
{
    SizeConfig::init(QSizeF(375, 812));
    BoxedCodeField field;
    QSignalSpy changes(&field, &BoxedCodeField::textChanged);
    field.show();
    field.focusInput();
    // Eight keys, six changes: the letter is refused, and the 7 would be a seventh digit.
    QTest::keyClicks(field.field(), QStringLiteral("12a34567"));
    EXPECT_EQ(field.text(), QStringLiteral("123456"));
    EXPECT_EQ(changes.count(), 6);
    field.setError(true);
    EXPECT_TRUE(field.hasError());
}

/// A page that drops the focus on a tap outside its fields, as the code pages do.
class DropsFocusOnTap final : public QWidget
{
public:
    BoxedCodeField *code = new BoxedCodeField(this);
    DropsFocusOnTap() { (new QVBoxLayout(this))->addWidget(code); }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A press the field does not accept goes on to this parent and drops the focus again, so
        // the field has to keep it.
        code->clearFocusInput();
        QWidget::mousePressEvent(event);
    }
};

TEST(BoxedCodeField, AClickOnABoxTakesTheFocusAndTheTypedDigits)
{
    SizeConfig::init(QSizeF(375, 812));
    DropsFocusOnTap page;
    page.resize(375, 200);
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // Without this, focus gained on showing the page could pass for the click's work.
    page.code->clearFocusInput();
    QTest::mouseClick(page.code, Qt::LeftButton, Qt::NoModifier,
                      page.code->cellRect(2).center().toPoint());
    EXPECT_TRUE(page.code->field()->hasFocus());
    // Typed into whatever holds the focus, so the digits arrive only if the click really moved it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("424242"));
    EXPECT_EQ(page.code->text(), QStringLiteral("424242"));
}

} // namespace
} // namespace tovra
