/*
 * Follows a RoundedTextFormField through typing, focus changes, the eye toggle and new arguments
 * from its parent. Most of it sends focus events straight to the inner line edit, so validation
 * can be checked without showing a window. The autofocus test is the exception: it needs an active
 * window and real keyboard focus.
 */
#include "widgets/inputs/rounded_text_form_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tovra {
namespace {

RoundedTextFormField::Args emailArgs()
{
    RoundedTextFormField::Args args;
    args.errorText = QStringLiteral("Email không hợp lệ");
    args.header = QStringLiteral("Email");
    args.validator = [](const QString &text) { return text.contains(QLatin1Char('@')); };
    return args;
}

// Delivers the event synchronously to the line edit without moving the application's real focus,
// so the field need not be visible.
void focusIn(RoundedTextFormField &field)
{
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field.lineEdit(), &event);
}

void focusOut(RoundedTextFormField &field)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field.lineEdit(), &event);
}

// A page is made before it is pushed into the window: its field that takes the focus does so
// once the page shows, and what is typed then goes there.
TEST(RoundedTextFormField, AnAutofocusFieldTakesTheKeysOnceItsPageShows)
{
    QWidget window;
    window.resize(300, 400);
    auto *column = new QVBoxLayout(&window);
    auto *below = new QLineEdit(&window);
    column->addWidget(below);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Another input holds the focus first, so the new field has to take it over rather than find
    // it free.
    below->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return below->hasFocus(); }));

    RoundedTextFormField::Args args = emailArgs();
    args.autofocus = true;
    auto *page = new QWidget;
    auto *field = new RoundedTextFormField(args, page);
    (new QVBoxLayout(page))->addWidget(field);
    page->setParent(&window);
    column->addWidget(page);
    // A widget given a new parent is hidden by Qt, so the page needs its own show() even though
    // the window is already visible.
    page->show();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    // The wait above can be met while the old input still has the focus. Running the event loop a
    // little longer lets a focus change queued by showing the page take place before typing.
    QTest::qWait(20);
    // The keys go to whichever widget has the focus, not to the field by name. Had the focus
    // stayed behind, the text would land in the other input and both checks below would fail.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("an@tovra.vn"));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("an@tovra.vn"));
    EXPECT_TRUE(below->text().isEmpty());
}

TEST(RoundedTextFormField, EmptyTextNeverShowsTheError)
{
    RoundedTextFormField field(emailArgs());
    focusIn(field);
    focusOut(field);
    // The validator would reject an empty string, as it has no '@', so empty text must be exempt
    // from its verdict.
    EXPECT_TRUE(field.isValid());
    EXPECT_FALSE(field.isErrorShown());
}

TEST(RoundedTextFormField, ValidityIsDecidedWhenTheFocusLeaves)
{
    RoundedTextFormField field(emailArgs());
    field.lineEdit()->setText(QStringLiteral("not-an-email"));
    EXPECT_TRUE(field.isValid()); // typing alone decides nothing
    focusOut(field);
    EXPECT_FALSE(field.isValid());
    EXPECT_TRUE(field.isErrorShown());

    focusIn(field); // coming back hides the error line
    EXPECT_FALSE(field.isErrorShown());
    focusOut(field); // still invalid: shown again
    EXPECT_TRUE(field.isErrorShown());

    focusIn(field);
    field.lineEdit()->setText(QStringLiteral("a@b.vn"));
    focusOut(field);
    EXPECT_TRUE(field.isValid());
    EXPECT_FALSE(field.isErrorShown());
}

TEST(RoundedTextFormField, EyeToggleExistsOnlyForHiddenText)
{
    RoundedTextFormField plain(emailArgs());
    EXPECT_FALSE(plain.hasEyeButton());
    // Without an eye button the toggle must do nothing, or plain text would turn into dots.
    plain.toggleEye();
    EXPECT_EQ(plain.lineEdit()->echoMode(), QLineEdit::Normal);

    auto args = emailArgs();
    args.obscureText = true;
    RoundedTextFormField password(std::move(args));
    ASSERT_TRUE(password.hasEyeButton());
    EXPECT_EQ(password.lineEdit()->echoMode(), QLineEdit::Password);
    password.toggleEye();
    EXPECT_EQ(password.lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(password.isTextHidden());
    password.toggleEye();
    EXPECT_EQ(password.lineEdit()->echoMode(), QLineEdit::Password);
}

TEST(RoundedTextFormField, ParentUpdatesReplaceTextAndForceTheErrorState)
{
    auto args = emailArgs();
    args.initialValue = QStringLiteral("first@tovra.vn");
    RoundedTextFormField field(args);
    EXPECT_EQ(field.text(), QStringLiteral("first@tovra.vn"));
    field.lineEdit()->setText(QStringLiteral("typed"));

    // A new initial value replaces what was typed, and the cursor goes to the end, here position
    // 15.
    args.initialValue = QStringLiteral("second@tovra.vn");
    field.setArgs(args);
    EXPECT_EQ(field.text(), QStringLiteral("second@tovra.vn"));
    EXPECT_EQ(field.lineEdit()->cursorPosition(), field.text().size());

    // The text contains an '@' and no focus event is sent, so the error can come from this flag
    // alone.
    args.isShowTextError = true;
    field.setArgs(args);
    EXPECT_TRUE(field.isErrorShown());
    args.isShowTextError = false;
    field.setArgs(args);
    EXPECT_FALSE(field.isErrorShown());
}

TEST(RoundedTextFormField, ReportsChangesAndSubmits)
{
    // The callbacks write to these by reference, so they are declared before the field and outlive
    // it.
    QString changed;
    QString submitted;
    auto args = emailArgs();
    args.onChanged = [&](const QString &t) { changed = t; };
    args.onSubmitted = [&](const QString &t) { submitted = t; };
    RoundedTextFormField field(std::move(args));
    // setText() emits textChanged() but not textEdited(), so this requires changes made by code to
    // be reported too.
    field.lineEdit()->setText(QStringLiteral("x@y"));
    EXPECT_EQ(changed, QStringLiteral("x@y"));
    Q_EMIT field.lineEdit()->returnPressed();
    EXPECT_EQ(submitted, QStringLiteral("x@y"));
}

} // namespace
} // namespace tovra
