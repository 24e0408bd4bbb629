#pragma once

#include "features/authentication/navigation/register_navigator.h"
#include "features/authentication/navigation/register_referral_navigator.h"
#include "features/authentication/navigation/register_verify_email_navigator.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QStringList>
#include <QWidget>

namespace tovra::authentication::test {

/// Records what the registration pages ask of the navigation layer.
class RegisterRecordingNavigation final : public NavigationServiceType
{
public:
    QStringList calls;
    std::function<void()> lastMessageAction;
    std::function<void()> lastExceptionAction;

    QCoro::Task<std::any> push(QString name, std::any) override { return record(QStringLiteral("push ") + name); }
    QCoro::Task<std::any> pushReplacement(QString name, std::any) override
    {
        return record(QStringLiteral("replace ") + name);
    }
    QCoro::Task<std::any> pushAndRemoveUntil(QString name, std::any, std::optional<QString>) override
    {
        return record(QStringLiteral("pushAndRemoveUntil ") + name);
    }
    QCoro::Task<std::any> pushAndRemoveUntilOrNull(QString name, std::any, QString, QStringList) override
    {
        return record(name);
    }
    QCoro::Task<std::any> pushPage(QWidget *page) override
    {
        delete page;
        return record(QStringLiteral("pushPage"));
    }
    QCoro::Task<std::any> presentPage(QWidget *page) override
    {
        delete page;
        return record(QStringLiteral("presentPage"));
    }
    void pop(std::any) override { calls << QStringLiteral("pop"); }
    void popToRoot() override {}
    void popToPath(const QString &) override {}
    void popToAnyPath(const QStringList &) override {}
    void showLoading() override { calls << QStringLiteral("showLoading"); }
    void hideLoading() override { calls << QStringLiteral("hideLoading"); }
    void showSnackBar(const QString &message, const QColor &, std::chrono::milliseconds, const QIcon &) override
    {
        calls << QStringLiteral("snackBar ") + message;
    }
    void showExceptionDialog(const ErrorValue &error, const std::optional<QString> &,
                             const std::optional<QString> &, std::function<void()> onPressed) override
    {
        calls << QStringLiteral("exceptionDialog ") + describeError(error);
        lastExceptionAction = std::move(onPressed);
    }
    QCoro::Task<bool> showConfirmDialog(QString, std::optional<QString>, std::optional<QString>,
                                        std::optional<QString>, std::optional<bool>) override
    {
        co_return false;
    }
    void showMessageDialog(const QString &message, const std::optional<QString> &,
                           std::function<void()> onPressed) override
    {
        calls << QStringLiteral("message ") + message;
        lastMessageAction = std::move(onPressed);
    }
    void showSimpleAlertDialog(const QString &, const QString &, const QString &, std::function<void()>) override {}
    QCoro::Task<bool> showDialogPage(QWidget *dialog) override
    {
        delete dialog;
        co_return false;
    }
    QCoro::Task<std::any> showWidgetDialogValue(QWidget *dialog) override
    {
        delete dialog;
        co_return std::any();
    }
    void showAlertActionSheetDailog(std::vector<AlerActionSheetAction>, AlerActionSheetAction) override {}
    QCoro::Task<std::any> modalBottomPage(QWidget *content) override
    {
        delete content;
        return record(QStringLiteral("sheet"));
    }
    QCoro::Task<> showSafeAppBottomSheet(QWidget *content) override
    {
        delete content;
        co_return;
    }
    void showMessageBottomSheet(const QString &, const std::optional<QString> &, const std::optional<QString> &,
                                std::function<void()>) override
    {
    }
    QCoro::Task<std::optional<QDate>> openDatePicker(QDate, QDate, std::optional<QDate>) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QTime>> openTimePicker(QDateTime, QDateTime) override { co_return std::nullopt; }

private:
    QCoro::Task<std::any> record(QString call)
    {
        calls << call;
        co_return std::any();
    }
};

/// Records the routes the registration steps leave to.
class RegisterRecordingNavigators final : public RegisterNavigator,
                                          public RegisterVerifyEmailNavigator,
                                          public RegisterReferralNavigator
{
public:
    QStringList calls;

    void start(std::optional<QString> code = {}) override { calls << QStringLiteral("start ") + code.value_or(QString()); }
    void toTermOfUse() override { calls << QStringLiteral("termOfUse"); }
    void toPrivacyPolicy() override { calls << QStringLiteral("privacy"); }
    void toReferral(QString code) override { calls << QStringLiteral("referral ") + code; }
    void start(std::optional<bool> = {}) override { calls << QStringLiteral("verifyEmail"); }
    void toReSignIn() override { calls << QStringLiteral("reSignIn"); }
    void toTakeDocument() override { calls << QStringLiteral("takeDocument"); }
    void toOnboarding() override { calls << QStringLiteral("onboarding"); }
};

} // namespace tovra::authentication::test
