#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedWidget;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::ekyc {

class UsageAgreementNotifier;

/// The route "/ekyc/usage_agreement": the contract preview and the agree button. Owns and
/// disposes its state holder.
class UsageAgreementScreen final : public QWidget
{
    Q_OBJECT

public:
    UsageAgreementScreen(UsageAgreementNotifier *notifier, std::function<void()> onBack,
                         QWidget *parent = nullptr);
    ~UsageAgreementScreen() override;

    [[nodiscard]] UsageAgreementNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] RoundedTovraButton *agreeButton() const { return m_agree; }
    [[nodiscard]] QPdfDocument *document() const { return m_document; }
    [[nodiscard]] QPdfView *documentView() const { return m_view; }

private:
    void refresh();
    void loadDocument(const QString &path);
    void onDocumentStatus();

    QPointer<UsageAgreementNotifier> m_notifier;
    QStackedWidget *m_body = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    QPdfDocument *m_document = nullptr;
    QPdfView *m_view = nullptr;
    RoundedTovraButton *m_agree = nullptr;
    QString m_loadedPath;
};

} // namespace tovra::ekyc
