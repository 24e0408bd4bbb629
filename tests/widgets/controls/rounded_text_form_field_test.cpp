#include "widgets/inputs/rounded_text_form_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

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

TEST(RoundedTextFormField, EmptyTextNeverShowsTheError)
{
    RoundedTextFormField field(emailArgs());
    focusIn(field);
    focusOut(field);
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

    args.initialValue = QStringLiteral("second@tovra.vn");
    field.setArgs(args);
    EXPECT_EQ(field.text(), QStringLiteral("second@tovra.vn"));
    EXPECT_EQ(field.lineEdit()->cursorPosition(), field.text().size());

    args.isShowTextError = true;
    field.setArgs(args);
    EXPECT_TRUE(field.isErrorShown());
    args.isShowTextError = false;
    field.setArgs(args);
    EXPECT_FALSE(field.isErrorShown());
}

TEST(RoundedTextFormField, ReportsChangesAndSubmits)
{
    QString changed;
    QString submitted;
    auto args = emailArgs();
    args.onChanged = [&](const QString &t) { changed = t; };
    args.onSubmitted = [&](const QString &t) { submitted = t; };
    RoundedTextFormField field(std::move(args));
    field.lineEdit()->setText(QStringLiteral("x@y"));
    EXPECT_EQ(changed, QStringLiteral("x@y"));
    Q_EMIT field.lineEdit()->returnPressed();
    EXPECT_EQ(submitted, QStringLiteral("x@y"));
}

} // namespace
} // namespace tovra
