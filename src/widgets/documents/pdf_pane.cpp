#include "widgets/documents/pdf_pane.h"

#include "core/debug_log.h"
#include "core/launch.h"
#include "core/tracking_service.h"
#include "platform/downloads/document_downloads.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/theme_model.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra {

PdfPane::PdfPane(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_stack(new QStackedWidget(this))
    , m_document(new QPdfDocument(this))
{
    setObjectName(QStringLiteral("pdfPane"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    m_loading = new QWidget(m_stack);
    auto *loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->addWidget(
        new PlatformLoadingIndicator(32, ThemeModel::current().primaryColor, m_loading), 0,
        Qt::AlignCenter);
    m_stack->addWidget(m_loading);

    m_view = new QPdfView(m_stack);
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setPageSpacing(m_args.pageSpacing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_stack->addWidget(m_view);

    if (m_args.errorText)
        m_failure = new ErrorRetryNormal([this] { retry(); }, *m_args.errorText, m_stack);
    else
        m_failure = new QWidget(m_stack);
    m_failure->setObjectName(QStringLiteral("pdfFailure"));
    m_stack->addWidget(m_failure);

    connect(m_document, &QPdfDocument::statusChanged, this, &PdfPane::onDocumentStatus);
}

PdfPane::~PdfPane()
{
    // The document dies after this body; its status signals may not reach the pane then.
    m_document->disconnect(this);
}

void PdfPane::download(QString address)
{
    m_address = address;
    showLoading();
    launch(this, fetch(std::move(address)));
}

QCoro::Task<> PdfPane::fetch(QString address)
{
    const QPointer<PdfPane> self(this);
    QString path;
    std::exception_ptr error;
    try {
        const DocumentDownloads downloads;
        path = co_await downloads.download(address);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || address != m_address)
        co_return; // gone, or another address was asked for meanwhile
    if (error) {
        debugLog(QStringLiteral("Error parsing asset file! ") + exceptionText(error));
        showFailure();
        co_return;
    }
    showFile(path);
}

void PdfPane::showLoading()
{
    setState(State::loading);
}

void PdfPane::showFile(const QString &path)
{
    m_filePath = path;
    if (m_document->load(path) != QPdfDocument::Error::None) {
        debugLog(QStringLiteral("Error parsing asset file!"));
        m_filePath.clear();
        showFailure();
        return;
    }
    onDocumentStatus();
}

void PdfPane::showFailure()
{
    if (m_state == State::failed)
        return;
    setState(State::failed);
    Q_EMIT documentFailed();
}

void PdfPane::onDocumentStatus()
{
    if (m_filePath.isEmpty())
        return;
    if (m_document->status() == QPdfDocument::Status::Ready && m_document->pageCount() > 0) {
        if (m_state == State::shown)
            return;
        setState(State::shown);
        m_view->pageNavigator()->jump(0, {}, m_view->pageNavigator()->currentZoom());
        Q_EMIT documentShown(m_filePath);
    } else if (m_document->status() == QPdfDocument::Status::Error) {
        m_filePath.clear();
        showFailure();
    }
}

void PdfPane::setState(State state)
{
    m_state = state;
    switch (state) {
    case State::loading:
        m_stack->setCurrentWidget(m_loading);
        break;
    case State::shown:
        m_stack->setCurrentWidget(m_view);
        break;
    case State::failed:
        m_stack->setCurrentWidget(m_failure);
        break;
    }
}

void PdfPane::retry()
{
    if (m_args.onRetry)
        m_args.onRetry();
    else if (!m_address.isEmpty())
        download(m_address);
}

} // namespace tovra
