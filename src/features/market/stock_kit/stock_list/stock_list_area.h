#pragma once

#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/stock.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"

#include <QAbstractListModel>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

namespace tovra {
class SmartRefresher;
class VirtualListView;
} // namespace tovra

namespace tovra::market {

class StockListChangeNotifier;

/// The companies shown by a list area, as rows of a model; a price change touches every row,
/// and the virtualised list rebinds only the visible ones.
class StockListRowsModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] const CompanySimple &company(int row) const { return m_rows.at(row); }

    void setRows(QList<CompanySimple> rows);
    void touchAll();

private:
    QList<CompanySimple> m_rows;
};

/// A covered warrant has terms or an 8-character symbol starting with "C"; any other symbol
/// that is not 3 characters long is an ETF.
[[nodiscard]] bool isCoveredWarrantOrEtf(const CompanySimple &company);

/// The list part of every stock list layout: row placeholders while the first page loads, the
/// empty view, or the pull-to-refresh list of live rows.
class StockListArea final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        bool hideCwAndEtf = false;
        /// Each row's trailing control.
        std::function<StockCardStatus(const QString &symbol)> statusOf;
        /// Given: the control shows membership of these symbols instead.
        std::function<std::optional<QStringList>()> listSymbols;
        std::function<void(const CompanySimple &, const std::optional<Stock> &)> onRowTap;
        std::function<void(const QString &symbol)> onStatusTap;
        int bottomSpacing = 0;
    };

    StockListArea(StockListChangeNotifier &model, Args args, QWidget *parent = nullptr);
    ~StockListArea() override;

    /// The trailing controls changed (a pick): the visible rows are drawn again.
    void refreshRows();

    [[nodiscard]] VirtualListView *list() const { return m_list; }
    [[nodiscard]] StockListRowsModel *rows() const { return m_rows; }
    [[nodiscard]] QWidget *skeleton() const { return m_skeleton; }
    [[nodiscard]] QWidget *emptyView() const { return m_empty; }
    [[nodiscard]] QWidget *currentView() const;
    /// What the row of `row` shows; remembers its values for the next build.
    [[nodiscard]] LiveStockCard::Data cardData(int row);

private:
    void render();

    StockListChangeNotifier &m_model;
    Args m_args;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_empty = nullptr;
    VirtualListView *m_list = nullptr;
    StockListRowsModel *m_rows = nullptr;
    SmartRefresher *m_refresher = nullptr;
    QList<CompanySimple> m_shownCompanies;
    /// What each symbol's row showed at its last build; kept for the screen's life.
    QHash<QString, StockPreviousValue> m_previousValues;
};

} // namespace tovra::market
