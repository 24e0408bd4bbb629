/*
 * Tests the account tab from its small text helpers up to the live view. The view model tests
 * replace logout and routing with hooks that write their names to a journal, so the order of the
 * entries proves the order of the steps. The view tests reuse that fixture, show a real window and
 * send mouse input to it, with a separate backend status that reaches the user only through the
 * reload hook. Expected texts are mostly Vietnamese, so the loaded language is shared state that
 * one test changes and puts back.
 */
#include "core/i18n.h"
#include "features/account_tab/domain/delete_reasons.h"
#include "features/account_tab/domain/short_user_id.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "features/account_tab/ui/account_banner.h"
#include "features/account_tab/ui/account_view.h"
#include "features/account_tab/ui/account_view_model.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/window_clicks.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::account_tab {
namespace {

// An empty id shows as two dashes, and one shorter than four characters is shown whole. From four
// characters on, both ends are cut out even if they overlap, so "abcd" becomes "abcd...abcd".
TEST(AccountFooter, ShortensTheIdToItsFirstAndLastFourCharacters)
{
    const struct
    {
        const char *id;
        const char *shown;
    } cases[] = {
        {"", "--"},
        {"abcd1234567890wxyz", "abcd...wxyz"},
        {"abcdwxyz", "abcd...wxyz"},
        {"abcd", "abcd...abcd"},
        {"abc", "abc"},
        {"abcdXwxyz", "abcd...wxyz"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shortUserId(QString::fromLatin1(c.id)), QString::fromLatin1(c.shown)) << c.id;
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    EXPECT_EQ(accountFooterText(QStringLiteral("1.4.0"), QStringLiteral("abcd1234567890wxyz")),
              QStringLiteral("Phiên bản: 1.4.0 - ID: abcd...wxyz"));
    ASSERT_TRUE(loadTranslations(QStringLiteral("en")));
    EXPECT_EQ(accountFooterText(QStringLiteral("1.4.0"), QString()),
              QStringLiteral("Version: 1.4.0 - ID: --"));
    // Translations stay loaded for the tests that follow, some of which look for Vietnamese text.
    loadTranslations(QStringLiteral("vi"));
}

TEST(AccountAvatar, InitialIsTheFirstLetterOfTheLastWord)
{
    EXPECT_EQ(avatarInitial(QStringLiteral("Nguyen Van An ")), QStringLiteral("A"));
    // Repeated and leading spaces do not count as words, and the lowercase initial comes back in
    // upper case.
    EXPECT_EQ(avatarInitial(QStringLiteral("  trần  thị bình")), QStringLiteral("B"));
    EXPECT_EQ(avatarInitial(QStringLiteral("   ")), QString());
    EXPECT_EQ(avatarInitial(QString()), QString());
}

// Supplies a view model's hooks with stubs that share one journal. A test sets failAt to the name
// of a step to make that step throw.
class AccountViewModelTest : public ::testing::Test
{
protected:
    AccountViewModelTest()
    {
        // Hands out the address of the fixture's own user, so a status changed by a test is seen
        // at the next read.
        hooks.user.userInfo = [this]() -> const account::UserInfoV2 * { return &user; };
        hooks.user.userId = [] { return QStringLiteral("abcd1234567890wxyz"); };
        const auto step = [this](const char *name) {
            // The captures belong to the lambda object, not to the running coroutine, so the hook
            // must stay alive until its task has ended.
            return [this, name]() -> QCoro::Task<> {
                // Written before the possible throw, so a failing step still appears in the
                // journal as its last entry.
                journal.append(QString::fromLatin1(name));
                if (failAt == QLatin1String(name))
                    throw std::runtime_error("step failed");
                co_return;
            };
        };
        hooks.logout = {
            .disposeAuth = step("dispose"),
            .resetRegistries = step("reset"),
            .signOut = step("signOut"),
            .clearPreferences = step("clear"),
            .resetCommunityUser = [this] { journal.append(QStringLiteral("community")); }};
        hooks.routes.toWalkthrough = [this] { journal.append(QStringLiteral("walkthrough")); };
    }

    [[nodiscard]] QStringList menuTitles(AccountViewModel &model) const
    {
        QStringList titles;
        // Group 0 holds the banner row; the menu proper is group 1. Its titles are compared as
        // translation keys, which do not depend on the loaded language.
        for (const MenuModel &row : model.menuGroups().at(1))
            titles.append(row.title);
        return titles;
    }

    account::UserInfoV2 user;
    AccountTabHooks hooks;
    QStringList journal;
    QString failAt;
    test::RecordingNavigation navigation;
};

TEST_F(AccountViewModelTest, SmartOtpRowOnlyForAVerifiedUserBetweenActivityAndHelp)
{
    AccountViewModel model(hooks, navigation);
    user.ekycStatus = account::EkycStatus::pending;
    model.generateMenuList();
    EXPECT_EQ(menuTitles(model),
              (QStringList{"account.deposit", "account.withdraw", "account.bank_account",
                           "account.account_activity", "account.help_center",
                           "account.setting_security", "account.logout"}));
    EXPECT_FALSE(model.menuGroups().at(1).last().showArrow);

    user.ekycStatus = account::EkycStatus::complete;
    // The list is built from the status at the time of this call, so it has to be generated again
    // after the status changes.
    model.generateMenuList();
    const QStringList titles = menuTitles(model);
    ASSERT_EQ(titles.size(), 8);
    // Index 4 lies just after account activity at 3 and before the help center, which moves to 5.
    EXPECT_EQ(titles.at(4), QStringLiteral("account.otp"));
    EXPECT_TRUE(model.menuGroups().at(1).at(4).isNew);
    EXPECT_EQ(model.menuGroups().front().size(), 1) << "the banner row alone";
}

TEST_F(AccountViewModelTest, LogoutRunsItsStepsInOrderAndEndsOnTheWalkthrough)
{
    AccountViewModel model(hooks, navigation);
    EXPECT_TRUE(test::runTask(model.logOut()));
    EXPECT_EQ(journal,
              (QStringList{"dispose", "reset", "signOut", "clear", "community", "walkthrough"}));
    // Zero means that the loading indicators opened during the logout were closed again; the
    // failing case below demands the same.
    EXPECT_EQ(navigation.openLoadings(), 0);
    EXPECT_EQ(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception), nullptr);
}

TEST_F(AccountViewModelTest, AFailingLogoutStepStopsThereWithTheExceptionDialog)
{
    failAt = QStringLiteral("signOut");
    AccountViewModel model(hooks, navigation);
    EXPECT_FALSE(test::runTask(model.logOut()));
    // signOut is listed because it was entered. Clearing the preferences, resetting the community
    // user and the walkthrough must not follow.
    EXPECT_EQ(journal, (QStringList{"dispose", "reset", "signOut"}));
    EXPECT_EQ(navigation.openLoadings(), 0);
    const auto *dialog = navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->error, QStringLiteral("step failed"));
}

TEST_F(AccountViewModelTest, DecliningTheLogoutConfirmationChangesNothing)
{
    navigation.confirmAnswer = false;
    AccountViewModel model(hooks, navigation);
    test::runTask(model.confirmLogout());
    EXPECT_TRUE(journal.isEmpty());
    navigation.confirmAnswer = true;
    test::runTask(model.confirmLogout());
    EXPECT_EQ(journal.last(), QStringLiteral("walkthrough"));
}

TEST(DeleteReport, ReasonsJoinInTickOrderAndOtherCarriesItsText)
{
    // The reasons keep the order they were given in, joined by a hyphen, and "other" is replaced
    // by the typed text.
    EXPECT_EQ(deleteReportResult({ReasonDelete::other, ReasonDelete::bug}, QStringLiteral("X")),
              QStringLiteral("X-Tôi gặp phải quá nhiều lỗi khi dùng App"));
    // The "none" entry adds neither text nor an extra hyphen.
    EXPECT_EQ(
        deleteReportResult({ReasonDelete::notTrust, ReasonDelete::none, ReasonDelete::notContinue},
                           QString()),
        QStringLiteral("Tôi không đủ tin tưởng vào việc giữ tài sản trên Tovra-Tôi không "
                       "muốn tiếp tục đầu tư"));
    EXPECT_FALSE(isDeleteReportComplete({}, QString()));
    // "other" needs text that is more than spaces; the remaining reasons are complete without any.
    EXPECT_FALSE(isDeleteReportComplete({ReasonDelete::other}, QStringLiteral("  ")));
    EXPECT_TRUE(isDeleteReportComplete({ReasonDelete::other}, QStringLiteral(" X ")));
    EXPECT_TRUE(isDeleteReportComplete({ReasonDelete::bug}, QString()));
    EXPECT_EQ(reasonDeleteEvent(ReasonDelete::bug), reasonDeleteEvent(ReasonDelete::notTrust));
    EXPECT_EQ(reasonDeleteEvent(ReasonDelete::bug), QStringLiteral("delete_acc_not_believe"));
}

TEST(DeleteReport, RefusalsPickTheirPictureAndText)
{
    using account::DeleteAccountError;
    const QString server = QStringLiteral("Lệnh đang xử lý");
    const struct
    {
        DeleteAccountError error;
        const char *image;
        // True where the message carried by the exception is shown as it is. Otherwise a text
        // chosen for the error takes its place, and the test requires only that it differs from
        // the server's.
        bool ownText;
    } cases[] = {
        {DeleteAccountError::cash_balance_not_empty, "wallet.svg", false},
        {DeleteAccountError::processing_orders_exist, "stopwatch.svg", true},
        {DeleteAccountError::undefined, "stock.svg", true},
        {DeleteAccountError::pending_amount_not_empty, "dollar_sign.svg", false},
        {DeleteAccountError::reward_is_not_received, "gift.svg", false},
        {DeleteAccountError::dividend_rights_exist, "dividend.svg", false},
    };
    for (const auto &c : cases) {
        const DeleteRefusalLook look =
            deleteRefusalLook(account::DeleteAccountException(c.error, server));
        EXPECT_EQ(look.image, QString::fromLatin1(c.image)) << c.image;
        if (c.ownText)
            EXPECT_EQ(look.text, server);
        else
            EXPECT_NE(look.text, server);
    }
}

// The review ends while the tab is open: a pull down shows it, and a deposit is judged on the
// status read afresh, not refused on the one read when the tab opened.
class AccountViewReviewTest : public AccountViewModelTest
{
protected:
    // The view member is built before this body runs, so the hooks set here take effect only if
    // the view reads them from the fixture's object when it needs them.
    AccountViewReviewTest()
    {
        user.ekycStatus = account::EkycStatus::pending;
        hooks.user.reloadUserInfo = [this]() -> QCoro::Task<> {
            journal.append(QStringLiteral("reload"));
            // The single place where the backend's status reaches the user, so a changed status on
            // screen proves that a reload took place.
            user.ekycStatus = backendStatus;
            co_return;
        };
        // The application's gate: only a verified user reaches the deposit.
        hooks.money.toDeposit = [this] {
            journal.append(user.ekycStatus == account::EkycStatus::complete
                               ? QStringLiteral("deposit")
                               : QStringLiteral("refused"));
        };
        view.resize(390, 844);
        view.show();
        // Mouse events go through the native window, which must be on screen first. EXPECT is used
        // because the ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(50);
    }

    // Matches the end of the text, so a label may carry something in front of it. Hidden labels
    // are skipped, and null means that no visible one matches.
    [[nodiscard]] ::QLabel *shownText(const QString &text) const
    {
        for (::QLabel *label : view.findChildren<::QLabel *>())
            if (label->isVisible() && label->text().endsWith(text))
                return label;
        return nullptr;
    }

    void clickOn(const QWidget &widget)
    {
        // A failed ASSERT leaves just this helper; the calling test runs on.
        ASSERT_TRUE(test::waitForTapToLand(widget, widget.rect().center()));
        // The click goes to the window at the widget's position, not to the widget directly, so
        // anything lying over it would receive the click instead.
        QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, test::windowPointOf(widget));
    }

    /// A hand's pull from the banner down by `distance`, in steps.
    void pullDown(int distance)
    {
        QWindow *window = view.windowHandle();
        const QPoint from(view.width() / 2, 60);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 12; ++step) {
            // Multiplying before dividing keeps the steps even in whole numbers: a distance of 300
            // moves 25 pixels at step 1 and exactly 300 at step 12.
            QTest::mouseMove(window, from + QPoint(0, distance * step / 12));
            // Runs the event loop between moves, so the view handles them one by one as a drag.
            QTest::qWait(16);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, distance));
    }

    account::EkycStatus backendStatus = account::EkycStatus::complete;
    // Built after the base fixture's hooks and navigation and destroyed before them, so what it
    // was given exists for its whole life.
    AccountView view{hooks, navigation};
};

TEST_F(AccountViewReviewTest, APullDownShowsTheEndedReview)
{
    ASSERT_NE(shownText(QStringLiteral("Đang xác thực")), nullptr);
    pullDown(300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText(QStringLiteral("Đã xác thực")); }, 3000))
        << journal.join(u',').toStdString();
    // Exactly one entry: the pull reloads once and triggers nothing else.
    EXPECT_EQ(journal, QStringList{"reload"});
}

TEST_F(AccountViewReviewTest, ADepositReadsTheStatusAfreshBeforeTheGate)
{
    ::QLabel *deposit = shownText(QStringLiteral("Nạp tiền"));
    ASSERT_NE(deposit, nullptr);
    clickOn(*deposit);
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal.contains(QStringLiteral("deposit")); }, 3000))
        << journal.join(u',').toStdString();
    EXPECT_EQ(journal, (QStringList{"reload", "deposit"}));
    // The status read for the deposit must also reach the screen, not just the gate.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText(QStringLiteral("Đã xác thực")); }, 3000));

    // Still under review: the gate refuses, as before.
    journal.clear();
    // Both sides are set: the user must look unverified for a reload to happen, and the backend
    // must agree for the gate to refuse afterwards.
    backendStatus = account::EkycStatus::pending;
    user.ekycStatus = account::EkycStatus::pending;
    // Looked up again, because the label found earlier may have been replaced when the status
    // changed.
    clickOn(*shownText(QStringLiteral("Nạp tiền")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal.contains(QStringLiteral("refused")); }, 3000))
        << journal.join(u',').toStdString();
    EXPECT_EQ(journal, (QStringList{"reload", "refused"}));

    // A verified user goes straight through.
    journal.clear();
    // The backend still says pending, so a reload here would undo this status and end in
    // "refused". The lone "deposit" entry shows that none was made.
    user.ekycStatus = account::EkycStatus::complete;
    clickOn(*shownText(QStringLiteral("Nạp tiền")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !journal.isEmpty(); }, 3000));
    EXPECT_EQ(journal, QStringList{"deposit"});
}

} // namespace
} // namespace tovra::account_tab
