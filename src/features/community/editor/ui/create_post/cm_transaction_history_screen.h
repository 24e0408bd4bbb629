#pragma once

#include "features/buysell/data/model/order_record.h"
#include "widgets/controls/tap_area.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class NavigationServiceType;
class ScrollPage;
class SmartRefresher;
} // namespace tovra

namespace tovra::community {

class OrderHistoryBloc;

/// One order of the picker: the order card, framed in the primary colour when chosen, with its
/// check mark on the right.
class CmOrderHistoryCard final : public TapArea
{
public:
    CmOrderHistoryCard(const buysell::Order &order, bool selected, std::function<void()> onTap,
                       QWidget *parent = nullptr);

    [[nodiscard]] bool isSelected() const { return m_selected; }

private:
    bool m_selected;
};

/// The user's filled orders, ten a page, one of them chosen; pulling down reloads the first
/// page, pulling up at the end brings the next. "Xong" re-reads the chosen order and hands it
/// over.
class CmTransactionHistoryScreen final : public QWidget
{
public:
    CmTransactionHistoryScreen(std::function<void(const buysell::Order &)> onPicked,
                               NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~CmTransactionHistoryScreen() override;

    [[nodiscard]] const QList<CmOrderHistoryCard *> &rows() const { return m_rows; }
    [[nodiscard]] TapArea *doneButton() const { return m_done; }
    [[nodiscard]] OrderHistoryBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] ScrollPage *list() const { return m_list; }
    [[nodiscard]] int page() const { return m_page; }

private:
    [[nodiscard]] QCoro::Task<> finish();
    void refresh();
    void loadMore();
    void select(const QString &id);
    void render();

    std::function<void(const buysell::Order &)> m_onPicked;
    NavigationServiceType &m_navigation;
    std::unique_ptr<OrderHistoryBloc> m_bloc;
    ScrollPage *m_list;
    SmartRefresher *m_refresher;
    TapArea *m_done;
    QList<CmOrderHistoryCard *> m_rows;
    std::optional<QString> m_selected;
    int m_page = 1;
};

} // namespace tovra::community
