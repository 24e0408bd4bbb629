#pragma once

#include <QWidget>

namespace tovra {
class PdfPane;
class RouteTable;
class TovraAppBar;
} // namespace tovra

namespace tovra::screens {

/// A full-screen PDF from a network address; the viewer shows loading and failure itself.
class PDFViewer final : public QWidget
{
    Q_OBJECT

public:
    PDFViewer(QString url, QString title, QWidget *parent = nullptr);

    [[nodiscard]] TovraAppBar *appBar() const { return m_appBar; }
    [[nodiscard]] PdfPane *pane() const { return m_pane; }
    [[nodiscard]] const QString &url() const { return m_url; }
    /// The app bar's action: the document's third page.
    void jumpToThirdPage();

private:
    QString m_url;
    TovraAppBar *m_appBar = nullptr;
    PdfPane *m_pane = nullptr;
};

/// "/pdf_viewer": its argument is [address, title] or the address alone (an empty title).
void registerPdfViewerPage(RouteTable &table);

} // namespace tovra::screens
