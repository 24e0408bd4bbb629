#pragma once

#include "features/account/data/user_backend.h"
#include "features/ekyc/domain/ekyc_upload_image_dto.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

namespace tovra::ekyc {

enum class DetectFaceStatusType { standBy, extracting, success, failed };

/// The face step: the photo's check, its storing in the record and the way on. The status and
/// photos stay for the whole run, shared by every visit.
class DetectFaceNotifier final : public QObject
{
    Q_OBJECT

public:
    struct Deps
    {
        std::optional<account::UserBackend> currentRecord;
        /// The stored path of the uploaded photo; empty or failing is a failed upload.
        std::function<QCoro::Task<QString>(EkycUploadImageDto)> uploadImage;
        std::function<QCoro::Task<>(QString address)> detectFace;
        std::function<QCoro::Task<>(account::UserBackend)> updateUserBackend;
        std::function<void()> toAnswersQuestion;
        std::function<void()> backToOnboarding;
        std::function<void(QString message, QString button, std::function<void()> action)>
            showMessage;
        std::function<void(std::exception_ptr)> showError;
        std::function<void(bool shown)> setLoading;
        std::function<void(QString message)> showSnackBar;
    };

    explicit DetectFaceNotifier(Deps deps, QObject *parent = nullptr);

    [[nodiscard]] static DetectFaceStatusType statusType();
    [[nodiscard]] static QString localFacePhoto();
    [[nodiscard]] QString storagePath() const;
    [[nodiscard]] bool isEnableNextButton() const;

    /// An accepted photo of the camera page: uploaded, then checked.
    void usePhoto(QString localPath);
    void onNext();
    /// What "Continue" offers after a failed check: the camera again.
    void setOpenCamera(std::function<void()> openCamera) { m_openCamera = std::move(openCamera); }

    /// Back to the start of a run (sign-out).
    static void reset();

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] QCoro::Task<> uploadAndCheck(QString localPath);
    [[nodiscard]] QCoro::Task<> storePhoto(QString address, bool withLoading);
    void goOn();
    void setStatus(DetectFaceStatusType status);

    Deps m_deps;
    std::function<void()> m_openCamera;
};

/// "/user/" and the part of `address` after its first "/user/" up to the next one; empty when
/// the address holds none.
[[nodiscard]] QString ekycStoragePath(const QString &address);

} // namespace tovra::ekyc
