/*
 * Turns one set of alternating runs into several benchmark rows. Registration wraps the rows in
 * one shared record, and every row's callback holds that record and a choice of which values to
 * read from it. The first callback to get past the screen check runs all the rounds; later ones
 * only take a median from what was stored. A failed run is stored too, so it fails every row of
 * the set.
 */
#include "alternating_rounds.h"

#include "phone_screen.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace tovra::bench {

namespace {

struct Measured
{
    AlternatingRows rows;
    bool done = false;
    QString error;
    std::vector<double> application;
    std::vector<double> peer;
    std::map<std::string, std::vector<double>> beside;

    void measure()
    {
        if (done)
            return;
        // Set before the runs, so a failure is not tried again by the next row: it finds the
        // stored error instead.
        done = true;
        for (int round = 0; round < rows.rounds && error.isEmpty(); ++round) {
            // The peer goes first in even rounds, the application in odd ones.
            const bool peerFirst = round % 2 == 0;
            for (const bool peerTurn : {peerFirst, !peerFirst}) {
                if (peerTurn && rows.peer.empty())
                    continue;
                QString why;
                const auto sample = peerTurn ? rows.peerRun(why) : rows.application(why);
                if (!sample) {
                    error = QString::fromStdString(peerTurn ? rows.peer : rows.figure) +
                            QStringLiteral(": ") + why;
                    // Leaves only this round; the outer loop then stops because the error text is
                    // no longer empty.
                    break;
                }
                (peerTurn ? peer : application).push_back(sample->value);
                if (!peerTurn)
                    for (const auto &[name, value] : sample->beside)
                        beside[name].push_back(value);
            }
        }
        // What the runners hold (a sandbox, a data folder) goes now, while the loop lives.
        rows.application = nullptr;
        rows.peerRun = nullptr;
    }
};

// Takes a copy, so sorting leaves the caller's values in run order for the label. Needs at least
// one value. {5, 1, 3} gives 3; {1, 2, 4, 9} gives (2 + 4) / 2 = 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string label(const Measured &measured, const std::vector<double> &values)
{
    QStringList each;
    for (const double value : values)
        each << QString::number(value, 'f', 2);
    const QString screen = phoneScreen()->kind();
    QString text = measured.rows.note;
    if (!text.isEmpty())
        text += QStringLiteral("; ");
    text += QStringLiteral("median of %1 (%2) on %3 540x1080")
                .arg(values.size())
                .arg(each.join(QStringLiteral(" ")), screen);
    return text.toStdString();
}

// `values` picks the application's or the peer's runs; a non-empty `besideName` overrides it.
void report(benchmark::State &state, const std::shared_ptr<Measured> &measured,
            std::vector<double> Measured::*values, const std::string &besideName)
{
    const std::string counter =
        measured->rows.counter.empty() ? std::string() : "unit:" + measured->rows.counter;
    // Every row of a program carries its counter from the start, failed ones too: the table's
    // columns are fixed at the first row.
    if (!counter.empty())
        state.counters[counter] = 0;
    for (auto _ : state) {
        // A row of the application measures what a person sees: on another screen it would
        // measure something else, so it does not run.
        const QString screenProblem = phoneScreenProblem();
        if (!screenProblem.isEmpty()) {
            state.SkipWithError(screenProblem.toStdString().c_str());
            return;
        }
        measured->measure();
        // A name no run reported gets an empty entry here, which the next check turns into an
        // error.
        const std::vector<double> &found =
            besideName.empty() ? (*measured).*values : measured->beside[besideName];
        if (!measured->error.isEmpty() || found.empty()) {
            const std::string why = measured->error.isEmpty() ? std::string("no run measured it")
                                                              : measured->error.toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        const double middle = median(found);
        // The library takes seconds: a median of 250 ms is passed as 0.25.
        if (counter.empty())
            state.SetIterationTime(middle / 1000.0);
        else {
            // Manual timing still wants a time for the iteration, so a figure that is not a time
            // gives zero.
            state.SetIterationTime(0);
            state.counters[counter] = middle;
        }
        state.SetLabel(label(*measured, found));
    }
}

} // namespace

void registerAlternating(AlternatingRows rows)
{
    auto measured = std::make_shared<Measured>();
    measured->rows = std::move(rows);
    // Refers to the shared record, since `rows` has been moved from.
    const AlternatingRows &r = measured->rows;
    const auto add = [&](const std::string &name, auto values, const std::string &besideName) {
        // One iteration is enough, as the rounds already repeat the measurement; the captured
        // pointer keeps the record alive for the callback.
        benchmark::RegisterBenchmark(name.c_str(),
                                     [measured, values, besideName](benchmark::State &state) {
                                         report(state, measured, values, besideName);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    };
    const auto application = &Measured::application;
    add(r.figure, application, {});
    if (!r.peer.empty())
        add(r.figure + "~" + r.peer, &Measured::peer, {});
    for (const std::string &name : r.besideRows)
        add(name, application, name);
}

int roundsOr(int byDefault)
{
    // Reads as 0 when unset or not a number, so those cases, like zero and negatives, fall back to
    // the default.
    const int set = qEnvironmentVariableIntValue("TOVRA_BENCH_ROUNDS");
    return set > 0 ? set : byDefault;
}

} // namespace tovra::bench
