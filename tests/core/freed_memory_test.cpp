#include "core/freed_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <unistd.h>

namespace tovra {
namespace {

/// The process's resident memory in MiB.
double freedMemoryResidentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

// Blocks freed below one still in use go back to the system at the next period, with no page
// closing to prompt it.
TEST(FreedMemory, HandedBackEveryPeriod)
{
    auto blocks = std::make_unique<std::vector<std::unique_ptr<char[]>>>();
    for (int i = 0; i < 24000; ++i) {
        blocks->push_back(std::make_unique<char[]>(1000));
        std::fill_n(blocks->back().get(), 1000, char(i));
    }
    const auto above = std::make_unique<std::vector<char>>(4096, 'x');
    blocks.reset();
    const double holding = freedMemoryResidentMiB();

    // Stopped with the test: the binary's other tests run without it.
    QObject owner;
    releaseFreedMemoryEvery(20, &owner);
    QElapsedTimer waited;
    waited.start();
    while (freedMemoryResidentMiB() > holding - 15 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_LT(freedMemoryResidentMiB(), holding - 15) << "of " << holding << " MiB";
}

// A cache trims itself each time a page has gone, and no more once its owner is gone.
TEST(FreedMemory, TrimsRunWhenAPageHasGoneWhileTheirOwnerLives)
{
    int trims = 0;
    auto owner = std::make_unique<QObject>();
    trimWhenPagesGo(owner.get(), [&trims] { ++trims; });
    const auto closePage = [] {
        auto page = std::make_unique<QObject>();
        releaseFreedMemoryAfter(page.get());
        page.reset();
        QCoreApplication::processEvents();
    };
    QCoreApplication::processEvents();
    EXPECT_EQ(trims, 0);
    closePage();
    EXPECT_EQ(trims, 1);
    {
        // Pages closed together trim once.
        auto first = std::make_unique<QObject>();
        auto second = std::make_unique<QObject>();
        releaseFreedMemoryAfter(first.get());
        releaseFreedMemoryAfter(second.get());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(trims, 2);
    owner.reset();
    closePage();
    EXPECT_EQ(trims, 2);
}

} // namespace
} // namespace tovra
