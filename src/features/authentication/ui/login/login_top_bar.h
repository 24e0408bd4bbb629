#pragma once

#include <QWidget>

#include <functional>

namespace tovra::authentication {

/// The top bar of the sign-in pages: a back arrow (when there is somewhere to go back to) and
/// the centred title.
class LoginTopBar final : public QWidget
{
    Q_OBJECT

public:
    LoginTopBar(const QString &title, std::function<void()> onBack, QWidget *parent = nullptr);
};

} // namespace tovra::authentication
