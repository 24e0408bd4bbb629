#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;

namespace tovra {
class PdfPane;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::totp {

/// "/totp/rules": the terms document; during enrolment with the agreement panel.
class TotpRulesPage final : public QWidget
{
    Q_OBJECT

public:
    /// `documentUrl` is the terms document's address; `onConfirm` runs when agreed and confirmed.
    TotpRulesPage(bool isConfirm, QString documentUrl, std::function<void()> onConfirm,
                  std::function<void()> onBack, QWidget *parent = nullptr);

    [[nodiscard]] bool agreed() const { return m_agreed; }
    [[nodiscard]] const std::optional<QString> &pdfPath() const { return m_pdfPath; }
    [[nodiscard]] PdfPane *pane() const { return m_pane; }
    void setAgreed(bool agreed);
    void pressConfirm();

private:
    bool m_isConfirm;
    bool m_agreed = false;
    std::optional<QString> m_pdfPath;
    std::function<void()> m_onConfirm;
    PdfPane *m_pane = nullptr;
    QCheckBox *m_check = nullptr;
    RoundedTovraButton *m_button = nullptr;
};

} // namespace tovra::totp
