#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace tovra {
class NavigationServiceType;
class PdfPane;
} // namespace tovra

namespace tovra::saving_product {

class SvProductBloc;
class SvButton;

/// "/new_sv_product/rule": the savings registration contract, its acceptance and "Xác nhận".
class SvProductRule final : public QWidget
{
public:
    using ContractUrl = std::function<QCoro::Task<QString>(QString registrationDate)>;
    SvProductRule(SvProductBloc &bloc, NavigationServiceType &navigation, ContractUrl contractUrl,
                  QWidget *parent = nullptr);

    [[nodiscard]] bool isAccepted() const { return m_accepted; }
    [[nodiscard]] PdfPane *pane() const { return m_pane; }
    void toggleAccepted();
    void confirm();

private:
    QCoro::Task<> loadDocument();
    void renderButton();

    SvProductBloc &m_bloc;
    NavigationServiceType &m_navigation;
    ContractUrl m_contractUrl;
    PdfPane *m_pane;
    QWidget *m_box;
    QWidget *m_buttonSlot;
    SvButton *m_confirm = nullptr;
    bool m_accepted = false;
};

} // namespace tovra::saving_product
