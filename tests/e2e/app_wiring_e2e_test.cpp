#include "app/wiring/hook_check.h"
#include "app/wiring/waiting_hooks.h"
#include "e2e_sandbox_app.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tovra::test {
namespace {

class AppWiringE2E : public SandboxAppTest
{};

// The application's own start-up wires the features; the page-time hook sets are built once
// on top. An empty hook is a fault unless the table says which unbuilt feature it waits for.
TEST_F(AppWiringE2E, EveryEmptyHookWaitsForAFeatureNamedInTheTable)
{
    const std::unique_ptr<MyApp> app = startApp();
    ASSERT_TRUE(app);
    wiring::buildDeferredHooks();

    QStringList waiting;
    for (const wiring::WaitingHook &row : wiring::waitingHooks()) {
        EXPECT_STRNE(row.feature, "") << row.hook;
        waiting.append(QString::fromLatin1(row.hook));
    }
    QStringList unlisted;
    for (const QString &hook : wiring::emptyHooks())
        if (!waiting.contains(hook))
            unlisted.append(hook);
    QStringList filled;
    for (const QString &hook : waiting)
        if (!wiring::emptyHooks().contains(hook))
            filled.append(hook);
    EXPECT_TRUE(unlisted.isEmpty())
        << "empty and not waiting: " << unlisted.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(filled.isEmpty()) << "filled now, so off the table: "
                                  << filled.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace tovra::test
