#include "core/registry/container.h"
#include "features/ekyc/document_capture/data/ekyc_document_api_service.h"
#include "features/ekyc/document_capture/data/province_api_service.h"
#include "features/ekyc/ekyc_injector.h"
#include "platform/identity/identity_client.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovra::test {
namespace {

bool captureHasPlace(const QList<account::Location> &places, const QString &name)
{
    return std::any_of(places.begin(), places.end(),
                       [&name](const account::Location &place) { return place.name == name; });
}

// The capture's server side for a signed-in user: both card sides read, the face check only
// passes a photo in the user's own folder, and the places list by their parent.
TEST(EkycCaptureSandbox, RecognitionFaceCheckAndPlaces)
{
    SandboxSession session;
    session.signIn(QStringLiteral("new@tovra.vn"));
    runTask(ekyc::EkycInjector().initDI());
    Container &c = ekyc::ekycInjector();
    auto &documents = c.get<ekyc::EkycDocumentApiService>();

    const ekyc::DocumentExtractFront front = runTask(documents.extractFront());
    EXPECT_EQ(front.data.value("name", ""), "NGUYỄN VĂN AN");
    const ekyc::DocumentExtractBack back =
        runTask(documents.extractBack(account::DocumentType::cccd));
    EXPECT_EQ(back.data.value("date_of_issue", ""), "20-04-2021");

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
