/*
 * Checks three parts of signing in that need no backend: the local names of downloaded contracts,
 * the choice of a biometric kind, and the contract dialog. The first two are table or value checks
 * on the helpers. The dialog tests replace each dependency with a callback that writes to the
 * fixture, run confirm() to its end and read back the signed codes, the navigation lines and the
 * number of user reloads.
 */
#include "login_fakes.h"

#include "core/i18n.h"
#include "features/authentication/ui/sign_contact/sign_contact.h"
#include "features/authentication/ui/sign_contact/sign_contact_check_button_title.h"
#include "platform/api/api_exception.h"
#include "platform/biometric/biometric_helper.h"
#include "platform/downloads/document_downloads.h"
#include "shared/layout/size_config.h"
#include "support/run_task.h"

#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::authentication {
namespace {

TEST(LoginDocumentDownloads, StorageAddressesGetDistinctSafeNamesWithoutTheirToken)
{
    // The two addresses end in the same contract_code_final.pdf and differ in the folder, u1 or
    // u2, and in the token. A name taken from the last path part alone would let one user's
    // contract overwrite the other's.
    const QString first = QStringLiteral("http://127.0.0.1:8787/v0/b/tovra.appspot.com/o/"
                                         "public%2Fcontracts%2Fu1%2Fcontract_code_final.pdf"
                                         "?alt=media&token=secret-token-1");
    const QString second = QStringLiteral("http://127.0.0.1:8787/v0/b/tovra.appspot.com/o/"
                                          "public%2Fcontracts%2Fu2%2Fcontract_code_final.pdf"
                                          "?alt=media&token=secret-token-2");
    const QString a = DocumentDownloads::fileNameFor(first);
    const QString b = DocumentDownloads::fileNameFor(second);

    EXPECT_NE(a, b) << "two documents must never share a file";
    // Only hex digits and the suffix are allowed, so neither a path separator nor a piece of the
    // query can get into the file name.
    static const QRegularExpression kSafe(QStringLiteral("^[0-9a-f]{64}\\.pdf$"));
    for (const QString &name : {a, b}) {
        EXPECT_TRUE(kSafe.match(name).hasMatch()) << name.toStdString();
        EXPECT_FALSE(name.contains(QStringLiteral("token")));
    }
    EXPECT_EQ(DocumentDownloads::fileNameFor(first), a) << "the same address is the same file";
    // This address has no .pdf ending and carries a slash and a colon in its query; the name must
    // still end in .pdf.
    EXPECT_EQ(DocumentDownloads::fileNameFor(QStringLiteral("http://h/x/doc?name=a/b:c")).right(4),
              QStringLiteral(".pdf"));

    const DocumentDownloads downloads(QStringLiteral("/data/app/documents"));
    EXPECT_EQ(downloads.localPath(first), QStringLiteral("/data/app/documents/") + a);
}

// An unsupported device has no kind even if a fingerprint is listed. Otherwise the enrolled kinds
// decide: iris wins over fingerprint, face wins on iOS, and an unknown entry such as "undefined"
// is passed over, so that the fingerprint behind it is still found.
TEST(LoginBiometricHelper, KindFollowsTheSystemAndWhatIsEnrolled)
{
    struct Case
    {
        bool supported;
        bool ios;
        QStringList kinds;
        std::optional<BiometricType> expected;
    };
    const std::vector<Case> cases = {
        {false, false, {QStringLiteral("fingerprint")}, std::nullopt},
        {true, false, {}, std::nullopt},
        {true, false, {QStringLiteral("iris")}, BiometricType::iris},
        {true, false, {QStringLiteral("fingerprint"), QStringLiteral("iris")}, BiometricType::iris},
        {true, true, {QStringLiteral("face"), QStringLiteral("fingerprint")}, BiometricType::face},
        {true,
         false,
         {QStringLiteral("undefined"), QStringLiteral("fingerprint")},
         BiometricType::fingerprint},
    };
    for (const Case &item : cases) {
        auto service = std::make_shared<test::FakeLocalAuthentication>();
        service->supported = item.supported;
        service->ios = item.ios;
        service->kinds = item.kinds;
        const BiometricHelper helper(service);
        EXPECT_EQ(tovra::test::runTask(helper.getBiometricType()), item.expected)
            << item.kinds.join(u',').toStdString();
    }

    // Iris never prompts; a failing service answers no.
    auto iris = std::make_shared<test::FakeLocalAuthentication>();
    // The fake's `passes` is true by default, so the refusal must come from the helper itself; the
    // prompt count of zero confirms that the service was not asked.
    iris->kinds = {QStringLiteral("iris")};
    EXPECT_FALSE(tovra::test::runTask(BiometricHelper(iris).authenticate(QStringLiteral("t"))));
    EXPECT_EQ(iris->prompts, 0);
    auto broken = std::make_shared<test::FakeLocalAuthentication>();
    // Makes isDeviceSupported() throw; the helper has to turn that into false instead of passing
    // the exception on.
    broken->throws = true;
    EXPECT_FALSE(tovra::test::runTask(BiometricHelper(broken).isDeviceSupported()));

    // The desktop has none.
    const BiometricHelper desktop;
    // A helper built without a service must still answer both calls.
    EXPECT_EQ(tovra::test::runTask(desktop.getBiometricType()), std::nullopt);
    EXPECT_FALSE(tovra::test::runTask(desktop.authenticate(QStringLiteral("t"))));
}

class LoginSignContactTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sizes are set up before a test builds the dialog, whose layout may depend on them.
        SizeConfig::init(QSizeF(375, 812));
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    }

    // `saving` is the savings creation date; leaving it out gives the ordinary contract. The
    // callbacks capture the fixture, so the dialog must not outlive it.
    std::unique_ptr<SignContact> makeDialog(std::optional<QString> saving = std::nullopt)
    {
        SignContact::Dependencies deps;
        deps.navigation = &navigation;
        deps.signContract =
            [this](QString code,
                   std::optional<QString> date) -> QCoro::Task<nlohmann::ordered_json> {
            // Recorded before the failure check, so refused attempts are listed too. The line is
            // code|date, with "-" for a missing date, as in "contract_code_final|-".
            signedCodes << code + u'|' + date.value_or(QStringLiteral("-"));
            // Read at each call, so a test can let the first attempt fail and the next one pass on
            // the same dialog.
            if (failSigning)
                throw ApiException(QStringLiteral("Hợp đồng chưa được ký"), 400);
            co_return nlohmann::ordered_json();
        };
        deps.contractPreview = [](std::optional<QString>) -> QCoro::Task<QString> {
            co_return QStringLiteral("http://x/c.pdf");
        };
        deps.updateUserInfo = [this]() -> QCoro::Task<> {
            ++userInfoReloads;
            co_return;
        };
        // Captured by value, because the callback is used after makeDialog() has returned.
        deps.savingCreatedAt = [saving] { return saving; };
        deps.openContract = [this](const QString &address) {
            navigation.calls << QStringLiteral("open ") + address;
        };
        return std::make_unique<SignContact>(std::move(deps));
    }

    test::LoginRecordingNavigation navigation;
    QStringList signedCodes;
    bool failSigning = false;
    int userInfoReloads = 0;
};

TEST_F(LoginSignContactTest, FailedSigningKeepsTheDialogAndShowsTheError)
{
    failSigning = true;
    auto dialog = makeDialog();
    tovra::test::runTask(dialog->confirm());
    // Lets work that confirm() left in the event queue run before the checks.
    tovra::test::drainEvents();

    EXPECT_EQ(signedCodes, QStringList{QStringLiteral("contract_code_final|-")});
    EXPECT_FALSE(navigation.calls.contains(QStringLiteral("pop")))
        << navigation.calls.join(u'\n').toStdString();
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("exceptionDialog Hợp đồng chưa được ký")))
        << navigation.calls.join(u'\n').toStdString();
    EXPECT_EQ(userInfoReloads, 0);

    // The user can try again from the same dialog.
    failSigning = false;
    tovra::test::runTask(dialog->confirm());
    tovra::test::drainEvents();
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("pop")));
    // The cast below throws on an empty result, so the presence of a value is asserted first.
    ASSERT_TRUE(navigation.lastPopResult.has_value());
    EXPECT_TRUE(std::any_cast<bool>(navigation.lastPopResult));
    // One reload after two attempts: the failed one must not refresh the user information.
    EXPECT_EQ(userInfoReloads, 1);
    EXPECT_TRUE(navigation.calls.contains(
        QStringLiteral("snackBar Bạn có thể xem lại Điều khoản điều kiện ở phần Tài khoản.")));
}

TEST_F(LoginSignContactTest, SavingsUsersSignTheSavingContractAndAnUntickedBoxDoesNothing)
{
    auto dialog = makeDialog(QStringLiteral("2026-01-02"));
    EXPECT_TRUE(dialog->isAgreed());
    // The savings date changes the contract code and is also sent along, which gives the
    // "contract_code_final_saving|2026-01-02" line at the end.
    EXPECT_EQ(dialog->genContractCode(), QStringLiteral("contract_code_final_saving"));

    tovra::test::runTask(dialog->openContractPreview());
    EXPECT_TRUE(dialog->isAgreed()) << "the link does not change the box";
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("open http://x/c.pdf")));

    // Clicks near the row's corner, so the row itself has to react. The box starts ticked, so this
    // click unticks it and the one further down ticks it again.
    QTest::mouseClick(dialog->checkRow(), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(3, 3));
    ASSERT_FALSE(dialog->isAgreed());
    tovra::test::runTask(dialog->confirm());
    EXPECT_TRUE(signedCodes.isEmpty()) << "an unticked box signs nothing";

    QTest::mouseClick(dialog->checkRow(), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(3, 3));
    tovra::test::runTask(dialog->confirm());
    // A single entry shows that only the second confirm() signed.
    EXPECT_EQ(signedCodes, QStringList{QStringLiteral("contract_code_final_saving|2026-01-02")});
}

} // namespace
} // namespace tovra::authentication
