#include "features/authentication/ui/contract_with_tovra/contract_with_tovra.h"

#include "core/debug_log.h"
#include "core/launch.h"
#include "core/tracking_service.h"
#include "features/authentication/ui/login/login_top_bar.h"
#include "platform/downloads/document_downloads.h"
#include "widgets/theme/fill_background.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::authentication {

namespace {

QCoro::Task<> contractDownload(QPointer<ContractWithTovra> page, QString address,
                               std::function<void(ContractWithTovra &, const QString &)> onStored)
{
    QString path;
    std::exception_ptr error;
    try {
        const DocumentDownloads downloads;
        path = co_await downloads.download(address);
    } catch (...) {
        error = std::current_exception();
    }
    if (!page)
        co_return;
    if (error) {
        debugLog(QStringLiteral("Error parsing asset file! ") + exceptionText(error));
        Q_EMIT page->downloadFinished(false);
        co_return;
    }
    onStored(*page, path);
}

} // namespace

ContractWithTovra::ContractWithTovra(QString address, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_address(std::move(address))
{
    setObjectName(QStringLiteral("ContractWithTovra"));
    fillBackground(*this, Qt::white);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new LoginTopBar(QStringLiteral("Hợp đồng với Tovra"), std::move(onBack), this));

    m_document = new QPdfDocument(this);
    m_viewer = new QPdfView(this);
    m_viewer->setObjectName(QStringLiteral("contractViewer"));
    m_viewer->setPageMode(QPdfView::PageMode::MultiPage);
    m_viewer->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_viewer->setPageSpacing(0);
    m_viewer->hide();
    page->addWidget(m_viewer, 1);
    page->addStretch(1);

    launch(this, contractDownload(QPointer<ContractWithTovra>(this), m_address,
                                  [](ContractWithTovra &self, const QString &path) {
                                      self.showDocument(path);
                                  }));
}

void ContractWithTovra::showDocument(const QString &path)
{
    m_localPath = path;
    if (m_document->load(path) != QPdfDocument::Error::None) {
        debugLog(QStringLiteral("Error parsing asset file!"));
        Q_EMIT downloadFinished(false);
        return;
    }
    m_viewer->setDocument(m_document);
    m_viewer->show();
    if (auto *stretch = layout()->itemAt(layout()->count() - 1); stretch && stretch->spacerItem())
        stretch->spacerItem()->changeSize(0, 0);
    Q_EMIT downloadFinished(true);
}

} // namespace tovra::authentication
