#pragma once

#include "core/bases/core_change_notifier.h"

#include <QString>

#include <memory>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::authentication {

class AuthenticationUserRepository;
class RegisterReferralNavigator;

/// State holder of the referral step: the typed code, its check, and the way on.
class RegisterReferralChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        RegisterReferralNavigator *navigator = nullptr;
        std::shared_ptr<AuthenticationUserRepository> repository;
        NavigationServiceType *navigation = nullptr;
    };

    RegisterReferralChangeNotifier(Deps deps, QString code, QObject *parent = nullptr);
    ~RegisterReferralChangeNotifier() override;

    [[nodiscard]] const QString &code() const { return m_code; }
    /// Kept exactly as typed.
    void setCode(const QString &code);
    [[nodiscard]] bool isConfirmDisabled() const { return m_code.isEmpty(); }

    void skip();
    void verifyReferralCode();

private:
    Deps m_deps;
    QString m_code;
};

} // namespace tovra::authentication
