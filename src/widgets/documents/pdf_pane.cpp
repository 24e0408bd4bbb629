/*
 * Shows a PDF from an address or a local file, switching a stack between loading, document and
 * failure pages. download runs fetch as a coroutine, which passes the finished file to showFile;
 * from there the document's status decides through onDocumentStatus. m_address marks the download
 * still wanted, m_filePath the file being opened or shown, and setState keeps m_state and the
 * visible page in step.
 */
#include "widgets/documents/pdf_pane.h"

#include "core/debug_log.h"
#include "core/launch.h"
#include "core/tracking_service.h"
#include "platform/downloads/document_downloads.h"
#include "widgets/documents/pdf_document_view.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/theme_model.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra {

PdfPane::PdfPane(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_stack(new QStackedWidget(this))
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

    m_document.reset(createPdfDocumentView(m_stack, m_args.pageSpacing));
    m_stack->addWidget(m_document->widget());

    // Without an error text the failure page is blank and offers no retry.
    if (m_args.errorText)
        m_failure = new ErrorRetryNormal([this] { retry(); }, *m_args.errorText, m_stack);
    else
        m_failure = new QWidget(m_stack);
    m_failure->setObjectName(QStringLiteral("pdfFailure"));
    m_stack->addWidget(m_failure);

    // Set last, once all three pages exist, since the handler may switch to any of them.
    m_document->setStatusHandler([this] { onDocumentStatus(); });
}

// m_document goes before the QWidget base deletes the child widgets, so the PDF view still exists
// when the document is detached from it.
PdfPane::~PdfPane() = default;

QWidget *PdfPane::documentWidget() const
{
    return m_document->widget();
}

int PdfPane::pageCount() const
{
    return m_document->pageCount();
}

QString PdfPane::pageText(int page) const
{
    return m_document->pageText(page);
}

void PdfPane::jumpToPage(int page)
{
    m_document->jumpToPage(page);
}

void PdfPane::download(QString address)
{
    m_address = address;
    showLoading();
    launch(this, fetch(std::move(address)));
}

// The address is taken by value because the coroutine outlives the call that started it.
QCoro::Task<> PdfPane::fetch(QString address)
{
    const QPointer<PdfPane> self(this);
    QString path;
    std::exception_ptr error;
    try {
        const DocumentDownloads downloads;
        path = co_await downloads.download(address);
    } catch (...) {
        // Kept rather than handled here, so that failures go through the same check as successes:
        // if B is requested while A is loading, neither A's file nor A's error reaches the pane.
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
    // Set before load, because the status handler may run during the call and ignores changes
    // while the path is empty.
    m_filePath = path;
    if (!m_document->load(path)) {
        debugLog(QStringLiteral("Error parsing asset file!"));
        m_filePath.clear();
        showFailure();
        return;
    }
    // The document may already be ready when load returns, so the status is checked once more by
    // hand.
    onDocumentStatus();
}

void PdfPane::showFailure()
{
    // A failed load can arrive both through the status handler and through load's result;
    // documentFailed is still emitted once. A new download returns to loading and so allows the
    // next report.
    if (m_state == State::failed)
        return;
    setState(State::failed);
    Q_EMIT documentFailed();
}

void PdfPane::onDocumentStatus()
{
    if (m_filePath.isEmpty())
        return;
    const PdfDocumentView::Status status = m_document->status();
    if (status == PdfDocumentView::Status::ready && m_document->pageCount() > 0) {
        // Ready can be seen twice for one file, from the handler and from showFile; only the first
        // emits documentShown.
        if (m_state == State::shown)
            return;
        setState(State::shown);
        m_document->jumpToPage(0);
        Q_EMIT documentShown(m_filePath);
    } else if (status == PdfDocumentView::Status::failed) {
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
        m_stack->setCurrentWidget(m_document->widget());
        break;
    case State::failed:
        m_stack->setCurrentWidget(m_failure);
        break;
    }
}

void PdfPane::retry()
{
    // The owner's callback replaces the built-in retry. Otherwise the last address is downloaded
    // again, and with neither a press does nothing.
    if (m_args.onRetry)
        m_args.onRetry();
    else if (!m_address.isEmpty())
        download(m_address);
}

} // namespace tovra
