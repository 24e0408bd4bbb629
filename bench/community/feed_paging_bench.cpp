// The community feed as a reader scrolls it: each time the list's end comes into view the next
// ten posts are asked for, appended, laid out and drawn. Rows: the UI thread's CPU time for the
// page appended at pages 2, 10 and 20 (page 2 is the peer of the later ones: a list that grows
// costs the same per page however long it is), and the resident memory the feed gained from
// its first page to its tenth, read after every picture scrolled past has been drawn. Each
// round builds the feed afresh; rows give the median of the rounds (TOVRA_BENCH_ROUNDS, 3). The
// rows run on a real screen (an X display); offscreen or minimal, each fails and says so.

#include "bench_screen.h"
#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/domain/cm_feed_repository.h"
#include "features/community/domain/cm_post_use_cases.h"
#include "features/community/feed/ui/bloc/cm_global_feed_bloc.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_global_feed_screen.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "shared/layout/size_config.h"
#include "widgets/images/image_disk_cache.h"
#include "widgets/images/network_image_loader.h"
#include "widgets/lists/refresh_controller.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace tovra;
using namespace tovra::community;

constexpr int kPageSize = 10;
constexpr int kPages = 20;
constexpr int kPictures = 60;
// Where the reader rests before reading on: short of the end, so that nothing loads before.
constexpr int kShortOfEnd = 400;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double rssMiB()
{
    // Freed heap goes back first, so that the figure is what is held.
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

/// Pages of ten posts: text of a few lines, every third one with a picture of its own.
class PagedPosts final : public CmFeedRepository
{
public:
    explicit PagedPosts(QStringList pictures) : m_pictures(std::move(pictures)) {}

    QCoro::Task<QList<CmPost>> getPostListTimeline(std::optional<qint64>) override
    {
        co_return QList<CmPost>();
    }
    QCoro::Task<QList<CmPost>> getPostListTrend(std::optional<double> before) override
    {
        // The answer comes in a later turn of the event loop, as one from the network does.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        const int first = before ? int(std::lround(1e6 - *before)) + 1 : 0;
        QList<CmPost> page;
        for (int n = first; n < first + kPageSize && n < kPages * kPageSize; ++n)
            page.append(post(n));
        co_return page;
    }
    QCoro::Task<QStringList> getPostIdListRecommendation(int) override { co_return {}; }
    QCoro::Task<QList<CmPost>> getPostListRecommendation(QStringList) override { co_return {}; }
    QCoro::Task<> markPostsAsRead(QStringList) override { co_return; }
    QCoro::Task<CmPost> getPostDetail(QString id) override { co_return post(id.mid(2).toInt()); }
    QCoro::Task<> deletePost(QString) override { co_return; }
    QCoro::Task<> addComment(CmComment) override { co_return; }
    QCoro::Task<> deleteComment(QString, QString) override { co_return; }
    QCoro::Task<QList<CmReply>> getReplies(QString, QString, std::optional<qint64>) override
    {
        co_return QList<CmReply>();
    }
    QCoro::Task<QString> createReply(QString, QString, CmReply) override { co_return QString(); }
    QCoro::Task<> deleteReply(QString, QString, QString) override { co_return; }
    QCoro::Task<> reports(CmReport) override { co_return; }
    QCoro::Task<CmUpdateReactionResponse> updateReaction(QString, QString, CmReactionType,
                                                         QString) override
    {
        co_return CmUpdateReactionResponse{};
    }
    QCoro::Task<> copyTrade(QString, QString, QString) override { co_return; }

private:
    CmPost post(int n) const
    {
        CmPost made;
        made.id = QStringLiteral("p-%1").arg(n);
        made.author.userId = QStringLiteral("author-%1").arg(n % 7);
        made.author.fullName = QStringLiteral("Nguyễn Văn %1").arg(QChar(u'A' + n % 7));
        made.author.nickName = QStringLiteral("nhadautu%1").arg(n % 7);
        made.text = QStringLiteral("Phiên hôm nay #VNM và #FPT giữ nhịp, thanh khoản tăng %1%% so "
                                   "với trung bình hai mươi phiên. Dòng tiền quay lại nhóm ngân "
                                   "hàng, thép đi ngang; tôi giữ vị thế và chờ vùng giá tốt hơn.")
                        .arg(n % 40 + 5);
        made.hashtags = {QStringLiteral("VNM"), QStringLiteral("FPT")};
        made.createdAt = QDateTime::currentDateTimeUtc().addSecs(-600 * (n + 1));
        made.displayedAtUnix = made.createdAt.toSecsSinceEpoch();
        made.edgeRankScore = 1e6 - n;
        made.commentCount = n % 9;
        made.reactionCount.bull = n % 13;
        made.reactionCount.fox = n % 4;
        if (n % 3 == 0) {
            CmPostData data;
            data.type = CmPostDataType::image;
            data.image = ImagePostData{m_pictures[(n / 3) % m_pictures.size()], 1080, 720};
            made.data = data;
        }
        return made;
    }

    QStringList m_pictures;
};

struct Figures
{
    std::map<int, double> pageMs;
    double rssGrowth = 0;
};

struct Measured
{
    std::vector<Figures> rounds;
    QString error;
    bool done = false;
};

/// Runs the event loop until `done`, at most `ms`; whether it came.
template<class Done> bool waitFor(Done done, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

/// Lets the pictures that came into view load and draw.
void settle(QWidget &window, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window.repaint();
}

std::optional<Figures> oneRound(const QStringList &pictures, QString &error)
{
    auto repository = std::make_shared<PagedPosts>(pictures);
    CmFeedProviders providers;
    CmGlobalFeedBlocTrend bloc(repository);
    CmGlobalFeedTab tab(CmFeedTab::trend, bloc, providers);
    // The phone's window less the app bar, the tab bar and the main tab bar.
    tab.resize(540, 1080 - 44 - 36 - 56);
    tab.show();
    if (!waitFor([&] { return tab.postCount() == kPageSize && !tab.cards().isEmpty(); })) {
        error = QStringLiteral("the first page was not shown");
        return std::nullopt;
    }
    settle(tab, 300);
    Figures figures;
    const double rssFirst = rssMiB();
    for (int page = 2; page <= kPages; ++page) {
        // Read to the end: the footer comes into view and asks for more.
        QScrollBar *bar = tab.verticalScrollBar();
        bar->setValue(bar->maximum() - kShortOfEnd);
        settle(tab, 100);
        const int heightBefore = tab.widget()->height();
        const auto shownBefore = tab.postCount();
        // Cards far above are let go meanwhile: the new ones show as a new last card.
        const QString lastBefore = tab.cards().constLast()->post().id;
        const double start = threadCpuMs();
        bar->setValue(bar->maximum());
        // Appended, and the first new posts, which the view reaches, built.
        if (!waitFor([&] {
                return tab.postCount() == page * kPageSize &&
                       tab.cards().constLast()->post().id != lastBefore;
            })) {
            error = QStringLiteral("page %1 was not appended (%2 shown, footer %3, header %4)")
                        .arg(page)
                        .arg(tab.postCount())
                        .arg(int(bloc.refreshController().footerStatus()))
                        .arg(int(bloc.refreshController().headerStatus()));
            return std::nullopt;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        tab.repaint();
        const double spent = threadCpuMs() - start;
        CmPostCard *last = tab.cards().constLast();
        if (tab.widget()->height() <= heightBefore || !last->isVisible() || last->height() <= 0) {
            error = QStringLiteral("page %1 was appended but not laid out (%2 before, height %3 "
                                   "then %4)")
                        .arg(page)
                        .arg(shownBefore)
                        .arg(heightBefore)
                        .arg(tab.widget()->height());
            return std::nullopt;
        }
        if (page == 2 || page == 10 || page == 20)
            figures.pageMs[page] = spent;
        if (page == 10) {
            // Every post of the ten pages was on screen once: scroll back through them.
            for (int y = bar->maximum() - kShortOfEnd; y >= 0; y -= tab.viewport()->height()) {
                bar->setValue(y);
                settle(tab, 60);
            }
            bar->setValue(bar->maximum() - kShortOfEnd);
            settle(tab, 300);
            figures.rssGrowth = rssMiB() - rssFirst;
        }
    }
    tab.hide();
    return figures;
}

void measure(Measured &measured, const QStringList &pictures, int rounds)
{
    if (measured.done)
        return;
    measured.done = true;
    for (int round = 0; round < rounds && measured.error.isEmpty(); ++round) {
        QString error;
        if (auto figures = oneRound(pictures, error))
            measured.rounds.push_back(*figures);
        else
            measured.error = error;
        // The cards the round built are gone before the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NetworkImageLoader::shared().clearMemoryCache();
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string label(const QString &note, const std::vector<double> &values)
{
    QStringList each;
    for (const double value : values)
        each << QString::number(value, 'f', 2);
    return QStringLiteral("%1; median of %2 (%3) at 540x1080")
        .arg(note)
        .arg(values.size())
        .arg(each.join(QLatin1Char(' ')))
        .toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    // Without a display the program still starts, and its rows refuse.
    tovra::bench::defaultPlatform();
    QApplication application(argc, argv);
    loadTranslations(QStringLiteral("vi"));
    SizeConfig::init(QSizeF(540, 1080));
    QTemporaryDir folder;
    QStringList pictures;
    for (int i = 0; i < kPictures; ++i) {
        QImage picture(1080, 720, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient fill(0, 0, 1080, 720);
        fill.setColorAt(0, QColor::fromHsv(i * 6 % 360, 160, 220));
        fill.setColorAt(1, QColor::fromHsv((i * 6 + 120) % 360, 200, 120));
        painter.fillRect(picture.rect(), fill);
        painter.end();
        const QString path = folder.filePath(QStringLiteral("picture-%1.png").arg(i));
        picture.save(path);
        pictures << QUrl::fromLocalFile(path).toString();
    }
    NetworkImageLoader loader(std::make_shared<ImageDiskCache>(
        folder.filePath(QStringLiteral("cache")), 200LL * 1024 * 1024));
    NetworkImageLoader::setShared(&loader);

    auto repository = std::make_shared<PagedPosts>(pictures);
    communityInjector().registerFactory<PostReactionBloc>([repository] {
        return std::make_unique<PostReactionBloc>(UpdateReactionUseCase(repository),
                                                  CopyTradingUseCase(repository),
                                                  GetPostDetailUseCase(repository));
    });
    CmFeedProviders providers;
    setCmFeedProviders(&providers);

    const int set = qEnvironmentVariableIntValue("TOVRA_BENCH_ROUNDS");
    const int rounds = set > 0 ? set : 3;
    auto measured = std::make_shared<Measured>();
    const auto row = [&](const std::string &name, bool memory, auto pick, const QString &note) {
        benchmark::RegisterBenchmark(
            name.c_str(),
            [measured, pictures, rounds, memory, pick, note](benchmark::State &state) {
                if (memory)
                    state.counters["unit:MiB"] = 0;
                // The rows claim the phone's screen: drawn into memory they measure another thing.
                if (const std::string problem = tovra::bench::screenProblem(); !problem.empty()) {
                    state.SkipWithError(problem.c_str());
                    return;
                }
                for (auto _ : state) {
                    measure(*measured, pictures, rounds);
                    if (!measured->error.isEmpty() || measured->rounds.empty()) {
                        state.SkipWithError(measured->error.isEmpty()
                                                ? "no round measured it"
                                                : measured->error.toStdString().c_str());
                        return;
                    }
                    std::vector<double> values;
                    for (const Figures &figures : measured->rounds)
                        values.push_back(pick(figures));
                    const double middle = median(values);
                    state.SetIterationTime(memory ? 0 : middle / 1000.0);
                    if (memory)
                        state.counters["unit:MiB"] = middle;
                    state.SetLabel(label(note, values));
                }
            })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    };
    // The memory row first: the table's counter columns are those of the first row.
    row(
        "community_feed_rss_growth_10_pages", true, [](const Figures &f) { return f.rssGrowth; },
        QStringLiteral("RSS gained from page 1 to page 10, every post scrolled past"));
    const QString pageNote = QStringLiteral("UI thread CPU to append, lay out and draw page %1");
    row(
        "community_feed_append_page_2", false, [](const Figures &f) { return f.pageMs.at(2); },
        pageNote.arg(2));
    for (const int page : {10, 20}) {
        row(
            "community_feed_append_page_" + std::to_string(page), false,
            [page](const Figures &f) { return f.pageMs.at(page); }, pageNote.arg(page));
        row(
            "community_feed_append_page_" + std::to_string(page) + "~page_2", false,
            [](const Figures &f) { return f.pageMs.at(2); }, pageNote.arg(2));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setCmFeedProviders(nullptr);
    communityInjector().unregister<PostReactionBloc>();
    NetworkImageLoader::setShared(nullptr);
    return 0;
}
