#pragma once

#include "features/totp/domain/smart_otp_status.h"

#include <QWidget>

#include <functional>

namespace tovra::totp {

/// The choice between e-mail OTP and Smart OTP.
class OtpMethodBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    OtpMethodBottomSheet(OtpMethodType current, std::function<void(OtpMethodType)> onChoice,
                         std::function<void()> close, QWidget *parent = nullptr);

    [[nodiscard]] OtpMethodType selectedType() const { return m_selected; }
    /// A tap on a row: the selected one does nothing, the other closes the sheet, then chooses.
    void tapRow(OtpMethodType type);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OtpMethodType m_selected;
    std::function<void(OtpMethodType)> m_onChoice;
    std::function<void()> m_close;
};

} // namespace tovra::totp
