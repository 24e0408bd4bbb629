/*
 * Stacks an app bar over a PDF pane and starts the download as soon as the page is constructed.
 * The bar's back button pops the route, and its extra button jumps the pane to a fixed page. The
 * route registration builds the page from typed arguments.
 */
#include "screens/pdf_viewer/pdf_viewer.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "screens/pdf_viewer/pdf_viewer_routes.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/documents/pdf_pane.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

#include <QIcon>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::screens {

namespace {

// Counted from one, as a reader would; jumpToThirdPage() converts it.
constexpr int kJumpPage = 3;

} // namespace

PDFViewer::PDFViewer(QString url, QString title, QWidget *parent)
    : QWidget(parent), m_url(std::move(url))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The navigation service is looked up when back is pressed, so building the page does not need
    // it.
    m_appBar = new TovraAppBar(
        {.title = title, .onBack = [] { locator().get<NavigationServiceType>().pop(); }}, this);
    auto *jump = new QToolButton(m_appBar);
    jump->setObjectName(QStringLiteral("PdfViewerJump"));
    jump->setIcon(QIcon(assetsDir() + QStringLiteral("/icons/ic_arrow_circle_down.svg")));
    jump->setIconSize(QSize(24, 24));
    jump->setAutoRaise(true);
    connect(jump, &QToolButton::clicked, this, &PDFViewer::jumpToThirdPage);
    m_appBar->addAction(jump);
    column->addWidget(m_appBar);
    m_pane = new PdfPane({}, this);
    column->addWidget(m_pane, 1);
    m_pane->download(m_url);
}

void PDFViewer::jumpToThirdPage()
{
    // The pane is given a page index counted from zero, so page 3 becomes 2.
    m_pane->jumpToPage(kJumpPage - 1);
}

void registerPdfViewerPage(RouteTable &table)
{
    table.registerPage(kPdfViewerRoute, [](const PdfViewerArgs &args) -> QWidget * {
        return new PDFViewer(args.address, args.title);
    });
}

} // namespace tovra::screens
