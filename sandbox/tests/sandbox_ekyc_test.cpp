#include "sandbox_test_client.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

TEST(SandboxEkyc, ConfirmedVerificationIsPendingThenCompleteAfterTheReview)
{
    SandboxFixture f;
    const QByteArray token = f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    ASSERT_EQ(f.client->api("POST", QStringLiteral("ekyc/v1/user/confirm/ekyc"), token).status, 200);
    const auto status = [&] {
        return f.client->api("GET", QStringLiteral("ekyc/v1/user/info"), token).json()["data"]["ekyc_status"];
    };
    EXPECT_EQ(status(), "pending");
    f.client->shiftClock(2000);
    EXPECT_EQ(status(), "pending");
    f.client->shiftClock(1500);
    EXPECT_EQ(status(), "complete");
    EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/v1/user/confirm/ekyc"), token).status, 400);
}

TEST(SandboxEkyc, ContractsAreRealPdfsInStorage)
{
    SandboxFixture f;
    const QByteArray token = f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    const Json preview = {{"contract_code", "contract_code_preview"}};
    ASSERT_EQ(f.client->api("POST", QStringLiteral("ekyc/v2/user/contract"), token, &preview).status, 200);
    const Json info = f.client->api("GET", QStringLiteral("ekyc/v2/user/info"), token).json()["data"];
    const QString name = QString::fromStdString(info["preview_contract_url"].get<std::string>());
    EXPECT_EQ(name, QStringLiteral("public/contracts/new00000000000000000000001/contract_code_preview.pdf"));
    const Reply pdf = f.client->get(QStringLiteral("/v0/b/tovra.appspot.com/o/") +
                                        QString::fromLatin1(QUrl::toPercentEncoding(name)) + QStringLiteral("?alt=media"),
                                    token);
    ASSERT_EQ(pdf.status, 200) << pdf.body.toStdString();
    EXPECT_TRUE(pdf.body.startsWith("%PDF-1.4"));
    EXPECT_TRUE(pdf.body.trimmed().endsWith("%%EOF"));

    const Json final = {{"contract_code", "contract_code_final"}};
    ASSERT_EQ(f.client->api("POST", QStringLiteral("ekyc/v2/user/contract"), token, &final).status, 200);
    const Json signedInfo = f.client->api("GET", QStringLiteral("ekyc/v2/user/info"), token).json()["data"];
    EXPECT_EQ(signedInfo["last_sign_contract"]["code"], "contract_code_final");
    const Json unknown = {{"contract_code", "../../etc"}};
    EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/v2/user/contract"), token, &unknown).status, 400);
}

} // namespace
} // namespace tovra::sandbox::test
