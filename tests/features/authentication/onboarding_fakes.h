#pragma once

#include "core/debug_log.h"
#include "core/rx/subject.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "support/recording_navigation.h"

#include <QStringList>
#include <QWidget>

#include <stdexcept>

namespace tovra::test {

/// The checklist's lines carry the pushed argument ("push /onboarding true"); its confirm dialogs
/// are accepted unless a test says otherwise.
class OnboardingRecordingNavigation final : public RecordingNavigation
{
public:
    OnboardingRecordingNavigation()
    {
        linesShowArguments = true;
        confirmAnswer = true;
    }
};

/// The identity-record stream, fed by the test.
class FeedRecordStreamUseCase final : public ekyc::EkycGetStreamUserBackendUseCase
{
public:
    FeedRecordStreamUseCase() : ekyc::EkycGetStreamUserBackendUseCase(nullptr) {}
    rx::Stream<account::UserBackend> call() override { return records.stream(); }
    rx::Subject<account::UserBackend> records;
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
            throw std::runtime_error("Xác nhận không thành công");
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
