/*
 * Serves document recognition, the face check and the place lists used while a user fills in an
 * identity record. Recognition takes no picture from the request: it finds the newest upload in
 * the user's own folder and reads it on a worker thread behind a deferred response. The face check
 * is decided by the stored path alone. The place lists come from constant tables joined by parent
 * ids, so a client goes from province to district to ward.
 */
#include "sandbox_ekyc_capture.h"

#include "sandbox_request_body.h"

#include "sandbox_backend_api.h"
#include "sandbox_card_reader.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_route_table.h"
#include "sandbox_stored_files.h"

#include <QFile>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using CaptureJ = nlohmann::ordered_json;

/// Reads the user's newest uploaded picture of one side off the server thread, as the hosted
/// recognition does; a picture that shows no card is refused.
HttpResponse captureReadLater(const SandboxContext &context, const SandboxAccount &account,
                              const char *side, CaptureJ (*fields)(const QStringList &))
{
    // For uid abc and side front the prefix is users/abc/ekyc/front_, so pictures of the other
    // side and of other users do not match.
    const QString prefix = QStringLiteral("users/") + account.uid + QStringLiteral("/ekyc/") +
                           QLatin1String(side) + QLatin1Char('_');
    const std::optional<QString> file = newestStoredFile(context, prefix);
    if (!file)
        return backendFail(400, "Chưa có ảnh giấy tờ");
    // The task holds its own copy of the path and a plain function pointer. It touches neither the
    // context nor the account, which belong to the calling thread and may change before it runs.
    QFuture<HttpResponse> reading = QtConcurrent::run([path = *file, fields] {
        QFile picture(path);
        // The file is opened later than it was looked up, so it may be gone by now; the answer is
        // then the same as for no upload.
        if (!picture.open(QIODevice::ReadOnly))
            return backendFail(400, "Chưa có ảnh giấy tờ");
        const CaptureJ read = fields(readCardLines(picture.readAll()));
        return read.is_null() ? backendFail(400, "Không nhận diện được giấy tờ") : backendOk(read);
    });
    return HttpResponse::deferred(std::move(reading));
}

// Covers the three kinds cardFrontFields can answer, and cccd besides.
bool captureKnownKind(const std::string &kind)
{
    return kind == "cmnd" || kind == "cmnd_12" || kind == "cccd" || kind == "cccd_chip";
}

// The parent is the id of the place one level up, or 0 for a province.
struct CapturePlace
{
    qint64 id;
    qint64 parent;
    const char *name;
};

// A few real place names; ids are the sandbox's own.
constexpr CapturePlace kCaptureProvinces[] = {
    {1, 0, "Hà Nội"}, {79, 0, "Hồ Chí Minh"}, {48, 0, "Đà Nẵng"}, {31, 0, "Hải Phòng"}};
// Each parent must be an id from the province table, as 760 belongs to 79; otherwise no province
// would lead to the district.
constexpr CapturePlace kCaptureDistricts[] = {
    {2, 1, "Hoàn Kiếm"},  {3, 1, "Ba Đình"},     {4, 1, "Cầu Giấy"},    {760, 79, "Quận 1"},
    {769, 79, "Thủ Đức"}, {490, 48, "Hải Châu"}, {303, 31, "Hồng Bàng"}};
// The parents are district ids, as 7600 belongs to 760.
constexpr CapturePlace kCaptureWards[] = {{20, 2, "Hàng Bạc"},        {21, 2, "Hàng Trống"},
                                          {30, 3, "Điện Biên"},       {40, 4, "Dịch Vọng"},
                                          {7600, 760, "Bến Nghé"},    {7690, 769, "Thảo Điền"},
                                          {4900, 490, "Thạch Thang"}, {3030, 303, "Minh Khai"}};

// No parent means no filter and lists the whole table. Parent 1 picks districts 2, 3 and 4, and an
// unknown parent gives an empty list, not an error.
template<std::size_t N>
CaptureJ capturePlaces(const CapturePlace (&places)[N], std::optional<qint64> parent)
{
    CaptureJ list = CaptureJ::array();
    for (const CapturePlace &place : places) {
        if (!parent || place.parent == *parent)
            list.push_back(CaptureJ{{"id", place.id}, {"name", place.name}});
    }
    return list;
}

// toLongLong gives 0 for text that is not a number, so the ok flag is needed to tell that from a
// real 0.
std::optional<qint64> captureId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

void addEkycCaptureRoutes(SandboxRouteTable &table)
{
    table.add(
        "POST", QStringLiteral("/api/document-ocr/front"),
        signedInRoute([](SandboxContext &context, const HttpRequest &, SandboxAccount &account) {
            return captureReadLater(context, account, "front", &cardFrontFields);
        }));
    table.add("POST", QStringLiteral("/api/document-ocr/back"),
              signedInRoute(
                  [](SandboxContext &context, const HttpRequest &request, SandboxAccount &account) {
                      // The kind is only checked; the reading of the back does not depend on it.
                      if (!captureKnownKind(RequestBody(request).text("kind")))
                          return backendFail(400, "Loại giấy tờ không hợp lệ");
                      return captureReadLater(context, account, "back", &cardBackFields);
                  }));
    // A face photo passes when it is a picture the user stored in their own folder.
    table.add(
        "POST", QStringLiteral("/api/ekyc/v1/detect/face"),
        signedInRoute([](SandboxContext &, const HttpRequest &request, SandboxAccount &account) {
            const std::string photo = RequestBody(request).text("face_photo");
            // The closing slash matters: without it, uid abc would also match the folder of abcd.
            // The test for ".." refuses a path that starts in the folder and climbs out of it.
            const std::string folder = "users/" + account.uid.toStdString() + "/";
            if (photo.rfind(folder, 0) != 0 || photo.find("..") != std::string::npos)
                return backendFail(400, "Không nhận diện được khuôn mặt");
            return backendOk(CaptureJ{{"is_face", true}});
        }));
    table.add("GET", QStringLiteral("/api/ekyc/v1/provinces"),
              signedInRoute([](SandboxContext &, const HttpRequest &, SandboxAccount &) {
                  return backendOk(capturePlaces(kCaptureProvinces, std::nullopt));
              }));
    table.add("GET", QStringLiteral("/api/ekyc/v1/districts/{id}"),
              signedInRoute([](SandboxContext &, const HttpRequest &request, SandboxAccount &) {
                  const auto id = captureId(request.param(QStringLiteral("id")));
                  // Must stop here, because capturePlaces takes an empty id as no filter and would
                  // list the districts of all provinces.
                  if (!id)
                      return backendFail(400, "Mã tỉnh không hợp lệ");
                  return backendOk(capturePlaces(kCaptureDistricts, id));
              }));
    table.add("GET", QStringLiteral("/api/ekyc/v1/wards/{id}"),
              signedInRoute([](SandboxContext &, const HttpRequest &request, SandboxAccount &) {
                  const auto id = captureId(request.param(QStringLiteral("id")));
                  if (!id)
                      return backendFail(400, "Mã quận không hợp lệ");
                  return backendOk(capturePlaces(kCaptureWards, id));
              }));
}

} // namespace tovra::sandbox
