#include "features/account_tab/domain/delete_reasons.h"
#include "features/account_tab/domain/short_user_id.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "features/account_tab/ui/account_banner.h"
#include "features/account_tab/ui/account_view_model.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::account_tab {
namespace {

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
    EXPECT_EQ(accountFooterText(QStringLiteral("1.4.0"), QStringLiteral("abcd1234567890wxyz")),
              QStringLiteral("Phiên bản: 1.4.0 - ID: abcd...wxyz"));
}

TEST(AccountAvatar, InitialIsTheFirstLetterOfTheLastWord)
{
    EXPECT_EQ(avatarInitial(QStringLiteral("Nguyen Van An ")), QStringLiteral("A"));
    EXPECT_EQ(avatarInitial(QStringLiteral("  trần  thị bình")), QStringLiteral("B"));
    EXPECT_EQ(avatarInitial(QStringLiteral("   ")), QString());
    EXPECT_EQ(avatarInitial(QString()), QString());
}

class AccountViewModelTest : public ::testing::Test
{
protected:
    AccountViewModelTest()
    {
        hooks.user.userInfo = [this]() -> const account::UserInfoV2 * { return &user; };
        hooks.user.userId = [] { return QStringLiteral("abcd1234567890wxyz"); };
        const auto step = [this](const char *name) {
            return [this, name]() -> QCoro::Task<> {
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
    model.generateMenuList();
    const QStringList titles = menuTitles(model);
    ASSERT_EQ(titles.size(), 8);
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
    EXPECT_EQ(navigation.openLoadings(), 0);
    EXPECT_EQ(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception), nullptr);
}

TEST_F(AccountViewModelTest, AFailingLogoutStepStopsThereWithTheExceptionDialog)
{
    failAt = QStringLiteral("signOut");
    AccountViewModel model(hooks, navigation);
    EXPECT_FALSE(test::runTask(model.logOut()));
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
    EXPECT_EQ(deleteReportResult({ReasonDelete::other, ReasonDelete::bug}, QStringLiteral("X")),
              QStringLiteral("X-Tôi gặp phải quá nhiều lỗi khi dùng App"));
    EXPECT_EQ(
        deleteReportResult({ReasonDelete::notTrust, ReasonDelete::none, ReasonDelete::notContinue},
                           QString()),
        QStringLiteral("Tôi không đủ tin tưởng vào việc giữ tài sản trên Tovra-Tôi không "
                       "muốn tiếp tục đầu tư"));
    EXPECT_FALSE(isDeleteReportComplete({}, QString()));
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

} // namespace
} // namespace tovra::account_tab
