#pragma once

#include "features/authentication/navigation/forgot_password_navigator.h"
#include "features/authentication/navigation/login_navigator.h"
#include "platform/biometric/local_authentication.h"
#include "widgets/dialogs/error_description.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QStringList>
#include <QWidget>

namespace tovra::authentication::test {

/// Records what the sign-in pages ask of the navigation service.
class LoginRecordingNavigation final : public NavigationServiceType
{
public:
    QStringList calls;
    std::any lastPopResult;
    std::function<void()> lastDialogAction;

    QCoro::Task<std::any> push(QString name, std::any) override { calls << QStringLiteral("push ") + name; co_return std::any(); }
    QCoro::Task<std::any> pushReplacement(QString name, std::any) override { calls << QStringLiteral("replace ") + name; co_return std::any(); }
    QCoro::Task<std::any> pushAndRemoveUntil(QString name, std::any, std::optional<QString>) override
    {
        calls << QStringLiteral("pushAndRemoveUntil ") + name;
        co_return std::any();
    }
    QCoro::Task<std::any> pushAndRemoveUntilOrNull(QString name, std::any, QString, QStringList) override
    {
        calls << QStringLiteral("pushAndRemoveUntilOrNull ") + name;
        co_return std::any();
    }
    QCoro::Task<std::any> pushPage(QWidget *page) override
    {
        calls << QStringLiteral("pushPage ") + (page ? page->objectName() : QString());
        delete page;
        co_return std::any();
    }
    QCoro::Task<std::any> presentPage(QWidget *page) override { delete page; co_return std::any(); }
    void pop(std::any result) override
    {
        calls << QStringLiteral("pop");
        lastPopResult = std::move(result);
    }
    void popToRoot() override {}
    void popToPath(const QString &) override {}
    void popToAnyPath(const QStringList &) override {}
    void showLoading() override { calls << QStringLiteral("showLoading"); }
    void hideLoading() override { calls << QStringLiteral("hideLoading"); }
    void showSnackBar(const QString &message, const QColor &, std::chrono::milliseconds, const QIcon &) override
    {
        calls << QStringLiteral("snackBar ") + message;
    }
    void showExceptionDialog(const ErrorValue &error, const std::optional<QString> &, const std::optional<QString> &,
                             std::function<void()> onPressed) override
    {
        calls << QStringLiteral("exceptionDialog ") + describeError(error);
        lastDialogAction = std::move(onPressed);
    }
    QCoro::Task<bool> showConfirmDialog(QString, std::optional<QString>, std::optional<QString>,
                                        std::optional<QString>, std::optional<bool>) override
    {
        co_return false;
    }
    void showMessageDialog(const QString &message, const std::optional<QString> &, std::function<void()> onPressed) override
    {
        calls << QStringLiteral("messageDialog ") + message;
        lastDialogAction = std::move(onPressed);
    }
    void showSimpleAlertDialog(const QString &, const QString &content, const QString &, std::function<void()> action) override
    {
        calls << QStringLiteral("alert ") + content;
        lastDialogAction = std::move(action);
    }
    QCoro::Task<bool> showDialogPage(QWidget *dialog) override { delete dialog; co_return false; }
    QCoro::Task<std::any> showWidgetDialogValue(QWidget *dialog) override { delete dialog; co_return std::any(); }
    void showAlertActionSheetDailog(std::vector<AlerActionSheetAction>, AlerActionSheetAction) override {}
    QCoro::Task<std::any> modalBottomPage(QWidget *content) override { delete content; co_return std::any(); }
    QCoro::Task<> showSafeAppBottomSheet(QWidget *content) override { delete content; co_return; }
    void showMessageBottomSheet(const QString &, const std::optional<QString> &, const std::optional<QString> &,
                                std::function<void()>) override
    {
    }
    QCoro::Task<std::optional<QDate>> openDatePicker(QDate, QDate, std::optional<QDate>) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QTime>> openTimePicker(QDateTime, QDateTime) override { co_return std::nullopt; }
};

class LoginRecordingNavigator final : public LoginNavigator
{
public:
    explicit LoginRecordingNavigator(LoginRecordingNavigation &navigation) : m_navigation(navigation) {}
    void start(std::optional<QString> = {}) override { m_navigation.calls << QStringLiteral("login"); }
    void startAndRemoveUntil() override { m_navigation.calls << QStringLiteral("loginAlone"); }
    void toMainTabBar() override { m_navigation.calls << QStringLiteral("toMainTabBar"); }
    void toForgotPassword() override { m_navigation.calls << QStringLiteral("toForgotPassword"); }
    void toRegister() override { m_navigation.calls << QStringLiteral("toRegister"); }
    [[nodiscard]] NavigationServiceType &navigation() const override { return m_navigation; }

private:
    LoginRecordingNavigation &m_navigation;
};

class ForgotPasswordRecordingNavigator final : public ForgotPasswordNavigator
{
public:
    explicit ForgotPasswordRecordingNavigator(LoginRecordingNavigation &navigation) : m_navigation(navigation) {}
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
        if (throws)
            throw std::runtime_error("no service");
        co_return supported;
    }
    QCoro::Task<QStringList> availableBiometrics() override { co_return kinds; }
    QCoro::Task<bool> authenticate(LocalAuthenticationRequest) override
    {
        ++prompts;
        co_return passes;
    }
    [[nodiscard]] bool isIos() const override { return ios; }
};

} // namespace tovra::authentication::test
