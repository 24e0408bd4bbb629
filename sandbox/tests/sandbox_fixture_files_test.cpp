/*
 * Checks that the files seeded in the sandbox's storage can be downloaded, have the right format
 * and are given to the right callers. Most tests build a storage address by percent-encoding an
 * object name, fetch it, and compare the leading bytes with the PNG, JPEG or PDF signature. Access
 * ranges from a sign-in, through a download token in the address, to none for public files. The
 * last test uses the separate /public/ route, which serves documents by exact name.
 */
#include "sandbox_test_client.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

TEST(SandboxFixtureFiles, SeededLogosDownloadWithTheirTokenAsPictures)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const QString logo =
        QStringLiteral("/v0/b/tovra.appspot.com/o/") +
        QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("stocks/images/VNM.png")));
    // Without alt=media the address answers with JSON metadata, which is where the download token
    // used next comes from.
    const Reply metadata = f.client->get(logo, token);
    ASSERT_EQ(metadata.status, 200) << metadata.body.toStdString();
    EXPECT_EQ(metadata.json()["contentType"], "image/png");

    // No sign-in is passed here: the token in the query is enough to read the file.
    const Reply image =
        f.client->get(logo + QStringLiteral("?alt=media&token=") +
                      QString::fromStdString(metadata.json()["downloadTokens"].get<std::string>()));
    ASSERT_EQ(image.status, 200);
    EXPECT_TRUE(image.body.startsWith("\x89PNG\r\n\x1a\n"));

    // Industry pictograms are fetched by their bare address, without a sign-in or token.
    const Reply industry = f.client->get(
        QStringLiteral("/v0/b/tovra.appspot.com/o/") +
        QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("public/industries/8300.png"))) +
        QStringLiteral("?alt=media"));
    EXPECT_EQ(industry.status, 200);
    EXPECT_TRUE(industry.body.startsWith("\x89PNG"));
}

// Every bank the bank list names has its logo in the shared storage, as a picture.
TEST(SandboxFixtureFiles, EveryListedBankHasItsLogo)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const Reply banks = f.client->api("GET", QStringLiteral("deposit-withdraw/v1/banks"), token);
    ASSERT_EQ(banks.status, 200) << banks.body.toStdString();
    const Json list = banks.json()["data"];
    // An empty list would let the loop below pass without checking a single logo.
    ASSERT_FALSE(list.empty());
    for (const Json &bank : list) {
        // The bank list gives an object name, not an address, so it is encoded into one like the
        // other stored files.
        const QString logo = QString::fromStdString(bank["logo"].get<std::string>());
        const Reply image = f.client->get(QStringLiteral("/v0/b/tovra.appspot.com/o/") +
                                              QString::fromLatin1(QUrl::toPercentEncoding(logo)) +
                                              QStringLiteral("?alt=media"),
                                          token);
        ASSERT_EQ(image.status, 200) << logo.toStdString();
        EXPECT_TRUE(image.body.startsWith("\x89PNG")) << logo.toStdString();
    }
}

// The demo account's record names its card sides and face photo: they are in its storage, for
// its owner only.
TEST(SandboxFixtureFiles, TheDemoAccountsIdentityPicturesAreStoredForItsOwner)
{
    SandboxFixture f;
    const QByteArray demo =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // A second valid user, so that the refusal below is about ownership and not about a missing
    // sign-in.
    const QByteArray other =
        f.client->idToken(QStringLiteral("review@tovra.vn"), QStringLiteral("Tovra@2026"));
    for (const char *side : {"front.jpg", "back.jpg", "face.jpg"}) {
        const QString path =
            QStringLiteral("/v0/b/tovra.appspot.com/o/") +
            QString::fromLatin1(QUrl::toPercentEncoding(
                QStringLiteral("users/demo0000000000000000000001/ekyc/") + QLatin1String(side))) +
            QStringLiteral("?alt=media");
        const Reply image = f.client->get(path, demo);
        ASSERT_EQ(image.status, 200) << side;
        EXPECT_TRUE(image.body.startsWith("\xFF\xD8\xFF")) << side << " is a JPEG";
        // The owner has just read the same path, so this 403 can't be caused by an absent file.
        EXPECT_EQ(f.client->get(path, other).status, 403) << side;
    }
}

TEST(SandboxFixtureFiles, PublicDocumentsNeedNoTokenAndTakeOnlyPlainNames)
{
    SandboxFixture f;
    const Reply terms = f.client->get(QStringLiteral("/public/smart_otp_terms.pdf"));
    // A failure prints at most 200 bytes, which keeps a whole PDF out of the test log.
    ASSERT_EQ(terms.status, 200) << terms.body.left(200).toStdString();
    EXPECT_EQ(terms.contentType, "application/pdf");
    EXPECT_TRUE(terms.body.startsWith("%PDF-"));

    // Each path departs from the working one in its own way: another name, another extension, an
    // encoded slash that climbs a folder, and capital letters. All give 404, so name matching is
    // exact and case-sensitive.
    for (const char *path : {"/public/accounts.pdf", "/public/smart_otp_terms.json",
                             "/public/..%2Faccounts.pdf", "/public/Smart_Otp_Terms.pdf"}) {
        EXPECT_EQ(f.client->get(QString::fromLatin1(path)).status, 404) << path;
    }
}

} // namespace
} // namespace tovra::sandbox::test
