#pragma once

#include "widgets/navigation/navigation_service_type.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace tovra::ekyc::test {

class GateNavigation final : public NavigationServiceType
{
public:
    QStringList calls;

    QCoro::Task<std::any> push(QString name, std::any) override
    {
        calls << QStringLiteral("push ") + name;
        co_return std::any();
    }
    QCoro::Task<std::any> pushReplacement(QString name, std::any) override
    {
        calls << QStringLiteral("replace ") + name;
        co_return std::any();
    }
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
        calls << QStringLiteral("pushPage");
        delete page;
        co_return std::any();
    }
    QCoro::Task<std::any> presentPage(QWidget *page) override
    {
        delete page;
        co_return std::any();
    }
    void pop(std::any) override { calls << QStringLiteral("pop"); }
    void popToRoot() override { calls << QStringLiteral("popToRoot"); }
    void popToPath(const QString &name) override { calls << QStringLiteral("popToPath ") + name; }
    void popToAnyPath(const QStringList &names) override { calls << QStringLiteral("popToAnyPath ") + names.join(u','); }
    void showLoading() override { calls << QStringLiteral("showLoading"); }
    void hideLoading() override { calls << QStringLiteral("hideLoading"); }
    void showSnackBar(const QString &message, const QColor &, std::chrono::milliseconds, const QIcon &) override
    {
        calls << QStringLiteral("snackBar ") + message;
    }
    void showExceptionDialog(const ErrorValue &error, const std::optional<QString> &, const std::optional<QString> &,
                             std::function<void()>) override
    {
        calls << QStringLiteral("exceptionDialog ") + describe(error);
    }
    QCoro::Task<bool> showConfirmDialog(QString, std::optional<QString>, std::optional<QString>,
                                        std::optional<QString>, std::optional<bool>) override
    {
        co_return false;
    }
    void showMessageDialog(const QString &, const std::optional<QString> &, std::function<void()>) override {}
    void showSimpleAlertDialog(const QString &, const QString &, const QString &, std::function<void()>) override {}
    QCoro::Task<bool> showDialogPage(QWidget *dialog) override
    {
        calls << QStringLiteral("dialog ") + (dialog ? dialog->objectName() : QString());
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
        calls << QStringLiteral("sheet");
        delete content;
        co_return std::any();
    }
    QCoro::Task<> showSafeAppBottomSheet(QWidget *content) override
    {
        delete content;
        co_return;
    }
    struct Sheet
    {
        QString message;
        std::optional<QString> title;
        std::optional<QString> button;
        std::function<void()> action;
    };
    std::vector<Sheet> sheets;
    void showMessageBottomSheet(const QString &message, const std::optional<QString> &title,
                                const std::optional<QString> &button, std::function<void()> action) override
    {
        sheets.push_back({message, title, button, std::move(action)});
    }
    QCoro::Task<std::optional<QDate>> openDatePicker(QDate, QDate, std::optional<QDate>) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QTime>> openTimePicker(QDateTime, QDateTime) override { co_return std::nullopt; }

private:
    static QString describe(const ErrorValue &error)
    {
        if (const auto *text = std::get_if<QString>(&error))
            return *text;
        try {
            std::rethrow_exception(std::get<std::exception_ptr>(error));
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return QStringLiteral("?");
        }
    }
};

} // namespace tovra::ekyc::test
