/*
 * Builds the PDF viewer through the route table, as navigation by name does, and checks the page
 * that comes out. The route's argument is either the address alone or a list of address and title,
 * and both forms must lead to the same address.
 */
#include "screens/pdf_viewer/pdf_viewer.h"
#include "support/run_task.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace tovra::screens {
namespace {

TEST(PDFViewerRoute, TakesTheAddressAloneOrWithItsTitle)
{
    RouteTable table;
    registerPdfViewerPage(table);
    const QString url = QStringLiteral("http://127.0.0.1:1/contract.pdf");
    struct Case
    {
        std::any argument;
        QString title;
    };
    // A bare address leaves the app bar's title empty; in the list form the second entry becomes
    // the title.
    const Case cases[] = {
        {url, QString()},
        {QStringList{url, QStringLiteral("Hợp đồng")}, QStringLiteral("Hợp đồng")},
    };
    for (const Case &c : cases) {
        RouteSettings settings;
        settings.name = QLatin1String(routes::kPdfViewer);
        settings.arguments = c.argument;
        const GeneratedRoute route = table.generateRoute(settings);
        EXPECT_EQ(route.transition, RouteTransition::Present);
        std::unique_ptr<QWidget> page(route.build());
        auto *viewer = qobject_cast<PDFViewer *>(page.get());
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->url(), url);
        EXPECT_EQ(viewer->appBar()->title(), c.title);
        // Deleted before the events are drained, so work still queued is handled before the next
        // case.
        page.reset();
        test::drainEvents();
    }
}

} // namespace
} // namespace tovra::screens
