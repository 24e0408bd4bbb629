#pragma once

#include "core/clock.h"
#include "core/rx/stream.h"
#include "core/rx/subscription.h"
#include "features/account/data/user_backend.h"
#include "features/ekyc/data/ekyc_document_api_service.h"
#include "features/ekyc/document_capture/domain/take_document_state.h"
#include "features/ekyc/document_capture/domain/utils_scanner.h"
#include "features/ekyc/domain/ekyc_upload_image_dto.h"

#include <QCoroTask>
#include <QObject>
#include <set>

#include <functional>

namespace tovra::ekyc {

/// The state of one visit of the document capture, shared by its screen, camera page and form.
class TakeDocumentCubit final : public QObject
{
    Q_OBJECT

public:
    /// What the holder reaches of the identity feature and the screens.
    struct Deps
    {
        std::function<rx::Stream<account::UserBackend>()> recordStream;
        std::function<QCoro::Task<DocumentExtractFront>()> extractFront;
        std::function<QCoro::Task<DocumentExtractBack>(account::DocumentType)> extractBack;
        /// The stored path of the uploaded picture.
        std::function<QCoro::Task<QString>(EkycUploadImageDto)> uploadImage;
        std::function<QCoro::Task<>(account::UserBackend)> updateUserBackend;
        std::function<QCoro::Task<std::optional<account::DocumentType>>(account::DocumentType)>
            chooseKind;
        std::function<void()> openGuide;
        std::function<void()> toDetectFace;
        /// The device's calendar year.
        std::function<int()> currentYear;
        std::function<void(QString message)> showMessage;
        /// Shows the error with a retry button; runs `retry` when it is pressed.
        std::function<void(std::exception_ptr error, std::function<void()> retry)> showError;
        std::function<void(bool shown)> setLoading;
        std::function<void(QString message)> showSnackBar;
        /// A compressed copy of the picture for the upload; empty when it cannot be made.
        std::function<QString(QString path)> compressImage;
    };

    explicit TakeDocumentCubit(Deps deps, QObject *parent = nullptr);
    ~TakeDocumentCubit() override;

    [[nodiscard]] const TakeDocumentState &state() const { return m_state; }

    void getDataUser();
    void changeNationType();
    /// Keeps the picture of a side and what was read on it; false, keeping nothing, when nothing
    /// was read or its dates cannot be read.
    bool takeFrontCameraCompleted(QString path, std::optional<ExtractFrontOutPut> output);
    bool takeBackCameraCompleted(QString path, std::optional<ExtractBackOutPut> output);

    void updateFullName(const QString &name);
    void updateBirthDay(std::optional<QDate> date);
    void updateGender(const QString &gender);
    void updateID(const QString &number);
    void updateDateOfIssue(std::optional<QDate> date);
    void updatePlaceOfIssue(const QString &place);
    void updatePhoneNumber(const QString &phone);
    /// A new province clears the district and ward chosen under the old one.
    void updateProvince(std::optional<account::Location> province);
    /// A new district clears the ward chosen under the old one.
    void updateDistrict(std::optional<account::Location> district);
    void updateWard(std::optional<account::Location> ward);
    void updateContract(const QString &line);
    void updateEnableContinueButton();

    [[nodiscard]] bool isErrorAll() const;
    void next();
    /// Ends the record subscription; later records are not handled.
    void close();

    /// The record as a whole new state.
    [[nodiscard]] static TakeDocumentState stateFromRecord(const account::UserBackend &record);

Q_SIGNALS:
    void stateChanged();

private:
    enum class Edited {
        name,
        birthDay,
        gender,
        id,
        dateOfIssue,
        placeOfIssue,
        phone,
        address,
        confirm,
        front,
        back
    };

    void emitState(TakeDocumentState state);
    void onRecord(const account::UserBackend &record);
    void editFront(Edited field, const std::function<void(DocumentExtractFrontV2 &)> &change);
    void editBack(Edited field, const std::function<void(DocumentExtractBackV2 &)> &change);
    [[nodiscard]] TakeDocumentState keepEdits(TakeDocumentState fresh) const;
    [[nodiscard]] QCoro::Task<> uploadImageToStorage(QString path, bool isFront);
    [[nodiscard]] QCoro::Task<> extractFrontFromBE();
    [[nodiscard]] QCoro::Task<> extractBackFromBE();
    [[nodiscard]] QCoro::Task<> chooseKind();
    [[nodiscard]] QCoro::Task<> updateUserBackend(account::UserBackend record);
    [[nodiscard]] account::UserBackend recordToSave() const;

    Deps m_deps;
    TakeDocumentState m_state;
    rx::Subscription m_record;
    TimerHandle m_guide;
    std::set<Edited> m_edited;
    bool m_hasRecord = false;
    bool m_saved = false;
};

/// The contact phone rule of the identity forms, on "+84" followed by what was typed.
[[nodiscard]] bool isCapturePhoneNumber(const QString &phone);

} // namespace tovra::ekyc
