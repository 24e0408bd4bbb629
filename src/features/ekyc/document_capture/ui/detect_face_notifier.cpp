/*
 * Takes an accepted face photo through upload, check and saving in the user's record, then picks
 * the next step. usePhoto() starts uploadAndCheck(), which hands over to storePhoto() once the
 * check passes, and goOn() leaves by the record's ekyc status. Status and local photo live in a
 * function-local static, so a new notifier continues where the last one stopped. Each status
 * change emits changed() for the view. Outside work goes through the callbacks in Deps, and the
 * coroutines test a QPointer before they touch the object again after a wait.
 */
#include "features/ekyc/document_capture/ui/detect_face_notifier.h"

#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_id_card.h"

#include <QPointer>

namespace tovra::ekyc {

namespace {

struct DetectFaceRun
{
    DetectFaceStatusType status = DetectFaceStatusType::standBy;
    QString storedFacePhoto;
    QString localFacePhoto;
};

DetectFaceRun &detectFaceRun()
{
    static DetectFaceRun run;
    return run;
}

} // namespace

QString ekycStoragePath(const QString &address)
{
    static const QString marker = QStringLiteral("/user/");
    const qsizetype first = address.indexOf(marker);
    if (first < 0)
        return {};
    const qsizetype start = first + marker.size();
    const qsizetype next = address.indexOf(marker, start);
    // A length of -1 makes mid() take the rest. For "a/user/7/b/user/9" start is 7 and next is 10,
    // which gives "/user/7/b".
    return marker + address.mid(start, next < 0 ? -1 : next - start);
}

DetectFaceNotifier::DetectFaceNotifier(Deps deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps))
{
    // Each construction overwrites the shared value, so a missing record clears it, while the
    // status and local photo carry over.
    detectFaceRun().storedFacePhoto =
        m_deps.currentRecord ? m_deps.currentRecord->facePhoto : QString();
}

DetectFaceStatusType DetectFaceNotifier::statusType()
{
    return detectFaceRun().status;
}

QString DetectFaceNotifier::localFacePhoto()
{
    return detectFaceRun().localFacePhoto;
}

void DetectFaceNotifier::reset()
{
    detectFaceRun() = DetectFaceRun{};
}

QString DetectFaceNotifier::storagePath() const
{
    // The record keeps the storage path itself ("users/<uid>/…"), as it does for the card sides.
    return ekycCardStoragePath(detectFaceRun().storedFacePhoto);
}

bool DetectFaceNotifier::isEnableNextButton() const
{
    // A failed check keeps the button enabled, because onNext() then offers the camera again.
    const DetectFaceStatusType status = statusType();
    return status == DetectFaceStatusType::success || status == DetectFaceStatusType::failed;
}

void DetectFaceNotifier::setStatus(DetectFaceStatusType status)
{
    detectFaceRun().status = status;
    Q_EMIT changed();
}

void DetectFaceNotifier::usePhoto(QString localPath)
{
    // Set before the upload starts, so the redraw caused by the extracting status already finds
    // the new photo.
    detectFaceRun().localFacePhoto = localPath;
    launch(this, uploadAndCheck(localPath));
}

QCoro::Task<> DetectFaceNotifier::uploadAndCheck(QString localPath)
{
    // Pointer and callbacks are copied before the first wait, since the notifier can be destroyed
    // while a task runs. Later steps call the copies and use the object only while self is set.
    const QPointer<DetectFaceNotifier> self(this);
    const Deps deps = m_deps;
    setStatus(DetectFaceStatusType::extracting);
    QString address;
    std::exception_ptr notUploaded;
    try {
        // Tasks start before their await: the compiler destroys a temporary of the await expression
        // twice.
        auto uploading =
            deps.uploadImage(EkycUploadImageDto{localPath, EkycUploadType::face, false});
        address = co_await std::move(uploading);
    } catch (...) {
        // Kept for later, so that the error is reported only after the check that the notifier
        // still exists.
        notUploaded = std::current_exception();
    }
    if (!self)
        co_return;
    // A photo that never reached the storage is no invalid face: the person learns why and may
    // take it again.
    if (notUploaded) {
        setStatus(DetectFaceStatusType::standBy);
        if (deps.showError)
            deps.showError(notUploaded);
        co_return;
    }
    bool checked = false;
    try {
        // An empty address takes the same way out as a check that throws, and ends as failed.
        if (address.isEmpty())
            throw std::runtime_error("the face photo was not stored");
        auto checking = deps.detectFace(address);
        co_await std::move(checking);
        checked = true;
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("face check failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    if (!checked) {
        setStatus(DetectFaceStatusType::failed);
        co_return;
    }
    co_await storePhoto(address, false);
}

QCoro::Task<> DetectFaceNotifier::storePhoto(QString address, bool withLoading)
{
    const QPointer<DetectFaceNotifier> self(this);
    const Deps deps = m_deps;
    if (withLoading && deps.setLoading)
        deps.setLoading(true);
    bool stored = true;
    // Saves only when there is no record or it has no face photo yet; otherwise stored stays true
    // and the step succeeds without a write.
    if (!deps.currentRecord || deps.currentRecord->facePhoto.isEmpty()) {
        account::UserBackend photo;
        photo.facePhoto = address;
        try {
            auto saving = deps.updateUserBackend(photo);
            co_await std::move(saving);
        } catch (const std::exception &error) {
            debugLog(QStringLiteral("face photo not stored: ") + QString::fromUtf8(error.what()));
            stored = false;
        }
    }
    // Comes before the self test, so the loading state is switched off even when the notifier is
    // gone.
    if (withLoading && deps.setLoading)
        deps.setLoading(false);
    if (!self)
        co_return;
    if (!stored) {
        setStatus(DetectFaceStatusType::standBy);
        // The offered action repeats the save for the same address, with no new upload or check,
        // and this time with the loading state.
        if (deps.showMessage)
            deps.showMessage(i18n(QStringLiteral("error_connect_to_server")),
                             i18n(QStringLiteral("Try again")),
                             [this, address] { launch(this, storePhoto(address, true)); });
        co_return;
    }
    detectFaceRun().storedFacePhoto = address;
    setStatus(DetectFaceStatusType::success);
    goOn();
    // Calls the local copy, since goOn() may have closed the page and destroyed the notifier with
    // it.
    if (deps.showSnackBar)
        deps.showSnackBar(i18n(QStringLiteral("detect_face_success")));
}

void DetectFaceNotifier::goOn()
{
    // An incomplete record leads on to the questions; another status, or no record, leads back to
    // onboarding.
    const bool incomplete =
        m_deps.currentRecord && m_deps.currentRecord->ekycStatus == account::EkycStatus::incomplete;
    if (incomplete) {
        if (m_deps.toAnswersQuestion)
            m_deps.toAnswersQuestion();
    } else if (m_deps.backToOnboarding) {
        m_deps.backToOnboarding();
    }
}

void DetectFaceNotifier::onNext()
{
    switch (statusType()) {
    case DetectFaceStatusType::success:
        goOn();
        break;
    case DetectFaceStatusType::failed:
        if (m_deps.showMessage)
            m_deps.showMessage(i18n(QStringLiteral("invalid_retake_face")),
                               i18n(QStringLiteral("open_camera")), m_openCamera);
        break;
    // standBy and extracting ignore the call, in line with isEnableNextButton().
    default:
        break;
    }
}

} // namespace tovra::ekyc
