#pragma once

#include "features/totp/navigation/totp_navigator.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace tovra::totp {

class TotpGenerateNotifier;

/// "/totp/code_detail": the current code with its count-down; with a completion function the
/// button that confirms the transaction.
class TotpCodePage final : public QWidget
{
    Q_OBJECT

public:
    TotpCodePage(TotpCodeArguments arguments, std::unique_ptr<TotpGenerateNotifier> model,
                 std::function<void()> onBack, QWidget *parent = nullptr);
    ~TotpCodePage() override;

    [[nodiscard]] TotpGenerateNotifier &model() const { return *m_model; }
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString codeText() const;
    /// Presses "Xác nhận giao dịch".
    void confirm();

private:
    void rebuild();

    TotpCodeArguments m_arguments;
    std::unique_ptr<TotpGenerateNotifier> m_model;
    QWidget *m_bar = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_code = nullptr;
};

} // namespace tovra::totp
