#pragma once

#include "core/bases/core_change_notifier.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace tovra {
class NavigationServiceType;
class UserRepository;
} // namespace tovra

namespace tovra::authentication {

class ForgotPasswordNavigator;

/// The state of the password-reset page: the typed address and the reset request.
class ForgotPasswordChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    ForgotPasswordChangeNotifier(std::shared_ptr<UserRepository> userRepository,
                                 ForgotPasswordNavigator &navigator, QObject *parent = nullptr);
    /// Built from the registries.
    [[nodiscard]] static std::unique_ptr<ForgotPasswordChangeNotifier> create();

    [[nodiscard]] const QString &emailText() const { return m_emailText; }
    void setEmailText(const QString &text);
    [[nodiscard]] bool isDisabledButton() const { return m_isDisabledButton; }

    /// Asks the identity service for the reset mail; on success the message dialog leads back
    /// and the remembered password is forgotten. Nothing happens after the page went away.
    [[nodiscard]] QCoro::Task<> sendPasswordResetEmail();

private:
    std::shared_ptr<UserRepository> m_userRepository;
    ForgotPasswordNavigator &m_navigator;
    QString m_emailText;
    bool m_isDisabledButton = true;
};

} // namespace tovra::authentication
