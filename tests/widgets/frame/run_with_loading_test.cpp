/*
 * Checks the wrapper that shows a loading indicator around asynchronous work and a dialog when the
 * work throws. A recording navigation and the fake work write to one journal, so the order of
 * their lines proves the order of the calls. The value and void forms must behave alike.
 */
#include "widgets/navigation/run_with_loading.h"

#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra {
namespace {

// Stands in for a server call. It notes its start, really suspends for a millisecond, then throws
// or yields 7. The journal is held by reference and must outlive the task.
QCoro::Task<int> answerLater(QStringList &journal, bool fail)
{
    journal << QStringLiteral("work");
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (fail)
        throw std::runtime_error("Máy chủ không trả lời");
    co_return 7;
}

// The journal's lines without what they carried ("exceptionDialog <text>" -> "exceptionDialog").
QStringList firstWords(const QStringList &journal)
{
    QStringList words;
    for (const QString &line : journal)
        words << line.section(QLatin1Char(' '), 0, 0);
    return words;
}

TEST(RunWithLoading, ShowsLoadingBeforeTheWorkAndTheDialogOnlyOnFailure)
{
    struct Case
    {
        const char *name;
        bool fail;
        QStringList calls;
    };
    for (const Case &c :
         {Case{"success", false, {"showLoading", "work", "hideLoading"}},
          Case{"failure", true, {"showLoading", "work", "hideLoading", "exceptionDialog"}}}) {
        QStringList journal;
        test::RecordingNavigation navigation(journal);
        const bool fail = c.fail;
        // A failure does not reach the caller as an exception; it arrives as an empty optional.
        const std::optional<int> value = test::runTask(runWithLoadingValue(
            navigation, [&journal, fail] { return answerLater(journal, fail); }));
        EXPECT_EQ(value.has_value(), !c.fail) << c.name;
        EXPECT_EQ(firstWords(journal), c.calls) << c.name;

        journal.clear();
        const bool done =
            test::runTask(runWithLoading(navigation, [&journal, fail]() -> QCoro::Task<> {
                // The inner coroutine captures nothing and takes the task as a parameter, which is
                // kept in its own frame across the suspension. Captures would live in the lambda
                // object, which may be gone on resuming. Awaiting rethrows the failure, so the
                // wrapper sees it.
                return [](QCoro::Task<int> inner) -> QCoro::Task<> {
                    co_await std::move(inner);
                }(answerLater(journal, fail));
            }));
        EXPECT_EQ(done, !c.fail) << c.name;
        EXPECT_EQ(firstWords(journal), c.calls) << c.name;
    }
}

TEST(RunWithLoading, RetryBecomesTheTryAgainButtonOfTheFailureDialog)
{
    QStringList journal;
    test::RecordingNavigation navigation(journal);
    int retries = 0;
    const std::optional<int> value = test::runTask(runWithLoadingValue(
        navigation, [&journal] { return answerLater(journal, true); }, [&retries] { ++retries; }));
    EXPECT_FALSE(value);
    const auto *dialog = navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->button, i18n(QStringLiteral("Try again")));
    // Failing alone must not retry. The callback waits in the dialog's action, so the count goes
    // from 0 to 1 only when that action is run below.
    EXPECT_EQ(retries, 0);
    dialog->action();
    EXPECT_EQ(retries, 1);
}

} // namespace
} // namespace tovra
