#pragma once

#include "features/ekyc/document_capture/ui/ekyc_form_pickers.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_address_contact.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::ekyc {

class EkycCheckBoxTitle;
class EkycInformationDatePicker;
class EkycInformationTextField;

/// The review page of a recognised identity document, the same in both capture generations:
/// the app bar, the header, the document's fields, the contact phone and address, the
/// confirmation tick, the notice and Continue. It keeps no values of its own: every edit goes
/// to its hook, and `render` shows what the state holder decided.
class EkycIdentityForm final : public QWidget
{
    Q_OBJECT

public:
    using Level = EkycInformationAddressContact::Level;
    using Place = EkycInformationAddressContact::Place;

    /// What the fields open with.
    struct Values
    {
        QString name;
        std::optional<QDate> birthDay;
        QString idNumber;
        std::optional<QDate> dateOfIssue;
        QString placeOfIssue;
        QString phone;
        Place province;
        Place district;
        Place ward;
        QString contact;
    };

    /// Where each edit goes.
    struct Hooks
    {
        std::function<void(const QString &)> name;
        std::function<void(std::optional<QDate>)> birthDay;
        /// A tap on "Nam" (true) or on "Nữ" (false).
        std::function<void(bool male)> gender;
        std::function<void(const QString &)> idNumber;
        std::function<void(std::optional<QDate>)> dateOfIssue;
        std::function<void(const QString &)> placeOfIssue;
        std::function<void(const QString &)> phone;
        std::function<void(Level, Place)> place;
        /// The current choices, where the place pickers start.
        std::function<EkycPlaces()> places;
        /// Runs before a place picker opens; none when nothing is to be done then.
        std::function<void(Level)> openingPlace;
        std::function<void(const QString &)> contact;
        std::function<void()> confirm;
        std::function<void()> next;
    };

    /// What the page shows at the state holder's last change.
    struct View
    {
        bool nameError = false;
        bool birthDayError = false;
        bool genderError = false;
        bool idError = false;
        bool dateOfIssueError = false;
        bool placeOfIssueError = false;
        bool phoneError = false;
        bool provinceError = false;
        bool districtError = false;
        bool wardError = false;
        bool contactError = false;
        bool male = false;
        bool female = false;
        bool confirmed = false;
        bool notice = false;
    };

    EkycIdentityForm(const Values &values, Hooks hooks, NavigationServiceType &navigation,
                     QWidget *parent = nullptr);

    void render(const View &view);

    /// The text field of an object name: "fullName", "idNumber", "placeOfIssue" or "phone".
    [[nodiscard]] EkycInformationTextField *field(const QString &name) const;
    [[nodiscard]] EkycInformationAddressContact *address() const { return m_address; }
    [[nodiscard]] EkycCheckBoxTitle *gender(bool male) const { return male ? m_male : m_female; }
    [[nodiscard]] EkycCheckBoxTitle *confirmBox() const { return m_confirm; }
    [[nodiscard]] RoundedTovraButton *continueButton() const { return m_continue; }
    [[nodiscard]] QLabel *notice() const { return m_notice; }

private:
    [[nodiscard]] EkycInformationAddressContact::Field placeField(Level level, Place value);

    Hooks m_hooks;
    NavigationServiceType &m_navigation;
    EkycInformationTextField *m_name = nullptr;
    EkycInformationDatePicker *m_birth = nullptr;
    EkycCheckBoxTitle *m_male = nullptr;
    EkycCheckBoxTitle *m_female = nullptr;
    QLabel *m_genderError = nullptr;
    EkycInformationTextField *m_id = nullptr;
    EkycInformationDatePicker *m_issue = nullptr;
    EkycInformationTextField *m_place = nullptr;
    EkycInformationTextField *m_phone = nullptr;
    QLabel *m_phoneError = nullptr;
    EkycInformationAddressContact *m_address = nullptr;
    EkycCheckBoxTitle *m_confirm = nullptr;
    QLabel *m_notice = nullptr;
    RoundedTovraButton *m_continue = nullptr;
};

} // namespace tovra::ekyc
