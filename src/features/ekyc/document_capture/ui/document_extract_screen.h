#pragma once

#include <QPointer>
#include <QWidget>

namespace tovra {
class NavigationServiceType;
} // namespace tovra

namespace tovra::ekyc {

class EkycIdentityForm;
class TakeDocumentCubit;

/// The last page of the second-generation capture: the recognised data as a form whose every
/// edit goes into the shared capture state, the contact phone and address, the confirmation
/// tick and Continue.
class DocumentExtractScreen final : public QWidget
{
    Q_OBJECT

public:
    DocumentExtractScreen(TakeDocumentCubit &cubit, NavigationServiceType &navigation,
                          QWidget *parent = nullptr);
    ~DocumentExtractScreen() override;

    [[nodiscard]] bool showError() const { return m_showError; }
    [[nodiscard]] EkycIdentityForm *form() const { return m_form; }

private:
    void render();

    QPointer<TakeDocumentCubit> m_cubit;
    bool m_showError = false;
    EkycIdentityForm *m_form = nullptr;
};

} // namespace tovra::ekyc
