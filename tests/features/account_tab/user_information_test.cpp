// The user information screen: its edit action, the waiting-request block and the reload on
// "didUpdateProfile".

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/account/data/user_info_v2.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "features/account_tab/ui/change_password_view.h"
#include "features/account_tab/ui/delete_account_dialog.h"
#include "features/account_tab/ui/delete_report_screen.h"
#include "features/account_tab/ui/help_center_view.h"
#include "features/account_tab/ui/user_information_view.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/shown_language.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::account_tab {
namespace {

// Builds a filled record in which only the status and the name vary, so the tests can tell records
// apart by name.
account::UserBackend recordWith(EkycStatus status, const QString &name)
{
    account::UserBackend record;
    record.fullName = name;
    record.email = QStringLiteral("an.nguyen@example.vn");
    record.phone = QStringLiteral("0912345678");
    record.no = QStringLiteral("001203004567");
    record.gender = QStringLiteral("Nam");
    record.ekycStatus = status;
    return record;
}

class UserInformationTest : public ::testing::Test
{
protected:
    // The hooks read the fixture's fields at the time of the call, so a test can change an answer
    // while a view is open. They capture the fixture itself, so views must not outlive it.
    UserInformationTest()
    {
        // Hands out a pointer to the fixture's own object; the caller does not own it.
        hooks.user.userInfo = [this]() -> const account::UserInfoV2 * { return &user; };
        hooks.user.userId = [] { return QStringLiteral("abcd1234567890wxyz"); };
        // The counter goes up before the possible throw, so failed reads are counted like
        // successful ones.
        hooks.user.isUpdateRequestPending = [this]() -> QCoro::Task<bool> {
            ++claimReads;
            if (claimFails)
                throw std::runtime_error("token refresh failed");
            co_return claim;
        };
        // Same pattern as the claim: count first, then fail or return whatever record the test has
        // put in place.
        hooks.user.loadUserBackend = [this]() -> QCoro::Task<account::UserBackend> {
            ++recordReads;
            if (recordFails)
                throw std::runtime_error("record read failed");
            co_return reloaded;
        };
        // Notes the name of the record it was given instead of opening a form, so a test can see
        // both that the form was requested and with which data.
        hooks.routes.toUpdateAccount = [this](const account::UserBackend &record) {
            opened.append(record.fullName);
        };
    }

    // Loaded again before each test, because the expected texts are Vietnamese and a previous test
    // may have switched the language.
    void SetUp() override { ASSERT_TRUE(loadTranslations(QStringLiteral("vi"))); }

    // Returns null when the view has no edit button, which is how the tests detect a hidden
    // action.
    static QPushButton *edit(UserInformationView &view)
    {
        return view.findChild<QPushButton *>(QStringLiteral("userInformationEdit"));
    }

    // The row number is part of the object name, so row 3 is looked up as
    // "userInformationValue_3". A missing label gives an empty string, so a comparison with real
    // text fails instead of crashing.
    static QString value(UserInformationView &view, int row)
    {
        auto *label = view.findChild<::QLabel *>(QStringLiteral("userInformationValue_") +
                                                 QString::number(row));
        return label ? label->text() : QString();
    }

    AccountTabHooks hooks;
    account::UserInfoV2 user;
    QStringList calls;
    // Writes its entries into the list declared just above, which therefore has to be constructed
    // first.
    test::RecordingNavigation navigation{calls};
    bool claim = false;
    bool claimFails = false;
    bool recordFails = false;
    int claimReads = 0;
    int recordReads = 0;
    // The name differs from those the views are opened with, so a changed name on screen proves
    // that a reload took place.
    account::UserBackend reloaded = recordWith(EkycStatus::complete, QStringLiteral("Trần Bình"));
    QStringList opened;
};

TEST_F(UserInformationTest, TheEditActionIsOnlyForACompleteRecord)
{
    for (const EkycStatus status :
         {EkycStatus::pending, EkycStatus::incomplete, EkycStatus::failed}) {
        UserInformationView view(hooks, navigation, recordWith(status, QStringLiteral("An")));
        // The view starts its reads asynchronously; pending events must run before the widgets are
        // examined.
        test::drainEvents();
        EXPECT_EQ(edit(view), nullptr) << int(status);
    }
    UserInformationView view(hooks, navigation,
                             recordWith(EkycStatus::complete, QStringLiteral("Nguyễn An")));
    test::drainEvents();
    ASSERT_NE(edit(view), nullptr);
    EXPECT_EQ(edit(view)->text(), QStringLiteral("Chỉnh sửa"));
    // The rows checked are 0 for the name, 3 for the document number and 5 for the gender.
    EXPECT_EQ(value(view, 0), QStringLiteral("Nguyễn An"));
    EXPECT_EQ(value(view, 3), QStringLiteral("001203004567"));
    EXPECT_EQ(value(view, 5), QStringLiteral("Nam"));

    // The action stays tied to the record given at opening, whatever a reload brings.
    reloaded.ekycStatus = EkycStatus::pending;
    NotificationCenter::post(QStringLiteral("didUpdateProfile"));
    test::drainEvents();
    // The new name is shown although the reloaded record is pending, so the reload did happen and
    // the button survived it.
    EXPECT_EQ(value(view, 0), QStringLiteral("Trần Bình"));
    EXPECT_NE(edit(view), nullptr);
}

TEST_F(UserInformationTest, AWaitingRequestBlocksTheFormUntilTheClaimIsReadAgain)
{
    claim = true;
    UserInformationView view(hooks, navigation,
                             recordWith(EkycStatus::complete, QStringLiteral("Nguyễn An")));
    test::drainEvents();
    // Opening the screen reads the claim once. The record is not read then, as the count of 1
    // after the notification below confirms.
    EXPECT_EQ(claimReads, 1);
    EXPECT_TRUE(view.viewModel().isSendUpdateInfoRequest());
    // With a request waiting, the button is still there and can be clicked, but the click leads to
    // a message dialog and not to the form.
    edit(view)->click();
    EXPECT_TRUE(opened.isEmpty());
    // The entry is the dialog's kind followed by its translated text, so the expected text goes
    // through the same translation. On failure all recorded calls are printed.
    EXPECT_TRUE(calls.contains(QStringLiteral("messageDialog ") +
                               i18n(QStringLiteral("Send request block description"))))
        << calls.join(QLatin1Char('\n')).toStdString();

    // The request was handled: the claim is read again with a fresh token, the record reloaded.
    claim = false;
    NotificationCenter::post(QStringLiteral("didUpdateProfile"));
    test::drainEvents();
    EXPECT_EQ(claimReads, 2);
    EXPECT_EQ(recordReads, 1);
    EXPECT_FALSE(view.viewModel().isSendUpdateInfoRequest());
    edit(view)->click();
    // The form receives the reloaded record, not the one the view was opened with.
    EXPECT_EQ(opened, QStringList{QStringLiteral("Trần Bình")});
}

TEST_F(UserInformationTest, FailingReadsKeepTheFlagAndTheRecord)
{
    claim = true;
    UserInformationView view(hooks, navigation,
                             recordWith(EkycStatus::complete, QStringLiteral("Nguyễn An")));
    test::drainEvents();
    // Set only after opening, so the flag is already true from a successful read and the failures
    // hit the reload alone.
    claimFails = true;
    recordFails = true;
    NotificationCenter::post(QStringLiteral("didUpdateProfile"));
    test::drainEvents();
    // One read at opening and one after the notification. The record was read as well, so a
    // failing claim does not stop the second read.
    EXPECT_EQ(claimReads, 2);
    EXPECT_EQ(recordReads, 1);
    EXPECT_TRUE(view.viewModel().isSendUpdateInfoRequest());
    // Neither failure clears anything: the previous flag, the previous record and the text on
    // screen all remain.
    EXPECT_EQ(view.viewModel().record().fullName, QStringLiteral("Nguyễn An"));
    EXPECT_EQ(value(view, 0), QStringLiteral("Nguyễn An"));

    // A closed screen no longer listens.
    {
        // Lives only inside this block. It reads the claim once while open and is destroyed at the
        // closing brace.
        UserInformationView other(hooks, navigation,
                                  recordWith(EkycStatus::complete, QStringLiteral("Lê Cường")));
        test::drainEvents();
    }
    // Taken after the second screen has closed, when the count is 3. The notification must bring
    // it to 4; a closed screen that still listened would make it 5.
    const int before = claimReads;
    claimFails = false;
    NotificationCenter::post(QStringLiteral("didUpdateProfile"));
    test::drainEvents();
    EXPECT_EQ(claimReads, before + 1); // only the open screen reads the claim
}

TEST_F(UserInformationTest, TheAccountPagesSpeakTheChosenLanguage)
{
    // Each entry is a factory and not a finished widget, so the texts can be built anew after a
    // language has been loaded.
    test::expectBothLanguages({
        {"user information",
         [this] {
             return std::make_unique<UserInformationView>(
                 hooks, navigation, recordWith(EkycStatus::complete, QStringLiteral("Nguyen An")));
         }},
        {"help center", [this] { return std::make_unique<HelpCenterView>(hooks, navigation); }},
        {"change password",
         [this] { return std::make_unique<ChangePasswordView>(hooks, navigation); }},
        {"delete report",
         [this] { return std::make_unique<DeleteReportScreen>(hooks, navigation); }},
        {"delete account dialog", [] { return std::make_unique<DeleteAccountDialog>(); }},
    });
}

} // namespace
} // namespace tovra::account_tab
