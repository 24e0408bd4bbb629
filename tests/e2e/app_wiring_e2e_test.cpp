#include "app/wiring/hook_check.h"
#include "app/wiring/waiting_hooks.h"
#include "e2e_sandbox_app.h"
#include "platform/device/url_app_helper.h"
#include "screens/pdf_viewer/pdf_viewer_routes.h"
#include "widgets/navigation/navigation_service.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStringList>
#include <QTest>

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

// Every route has one owner: the start-up registers each page once, and a second registration of
// a name stops it.
TEST_F(AppWiringE2E, ASecondRegistrationOfARouteFailsAtStartUp)
{
    const std::unique_ptr<MyApp> app = startApp();
    ASSERT_TRUE(app) << "the start-up registered some route twice";
    RouteTable &table = app->navigation().routeTable();
    ASSERT_TRUE(table.hasPage(QStringLiteral("/pdf_viewer")));
    try {
        table.registerPage(screens::kPdfViewerRoute,
                           [](const screens::PdfViewerArgs &) { return new QWidget; });
        ADD_FAILURE() << "a second page for /pdf_viewer was taken";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "route registered twice: /pdf_viewer");
    }
}

// A link no browser takes (a script, a file, one that does not parse) says so.
TEST_F(AppWiringE2E, ALinkThatCannotBeOpenedSaysSo)
{
    const std::unique_ptr<MyApp> app = startApp();
    ASSERT_TRUE(app);
    NavigationService &navigation = app->navigation();
    for (const char *link : {"javascript:alert(1)", "https://bad host/x"}) {
        SCOPED_TRACE(link);
        const int before = navigation.routeCount();
        runTask(UrlAppHelper::open(QString::fromLatin1(link)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return navigation.routeCount() == before + 1; }, 10000));
        QWidget *dialog = navigation.routeWidget(navigation.routeCount() - 1);
        ASSERT_NE(dialog, nullptr);
        const auto labels = dialog->findChildren<QLabel *>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
            return label->text() == QStringLiteral("Không mở được liên kết này.");
        }));
        navigation.pop();
    }
}

} // namespace
} // namespace tovra::test
