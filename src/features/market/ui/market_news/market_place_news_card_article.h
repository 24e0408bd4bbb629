#pragma once

#include "features/market/domain/model/news_article.h"
#include "features/market/domain/model/stock.h"

#include <QAbstractButton>
#include <QList>

#include <functional>

class QLabel;

namespace tovra::market {

/// The one card of a news article: picture, the mentioned tickers with their live change,
/// title, source host and age. The whole card is the tap target; a chip opens its stock.
class MarketPlaceNewsCardArticle final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Args
    {
        NewsArticle article;
        /// The chips, chosen by the owner (quotes of the article's symbols that have one).
        QList<Stock> stocks;
        std::function<void()> onTap;
        std::function<void(const Stock &)> onStockTap;
    };

    explicit MarketPlaceNewsCardArticle(Args args, QWidget *parent = nullptr);

    [[nodiscard]] const NewsArticle &article() const { return m_args.article; }
    [[nodiscard]] QList<QAbstractButton *> chips() const { return m_chips; }
    /// The host of the source address in lower case.
    [[nodiscard]] static QString sourceHost(const QUrl &source);

    static constexpr int kPicture = 56;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
    QList<QAbstractButton *> m_chips;
};

} // namespace tovra::market
