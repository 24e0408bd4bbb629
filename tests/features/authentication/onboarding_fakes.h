#pragma once

#include "core/debug_log.h"
#include "core/rx/subject.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QStringList>
#include <QWidget>

#include <stdexcept>

namespace tovra::test {

/// Records every navigation call as a line: "push <name> <argument>", "pop", …
class OnboardingRecordingNavigation final : public NavigationServiceType
{
public:
    QStringList calls;
    bool confirmAnswer = true;
    std::function<void()> exceptionDialogAction;

    static QString argumentText(const std::any &argument)
    {
        if (!argument.has_value())
            return QStringLiteral("-");
        if (const bool *flag = std::any_cast<bool>(&argument))
            return *flag ? QStringLiteral("true") : QStringLiteral("false");
        if (const QString *text = std::any_cast<QString>(&argument))
            return QLatin1Char('"') + *text + QLatin1Char('"');
        return QStringLiteral("?");
    }

    QCoro::Task<std::any> push(QString name, std::any argument) override
    {
        calls << QStringLiteral("push ") + name + QLatin1Char(' ') + argumentText(argument);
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
        delete page;
        co_return std::any();
    }
    QCoro::Task<std::any> presentPage(QWidget *page) override
    {
        delete page;
        co_return std::any();
    }
    void pop(std::any) override { calls << QStringLiteral("pop"); }
    void popToRoot() override {}
    void popToPath(const QString &) override {}
    void popToAnyPath(const QStringList &) override {}
    void showLoading() override { calls << QStringLiteral("showLoading"); }
    void hideLoading() override { calls << QStringLiteral("hideLoading"); }
    void showSnackBar(const QString &, const QColor &, std::chrono::milliseconds, const QIcon &) override {}
    void showExceptionDialog(const ErrorValue &, const std::optional<QString> &,
                             const std::optional<QString> &titleButton, std::function<void()> onPressed) override
    {
        calls << QStringLiteral("exceptionDialog ") + titleButton.value_or(QString());
        exceptionDialogAction = std::move(onPressed);
    }
    QCoro::Task<bool> showConfirmDialog(QString title, std::optional<QString> description,
                                        std::optional<QString> confirmTitle, std::optional<QString>,
                                        std::optional<bool>) override
    {
        calls << QStringLiteral("confirm ") + title + QLatin1Char('|') + description.value_or(QString())
                     + QLatin1Char('|') + confirmTitle.value_or(QString());
        co_return confirmAnswer;
    }
    void showMessageDialog(const QString &, const std::optional<QString> &, std::function<void()>) override {}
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
        co_return std::any();
    }
    QCoro::Task<> showSafeAppBottomSheet(QWidget *content) override
    {
        delete content;
        co_return;
    }
    void showMessageBottomSheet(const QString &, const std::optional<QString> &, const std::optional<QString> &,
                                std::function<void()>) override
    {}
    QCoro::Task<std::optional<QDate>> openDatePicker(QDate, QDate, std::optional<QDate>) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QTime>> openTimePicker(QDateTime, QDateTime) override { co_return std::nullopt; }
};

/// The identity-record stream, fed by the test.
class FeedRecordStreamUseCase final : public ekyc::EkycGetStreamUserBackendUseCase
{
public:
    FeedRecordStreamUseCase() : ekyc::EkycGetStreamUserBackendUseCase(nullptr) {}
    rx::Stream<ekyc::UserBackend> call() override { return records.stream(); }
    rx::Subject<ekyc::UserBackend> records;
};

/// A confirmation that fails as long as `failures` is above zero.
class ScriptedConfirmUseCase final : public ekyc::EkycConfirmCompleteUseCase
{
public:
    ScriptedConfirmUseCase() : ekyc::EkycConfirmCompleteUseCase(nullptr) {}
    QCoro::Task<> call() override
    {
        ++calls;
        if (failures > 0) {
            --failures;
            throw std::runtime_error("confirm failed");
        }
        co_return;
    }
    int calls = 0;
    int failures = 0;
};

/// Collects the analytics event names of the debug log while alive.
class AnalyticsEventLog
{
public:
    AnalyticsEventLog()
    {
        m_previous = setLogSink([this](const QString &line) {
            static const QString prefix = QStringLiteral("ANALYTICS_FIREBASE_EVENT: ");
            if (line.startsWith(prefix))
                events << line.mid(prefix.size()).section(QLatin1Char(' '), 0, 0);
        });
    }
    ~AnalyticsEventLog() { setLogSink(m_previous); }
    AnalyticsEventLog(const AnalyticsEventLog &) = delete;
    AnalyticsEventLog &operator=(const AnalyticsEventLog &) = delete;

    QStringList events;

private:
    LogSink m_previous;
};

} // namespace tovra::test
