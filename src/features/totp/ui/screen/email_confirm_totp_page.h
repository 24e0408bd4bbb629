#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace tovra::totp {

class EmailConfirmTotpNotifier;

/// "/totp/verify": the e-mail code that registers this device, then the first code.
class EmailConfirmTotpPage final : public QWidget
{
    Q_OBJECT

public:
    /// `sheet` is the embedded e-mail code entry (may be none).
    EmailConfirmTotpPage(std::unique_ptr<EmailConfirmTotpNotifier> model, QWidget *sheet,
                         std::function<void()> onBack, QWidget *parent = nullptr);
    ~EmailConfirmTotpPage() override;

    [[nodiscard]] EmailConfirmTotpNotifier &model() const { return *m_model; }

private:
    std::unique_ptr<EmailConfirmTotpNotifier> m_model;
};

} // namespace tovra::totp
