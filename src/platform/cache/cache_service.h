#pragma once

#include "platform/cache/cache_enums.h"

#include <QCoroTask>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {

class PreferenceStore;
class SecureStore;

/// The one place that keeps small values between runs: every preference key of the
/// application, their stored forms, the clearing at logout and the secure-store entries.
/// Credentials ("KEY_PASSWORD", "KEY_CACHE_PROVIDER_TOKEN", "KEY_CACHE_OTP_TOKEN") and the
/// identity client's "auth_token" live in the secure store only.
class CacheService
{
public:
    using Json = nlohmann::ordered_json;

    [[nodiscard]] static CacheService &shared();

    /// The stores in use; start-up installs them before any operation runs.
    void install(std::shared_ptr<PreferenceStore> preferences, std::shared_ptr<SecureStore> secure);
    /// The signed-in user's id, for the per-user maps.
    void setCurrentUserId(std::function<std::optional<QString>()> currentUserId);
    /// Vietnam time now (with the network-time offset).
    void setVietnamNow(std::function<QDateTime()> vietnamNow);

    [[nodiscard]] static const QStringList &longKeepList();
    [[nodiscard]] static const QStringList &shortKeepList();

    // Store primitives.
    [[nodiscard]] QCoro::Task<> save(QString key, Json value);
    [[nodiscard]] QCoro::Task<> remove(QString key);
    /// Removes every key the keep-list in force does not name; always true.
    [[nodiscard]] QCoro::Task<bool> clear(bool clearAll = false);

    // Sign-in, sign-in period and device.
    [[nodiscard]] QCoro::Task<> cacheEmail(QString email);
    [[nodiscard]] QCoro::Task<QString> getCacheEmail();
    [[nodiscard]] QCoro::Task<> cachePasswordSecure(QString password);
    [[nodiscard]] QCoro::Task<std::optional<QString>> getCachePassword();
    [[nodiscard]] QCoro::Task<> clearPasswordSecure();
    [[nodiscard]] QCoro::Task<> clearBiometricData();
    [[nodiscard]] QCoro::Task<> cacheProviderChannel(QString channel);
    [[nodiscard]] QCoro::Task<QString> getProviderChannel();
    [[nodiscard]] QCoro::Task<> cacheProviderToken(QString token);
    [[nodiscard]] QCoro::Task<QString> getProviderToken();
    [[nodiscard]] QCoro::Task<> clearProviderData();
    [[nodiscard]] QCoro::Task<> cacheEnabledBiometric(bool enabled);
    [[nodiscard]] QCoro::Task<bool> getEnabledBiometric();
    [[nodiscard]] QCoro::Task<> cacheLastTimeActive(qint64 seconds);
    [[nodiscard]] QCoro::Task<qint64> getLastTimeActive();
    [[nodiscard]] QCoro::Task<> clearLastTimeActive();
    [[nodiscard]] QCoro::Task<> cacheLastTimeRemindEkyc(QString day);
    [[nodiscard]] QCoro::Task<QString> getLastTimeRemindEkyc();
    [[nodiscard]] QCoro::Task<> storeDeviceId(QString deviceId);
    [[nodiscard]] QCoro::Task<QString> getDeviceId();

    // Order-confirmation token.
    void saveOtpToken(const QString &token);
    [[nodiscard]] QCoro::Task<QString> getCacheOtpToken();

    // Smart OTP secure entries (JSON texts keyed by user id, built by the caller).
    void cacheTotpSecretStorage(const QString &value);
    [[nodiscard]] QCoro::Task<std::optional<QString>> getTotpSecretStorage();
    void cacheSaltStorage(const QString &value);
    [[nodiscard]] QCoro::Task<std::optional<QString>> getSaltStorage();
    void cacheHashCodeStorage(const QString &value);
    [[nodiscard]] QCoro::Task<std::optional<QString>> getHashCodeStorage();

    // Feature caches: first-run guides, review prompt, home.
    [[nodiscard]] QCoro::Task<> cacheShowedGuide();
    [[nodiscard]] QCoro::Task<bool> getShowedGuide();
    void clearShowedGuide();
    [[nodiscard]] QCoro::Task<> cacheSearchTutorial();
    [[nodiscard]] QCoro::Task<bool> getSearchTutorial();
    void cacheInAppReview(const QString &time);
    [[nodiscard]] QCoro::Task<std::optional<QString>> getInAppReview();
    /// The campaign response's JSON form.
    void cacheCampaignRes(const Json &campaigns);
    [[nodiscard]] QCoro::Task<std::optional<Json>> getCacheCampaignRes();

    // Market, stock detail, images.
    void cacheColorPattern(ColorPattern pattern);
    [[nodiscard]] QCoro::Task<ColorPattern> getColorPattern();
    /// `cacheCompany` is the cached detail's map form; `symbol` its company profile's symbol.
    void cacheCompanyDetail(const QString &symbol, const Json &cacheCompany);
    [[nodiscard]] QCoro::Task<std::optional<Json>> getCacheCompany(QString symbol);
    void cacheCompanyImage(const QString &symbol, const QString &address);
    [[nodiscard]] QCoro::Task<QString> getImageBySymbol(QString symbol);
    [[nodiscard]] QCoro::Task<QString> getImages();
    void saveImageFromCloudStorage(const QString &path, const QString &address);
    [[nodiscard]] QCoro::Task<std::optional<QString>> getImageFromCloudStorage(QString path);
    [[nodiscard]] QCoro::Task<> cacheCmSearchHistory(QStringList keywords);
    [[nodiscard]] QStringList getCmSearchHistory() const;
    [[nodiscard]] QCoro::Task<bool> getMarketNewProd();

    // Order entry and portfolio.
    void cacheOrderUnit(OrderUnit unit);
    [[nodiscard]] QCoro::Task<OrderUnit> getOrderUnit();
    [[nodiscard]] QCoro::Task<> cacheEnabledAdvancedPayment(bool enabled);
    [[nodiscard]] QCoro::Task<bool> getEnabledAdvancedPayment();
    [[nodiscard]] GainLossType getPortfolioGainLoss() const;

    // Watch lists and savings.
    /// Completes with the recent-search list's JSON form.
    [[nodiscard]] QCoro::Task<Json> saveSearchStock(QStringList symbols);
    [[nodiscard]] QCoro::Task<std::optional<Json>> getSearchStock();
    void markUsedFixedTermSaving();
    [[nodiscard]] QCoro::Task<bool> getHasUsedFixedTermSaving();

    // Community.
    void saveCacheUserFollowing(const QString &communityUserId, bool follows);
    [[nodiscard]] QCoro::Task<std::optional<bool>> getCacheUserFollowing(QString communityUserId);
    [[nodiscard]] QCoro::Task<> cacheAnalysisUpdateDate(QString day);
    [[nodiscard]] QString getAnalysisUpdateDate() const;

    // Feedback, magazine, referral.
    void saveCacheFeedbackRequest();
    [[nodiscard]] QCoro::Task<bool> cacheFeedbackRequest();
    /// `blog` is the article's map form.
    void saveCacheBlog(const QString &articleId, const Json &blog);
    void deleteCacheBlog(const QString &articleId);
    /// Article id to the article's map form, in stored order.
    [[nodiscard]] QCoro::Task<Json> getBlog();
    [[nodiscard]] QCoro::Task<> cacheUserRemind(QStringList inviteeIds);
    [[nodiscard]] QCoro::Task<QMap<QString, qint64>> getUsersRemind();

    // Daily challenge.
    void saveDLQuestion();
    [[nodiscard]] QCoro::Task<bool> getDLQuestion();
    void saveKeyCacheHistoryDaily(const Json &result);
    [[nodiscard]] QCoro::Task<std::optional<Json>> getKeyCacheHistoryDaily(QDateTime resultTime);
    void saveKeyCacheHistoryWeek(const Json &result);
    [[nodiscard]] QCoro::Task<std::optional<Json>> getKeyCacheHistoryWeek(QDateTime resultTime);
    void saveKeyCacheUserStat(const Json &statistics);
    [[nodiscard]] QCoro::Task<std::optional<Json>> getKeyCacheUserStat();

    /// Time form 1: device-local "yyyy-MM-dd HH:mm:ss.SSS".
    [[nodiscard]] static QString localTimeText(const QDateTime &time);
    /// Time form 2: Vietnam time with its offset, "yyyy-MM-dd HH:mm:ss.SSS+0700".
    [[nodiscard]] static QString vietnamTimeText(const QDateTime &time);
    /// Parses forms 1 and 2 (form 1 as device-local time).
    [[nodiscard]] static QDateTime parseTimeText(const QString &text);

private:
    CacheService();

    [[nodiscard]] PreferenceStore &prefs() const;
    [[nodiscard]] SecureStore &secure() const;
    void saveNow(const QString &key, const Json &value);
    [[nodiscard]] std::optional<QString> readText(const QString &key) const;
    [[nodiscard]] Json readMap(const QString &key) const;
    [[nodiscard]] QString requireUserId() const;
    [[nodiscard]] QString userIdOrEmpty() const;
    [[nodiscard]] QDateTime vietnamNow() const;
    void startSecure(QCoro::Task<> task);
    void saveHistory(const QString &key, const Json &result);
    [[nodiscard]] std::optional<Json> readHistory(const QString &key,
                                                  const QDateTime &resultTime) const;

    std::shared_ptr<PreferenceStore> m_preferences;
    std::shared_ptr<SecureStore> m_secure;
    std::function<std::optional<QString>()> m_currentUserId;
    std::function<QDateTime()> m_vietnamNow;
};

} // namespace tovra
