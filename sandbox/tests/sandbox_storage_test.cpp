#include "sandbox_test_client.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

TEST(SandboxStorage, UploadMetadataAndDownload)
{
    SandboxFixture f;
    const Json created =
        f.client->signUp(QStringLiteral("s@tovra.vn"), QStringLiteral("Secret#123"));
    const QByteArray token = QByteArray::fromStdString(created["idToken"].get<std::string>());
    const QString name = QStringLiteral("users/") + QString::fromStdString(created["localId"]) +
                         QStringLiteral("/ảnh đại diện.png");
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(name));
    const QByteArray bytes =
        QByteArrayLiteral("\x89PNG\r\n\x1a\n-not-really-an-image-\0-with-a-nul");
    const QString bucket = QStringLiteral("/v0/b/tovra.appspot.com/o");

    const Reply uploaded =
        f.client->send("POST", bucket + QStringLiteral("?name=") + encoded, bytes,
                       {{"authorization", "Bearer " + token}, {"content-type", "image/png"}});
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
    EXPECT_EQ(uploaded.json()["name"], name.toStdString());
    EXPECT_EQ(uploaded.json()["size"], std::to_string(bytes.size()));

    const Reply metadata = f.client->get(bucket + QLatin1Char('/') + encoded, token);
    ASSERT_EQ(metadata.status, 200);
    const QString downloadToken = QString::fromStdString(metadata.json()["downloadTokens"]);
    EXPECT_FALSE(downloadToken.isEmpty());
    EXPECT_EQ(metadata.json()["contentType"], "image/png");

    const Reply download = f.client->get(bucket + QLatin1Char('/') + encoded +
                                         QStringLiteral("?alt=media&token=") + downloadToken);
    ASSERT_EQ(download.status, 200);
    EXPECT_EQ(download.body, bytes);
    EXPECT_EQ(download.contentType, "image/png");

    EXPECT_EQ(
        f.client
            ->get(bucket + QLatin1Char('/') + encoded + QStringLiteral("?alt=media&token=wrong"))
            .status,
        403);
    EXPECT_EQ(f.client
                  ->get(bucket + QStringLiteral("/") +
                            QString::fromLatin1(
                                QUrl::toPercentEncoding(QStringLiteral("users/x/none.png"))),
                        token)
                  .status,
              404);
    // Another user's folder and the shared folders are written by their owner or the sandbox only.
    const QByteArray other =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    EXPECT_EQ(f.client
                  ->send("POST", bucket + QStringLiteral("?name=") + encoded, "x",
                         {{"authorization", "Bearer " + other}})
                  .status,
              403);
    EXPECT_EQ(f.client
                  ->send("POST", bucket + QStringLiteral("?name=stocks%2Fimages%2FFPT.png"), "x",
                         {{"authorization", "Bearer " + token}})
                  .status,
              403);
    EXPECT_EQ(f.client
                  ->send("POST", bucket + QStringLiteral("?name=..%2Fjwt.key"), "x",
                         {{"authorization", "Bearer " + token}})
                  .status,
              400);
}

} // namespace
} // namespace tovra::sandbox::test
