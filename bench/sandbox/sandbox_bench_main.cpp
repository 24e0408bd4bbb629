#include "core/debug_log.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

// The sandbox benchmarks run on an event loop, without the request log.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    tovra::setLogSink({});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
