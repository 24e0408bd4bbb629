#pragma once

#include "features/daily_challenge/domain/repository/challenge_repository.h"
#include "features/daily_challenge/navigation/daily_challenge_navigator.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/file_secure_store.h"
#include "platform/storage/preference_store.h"
#include "shared/datetime/datetime_helper.h"
#include "support/fake_clock.h"
#include "support/recording_navigation.h"

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tovra::daily_challenge::test {

using Json = nlohmann::ordered_json;

/// 2024-03-06 (a Wednesday) 09:00 in Vietnam.
inline constexpr qint64 kWednesday9Vn = 1709690400000;
inline constexpr qint64 kHourMs = 3600 * 1000;
inline constexpr qint64 kMinuteMs = 60 * 1000;

/// A repository that answers from scripted values and counts what it was asked.
class FakeChallengeRepository final : public ChallengeRepository
{
public:
    QCoro::Task<ChallengeStats> getStats(QString userId) override
    {
        statsAsked.append(userId);
        if (failStats)
            throw std::runtime_error("stats down");
        co_return ChallengeStats::fromJson(stats);
    }
    QCoro::Task<bool> answers(QString challengeId, QString answer) override
    {
        sent.append({challengeId, answer});
        if (failAnswer)
            throw std::runtime_error("answer down");
        co_return right;
    }
    QCoro::Task<QList<DailyHistoryDetail>> getDetail(QDateTime day) override
    {
        detailsAsked.append(day);
        co_return details;
    }
    QCoro::Task<DailyChallengePublic> getTime() override
    {
        if (!window)
            throw std::runtime_error("no window");
        co_return *window;
    }
    QCoro::Task<Challenge> getQuestion() override
    {
        ++questionsAsked;
        if (!question)
            throw std::runtime_error("no question");
        co_return *question;
    }
    QCoro::Task<ChallengeHistoryRes> getWinner(WinnerType type) override
    {
        winnersAsked.append(type);
        if (failWinners > 0) {
            --failWinners;
            throw std::runtime_error("winners down");
        }
        const Json &answer = type == WinnerType::daily ? dailyWinners : weeklyWinners;
        type == WinnerType::daily ? CacheService::shared().saveKeyCacheHistoryDaily(answer)
                                  : CacheService::shared().saveKeyCacheHistoryWeek(answer);
        co_return ChallengeHistoryRes::fromJson(answer, type == WinnerType::weekly);
    }

    Json stats = Json::object();
    bool failStats = false;
    bool right = true;
    bool failAnswer = false;
    std::optional<Challenge> question;
    std::optional<DailyChallengePublic> window;
    QList<DailyHistoryDetail> details;
    Json dailyWinners = Json{{"winners", Json::array()}};
    Json weeklyWinners = Json{{"winners", Json::array()}};
    int failWinners = 0;
    QStringList statsAsked;
    QList<QPair<QString, QString>> sent;
    QList<QDateTime> detailsAsked;
    QList<WinnerType> winnersAsked;
    int questionsAsked = 0;
};

/// A navigator that records each call by name and keeps the ready dialog's start action.
class RecordingChallengeNavigator final : public DailyChallengeNavigator
{
public:
    NavigationServiceType &navigation() override { return recording; }
    void toMainPage() override { calls << "main"; }
    void toPublicDialog(std::optional<DailyChallengePublic> window) override
    {
        calls << "public";
        shownWindow = window;
    }
    void toReadyDialog(std::function<void()> start, qint64 seconds) override
    {
        calls << QStringLiteral("ready %1").arg(seconds);
        startAction = std::move(start);
    }
    void toSuccessDialog() override { calls << "success"; }
    void toFailureDialog() override { calls << "failure"; }
    void toTimeOffDialog() override { calls << "timeoff"; }
    void toCampaign() override { calls << "campaign"; }
    void toHelperCenter() override { calls << "help"; }
    void toDetailDialog() override { calls << "detail"; }
    void toEducation() override { calls << "education"; }

    tovra::test::RecordingNavigation recording;
    QStringList calls;
    std::optional<DailyChallengePublic> shownWindow;
    std::function<void()> startAction;
};

/// The preferences in a folder of the test's own, the signed-in user and Vietnam time settable.
class ChallengeCache
{
public:
    ChallengeCache()
    {
        CacheService &cache = CacheService::shared();
        cache.install(std::make_shared<PreferenceStore>(m_dir.path()),
                      std::make_shared<FileSecureStore>(m_dir.path() + QStringLiteral("/secure")));
        cache.setCurrentUserId([this]() -> std::optional<QString> { return uid; });
        cache.setVietnamNow([] { return datetime_helper::getVNTimeNow(); });
    }
    ~ChallengeCache()
    {
        CacheService::shared().install(nullptr, nullptr);
        CacheService::shared().setCurrentUserId({});
    }

    QString uid = QStringLiteral("user-1");

private:
    QTemporaryDir m_dir;
};

} // namespace tovra::daily_challenge::test
