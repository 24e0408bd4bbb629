#pragma once

#include "core/rx/stream.h"
#include "core/rx/subscription.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/live_price_map.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tovra::market {

class MarketStockRow;

/// The member stocks of a group, industry or index with live prices; in selection mode a tap
/// picks or unpicks a row instead of opening it.
class MarketMemberStockList final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        rx::Stream<LivePrices> livePrices;
        std::function<void(const CompanySimple &)> onOpen;
        std::function<void(const QString &symbol)> onSelectionChanged;
    };

    explicit MarketMemberStockList(Args args, QWidget *parent = nullptr);

    void setCompanies(const QList<CompanySimple> &companies);
    /// `picked` in pick order.
    void setSelection(bool selecting, const QStringList &picked);
    [[nodiscard]] QList<MarketStockRow *> rows() const { return m_rows; }

private:
    void showQuotes();

    Args m_args;
    QVBoxLayout *m_column = nullptr;
    QList<MarketStockRow *> m_rows;
    LivePrices m_prices;
    bool m_selecting = false;
    rx::Subscription m_subscription;
};

} // namespace tovra::market
