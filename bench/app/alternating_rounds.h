#pragma once

// Rows measured in rounds that run the application and its peer one after the other, turning
// the order every round, so that a change in the machine's load falls on both; each row gives
// the median of its runs.

#include <benchmark/benchmark.h>

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tovra::bench {

/// One run's figure, and figures read beside it (by row name, e.g. the sandbox's CPU).
struct Sample
{
    double value = 0;
    std::map<std::string, double> beside;
};

/// Runs once; none when it failed, with why in `error`.
using Runner = std::function<std::optional<Sample>(QString &error)>;

struct AlternatingRows
{
    /// The application's row, e.g. "idle_home_cpu".
    std::string figure;
    /// The peer's name: its row is "<figure>~<peer>"; empty for none.
    std::string peer;
    Runner application;
    Runner peerRun;
    int rounds = 3;
    /// The unit of a figure that is not a time ("%core", "MiB"), reported as the counter
    /// "unit:<unit>" that the benchmark table reads as the figure; empty for milliseconds.
    std::string counter;
    /// Rows of the application runs' `beside` figures, in the same unit.
    std::vector<std::string> besideRows;
    /// What the figure is, before the runs' values in the label.
    QString note;
};

/// Registers the rows of `rows`: the application's, then the peer's and the beside rows. The
/// first of them to run measures every round.
void registerAlternating(AlternatingRows rows);

/// TOVRA_BENCH_ROUNDS when set, else `byDefault`.
[[nodiscard]] int roundsOr(int byDefault);

} // namespace tovra::bench
