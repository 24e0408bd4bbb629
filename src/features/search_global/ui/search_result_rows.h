#pragma once

#include "features/magazine/domain/model/article.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/stock.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/search_global/data/search_records.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tovra::live_stock {
class LiveStockBloc;
}

namespace tovra::search_global {

/// A stock of the results with its live price; takes no space while the symbol has no quote.
class SearchStockResultTile final : public QWidget
{
    Q_OBJECT

public:
    SearchStockResultTile(live_stock::LiveStockBloc &liveStocks, market::CompanySimple company,
                          QWidget *parent = nullptr);
    ~SearchStockResultTile() override;

    [[nodiscard]] const market::CompanySimple &company() const { return m_company; }
    /// The row shown now; none while the symbol has no quote.
    [[nodiscard]] market::LiveStockCard *card() const { return m_card.data(); }

private:
    QWidget *build(QWidget *parent, const market::Stock *quote);
    [[nodiscard]] bool isWatched() const;
    void showWatched(market::LiveStockCard &card) const;

    market::CompanySimple m_company;
    QPointer<market::LiveStockCard> m_card;
    /// The quote shown last; the row animates from it.
    std::optional<market::Stock> m_shown;
};

/// A news article: its picture, the chips of the stocks it names, the title, the source's
/// host and how long ago it was published.
class SearchArticleCard final : public QAbstractButton
{
    Q_OBJECT

public:
    SearchArticleCard(live_stock::LiveStockBloc &liveStocks, magazine::Article article,
                      QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    magazine::Article m_article;
};

/// A lesson of the education course; opens the course.
class SearchResultEduItem final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SearchResultEduItem(EduItem item, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EduItem m_item;
    QColor m_backdrop;
};

} // namespace tovra::search_global
