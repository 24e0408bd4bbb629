#include "sandbox_test_client.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

// Registers an account and trades the custom token from the answer for an ID token. If the sign-in
// answer has no idToken the result is empty, so a caller has to check it before use.
QByteArray mailboxRegister(TestClient &client, const std::string &email)
{
    const Json body = {{"email", email}, {"password", "Secret#123"}};
    const Reply registered = client.api("POST", QStringLiteral("ekyc/users"), {}, &body);
    EXPECT_EQ(registered.status, 200) << registered.body.toStdString();
    const Reply signedIn = client.postJson(
        QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signInWithCustomToken?key=k"),
        Json{{"token", registered.json()["data"]["custom_token"]}, {"returnSecureToken", true}});
    return QByteArray::fromStdString(signedIn.json().value("idToken", ""));
}

TEST(SandboxMailbox, EveryMailIsAFileAndThePageShowsThemNewestFirst)
{
    QTemporaryDir data;
    SandboxFixture f(data.path());
    const QByteArray token = mailboxRegister(*f.client, "lan@tovra.vn");
    ASSERT_FALSE(token.isEmpty());
    ASSERT_EQ(
        f.client->api("POST", QStringLiteral("ekyc/users/email-verification-otps"), token).status,
        200);
    // Read before the second mail is requested, because lastCode() gives the latest code for an
    // address.
    const QString first = f.client->lastCode(QStringLiteral("lan@tovra.vn"));
    ASSERT_EQ(
        f.client->api("POST", QStringLiteral("ekyc/users/email-verification-otps"), token).status,
        200);
    const QString second = f.client->lastCode(QStringLiteral("lan@tovra.vn"));
    ASSERT_EQ(second.size(), 6);

    const QStringList files =
        QDir(data.filePath(QStringLiteral("mail"))).entryList({QStringLiteral("*.txt")});
    ASSERT_EQ(files.size(), 2);
    // entryList() sorts by name, so last() is the newest mail only as long as file names sort in
    // the order of sending.
    QFile last(data.filePath(QStringLiteral("mail/") + files.last()));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(last.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("To: lan@tovra.vn\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Code: ") + second)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mã xác thực của bạn là ") + second));

    // The page outlives the server: it is read from the files, and needs no test controls.
    f.options.testControls = false;
    f.restart();
    const Reply page = f.client->get(QStringLiteral("/mailbox"));
    ASSERT_EQ(page.status, 200);
    EXPECT_TRUE(page.contentType.startsWith("text/html"));
    const QString html = QString::fromUtf8(page.body);
    EXPECT_TRUE(html.contains(QStringLiteral("lan@tovra.vn")));
    EXPECT_TRUE(html.contains(QStringLiteral("Mã xác thực Tovra")));
    const qsizetype newer = html.indexOf(second);
    const qsizetype older = html.indexOf(first);
    // indexOf() gives -1 for a missing code, and -1 would pass the "less than" check below, so
    // both positions are asserted first.
    ASSERT_GE(newer, 0);
    ASSERT_GE(older, 0);
    EXPECT_LT(newer, older) << "newest first";
}

TEST(SandboxMailbox, APasswordResetLinkIsOnThePage)
{
    SandboxFixture f;
    EXPECT_TRUE(QString::fromUtf8(f.client->get(QStringLiteral("/mailbox")).body)
                    .contains(QStringLiteral("Chưa có thư nào.")));
    (void)f.client->signUp(QStringLiteral("hoa@tovra.vn"), QStringLiteral("Secret#123"));
    ASSERT_EQ(f.client
                  ->postJson(QStringLiteral(
                                 "/identitytoolkit.googleapis.com/v1/accounts:sendOobCode?key=k"),
                             Json{{"requestType", "PASSWORD_RESET"}, {"email", "hoa@tovra.vn"}})
                  .status,
              200);
    const QString html = QString::fromUtf8(f.client->get(QStringLiteral("/mailbox")).body);
    EXPECT_TRUE(html.contains(QStringLiteral("Đặt lại mật khẩu Tovra")));
    // The link stands inside an HTML attribute, so its `&` appears as `&amp;`. For this mail
    // lastCode() returns the code of the reset link.
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"") + f.client->baseUrl() +
                              QStringLiteral("/__/auth/action?mode=resetPassword&amp;oobCode=") +
                              f.client->lastCode(QStringLiteral("hoa@tovra.vn")) +
                              QStringLiteral("\">")))
        << html.toStdString();
}

} // namespace
} // namespace tovra::sandbox::test
