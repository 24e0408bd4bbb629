/*
 * Declares a form page as a widget that keeps plain pointers to its notifier, its input fields,
 * two error labels, a notice and a button. Outside code reaches only the notifier and the button,
 * through two accessors.
 */
#pragma once

#include <QWidget>

// Forward declarations are enough here because these types appear only as pointers and references.
class QLabel;

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::ekyc {

class DocumentInformationNotifier;
class EkycCheckBoxTitle;
class EkycInformationAddressContact;
class EkycInformationDatePicker;
class EkycInformationTextField;

/// The route "/ekyc/document_information": the review form of the first generation. Owns its
/// state holder.
class DocumentInformationScreen final : public QWidget
{
    Q_OBJECT

public:
    DocumentInformationScreen(DocumentInformationNotifier *notifier,
                              NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~DocumentInformationScreen() override;

    [[nodiscard]] DocumentInformationNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] RoundedTovraButton *continueButton() const { return m_continue; }

private:
    void render();

    // The one pointer without a default, so the constructor has to set it; the widget pointers
    // below start as null and must be created before anything dereferences them.
    DocumentInformationNotifier *m_notifier;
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
