#pragma once

#include "features/market/domain/model/news_article.h"

#include <QWidget>

class QVBoxLayout;

namespace tovra::market {

class StockChangeNotifier;

/// The overview tab's news page: the recent articles about the stock; a tap opens the source.
class StockOverviewNews final : public QWidget
{
    Q_OBJECT

public:
    explicit StockOverviewNews(StockChangeNotifier &notifier, QWidget *parent = nullptr);

private:
    void render();

    StockChangeNotifier &m_notifier;
    QList<NewsArticle> m_shown;
    bool m_built = false;
    QVBoxLayout *m_column = nullptr;
};

} // namespace tovra::market
