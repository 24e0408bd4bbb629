/*
 * Connects the market feature to the rest of the application: its news, its document hook, the way
 * to its tab and the trade, deposit and withdraw actions of its stock lists. A news query goes to
 * MagazineMarketNews, which creates a magazine repository, awaits its articles and turns them into
 * the market's own type through marketArticles and marketArticle. wireMarket sets these hooks
 * first and registers the market's pages last. The navigation and the tab bar are looked up when a
 * hook runs, not while the wiring is done.
 */
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/deposit_withdraw/deposit_withdraw_routes.h"
#include "features/magazine/domain/magazine_news_repository.h"
#include "features/magazine/magazine_injector.h"
#include "features/market/domain/market_news_source.h"
#include "features/market/market_injector.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"
#include "features/market/ui/market_pages.h"
#include "features/trading/trading_routes.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra::wiring {

namespace {

// The two article types share no base, so each field is copied by hand: a field added to both
// reaches the market only once it is listed here. Designated initializers must keep the order in
// which market::NewsArticle declares its fields.
market::NewsArticle marketArticle(const magazine::Article &article)
{
    market::NewsArticle shown{.category = article.category,
                              .contentType = article.contentType,
                              .id = article.id,
                              .imageUrl = article.imageUrl,
                              .source = article.source,
                              .subtitle = article.subtitle,
                              .timestamp = article.timestamp,
                              .title = article.title,
                              .rowId = article.rowId};
    // Of each company only the symbol is carried over, in the article's order. An article about
    // two stocks gives two entries, one about none leaves the list empty.
    for (const magazine::SymbolCompany &company : article.stocks)
        shown.stocks.append(market::SymbolCompany{company.symbol});
    return shown;
}

QList<market::NewsArticle> marketArticles(const QList<magazine::Article> &articles)
{
    QList<market::NewsArticle> shown;
    shown.reserve(articles.size());
    for (const magazine::Article &article : articles)
        shown.append(marketArticle(article));
    return shown;
}

// There is no default case, so a compiler can warn when an outlet is added to the market's enum
// but not here. `all` breaks out and shares the last return with any value that no case covers.
magazine::NewsCategory magazineOutlet(market::NewsCategory outlet)
{
    switch (outlet) {
    case market::NewsCategory::all:
        break;
    case market::NewsCategory::vnexpress:
        return magazine::NewsCategory::vnexpress;
    case market::NewsCategory::cafef:
        return magazine::NewsCategory::cafef;
    case market::NewsCategory::vsd:
        return magazine::NewsCategory::vsd;
    case market::NewsCategory::vietstock:
        return magazine::NewsCategory::vietstock;
    }
    return magazine::NewsCategory::all;
}

// The market's news is the magazine's, read through a repository made for each query.
class MagazineMarketNews final : public market::MarketNewsSource
{
public:
    QCoro::Task<QList<market::NewsArticle>> latest(int limit) override
    {
        // The repository is kept in a local, so it lives in the coroutine's frame until the
        // articles have arrived. The other queries of this class do the same.
        const auto news = magazine::magazineInjector().create<magazine::MagazineNewsRepository>();
        auto reading = news->getFirstListArticleDocumentSnapshot(limit);
        const QList<magazine::Article> articles = co_await std::move(reading);
        co_return marketArticles(articles);
    }
    QCoro::Task<QList<market::NewsArticle>> fromOutlet(market::NewsCategory outlet,
                                                       int limit) override
    {
        // `all` is not sent as a category but answered by the unfiltered query: fromOutlet(all,
        // 20) gives what latest(20) gives, and the category query sees named outlets.
        if (outlet == market::NewsCategory::all) {
            auto reading = latest(limit);
            co_return co_await std::move(reading);
        }
        const auto news = magazine::magazineInjector().create<magazine::MagazineNewsRepository>();
        auto reading =
            news->getFirstListArticleByCategoryDocumentSnapshot(magazineOutlet(outlet), limit);
        const QList<magazine::Article> articles = co_await std::move(reading);
        co_return marketArticles(articles);
    }
    QCoro::Task<QList<market::NewsArticle>> aboutStock(QString symbol, int limit) override
    {
        const auto news = magazine::magazineInjector().create<magazine::MagazineNewsRepository>();
        // The symbol came in by value, so the coroutine owns it and can move it on; the caller's
        // string may be gone by the time the answer arrives.
        auto reading = news->getFirstListArticleByStockDocumentSnapshot(std::move(symbol), limit);
        const QList<magazine::Article> articles = co_await std::move(reading);
        co_return marketArticles(articles);
    }
    QCoro::Task<QList<market::NewsArticle>> fromSeveralSources(int limit) override
    {
        const auto news = magazine::magazineInjector().create<magazine::MagazineNewsRepository>();
        auto reading = news->getMultiArticleDocumentSnapshot(limit);
        const QList<magazine::Article> articles = co_await std::move(reading);
        co_return marketArticles(articles);
    }
};

} // namespace

void wireMarket(RouteTable &table, AppChangeNotifier &)
{
    market::configureMarket(required<market::MarketAppHooks>(
        "market::MarketAppHooks", {.documents = &documents,
                                   .selectMarketTab =
                                       [] {
                                           // The view model is looked up at the moment the tab is
                                           // changed, so it need not be resolved while the hooks
                                           // are being set.
                                           locator().get<screens::MainTabBarViewModel>().changeTab(
                                               screens::MainTabBarItem::marketPlace);
                                       },
                                   .news = std::make_shared<MagazineMarketNews>()}));
    market::setStockListTradeHooks(required<market::StockListTradeHooks>(
        "market::StockListTradeHooks",
        {.trade =
             [](bool sell) {
                 // Only the side is filled in: true opens Sell and false opens Buy, with no quote
                 // or holding chosen beforehand.
                 trading::TradingScreenParams params;
                 params.side = sell ? buysell::OrderBuySell::Sell : buysell::OrderBuySell::Buy;
                 launch(nullptr, navigation().push(trading::kTradingDetailRoute, params));
             },
         .deposit =
             [] { launch(nullptr, navigation().push(deposit_withdraw::kDwDepositInputRoute)); },
         .withdraw =
             [] { launch(nullptr, navigation().push(deposit_withdraw::kDwWithdrawInputRoute)); }}));
    // The news source above reads through the magazine's repositories, so the magazine is given
    // the same document function as the market.
    magazine::setMagazineDocumentClient(&documents);
    market::registerMarketPages(table);
}

} // namespace tovra::wiring
