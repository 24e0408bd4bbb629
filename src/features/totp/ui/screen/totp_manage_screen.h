#pragma once

#include <QWidget>

#include <functional>

namespace tovra::totp {

/// "/totp/manage": PIN change and the terms.
class TotpManageScreen final : public QWidget
{
    Q_OBJECT

public:
    TotpManageScreen(std::function<void()> onChangePin, std::function<void()> onRules,
                     std::function<void()> onBack, QWidget *parent = nullptr);
};

} // namespace tovra::totp
