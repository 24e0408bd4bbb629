#pragma once

#include <QPushButton>

#include <functional>

namespace tovra {

/// "Liên hệ CSKH" with the headphones icon, flat in the primary colour: a tap runs `before`
/// (an analytics event, say), then `openSupport`, which opens the support page.
class ContactCustomerSupportButton final : public QPushButton
{
    Q_OBJECT

public:
    ContactCustomerSupportButton(std::function<void()> before, std::function<void()> openSupport,
                                 QWidget *parent = nullptr);
};

} // namespace tovra
