// A page title as a marquee in a phone-sized window, left alone: with a title that fits, with a
// long title on a hidden window, and with a long title scrolling. The figure is the share of a
// core this process uses over ten seconds after a second's settling, read from its CPU clock.
// The rows run on a real screen (an X display): offscreen or minimal each fails and says so.
#include "bench_screen.h"
#include "widgets/animation/marquee_text.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

#include <ctime>
#include <utility>

namespace {

constexpr int kSettleMs = 1000;
constexpr int kRunMs = 10000;

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

void serve(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

enum class Title { fits, hidden, scrolling };

void marqueeIdle(benchmark::State &state, Title title)
{
    if (const std::string problem = tovra::bench::screenProblem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    QWidget window;
    window.resize(540, 1080);
    auto *column = new QVBoxLayout(&window);
    auto *marquee = new tovra::MarqueeText(QFont(QStringLiteral("Sans"), 16), Qt::black, &window);
    marquee->setText(title == Title::fits
                         ? QStringLiteral("Quỹ mở")
                         : QStringLiteral("Chiến dịch tri ân khách hàng: nhận ngay phần quà "
                                          "hấp dẫn khi mở tài khoản và nạp tiền lần đầu"));
    column->addWidget(marquee);
    column->addStretch(1);
    window.show();
    if (title == Title::hidden)
        window.hide();
    serve(kSettleMs);
    if ((title == Title::scrolling) != marquee->isRunning()) {
        state.SkipWithError("the marquee is not in the state measured");
        return;
    }
    double share = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double before = processCpuMs();
        serve(kRunMs);
        share = (processCpuMs() - before) / double(wall.elapsed()) * 100.0;
    }
    state.counters["unit:%core"] = share;
}

} // namespace

int main(int argc, char **argv)
{
    tovra::bench::defaultPlatform();
    QApplication application(argc, argv);
    const std::pair<const char *, Title> rows[] = {{"marquee_fits_cpu", Title::fits},
                                                   {"marquee_hidden_cpu", Title::hidden},
                                                   {"marquee_scrolling_cpu", Title::scrolling}};
    for (const auto &[name, title] : rows)
        benchmark::RegisterBenchmark(name, marqueeIdle, title)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
