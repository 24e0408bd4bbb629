#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/buysell/data/model/order_record.h"

#include <QList>

#include <exception>
#include <memory>

namespace tovra {
class RefreshController;
}

namespace tovra::buysell {

class BuySellGetUserOrdersUseCase;

/// The user's orders, ten a page: the first page on creation, again on pull-down, the next on
/// pull-up while the server holds more. A changed order posted by its detail replaces its row.
class OrdersHistoryNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    explicit OrdersHistoryNotifier(std::unique_ptr<BuySellGetUserOrdersUseCase> useCase,
                                   QObject *parent = nullptr);
    ~OrdersHistoryNotifier() override;

    [[nodiscard]] RefreshController &refreshController() { return *m_refreshController; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool hasError() const { return m_hasError; }
    [[nodiscard]] std::exception_ptr error() const { return m_error; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] bool canLoadMore() const { return m_canLoadMore; }
    [[nodiscard]] const QList<Order> &items() const { return m_items; }

    /// The first page with the loading state; also the retry of the error view.
    void loadData();
    /// The first page again, the list staying on screen.
    void reloadData();
    void loadMoreData();
    void dispose() override;

private:
    enum class Request : quint8 { load, reload, more };

    void request(Request kind);
    void applyPage(Request kind, const UserOrdersResponse &response);
    void applyFailure(Request kind, std::exception_ptr error);
    void updateOrderItem(const Order &order);

    std::unique_ptr<BuySellGetUserOrdersUseCase> m_useCase;
    std::unique_ptr<RefreshController> m_refreshController;
    bool m_isLoading = true;
    std::exception_ptr m_error;
    bool m_hasError = false;
    int m_page = 1;
    bool m_canLoadMore = false;
    QList<Order> m_items;
};

} // namespace tovra::buysell
