// The market's stock list of 1,600 companies while prices change: one frame is the price map's
// emission, the rebinding of the visible rows and their paint on the window, while the user
// scrolls. The row runs on a real screen (an X display): offscreen or minimal it fails and says so.

#include "bench_screen.h"
#include "core/rx/subject.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/stock_kit/navigation/stock_list_navigator.h"
#include "features/market/stock_kit/stock_list/stock_list_area.h"
#include "features/market/stock_kit/stock_list/stock_list_change_notifier.h"
#include "features/market/stock_kit/stock_list/stock_list_screen_v2.h"
#include "features/market/stock_kit/stock_list/stock_list_use_cases.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/virtual_list_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QScrollBar>

namespace {

using namespace tovra;
using namespace tovra::market;

// BenchUseCases::rows() and the price map in StockListBench both count up to this and name their
// entries through benchSymbol(), so each listed company has a quote.
constexpr int kRows = 1600;
// The simulator's pace: a few hundred quote changes a second spread over 60 frames.
constexpr int kChangesPerFrame = 8;

QString benchSymbol(int i)
{
    // The number is padded to four digits, so row 7 is "S0007" and row 1599 is "S1599". The list
    // and the price map meet only through this text, so both must get it from here.
    return QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Answers the list's requests from memory: each coroutine returns without awaiting anything, so no
// network or database time enters a frame.
class BenchUseCases final : public StockListUseCases
{
public:
    static QList<CompanySimple> rows()
    {
        QList<CompanySimple> rows;
        for (int i = 0; i < kRows; ++i) {
            CompanySimple company;
            company.symbol = benchSymbol(i);
            company.name = QStringLiteral("Công ty cổ phần số %1").arg(i);
            rows.append(company);
        }
        return rows;
    }

    QCoro::Task<QList<CompanySimple>> getListCompany() override { co_return rows(); }
    QCoro::Task<QList<CompanySimple>> getMoreListCompany(QString) override { co_return {}; }
    QCoro::Task<QList<CompanySimple>> searchListCompany(QString) override { co_return {}; }
    QCoro::Task<QList<CompanySimple>> searchMoreListCompany(int, QString) override { co_return {}; }
    QCoro::Task<QList<CompanySimple>> getListCompanyBySymbols(QStringList) override
    {
        co_return {};
    }
    /// The whole list as one group: the embedded layout, as a group screen shows it.
    QCoro::Task<QList<CompanySimple>> getListCompanyBySector(QString, QString last) override
    {
        // An empty `last` asks for the first page and gets all the rows; a later page is empty, so
        // the list never grows past kRows.
        co_return last.isEmpty() ? rows() : QList<CompanySimple>{};
    }
    QCoro::Task<QList<CompanySimple>> getListCompanyByIndustry(QString, QString) override
    {
        co_return {};
    }
    QCoro::Task<QStringList> getSuggestions(QString) override { co_return {}; }
};

// Satisfies the notifier's need for a navigator while doing nothing, so no call on it can leave
// the list being measured.
class BenchNavigator final : public StockListNavigator
{
public:
    void start(std::optional<StockListNavigatorDto>) override {}
    void toDetail(QString, std::optional<CWDetail>) override {}
    void toBuy() override {}
    void toSell() override {}
    void toDeposit() override {}
    void toWithdrawal() override {}
};

// Builds a fresh quote whose other figures follow from the price alone. For 20000, the change is
// 20000 % 3 - 1 = 1 and the percentage is 400 / 100 - 3.5 = 0.5; over all prices they stay within
// -1 to 1 and -3.5 to 3.49.
LivePriceMap::Quote benchQuote(int i, qint64 price)
{
    Stock stock;
    stock.symbol = benchSymbol(i);
    stock.matchedPrice = price;
    stock.ceiling = 200000;
    stock.floor = 1000;
    stock.priceChange = price % 3 - 1;
    stock.priceChangePercent = double(price % 700) / 100 - 3.5;
    return std::make_shared<const Stock>(stock);
}

// Holds the shown screen and the prices that feed it. tick() changes only `map`; paintFrame()
// publishes it, so several ticks reach the screen as one emission.
struct StockListBench
{
    StockListBench()
    {
        std::vector<QString> symbols;
        std::vector<LivePriceMap::Quote> quotes;
        // Symbols and quotes are parallel: entry i of each belongs to row i. Prices start at 20000
        // and rise by 10 a row to 35990, well between the floor and ceiling that benchQuote()
        // sets.
        for (int i = 0; i < kRows; ++i) {
            symbols.push_back(benchSymbol(i));
            quotes.push_back(benchQuote(i, 20000 + i * 10));
        }
        map = LivePriceMap::fromSnapshot(std::move(symbols), quotes);
        prices.add(std::make_shared<const LivePriceMap>(map));
        auto model = std::make_unique<StockListChangeNotifier>(StockListChangeNotifier::Args{
            .livePrices = prices.stream(),
            .navigator = navigator,
            .onSearched = {},
            .useCases = std::make_unique<BenchUseCases>(),
            .icbCode = std::nullopt,
            .sector = QStringLiteral("all"),
        });
        screen = std::make_unique<StockListScreenV2>(
            StockListScreenV2::Args{.sector = QStringLiteral("all")}, std::move(model));
        screen->resize(int(SizeConfig::screenWidth()), int(SizeConfig::screenHeight()));
        screen->show();
        // One processEvents() call may leave behind events posted by the work it ran, so several
        // passes let the first load and layout settle before measuring.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }

    [[nodiscard]] VirtualListView &list() const { return *screen->area()->list(); }

    // Moves one row's price by -50, 0 or 50 from its current value, so a row drawn twice in a
    // frame builds on its first change. The row must be one of the kRows seeded, as its slot is
    // used without a check.
    void tick(int row)
    {
        const auto slot = map.slotOf(benchSymbol(row));
        const qint64 price =
            map.at(*slot)->matchedPrice + (QRandomGenerator::global()->bounded(3) - 1) * 50;
        map = map.withQuotes({{*slot, benchQuote(row, price)}});
    }

    // The order is that of a real frame: publish the prices, let the list apply what is pending,
    // then paint. repaint() paints immediately, where update() would leave the work to the event
    // loop, outside the timed iteration.
    void paintFrame()
    {
        prices.add(std::make_shared<const LivePriceMap>(map));
        list().flushPendingChanges();
        // Painted and flushed to the screen now, as the frame a person sees.
        list().viewport()->repaint();
    }

    // The model is given this navigator and the stream of `prices`, so both are declared before
    // `screen`: members are destroyed in reverse order, and the screen goes first.
    BenchNavigator navigator;
    rx::BehaviorSubject<LivePrices> prices;
    LivePriceMap map;
    std::unique_ptr<StockListScreenV2> screen;
};

void BM_StockListFrameWhileScrolling(benchmark::State &state)
{
    // Checked before the fixture is built, since its constructor already shows a window.
    if (const std::string problem = tovra::bench::screenProblem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    StockListBench bench;
    auto *random = QRandomGenerator::global();
    auto *bar = bench.list().verticalScrollBar();
    int y = 0;
    // Rows bound while the screen was being set up would otherwise count towards binds_per_frame.
    bench.list().resetBindCount();
    qint64 frames = 0;
    for (auto _ : state) {
        // Scrolls 23 pixels a frame and wraps near the end: with a maximum of 100, 92 becomes 115
        // % 100 = 15. The lower bound of 1 avoids a division by zero when there is nothing to
        // scroll.
        y = (y + 23) % std::max(1, bar->maximum());
        bar->setValue(y);
        // Read after the scroll, so that the changes fall on rows now in view. Both ends count:
        // rows 10 to 19 give a span of 10.
        const int first = bench.list().firstVisibleRow();
        const int span = bench.list().lastVisibleRow() - first + 1;
        for (int i = 0; i < kChangesPerFrame; ++i)
            bench.tick(first + random->bounded(std::max(1, span)));
        bench.paintFrame();
        ++frames;
    }
    state.counters["rows"] = bench.list().rowCount();
    state.counters["row_widgets"] = bench.list().createdRowWidgets();
    state.counters["binds_per_frame"] = double(bench.list().bindCount()) / double(frames);
}
// A frame is what the user waits for: wall time, painting included.
BENCHMARK(BM_StockListFrameWhileScrolling)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which loads its platform plugin as it is constructed.
    tovra::bench::defaultPlatform();
    QApplication application(argc, argv);
    // The fixture sizes its window from SizeConfig, so this is set before the benchmarks run.
    SizeConfig::initWindowSize(812);
    SizeConfig::init(QSizeF(375, 812));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
