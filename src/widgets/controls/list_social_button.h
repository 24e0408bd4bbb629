#pragma once

#include <QWidget>

#include <functional>

namespace tovra {

/// The centred row of social sign-in buttons; the Apple button exists only on iOS.
class ListSocialButton final : public QWidget
{
    Q_OBJECT

public:
    ListSocialButton(std::function<void()> onFacebook, std::function<void()> onGoogle,
                     std::function<void()> onApple, std::function<void()> onPhone,
                     QWidget *parent = nullptr);
};

} // namespace tovra
