#pragma once

#include <QWidget>

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::ekyc {

class DocumentInformationNotifier;
class EkycIdentityForm;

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
    [[nodiscard]] EkycIdentityForm *form() const { return m_form; }
    [[nodiscard]] RoundedTovraButton *continueButton() const;

private:
    void render();

    DocumentInformationNotifier *m_notifier;
    EkycIdentityForm *m_form = nullptr;
};

} // namespace tovra::ekyc
