// The PDF module: Qt Pdf (with its PDF engine and JPEG 2000 decoder) behind PdfDocumentView.
#include "widgets/documents/pdf_document_view.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>

#include <memory>

namespace {

using tovra::PdfDocumentView;

// Joins a QPdfView, owned by its parent widget, to a QPdfDocument owned here. The two can die in
// either order, so the view is held through a QPointer and tested before use.
class QtPdfDocumentView final : public PdfDocumentView
{
public:
    QtPdfDocumentView(QWidget *parent, int pageSpacing)
        : m_view(new QPdfView(parent)), m_document(std::make_unique<QPdfDocument>())
    {
        m_view->setObjectName(QStringLiteral("pdfView"));
        m_view->setDocument(m_document.get());
        m_view->setPageMode(QPdfView::PageMode::MultiPage);
        m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        m_view->setPageSpacing(pageSpacing);
        m_view->setFrameShape(QFrame::NoFrame);
        // The handler is read at each signal, so it may be set or replaced later; until then
        // status changes go unreported. The lambda captures this with no context object, so the
        // destructor has to cut the connection itself.
        QObject::connect(m_document.get(), &QPdfDocument::statusChanged, [this] {
            if (m_handler)
                m_handler();
        });
    }

    ~QtPdfDocumentView() override
    {
        // Must come first: m_handler is destroyed before m_document, and a status change signalled
        // while the document is torn down would call a dead function. The view then lets go of the
        // document before it is deleted.
        m_document->disconnect();
        if (m_view)
            m_view->setDocument(nullptr);
    }

    // Null once the parent has deleted the view.
    QWidget *widget() const override { return m_view; }

    bool load(const QString &path) override
    {
        return m_document->load(path) == QPdfDocument::Error::None;
    }

    Status status() const override
    {
        // Null and Unloading both count as empty, so letting go of a file is not reported as a
        // failure.
        switch (m_document->status()) {
        case QPdfDocument::Status::Null:
        case QPdfDocument::Status::Unloading:
            return Status::empty;
        case QPdfDocument::Status::Loading:
            return Status::loading;
        case QPdfDocument::Status::Ready:
            return Status::ready;
        case QPdfDocument::Status::Error:
            return Status::failed;
        }
        // Reached only by a value outside the cases above, which counts as failed.
        return Status::failed;
    }

    int pageCount() const override { return m_document->pageCount(); }

    QString pageText(int page) const override { return m_document->getAllText(page).text(); }

    void jumpToPage(int page) override
    {
        // The current zoom is passed back in because jump takes a zoom along with the page and
        // position.
        if (m_view)
            m_view->pageNavigator()->jump(page, {}, m_view->pageNavigator()->currentZoom());
    }

    void setStatusHandler(std::function<void()> handler) override
    {
        m_handler = std::move(handler);
    }

private:
    // The parent may delete the view first. The document is not the view's child: deleted
    // among the view's children, it would signal the half-destroyed view.
    QPointer<QPdfView> m_view;
    std::unique_ptr<QPdfDocument> m_document;
    std::function<void()> m_handler;
};

} // namespace

extern "C" Q_DECL_EXPORT PdfDocumentView *tovraCreatePdfDocumentView(QWidget *parent,
                                                                     int pageSpacing)
{
    return new QtPdfDocumentView(parent, pageSpacing);
}
