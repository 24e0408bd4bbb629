#pragma once

#include "features/saving_product/navigation/sv_product_navigator.h"

#include <QWidget>

#include <optional>

class QScrollArea;
class QGraphicsOpacityEffect;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::saving_product {

class BankCompareView;
class SvProductBloc;

/// "/new_sv_product": the product, its two plans compared, and the activate buttons.
class NewSvProduct final : public QWidget
{
public:
    NewSvProduct(std::optional<NewSvProductParam> param, SvProductBloc &bloc,
                 NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~NewSvProduct() override;

    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] BankCompareView *compare() const { return m_compare; }
    /// The header's button; null while absent.
    [[nodiscard]] QWidget *headerButton() const { return m_headerButton; }
    /// The floating button; null while absent.
    [[nodiscard]] QWidget *floatingButton() const { return m_floating; }
    /// The pinned bar over the header, with its collapsing title.
    [[nodiscard]] QWidget *bar() const { return m_bar; }
    /// Either activate button's press.
    void onActivate();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void renderButtons();
    [[nodiscard]] bool hideButton() const { return m_param && m_param->hideButton; }

    std::optional<NewSvProductParam> m_param;
    SvProductBloc &m_bloc;
    NavigationServiceType &m_navigation;
    int m_selectedIndex;
    QScrollArea *m_scroll;
    QWidget *m_bar;
    QWidget *m_headerSlot;
    QWidget *m_headerButton = nullptr;
    QWidget *m_floating = nullptr;
    QGraphicsOpacityEffect *m_floatingOpacity = nullptr;
    BankCompareView *m_compare;
    int m_expandedHeight;
    bool m_shownActive = false;
    bool m_shownAppBar = false;
};

} // namespace tovra::saving_product
