#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {

/// A PDF document in its view, from the PDF module: Qt Pdf is loaded with the first document
/// shown, not at start-up.
class PdfDocumentView
{
public:
    enum class Status : quint8 { empty, loading, ready, failed };

    virtual ~PdfDocumentView() = default;

    /// The view, a child of the parent it was made with.
    [[nodiscard]] virtual QWidget *widget() const = 0;
    /// Opens the local file; false when it cannot be read.
    virtual bool load(const QString &path) = 0;
    [[nodiscard]] virtual Status status() const = 0;
    [[nodiscard]] virtual int pageCount() const = 0;
    [[nodiscard]] virtual QString pageText(int page) const = 0;
    /// Shows `page` (from 0) at the top, keeping the zoom.
    virtual void jumpToPage(int page) = 0;
    /// Called on every change of `status()`, until this object is deleted.
    virtual void setStatusHandler(std::function<void()> handler) = 0;
};

/// A view of the whole document, fitted to the width, pages `pageSpacing` apart. The caller
/// owns the returned object; `parent` owns the widget. Throws std::runtime_error when the
/// module cannot be loaded.
[[nodiscard]] PdfDocumentView *createPdfDocumentView(QWidget *parent, int pageSpacing);

} // namespace tovra

/// The module's one entry point.
extern "C" tovra::PdfDocumentView *tovraCreatePdfDocumentView(QWidget *parent, int pageSpacing);
