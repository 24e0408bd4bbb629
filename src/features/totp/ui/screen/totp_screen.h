#pragma once

#include <QWidget>

#include <functional>

namespace tovra::totp {

/// "/totp": the introduction with the button that starts enrolment.
class TotpScreen final : public QWidget
{
    Q_OBJECT

public:
    TotpScreen(std::function<void()> onActivate, std::function<void()> onBack,
               std::function<void()> onInfo, QWidget *parent = nullptr);
};

} // namespace tovra::totp
