#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace tovra {

class PdfDocumentView;

/// A PDF document with its view and the states around it: a loading indicator until the file is
/// on disk, the document fitted to the width from its first page, and on failure either an
/// error with a retry button or, without an error text, an empty body.
class PdfPane final : public QWidget
{
    Q_OBJECT

public:
    enum class State : quint8 { loading, shown, failed };

    struct Args
    {
        /// Shown with a retry button on failure; an empty body without it.
        std::optional<QString> errorText;
        /// Runs on retry; without it a retry downloads the last address again.
        std::function<void()> onRetry;
        int pageSpacing = 0;
    };

    explicit PdfPane(Args args, QWidget *parent = nullptr);
    ~PdfPane() override;

    [[nodiscard]] State state() const { return m_state; }
    /// The document's view; visible while shown.
    [[nodiscard]] QWidget *documentWidget() const;
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] QString pageText(int page) const;
    /// Shows `page` (from 0) at the top of the view.
    void jumpToPage(int page);
    /// The local file shown, empty until one is.
    [[nodiscard]] const QString &filePath() const { return m_filePath; }

    /// Fetches `address` through the shared document downloads, then shows it.
    void download(QString address);
    void showLoading();
    /// Shows the local file; an unreadable file puts the pane in the failed state.
    void showFile(const QString &path);
    void showFailure();

Q_SIGNALS:
    void documentShown(const QString &path);
    void documentFailed();

private:
    [[nodiscard]] QCoro::Task<> fetch(QString address);
    void onDocumentStatus();
    void setState(State state);
    void retry();

    Args m_args;
    State m_state = State::loading;
    QString m_address;
    QString m_filePath;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_failure = nullptr;
    std::unique_ptr<PdfDocumentView> m_document;
};

} // namespace tovra
