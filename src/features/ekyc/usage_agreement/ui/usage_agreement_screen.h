#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tovra {
class PdfPane;
class RoundedTovraButton;
} // namespace tovra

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
    [[nodiscard]] const PdfPane *pdfPane() const { return m_pane; }

private:
    void refresh();

    QPointer<UsageAgreementNotifier> m_notifier;
    PdfPane *m_pane = nullptr;
    RoundedTovraButton *m_agree = nullptr;
    QString m_loadedPath;
};

} // namespace tovra::ekyc
