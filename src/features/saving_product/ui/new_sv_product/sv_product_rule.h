/*
 * Declares the page that shows the contract and gathers its acceptance; the acceptance flag links
 * the box, the confirm button and confirm().
 */
#pragma once

#include <QCoroTask>
#include <QWidget>

#include <memory>

namespace tovra {
class NavigationServiceType;
class PdfPane;
} // namespace tovra

namespace tovra::saving_product {

class SvProductBloc;
class SavingRegistrationContract;
class SvButton;

/// "/new_sv_product/rule": the savings registration contract, its acceptance and "Xác nhận".
class SvProductRule final : public QWidget
{
public:
    SvProductRule(SvProductBloc &bloc, NavigationServiceType &navigation,
                  std::shared_ptr<SavingRegistrationContract> contract, QWidget *parent = nullptr);

    [[nodiscard]] bool isAccepted() const { return m_accepted; }
    [[nodiscard]] PdfPane *pane() const { return m_pane; }
    void toggleAccepted();
    void confirm();

private:
    QCoro::Task<> loadDocument();
    void renderButton();

    SvProductBloc &m_bloc;
    NavigationServiceType &m_navigation;
    std::shared_ptr<SavingRegistrationContract> m_contract;
    PdfPane *m_pane;
    QWidget *m_box;
    QWidget *m_buttonSlot;
    // Replaced on each toggle, so don't hold on to this pointer across a call to toggleAccepted().
    SvButton *m_confirm = nullptr;
    // The acceptance box holds a reference to this field, so changing it needs a repaint of m_box
    // and a new confirm button.
    bool m_accepted = false;
};

} // namespace tovra::saving_product
