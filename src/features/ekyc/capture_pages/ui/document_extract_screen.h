/*
 * Declares the form page that shows and edits the state of a TakeDocumentCubit. The constructor
 * builds the widgets and connects to the cubit, and each state change runs render(). The accessors
 * hand out the live widgets, which stay owned by the page.
 */
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::ekyc {

class EkycCheckBoxTitle;
class EkycInformationAddressContact;
class EkycInformationDatePicker;
class EkycInformationTextField;
class TakeDocumentCubit;

/// The last page of the second-generation capture: the recognised data as a form whose every
/// edit goes into the shared capture state, the contact phone and address, the confirmation
/// tick and Continue.
class DocumentExtractScreen final : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of neither argument; `navigation` is kept as a reference and must outlive
    // the page.
    DocumentExtractScreen(TakeDocumentCubit &cubit, NavigationServiceType &navigation,
                          QWidget *parent = nullptr);
    ~DocumentExtractScreen() override;

    // The flag as of the last render(), not read afresh from the cubit.
    [[nodiscard]] bool showError() const { return m_showError; }
    // Null if no text field has this object name.
    [[nodiscard]] EkycInformationTextField *field(const QString &name) const;
    [[nodiscard]] EkycInformationAddressContact *address() const { return m_address; }
    [[nodiscard]] EkycCheckBoxTitle *gender(bool male) const { return male ? m_male : m_female; }
    [[nodiscard]] EkycCheckBoxTitle *confirmBox() const { return m_confirm; }
    [[nodiscard]] RoundedTovraButton *continueButton() const { return m_continue; }
    [[nodiscard]] QLabel *notice() const { return m_notice; }

private:
    void render();

    // Becomes null when the cubit is destroyed; render() and the destructor test it before use.
    QPointer<TakeDocumentCubit> m_cubit;
    NavigationServiceType &m_navigation;
    bool m_showError = false;
    // The widget pointers are set once in the constructor and then belong to Qt's parent tree, so
    // they must not be deleted by hand.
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
