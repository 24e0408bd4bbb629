#pragma once

#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/stock.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::market {

class StockListArea;
class StockListChangeNotifier;
class StockListPicker;
class StockSearchField;

/// The market's paged stock list in one of three layouts: the standalone search page (with a
/// watch-list picker when opened for a list), the embedded list of a group or an industry, and
/// the trading picker above order entry.
class StockListScreenV2 final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::optional<QString> sector;
        /// Wins over `sector`.
        std::optional<QString> icbCode;
        StockListType type = StockListType::paging;
        OnSearched onSearched;
        std::function<void()> onSearchTap;
        /// A row tap; absent: the stock detail.
        std::function<void(const std::optional<Stock> &)> onTap;
        /// A row tap that chooses the row's symbol; wins over `onTap`.
        std::function<void(const QString &symbol)> onChosen;
        bool isTrading = false;
        bool isMultiSelect = false;
        QSet<QString> selectedStocks;
        std::function<void(const QString &symbol)> onSelectionChanged;
        std::optional<StockListWatchList> watchList;
        bool showFunctions = false;
        bool hideCwAndEtf = false;
        /// Back from the standalone page.
        std::function<void()> onBack;
    };

    /// The holder comes from the market registry.
    explicit StockListScreenV2(Args args, QWidget *parent = nullptr);
    /// With a given holder (tests, benchmarks); the screen owns and disposes it.
    StockListScreenV2(Args args, std::unique_ptr<StockListChangeNotifier> model,
                      QWidget *parent = nullptr);
    ~StockListScreenV2() override;

    [[nodiscard]] StockListChangeNotifier &model() const { return *m_model; }
    [[nodiscard]] StockListArea *area() const { return m_area; }
    [[nodiscard]] StockSearchField *searchField() const { return m_searchField; }
    [[nodiscard]] QLabel *counter() const { return m_counter; }
    [[nodiscard]] RoundedTovraButton *addButton() const { return m_addButton; }
    [[nodiscard]] const StockListPicker *picker() const { return m_picker.get(); }
    /// The embedded layout's picking, set by its screen: whether rows show pick controls, and
    /// which symbols show as picked.
    void setSelection(bool isMultiSelect, QSet<QString> selected);

    /// A tap on a suggestion chip.
    void pickSuggestion(const QString &keyword);
    /// A tap on a row's pick control.
    void tapStatus(const QString &symbol);
    /// "Thêm vào danh sách".
    void pressAdd();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showFailure(const QString &message);
    void build();
    void buildStandalone();
    void buildTrading();
    QWidget *makeSearchField();
    void renderChips();
    void renderCounter();
    void tapRow(const CompanySimple &company, const std::optional<Stock> &quote);
    [[nodiscard]] StockCardStatus statusOf(const QString &symbol) const;

    Args m_args;
    std::unique_ptr<StockListChangeNotifier> m_model;
    std::unique_ptr<StockListPicker> m_picker;
    bool m_shownFailure = false;
    QString m_searchText;
    StockListArea *m_area = nullptr;
    StockSearchField *m_searchField = nullptr;
    QWidget *m_suggestionBox = nullptr;
    QHBoxLayout *m_suggestionChips = nullptr;
    QWidget *m_functionBox = nullptr;
    QHBoxLayout *m_functionChips = nullptr;
    QLabel *m_counter = nullptr;
    RoundedTovraButton *m_addButton = nullptr;
    QStringList m_shownSuggestions;
    QStringList m_shownFunctions;
};

} // namespace tovra::market
