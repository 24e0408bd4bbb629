/*
 * Drives the change-password and language view models without showing any screen. Password checks
 * go to fake hooks that log their calls and can be made to fail, while a recording navigation
 * keeps the dialogs, snack bars, pops and loadings the models ask for. Each test sets the inputs,
 * runs the model's task to its end and then reads the model's state together with what was
 * recorded.
 */
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "features/account_tab/ui/change_password_view_model.h"
#include "features/account_tab/ui/language_view_model.h"
#include "platform/identity/identity_exception.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::account_tab {
namespace {

class ChangePasswordTest : public ::testing::Test
{
protected:
    ChangePasswordTest()
    {
        // The call is logged before the password is compared, so a refused attempt still shows up
        // in the list. One fixed password is accepted; anything else throws with the code
        // "wrong-password".
        hooks.password.reauthenticate = [this](QString password) -> QCoro::Task<> {
            calls.append(QStringLiteral("check ") + password);
            if (password != QLatin1String("Tovra@2026"))
                throw IdentityException(QStringLiteral("wrong-password"), QStringLiteral("no"));
            // Makes the lambda a coroutine, so the exception above reaches the caller through the
            // awaited task.
            co_return;
        };
        // The flag is read on each call, so a test can switch between failure and success on the
        // same model.
        hooks.password.updatePassword = [this](QString password) -> QCoro::Task<> {
            calls.append(QStringLiteral("set ") + password);
            if (failUpdate)
                throw IdentityException(QStringLiteral("network-request-failed"),
                                        QStringLiteral("offline"));
            co_return;
        };
    }

    AccountTabHooks hooks;
    QStringList calls;
    bool failUpdate = false;
    test::RecordingNavigation navigation;
};

TEST_F(ChangePasswordTest, ButtonWaitsForBothFieldsAndTheNewPasswordFollowsTheRegistrationRule)
{
    ChangePasswordViewModel model(hooks, navigation);
    EXPECT_TRUE(model.isDisableButton());
    model.setCurrentPasswordText(QStringLiteral("Tovra@2026"));
    EXPECT_TRUE(model.isDisableButton());
    // Two filled fields are enough to enable the button; whether the new password is acceptable is
    // a separate answer. "Abc@123" has 7 characters and is refused, "Abcd@1234" has 9 and passes.
    model.setNewPasswordText(QStringLiteral("Abc@123"));
    EXPECT_FALSE(model.isDisableButton());
    EXPECT_FALSE(model.isAllFieldValid()) << "seven characters";
    model.setNewPasswordText(QStringLiteral("Abcd@1234"));
    EXPECT_TRUE(model.isAllFieldValid());
}

TEST_F(ChangePasswordTest, ARefusedCurrentPasswordMarksOnlyThatFieldUntilItIsTypedIn)
{
    ChangePasswordViewModel model(hooks, navigation);
    model.setCurrentPasswordText(QStringLiteral("wrong"));
    model.setNewPasswordText(QStringLiteral("Abcd@1234"));
    EXPECT_FALSE(test::runTask(model.changePassword()));
    EXPECT_TRUE(model.isWrongPassword());
    // A single entry shows that the update hook is never reached once the check of the current
    // password fails.
    EXPECT_EQ(calls, QStringList{QStringLiteral("check wrong")});
    EXPECT_TRUE(navigation.pops.empty()) << "the screen stays";
    // This one error code is reported at the field, so no exception dialog may appear as well.
    EXPECT_EQ(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception), nullptr);
    // Zero means that a loading opened for the attempt was closed again on the failure path too.
    EXPECT_EQ(navigation.openLoadings(), 0);
    model.setCurrentPasswordText(QStringLiteral("wrong2"));
    EXPECT_FALSE(model.isWrongPassword());
}

TEST_F(ChangePasswordTest, SuccessClosesTheScreenWithTheSnackBarAndOtherFailuresShowTheDialog)
{
    ChangePasswordViewModel model(hooks, navigation);
    model.setCurrentPasswordText(QStringLiteral("Tovra@2026"));
    model.setNewPasswordText(QStringLiteral("Abcd@1234"));
    failUpdate = true;
    // The current password passes here and the update throws "network-request-failed", so the
    // field stays unmarked and the dialog reports the error.
    EXPECT_FALSE(test::runTask(model.changePassword()));
    EXPECT_FALSE(model.isWrongPassword());
    EXPECT_NE(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception), nullptr);
    EXPECT_TRUE(navigation.pops.empty());

    failUpdate = false;
    // The same model is used again, which shows that an earlier failure does not block a retry.
    EXPECT_TRUE(test::runTask(model.changePassword()));
    EXPECT_EQ(navigation.pops.size(), 1U);
    EXPECT_EQ(navigation.snackBars, QStringList{QStringLiteral("Đổi mật khẩu thành công.")});
    EXPECT_EQ(navigation.openLoadings(), 0);
}

TEST(LanguageViewModel, TheSelectedRowDoesNothingAndADeclinedChoiceGoesBack)
{
    test::RecordingNavigation navigation;
    LanguageViewModel model(navigation);
    model.getSelectedIndex(QStringLiteral("fr"));
    EXPECT_EQ(model.selectedIndex(), -1) << "neither vi nor en";
    model.getSelectedIndex(QStringLiteral("vi"));
    EXPECT_EQ(model.selectedIndex(), 0);

    // Row 0 is already selected: the result is false and the user is not asked to confirm.
    EXPECT_FALSE(test::runTask(model.onTap(0)));
    EXPECT_TRUE(navigation.calls.filter(QStringLiteral("confirm")).isEmpty());

    // A declined confirmation returns false and leaves row 0 selected; the same tap with a
    // positive answer moves the selection to 1.
    navigation.confirmAnswer = false;
    EXPECT_FALSE(test::runTask(model.onTap(1)));
    EXPECT_EQ(model.selectedIndex(), 0);

    navigation.confirmAnswer = true;
    EXPECT_TRUE(test::runTask(model.onTap(1)));
    EXPECT_EQ(model.selectedIndex(), 1);
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(LanguageViewModel::getTitle(QStringLiteral("en")), QStringLiteral("English"));
    // An unknown language code gives an empty title, not the code itself.
    EXPECT_EQ(LanguageViewModel::getTitle(QStringLiteral("de")), QString());
}

} // namespace
} // namespace tovra::account_tab
