/*
 * Doubles that the login tests hand to the code under test in place of real navigators and a real
 * biometric service. Both navigators keep a reference to one recording navigation, and the login
 * one appends a route name to its `calls`, so a test reads routes and dialogs in a single ordered
 * list. The biometric fake answers from public fields, which a test sets before the call it wants
 * to steer.
 */
#pragma once

#include "features/authentication/navigation/forgot_password_navigator.h"
#include "features/authentication/navigation/login_navigator.h"
#include "platform/biometric/local_authentication.h"
#include "support/recording_navigation.h"
#include "widgets/dialogs/error_description.h"

#include <QStringList>
#include <QWidget>

namespace tovra::authentication::test {

using LoginRecordingNavigation = ::tovra::test::RecordingNavigation;

class LoginRecordingNavigator final : public LoginNavigator
{
public:
    explicit LoginRecordingNavigator(LoginRecordingNavigation &navigation)
        : m_navigation(navigation)
    {}
    void start(std::optional<QString> = {}) override
    {
        m_navigation.calls << QStringLiteral("login");
    }
    void startAndRemoveUntil() override { m_navigation.calls << QStringLiteral("loginAlone"); }
    void toMainTabBar() override { m_navigation.calls << QStringLiteral("toMainTabBar"); }
    void toForgotPassword() override { m_navigation.calls << QStringLiteral("toForgotPassword"); }
    void toRegister() override { m_navigation.calls << QStringLiteral("toRegister"); }
    [[nodiscard]] NavigationServiceType &navigation() const override { return m_navigation; }

private:
    // Held by reference, so the navigation has to be declared before this navigator and outlive
    // it.
    LoginRecordingNavigation &m_navigation;
};

class ForgotPasswordRecordingNavigator final : public ForgotPasswordNavigator
{
public:
    explicit ForgotPasswordRecordingNavigator(LoginRecordingNavigation &navigation)
        : m_navigation(navigation)
    {}
    void start(std::optional<QString> = {}) override {}
    [[nodiscard]] NavigationServiceType &navigation() const override { return m_navigation; }

private:
    LoginRecordingNavigation &m_navigation;
};

/// A system biometric service with chosen answers.
class FakeLocalAuthentication final : public LocalAuthentication
{
public:
    bool supported = true;
    QStringList kinds;
    bool ios = false;
    bool passes = true;
    bool throws = false;
    int prompts = 0;

    QCoro::Task<bool> isDeviceSupported() override
    {
        // The body is a coroutine, so the exception is kept in the task and rethrown where the
        // caller awaits it, not at the call itself.
        if (throws)
            throw std::runtime_error("no service");
        co_return supported;
    }
    QCoro::Task<QStringList> availableBiometrics() override { co_return kinds; }
    QCoro::Task<bool> authenticate(LocalAuthenticationRequest) override
    {
        // Counted whatever the answer is, so a test can tell a refused prompt from one that was
        // not made.
        ++prompts;
        co_return passes;
    }
    [[nodiscard]] bool isIos() const override { return ios; }
};

} // namespace tovra::authentication::test
