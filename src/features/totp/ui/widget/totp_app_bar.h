#pragma once

#include "widgets/controls/tovra_app_bar.h"

#include <functional>

namespace tovra::totp {

/// The bar of every Smart OTP page: the inverted app bar over the frame's gradient, with an
/// optional information button at the right.
class TotpAppBar final : public TovraAppBar
{
    Q_OBJECT

public:
    TotpAppBar(QString title, bool showInfo, std::function<void()> onBack,
               std::function<void()> onInfo = {}, QWidget *parent = nullptr);
};

} // namespace tovra::totp
