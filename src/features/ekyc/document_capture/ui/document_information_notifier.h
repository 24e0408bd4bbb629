#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/account/data/user_backend.h"
#include "features/ekyc/document_capture/domain/document_extract_v2.h"

#include <functional>
#include <set>

namespace tovra::ekyc {

/// The first generation's review form: the recognised document completed by the user, the
/// contact phone and address, validation and the save into the identity record. The gender,
/// contact values and the tick outlive the form until the checklist closes.
class DocumentInformationNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    using Place = std::optional<account::Location>;

    struct Deps
    {
        std::optional<account::UserBackend> currentRecord;
        std::function<QCoro::Task<>(account::UserBackend)> updateUserBackend;
        std::function<void()> toDetectFace;
        std::function<void()> backToOnboarding;
        std::function<int()> currentYear;
        std::function<void(QString message)> showMessage;
        std::function<void(std::exception_ptr, std::function<void()> retry)> showError;
        std::function<void(bool shown)> setLoading;
        std::function<void(QString message)> showSnackBar;
    };

    enum class Field {
        name,
        birthDay,
        gender,
        id,
        dateOfIssue,
        placeOfIssue,
        contact,
        province,
        district,
        ward,
        phone
    };

    DocumentInformationNotifier(DocumentExtractV2 document, Deps deps, QObject *parent = nullptr);

    [[nodiscard]] const DocumentExtractV2 &documentExtract() const { return m_document; }
    [[nodiscard]] bool isError(Field field) const;
    [[nodiscard]] bool anyError() const;
    [[nodiscard]] QString gender() const;
    [[nodiscard]] static bool isMale();
    [[nodiscard]] static bool isFemale();
    [[nodiscard]] static bool isRechecked();
    [[nodiscard]] static QString contactAddress();
    [[nodiscard]] static QString contactPhone();
    [[nodiscard]] static Place province();
    [[nodiscard]] static Place district();
    [[nodiscard]] static Place ward();
    /// Back to none when the checklist closes.
    static void clear();

    [[nodiscard]] QString fullName() const { return m_name; }
    [[nodiscard]] std::optional<QDate> birthDay() const { return m_birth; }
    [[nodiscard]] QString idNumber() const { return m_id; }
    [[nodiscard]] std::optional<QDate> dateOfIssue() const { return m_issue; }
    [[nodiscard]] QString placeOfIssue() const { return m_place; }

    void setFullName(const QString &name);
    void setBirthDay(std::optional<QDate> date);
    void setIdNumber(const QString &number);
    void setDateOfIssue(std::optional<QDate> date);
    void setPlaceOfIssue(const QString &place);
    void setContactPhone(const QString &phone);
    void setContactAddress(const QString &address);
    void setProvince(Place place);
    void setDistrict(Place place);
    void setWard(Place place);
    /// A tap on "Nam" or "Nữ": toggles it and clears the other.
    void isSelectMale(bool selected);
    void isSelectFemale(bool selected);
    void enableContinueButton(bool rechecked);
    /// Clears the field's error before its picker opens.
    void clearError(Field field);

    void onNext();
    /// The record the save sends.
    [[nodiscard]] account::UserBackend recordToSave() const;

private:
    [[nodiscard]] QCoro::Task<> save();
    void writeBack();

    Deps m_deps;
    DocumentExtractV2 m_document;
    QString m_name;
    std::optional<QDate> m_birth;
    std::optional<QDate> m_expiry;
    QString m_id;
    std::optional<QDate> m_issue;
    QString m_place;
    QString m_frontImage;
    QString m_backImage;
    std::set<Field> m_errors;
};

} // namespace tovra::ekyc
