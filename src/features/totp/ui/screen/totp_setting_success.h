#pragma once

#include <QWidget>

#include <functional>

namespace tovra::totp {

/// "totp_success": enrolment or PIN change done.
class TotpSettingSuccess final : public QWidget
{
    Q_OBJECT

public:
    TotpSettingSuccess(bool isChangePassword, std::function<void()> onTrade,
                       std::function<void()> onHome, std::function<void()> onBack,
                       QWidget *parent = nullptr);
};

} // namespace tovra::totp
