#pragma once

#include <QWidget>

class QPushButton;

namespace tovra {
class RefreshController;
class NavigationServiceType;
} // namespace tovra

namespace tovra::saving_product {

class SvOverViewCard;
class SvProductBloc;
class SvProductHistoryOverview;

/// The flexible plan's page over the app-wide holder: its card, the latest interest payments and
/// "Hủy đăng ký".
class SvProductScreen final : public QWidget
{
public:
    SvProductScreen(SvProductBloc &bloc, NavigationServiceType &navigation,
                    QWidget *parent = nullptr);
    ~SvProductScreen() override;

    [[nodiscard]] SvOverViewCard *card() const { return m_card; }
    [[nodiscard]] QPushButton *unsubscribeButton() const { return m_unsubscribe; }

private:
    void render();
    void unsubscribe();

    SvProductBloc &m_bloc;
    NavigationServiceType &m_navigation;
    RefreshController *m_refresh;
    SvOverViewCard *m_card;
    SvProductHistoryOverview *m_history;
    QPushButton *m_unsubscribe;
    QWidget *m_content;
    QWidget *m_failure;
};

} // namespace tovra::saving_product
