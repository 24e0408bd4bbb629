#include "core/registry/container.h"
#include "features/ekyc/data/ekyc_document_api_service.h"
#include "features/ekyc/data/province_api_service.h"
#include "features/ekyc/ekyc_injector.h"
#include "platform/identity/identity_client.h"
#include "platform/storage_client/storage_client.h"
#include "support/identity_card_images.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <algorithm>

namespace tovra::test {
namespace {

bool captureHasPlace(const QList<account::Location> &places, const QString &name)
{
    return std::any_of(places.begin(), places.end(),
                       [&name](const account::Location &place) { return place.name == name; });
}

// Reading a picture is slow on a busy machine; this only bounds a hang.
constexpr int kReadingLimitMs = 90000;

/// Stores a picture of one side where the app's upload puts it: "users/<uid>/ekyc/<side>_…".
void captureUpload(StorageClient &storage, const QString &uid, const QImage &picture,
                   const QString &side)
{
    static int count = 0;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPG", 90));
    const QString name = QStringLiteral("users/") + uid + QStringLiteral("/ekyc/") + side +
                         QLatin1Char('_') + QString::number(++count) + QStringLiteral(".jpg");
    runTask(storage.upload(name, bytes, QStringLiteral("image/jpeg")));
}

// Each test is a run of its own, over registries that no earlier sandbox filled: a service built
// for another sandbox keeps that one's address.
class EkycCaptureSandbox : public ::testing::Test
{
protected:
    void SetUp() override { locator().reset(); }
    void TearDown() override { locator().reset(); }
};

// The capture's server side for a signed-in user: each side is read from the user's newest
// uploaded picture of it, and a picture that shows no card, or none at all, is refused.
TEST_F(EkycCaptureSandbox, ReadsTheUploadedCardSides)
{
    SandboxSession session;
    session.signIn(QStringLiteral("new@tovra.vn"));
    IdentityClient &identity = session.identity();
    StorageClient storage(session.url(QStringLiteral("/v0/b/tovra.appspot.com/o")), QString(),
                          [&identity](bool force) { return identity.idToken(force); });
    const QString uid = identity.currentUser()->uid;
    runTask(ekyc::EkycInjector().initDI());
    Container &c = ekyc::ekycInjector();
    auto &documents = c.get<ekyc::EkycDocumentApiService>();
    EXPECT_ANY_THROW(runTask(documents.extractFront(), kReadingLimitMs)) << "nothing uploaded";

    IdentityCardText card;
    card.number = QStringLiteral("079188004321");
    card.name = QStringLiteral("TRẦN THỊ BÌNH");
    card.birthday = QStringLiteral("02/03/1988");
    card.issued = QStringLiteral("11/11/2022");
    captureUpload(storage, uid, identityPortrait(), QStringLiteral("front"));
    EXPECT_ANY_THROW(runTask(documents.extractFront(), kReadingLimitMs)) << "a face, not a card";
    captureUpload(storage, uid, identityCardFront(card), QStringLiteral("front"));
    const ekyc::DocumentExtractFront front = runTask(documents.extractFront(), kReadingLimitMs);
    EXPECT_EQ(front.id, QStringLiteral("079188004321"));
    EXPECT_EQ(front.name, QStringLiteral("TRẦN THỊ BÌNH"));
    EXPECT_EQ(front.birthday, QDate(1988, 3, 2));
    EXPECT_EQ(front.type, account::DocumentType::cccd_chip);

    captureUpload(storage, uid, identityCardBack(card), QStringLiteral("back"));
    const ekyc::DocumentExtractBack back =
        runTask(documents.extractBack(account::DocumentType::cccd), kReadingLimitMs);
    EXPECT_EQ(back.dateOfIssue, QDate(2022, 11, 11));
    runTask(ekyc::EkycInjector().resetDI());
}

// The face check only passes a photo in the user's own folder, and the places list by their
// parent.
TEST_F(EkycCaptureSandbox, FaceCheckAndPlaces)
{
    SandboxSession session;
    session.signIn(QStringLiteral("new@tovra.vn"));
    runTask(ekyc::EkycInjector().initDI());
    Container &c = ekyc::ekycInjector();
    auto &documents = c.get<ekyc::EkycDocumentApiService>();

    const QString uid = session.identity().currentUser()->uid;
    EXPECT_NO_THROW(runTask(
        documents.detectFace(QStringLiteral("users/") + uid + QStringLiteral("/ekyc/face_1.jpg"))));
    EXPECT_ANY_THROW(runTask(documents.detectFace(QStringLiteral("users/someone/ekyc/face.jpg"))));
    EXPECT_ANY_THROW(runTask(documents.detectFace(QString())));

    auto &places = c.get<ekyc::ProvinceApiService>();
    const QList<account::Location> provinces = runTask(places.getProvinces());
    ASSERT_TRUE(captureHasPlace(provinces, QStringLiteral("Hà Nội")));
    const QList<account::Location> districts = runTask(places.getDistricts(1));
    EXPECT_TRUE(captureHasPlace(districts, QStringLiteral("Hoàn Kiếm")));
    EXPECT_FALSE(captureHasPlace(districts, QStringLiteral("Quận 1")));
    EXPECT_TRUE(captureHasPlace(runTask(places.getWards(2)), QStringLiteral("Hàng Bạc")));
    EXPECT_TRUE(runTask(places.getWards(9999)).isEmpty());

    runTask(ekyc::EkycInjector().resetDI());
}

} // namespace
} // namespace tovra::test
