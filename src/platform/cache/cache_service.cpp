/*
 * Keeps the application's small persistent values in two places: plain settings in a preference
 * store, credentials and smart OTP entries in a secure store. Savers hand a value to saveNow(),
 * and readers go through readText() or readMap() and pick a fallback. Per-user data shares one
 * JSON object per key with user ids at its top level, so an update reads the whole object, changes
 * one entry and writes it all back without suspending in between. install() has to run before a
 * store is touched. No lock guards the members, so calls belong on one thread.
 */
#include "platform/cache/cache_service.h"

#include "core/clock.h"
#include "core/json/json_reader.h"
#include "core/launch.h"
#include "platform/biometric/biometric_helper.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/secure_store.h"
#include "shared/datetime/datetime_helper.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <stdexcept>

namespace tovra {

namespace {

// The spelling of these keys is the contract with data already on the device. Changing a string
// leaves the old value unread under its former key, and clear() then deletes it because no
// keep-list names it.
const QString kCacheEmail = QStringLiteral("KEY_CACHE_EMAIL");
const QString kCachePassword = QStringLiteral("KEY_PASSWORD");
const QString kCacheBiometric = QStringLiteral("KEY_BIOMETRIC_ENABLED");
const QString kCacheProviderChannel = QStringLiteral("KEY_CACHE_PROVIDER_CHANNEL");
const QString kCacheProviderToken = QStringLiteral("KEY_CACHE_PROVIDER_TOKEN");
const QString kCacheLastTimeActive = QStringLiteral("KEY_CACHE_LAST_TIME_ACTIVE");
const QString kCacheRemindEkyc = QStringLiteral("KEY_CACHE_LAST_TIME_REMIND_EKYC");
const QString kCacheDeviceId = QStringLiteral("device_id");
const QString kCacheOtpToken = QStringLiteral("KEY_CACHE_OTP_TOKEN");
// These three names are used with the secure store. clear() leaves those entries alone there,
// since its secure-store loop lists only four other keys.
const QString kCachePinCode = QString::fromLatin1(smart_otp_entries::kSecrets);
const QString kCacheSalt = QString::fromLatin1(smart_otp_entries::kSalts);
const QString kCacheHashCode = QString::fromLatin1(smart_otp_entries::kHashes);
const QString kCacheShowGuide = QStringLiteral("KEY_CACHE_SHOW_GUIDE");
const QString kCacheSearchTutorial = QStringLiteral("KEY_CACHE_SEARCH_TUTORIAL");
const QString kCacheInAppReview = QStringLiteral("KEY_CACHE_IN_APP_REVIEW");
const QString kCacheCarousel = QStringLiteral("KEY_CACHE_CAROUSEL");
const QString kCacheColorPattern = QStringLiteral("KEY_COLOR_PATTERN");
const QString kCacheCompanyDetail = QStringLiteral("KEY_CACHE_COMPANY_DETAIL");
const QString kCacheImages = QStringLiteral("KEY_CACHE_IMAGES");
const QString kCacheCloudImages = QStringLiteral("KEY_CACHE_IMAGE_FROM_CLOUD_STORAGE");
const QString kCacheSearchHistory = QStringLiteral("keyCmSearchHistory");
const QString kCacheMarketNewProduct = QStringLiteral("KEY_CACHE_MARKET_NEW_PRODUCT");
const QString kCacheOrderUnit = QStringLiteral("KEY_CACHE_ORDER_UNIT");
const QString kCacheAdvancedPayment = QStringLiteral("KEY_CACHE_ADVANCED_PAYMENT");
const QString kCacheGainLoss = QStringLiteral("KEY_CACHE_PORTFOLIO_GAIN_LOSS");
const QString kCacheSearchStock = QStringLiteral("KEY_CACHE_SEARCH_STOCK");
const QString kCacheFixedTerm = QStringLiteral("KEY_CACHE_USED_FIXED_TERM_SAVING");
const QString kCacheUserFollowing = QStringLiteral("keyCacheUserFollowing");
const QString kCacheAnalysisDate = QStringLiteral("keyCmAnalysisUpdateDate");
const QString kCacheRoomTrial = QStringLiteral("KEY_CACHE_COMMUNITY_ROOM_TRIAL");
const QString kCacheFeedback = QStringLiteral("keyCacheFeedbackRequest");
const QString kCacheBlogs = QStringLiteral("keyCacheBlogs");
const QString kCacheDailyQuestion = QStringLiteral("keyCacheDailyChallengeQuestion");
const QString kCacheHistoryDaily = QStringLiteral("keyCacheHistoryDaily");
const QString kCacheHistoryWeek = QStringLiteral("keyCacheHistoryWeek");
const QString kCacheUserStat = QStringLiteral("keyCacheUserStat");
const QString kCacheReferralRemind = QStringLiteral("KEY_REFERRAL_REMIND_USER");
const QString kCacheAuthToken = QStringLiteral("auth_token");
// Joins the search keywords into one stored text. A keyword must not contain this sequence,
// because getCmSearchHistory() splits on it.
const QString kSearchHistorySeparator = QStringLiteral("*-%-&");

std::string cacheStd(const QString &text)
{
    return text.toStdString();
}

// Throws nlohmann's type error when the value is not a string, so callers that accept damaged data
// test is_string() first.
QString cacheQ(const nlohmann::ordered_json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

// Guards the per-user and per-symbol maps: text that parses to an array, number or null is refused
// here, before a caller indexes it by key.
nlohmann::ordered_json cacheDecodeObject(const QString &text)
{
    const auto decoded = json::parse(text.toUtf8());
    if (!decoded.is_object())
        throw json::JsonFormatError("The cached value is not a JSON object");
    return decoded;
}

} // namespace

// The instance is built on the first call and is the only one, as the constructor is private. It
// starts without stores, so install() must follow before values are read or saved.
CacheService &CacheService::shared()
{
    static CacheService instance;
    return instance;
}

// The default clock makes vietnamNow() usable before setVietnamNow() is called.
CacheService::CacheService() : m_vietnamNow([] { return datetime_helper::getVNTimeNow(); }) {}

// Shares ownership of both stores. A null pointer is accepted here and only shows up later, as the
// logic_error from prefs() or secure().
void CacheService::install(std::shared_ptr<PreferenceStore> preferences,
                           std::shared_ptr<SecureStore> secure)
{
    m_preferences = std::move(preferences);
    m_secure = std::move(secure);
}

// The function is called again on every lookup, so a change of user takes effect without another
// call here. An empty function counts as nobody signed in.
void CacheService::setCurrentUserId(std::function<std::optional<QString>()> currentUserId)
{
    m_currentUserId = std::move(currentUserId);
}

// The function must not be empty: vietnamNow() calls it without a check, and an empty
// std::function throws std::bad_function_call.
void CacheService::setVietnamNow(std::function<QDateTime()> vietnamNow)
{
    m_vietnamNow = std::move(vietnamNow);
}

// Names the keys that survive clear(false). The list is built on first use from the constants
// above, so it must not be requested by another file's static initialiser, which may run before
// they exist.
const QStringList &CacheService::longKeepList()
{
    // A new key that should outlive a clear has to be added here. The in-app review time and the
    // cloud image map are absent, so both kinds of clear remove them, and room trial keys are kept
    // by a separate test in clear().
    static const QStringList list = {
        kCacheBiometric,
        kCacheEmail,
        kCacheImages,
        kCacheLastTimeActive,
        QStringLiteral("KEY_CACHE_WATCHLIST_MESSAGE"),
        kCacheProviderToken,
        kCacheProviderChannel,
        kCacheRemindEkyc,
        kCacheAdvancedPayment,
        kCacheOtpToken,
        kCacheGainLoss,
        kCacheShowGuide,
        kCacheMarketNewProduct,
        kCacheSearchTutorial,
        kCacheCompanyDetail,
        kCachePinCode,
        kCacheSalt,
        kCacheHashCode,
        QStringLiteral("KEY_CACHE_TOTP_INTRO"),
        kCacheOrderUnit,
        kCacheCarousel,
        kCacheDeviceId,
        kCacheReferralRemind,
        kCacheAnalysisDate,
        kCacheSearchHistory,
        kCacheSearchStock,
        kCacheDailyQuestion,
        kCacheHistoryDaily,
        kCacheHistoryWeek,
        kCacheUserStat,
        kCacheUserFollowing,
        kCacheFixedTerm,
        kCacheFeedback,
        kCacheColorPattern,
        kCachePassword,
        QStringLiteral("keyCacheTag"),
        kCacheBlogs,
    };
    return list;
}

// Names the keys that survive clear(true). It is derived from the long list by subtraction, so a
// key added there is kept here as well unless it is also named in the loop below.
const QStringList &CacheService::shortKeepList()
{
    static const QStringList list = [] {
        QStringList result = longKeepList();
        // These entries tie the device to a sign-in: email, password, tokens, channel, biometric
        // switch and last activity. The image map goes with them, while the device id stays.
        for (const QString &key :
             {kCacheBiometric, kCacheEmail, kCacheImages, kCacheLastTimeActive, kCacheProviderToken,
              kCacheProviderChannel, kCacheOtpToken, kCachePassword})
            result.removeAll(key);
        return result;
    }();
    return list;
}

// Turns use before install() into a logic_error instead of a null dereference. Inside a coroutine
// the exception is held in the task and reaches the caller when it is awaited.
PreferenceStore &CacheService::prefs() const
{
    if (!m_preferences)
        throw std::logic_error("The preference store is not installed");
    return *m_preferences;
}

SecureStore &CacheService::secure() const
{
    if (!m_secure)
        throw std::logic_error("The secure store is not installed");
    return *m_secure;
}

// Chooses the stored form by JSON type. A bool stays a bool for getBool(), a string is stored raw
// without quotes, and the rest becomes JSON text, so abc is stored as abc but an object as
// {"a":1}. Readers must match that form: readText() for strings, readMap() for objects.
void CacheService::saveNow(const QString &key, const Json &value)
{
    if (value.is_boolean())
        prefs().setBool(key, value.get<bool>());
    else if (value.is_string())
        prefs().setString(key, cacheQ(value));
    else
        prefs().setString(key, QString::fromStdString(json::write(value)));
}

std::optional<QString> CacheService::readText(const QString &key) const
{
    return prefs().getString(key);
}

// A missing or empty entry gives an empty object, so savers can add their first item without a
// special case. Text that is not a JSON object throws, which also stops a saver before it
// overwrites the entry.
CacheService::Json CacheService::readMap(const QString &key) const
{
    const auto text = readText(key);
    if (!text || text->isEmpty())
        return Json::object();
    return cacheDecodeObject(*text);
}

// For per-user operations that make no sense without a user. It throws when no lookup function is
// set or when the function returns no id.
QString CacheService::requireUserId() const
{
    const auto uid = m_currentUserId ? m_currentUserId() : std::nullopt;
    if (!uid)
        throw std::runtime_error("No user is signed in");
    return *uid;
}

// The tolerant counterpart of requireUserId(): a signed-out session maps to the empty string,
// which then serves as an ordinary map key.
QString CacheService::userIdOrEmpty() const
{
    const auto uid = m_currentUserId ? m_currentUserId() : std::nullopt;
    return uid.value_or(QString());
}

QDateTime CacheService::vietnamNow() const
{
    return m_vietnamNow();
}

// Starts a secure-store operation for callers that do not wait for it. They return before it is
// known to have finished, so code that depends on the result needs an awaited call instead.
void CacheService::startSecure(QCoro::Task<> task)
{
    launch(nullptr, std::move(task));
}

// The parameters are taken by value because a coroutine's reference parameters could dangle once
// it suspends. QCoro tasks start at once and this body never suspends, so the value is already in
// the preference store when the call returns.
QCoro::Task<> CacheService::save(QString key, Json value)
{
    saveNow(key, value);
    co_return;
}

QCoro::Task<> CacheService::remove(QString key)
{
    prefs().remove(key);
    co_return;
}

// clearAll picks the shorter keep-list and so removes more. The preference store is emptied and
// synced first, then the secure entries are removed one at a time.
QCoro::Task<bool> CacheService::clear(bool clearAll)
{
    const QStringList &keep = clearAll ? shortKeepList() : longKeepList();
    // The key list is taken before the loop, so removing entries does not disturb the iteration.
    const QStringList keys = prefs().keys();
    for (const QString &key : keys) {
        // Room trial keys match by substring, so a key that merely contains that text, such as one
        // with a suffix, is kept too. The other keys need an exact match in the list.
        if (key.contains(kCacheRoomTrial) || keep.contains(key))
            continue;
        prefs().remove(key);
    }
    prefs().sync();
    // The secure entries that stand in for preference keys: the three credentials by the
    // keep-list, and the identity client's token record, which no keep-list names.
    for (const QString &key :
         {kCachePassword, kCacheProviderToken, kCacheOtpToken, kCacheAuthToken}) {
        // With clearAll false the long list names the three credentials, so only auth_token is
        // removed. With clearAll true none of the four is listed and all go.
        if (!keep.contains(key))
            co_await secure().remove(key);
    }
    co_return true;
}

QCoro::Task<> CacheService::cacheEmail(QString email)
{
    co_await save(kCacheEmail, cacheStd(email));
}
QCoro::Task<QString> CacheService::getCacheEmail()
{
    co_return readText(kCacheEmail).value_or(QString());
}

QCoro::Task<> CacheService::cachePasswordSecure(QString password)
{
    // The password is kept only for the biometric re-login; where the device offers none (the
    // login page hides its row) a stored password would serve nothing, so none is kept, not even
    // one an earlier version left.
    BiometricHelper biometrics;
    const std::optional<BiometricType> kind = co_await biometrics.getBiometricType();
    SecureStore &store = secure();
    // A device that reports no kind at all lands in the removal branch as well, because an empty
    // optional equals neither value.
    if (kind == BiometricType::face || kind == BiometricType::fingerprint)
        co_await store.write(kCachePassword, password);
    else
        co_await store.remove(kCachePassword);
}

QCoro::Task<std::optional<QString>> CacheService::getCachePassword()
{
    co_return co_await secure().read(kCachePassword);
}

QCoro::Task<> CacheService::clearPasswordSecure()
{
    co_await secure().remove(kCachePassword);
}

// The two preference entries are gone when this completes. The password removal has only been
// started by then, so a caller that must see it finished should await clearPasswordSecure().
QCoro::Task<> CacheService::clearBiometricData()
{
    co_await remove(kCacheBiometric);
    co_await remove(kCacheEmail);
    startSecure(secure().remove(kCachePassword));
}

QCoro::Task<> CacheService::cacheProviderChannel(QString channel)
{
    co_await save(kCacheProviderChannel, cacheStd(channel));
}
QCoro::Task<QString> CacheService::getProviderChannel()
{
    co_return readText(kCacheProviderChannel).value_or(QString());
}

QCoro::Task<> CacheService::cacheProviderToken(QString token)
{
    co_await secure().write(kCacheProviderToken, token);
}

QCoro::Task<QString> CacheService::getProviderToken()
{
    co_return (co_await secure().read(kCacheProviderToken)).value_or(QString());
}

// The channel is removed at once, while the token removal runs on its own and may still be pending
// when the task completes.
QCoro::Task<> CacheService::clearProviderData()
{
    prefs().remove(kCacheProviderChannel);
    startSecure(secure().remove(kCacheProviderToken));
    co_return;
}

QCoro::Task<> CacheService::cacheEnabledBiometric(bool enabled)
{
    co_await save(kCacheBiometric, enabled);
}
QCoro::Task<bool> CacheService::getEnabledBiometric()
{
    co_return prefs().getBool(kCacheBiometric).value_or(false);
}

// The number is stored as decimal text rather than as a JSON number, which is the form
// getLastTimeActive() parses.
QCoro::Task<> CacheService::cacheLastTimeActive(qint64 seconds)
{
    co_await save(kCacheLastTimeActive, cacheStd(QString::number(seconds)));
}

// No entry means 0. An entry that is present but empty or not a number throws, so damaged text is
// not mistaken for no activity.
QCoro::Task<qint64> CacheService::getLastTimeActive()
{
    const auto text = readText(kCacheLastTimeActive);
    if (!text)
        co_return 0;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument("The last active time is not a decimal integer");
    co_return value;
}

QCoro::Task<> CacheService::clearLastTimeActive()
{
    co_await remove(kCacheLastTimeActive);
}
QCoro::Task<> CacheService::cacheLastTimeRemindEkyc(QString day)
{
    co_await save(kCacheRemindEkyc, cacheStd(day));
}
QCoro::Task<QString> CacheService::getLastTimeRemindEkyc()
{
    co_return readText(kCacheRemindEkyc).value_or(QString());
}
QCoro::Task<> CacheService::storeDeviceId(QString deviceId)
{
    co_await save(kCacheDeviceId, cacheStd(deviceId));
}
QCoro::Task<QString> CacheService::getDeviceId()
{
    co_return readText(kCacheDeviceId).value_or(QString());
}

// Returns before the write is known to be complete. A missing secure store still throws here
// directly, because secure() runs before the task is started.
void CacheService::saveOtpToken(const QString &token)
{
    startSecure(secure().write(kCacheOtpToken, token));
}

QCoro::Task<QString> CacheService::getCacheOtpToken()
{
    co_return (co_await secure().read(kCacheOtpToken)).value_or(QString());
}

// This and the salt and hash savers below replace the whole entry. The caller has to pass the
// complete text, including the parts that did not change.
void CacheService::cacheTotpSecretStorage(const QString &value)
{
    startSecure(secure().write(kCachePinCode, value));
}
QCoro::Task<std::optional<QString>> CacheService::getTotpSecretStorage()
{
    co_return co_await secure().read(kCachePinCode);
}
void CacheService::cacheSaltStorage(const QString &value)
{
    startSecure(secure().write(kCacheSalt, value));
}
QCoro::Task<std::optional<QString>> CacheService::getSaltStorage()
{
    co_return co_await secure().read(kCacheSalt);
}
void CacheService::cacheHashCodeStorage(const QString &value)
{
    startSecure(secure().write(kCacheHashCode, value));
}
QCoro::Task<std::optional<QString>> CacheService::getHashCodeStorage()
{
    co_return co_await secure().read(kCacheHashCode);
}

// ---- Feature caches ----

QCoro::Task<> CacheService::cacheShowedGuide()
{
    co_await save(kCacheShowGuide, true);
}
QCoro::Task<bool> CacheService::getShowedGuide()
{
    co_return prefs().getBool(kCacheShowGuide).value_or(false);
}
void CacheService::clearShowedGuide()
{
    prefs().remove(kCacheShowGuide);
}
QCoro::Task<> CacheService::cacheSearchTutorial()
{
    co_await save(kCacheSearchTutorial, true);
}
QCoro::Task<bool> CacheService::getSearchTutorial()
{
    co_return prefs().getBool(kCacheSearchTutorial).value_or(false);
}
void CacheService::cacheInAppReview(const QString &time)
{
    saveNow(kCacheInAppReview, cacheStd(time));
}
QCoro::Task<std::optional<QString>> CacheService::getInAppReview()
{
    co_return readText(kCacheInAppReview);
}

void CacheService::cacheCampaignRes(const Json &campaigns)
{
    // Writing the JSON to text first makes saveNow() take its string branch whatever the type. A
    // bare string would otherwise be stored without quotes, and getCacheCampaignRes() could not
    // parse it back.
    saveNow(kCacheCarousel, Json(json::write(campaigns)));
}

QCoro::Task<std::optional<CacheService::Json>> CacheService::getCacheCampaignRes()
{
    const auto text = readText(kCacheCarousel);
    if (!text || text->isEmpty())
        co_return std::nullopt;
    co_return json::parse(text->toUtf8());
}

void CacheService::cacheColorPattern(ColorPattern pattern)
{
    saveNow(kCacheColorPattern, cacheStd(enumText(pattern)));
}

// A missing or empty entry means logo. Other text goes through the enum's name lookup.
QCoro::Task<ColorPattern> CacheService::getColorPattern()
{
    const auto text = readText(kCacheColorPattern);
    if (!text || text->isEmpty())
        co_return ColorPattern::logo;
    co_return enumFromString<ColorPattern>(*text);
}

void CacheService::cacheCompanyDetail(const QString &symbol, const Json &cacheCompany)
{
    Json map = readMap(kCacheCompanyDetail);
    // The detail is stored as a string of JSON text inside the outer map, not as a nested object.
    // getCacheCompany() therefore decodes twice: first the map, then the string under the symbol.
    map[cacheStd(symbol)] = json::write(cacheCompany);
    saveNow(kCacheCompanyDetail, map);
}

QCoro::Task<std::optional<CacheService::Json>> CacheService::getCacheCompany(QString symbol)
{
    const Json map = readMap(kCacheCompanyDetail);
    const std::string key = cacheStd(symbol);
    // On a const nlohmann object, operator[] with an absent key is undefined behaviour, so this
    // test has to come before the lookup. The other readers in this class follow the same order.
    if (!map.contains(key))
        co_return std::nullopt;
    co_return json::parse(QByteArray::fromStdString(map[key].get<std::string>()));
}

void CacheService::cacheCompanyImage(const QString &symbol, const QString &address)
{
    Json map = readMap(kCacheImages);
    map[cacheStd(symbol)] = cacheStd(address);
    saveNow(kCacheImages, map);
}

// An unknown symbol and an entry that is not a string both give an empty address.
QCoro::Task<QString> CacheService::getImageBySymbol(QString symbol)
{
    const Json map = readMap(kCacheImages);
    const std::string key = cacheStd(symbol);
    if (!map.contains(key) || !map[key].is_string())
        co_return QString();
    co_return cacheQ(map[key]);
}

// Returns the raw JSON text of the whole symbol-to-address map, or an empty string when nothing
// was saved.
QCoro::Task<QString> CacheService::getImages()
{
    co_return readText(kCacheImages).value_or(QString());
}

void CacheService::saveImageFromCloudStorage(const QString &path, const QString &address)
{
    Json map = readMap(kCacheCloudImages);
    map[cacheStd(path)] = cacheStd(address);
    saveNow(kCacheCloudImages, map);
}

// Unlike getImageBySymbol(), a miss is reported as nullopt, so it can be told apart from an empty
// address that was saved.
QCoro::Task<std::optional<QString>> CacheService::getImageFromCloudStorage(QString path)
{
    const Json map = readMap(kCacheCloudImages);
    const std::string key = cacheStd(path);
    if (!map.contains(key) || !map[key].is_string())
        co_return std::nullopt;
    co_return cacheQ(map[key]);
}

QCoro::Task<> CacheService::cacheCmSearchHistory(QStringList keywords)
{
    co_await save(kCacheSearchHistory, cacheStd(keywords.join(kSearchHistorySeparator)));
}

// Keeps the first occurrence of a repeated keyword and the stored order: a, b, a comes back as a,
// b. An empty text is caught first because splitting it would give a list with one empty keyword.
QStringList CacheService::getCmSearchHistory() const
{
    const auto text = readText(kCacheSearchHistory);
    if (!text || text->isEmpty())
        return {};
    QStringList result;
    for (const QString &keyword : text->split(kSearchHistorySeparator)) {
        if (!result.contains(keyword))
            result.append(keyword);
    }
    return result;
}

QCoro::Task<bool> CacheService::getMarketNewProd()
{
    co_return prefs().getBool(kCacheMarketNewProduct).value_or(false);
}

void CacheService::cacheOrderUnit(OrderUnit unit)
{
    saveNow(kCacheOrderUnit, cacheStd(enumText(unit)));
}

// Missing text is looked up as an empty string. When the lookup finds no unit the result is
// Dollars, so this reader needs no separate test for an absent entry.
QCoro::Task<OrderUnit> CacheService::getOrderUnit()
{
    const auto text = readText(kCacheOrderUnit);
    co_return enumOrNullFromString<OrderUnit>(text.value_or(QString()))
        .value_or(OrderUnit::Dollars);
}

QCoro::Task<> CacheService::cacheEnabledAdvancedPayment(bool enabled)
{
    co_await save(kCacheAdvancedPayment, enabled);
}
QCoro::Task<bool> CacheService::getEnabledAdvancedPayment()
{
    co_return prefs().getBool(kCacheAdvancedPayment).value_or(false);
}

// Expects text with a dot and reads the part after the first one: x.total gives total, and a
// different second part gives daily. Missing or empty text gives total, while text without a dot
// throws.
GainLossType CacheService::getPortfolioGainLoss() const
{
    const auto text = readText(kCacheGainLoss);
    if (!text || text->isEmpty())
        return GainLossType::total;
    const QStringList parts = text->split(QLatin1Char('.'));
    if (parts.size() < 2)
        throw std::out_of_range("The gain/loss mode has no \".\"");
    return parts[1] == QLatin1String("total") ? GainLossType::total : GainLossType::daily;
}

// Puts the new symbols in front of the user's stored ones, drops repeats and keeps the first 20.
// With new symbols A, C and stored B, A the merged list A, C, B, A becomes A, C, B. The lists of
// other users in the map are written back unchanged.
QCoro::Task<CacheService::Json> CacheService::saveSearchStock(QStringList symbols)
{
    const QString uid = requireUserId();
    const auto text = readText(kCacheSearchStock);
    Json map = Json::object();
    QStringList stocks;
    if (!text || text->isEmpty()) {
        stocks = symbols.mid(0, 20);
    } else {
        map = cacheDecodeObject(*text);
        const std::string key = cacheStd(uid);
        if (map.contains(key)) {
            const Json &entry = map[key];
            // A record without a text name is treated as damaged and stops the save before
            // anything is written. getSearchStock() also requires the name key, so the record
            // built below must keep it.
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
                throw json::JsonFormatError("The recent-search list has no name");
            QStringList merged = symbols;
            if (const auto *stored = json::optionalArray(entry, "stocks"))
                for (const auto &symbol : *stored)
                    merged.append(cacheQ(symbol));
            for (const QString &symbol : merged) {
                if (!stocks.contains(symbol))
                    stocks.append(symbol);
            }
            // The cut comes after the repeats are dropped, so a repeated symbol does not use up
            // one of the 20 places. The oldest symbols, at the end, fall out first.
            stocks = stocks.mid(0, 20);
        } else {
            stocks = symbols.mid(0, 20);
        }
    }
    // Starting from an explicit array makes an empty list come out as [] instead of null.
    Json list = Json::array();
    for (const QString &symbol : stocks)
        list.push_back(cacheStd(symbol));
    Json record = {{"id", "search-watch-list-id"},
                   {"icon", ""},
                   {"name", "Tìm kiếm gần đây"},
                   {"description", ""},
                   {"stocks", list},
                   {"quiz_result", nullptr}};
    map[cacheStd(uid)] = record;
    co_await save(kCacheSearchStock, map);
    co_return record;
}

// The failures that saveSearchStock() lets through, such as no signed-in user or damaged text, are
// caught here and reported as no list.
QCoro::Task<std::optional<CacheService::Json>> CacheService::getSearchStock()
{
    try {
        const QString uid = requireUserId();
        const auto text = readText(kCacheSearchStock);
        if (!text || text->isEmpty())
            co_return std::nullopt;
        const Json map = cacheDecodeObject(*text);
        const std::string key = cacheStd(uid);
        if (!map.contains(key) || !map[key].is_object() || !map[key].contains("name"))
            co_return std::nullopt;
        co_return map[key];
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

void CacheService::markUsedFixedTermSaving()
{
    saveNow(kCacheFixedTerm, "UsedFixedTerm");
}

// The text itself does not matter: whatever is stored and not empty counts as used.
QCoro::Task<bool> CacheService::getHasUsedFixedTermSaving()
{
    co_return !readText(kCacheFixedTerm).value_or(QString()).isEmpty();
}

// Stores a flag per followed user below the current user's id, as in {"u1":{"u2":true}}. Without a
// signed-in user the flags go under the empty id, where getCacheUserFollowing() looks as well.
void CacheService::saveCacheUserFollowing(const QString &communityUserId, bool follows)
{
    Json map = readMap(kCacheUserFollowing);
    const std::string uid = cacheStd(userIdOrEmpty());
    if (!map.contains(uid) || !map[uid].is_object())
        map[uid] = Json::object();
    map[uid][cacheStd(communityUserId)] = follows;
    saveNow(kCacheUserFollowing, map);
}

// Has three outcomes: true, false, or nullopt when nothing was recorded for this pair of users.
QCoro::Task<std::optional<bool>> CacheService::getCacheUserFollowing(QString communityUserId)
{
    const Json map = readMap(kCacheUserFollowing);
    const std::string uid = cacheStd(userIdOrEmpty());
    const std::string id = cacheStd(communityUserId);
    if (!map.contains(uid) || !map[uid].is_object() || !map[uid].contains(id))
        co_return std::nullopt;
    co_return map[uid][id].get<bool>();
}

QCoro::Task<> CacheService::cacheAnalysisUpdateDate(QString day)
{
    co_await save(kCacheAnalysisDate, cacheStd(day));
}

// The fallback applies only when the key is absent. A stored empty text is returned as it is.
QString CacheService::getAnalysisUpdateDate() const
{
    return readText(kCacheAnalysisDate).value_or(QStringLiteral("2021715"));
}

// The time is converted to device-local before formatting because localTimeText() writes no
// offset, and parseTimeText() reads such text as device-local.
void CacheService::saveCacheFeedbackRequest()
{
    saveNow(kCacheFeedback, cacheStd(localTimeText(clock().now().toLocalTime())));
}

// Reads only, and tells whether a request is due: true when none was recorded or when at least 30
// full days have passed.
QCoro::Task<bool> CacheService::cacheFeedbackRequest()
{
    const auto text = readText(kCacheFeedback);
    if (!text || text->isEmpty())
        co_return true;
    const QDateTime saved = parseTimeText(*text);
    if (!saved.isValid())
        throw std::invalid_argument("The feedback request time cannot be read");
    // Integer division drops the part day, so 29 days and 23 hours count as 29 and give false. A
    // saved time in the future gives zero or a negative number, which is false too.
    const qint64 days = saved.msecsTo(clock().now()) / (24LL * 3600 * 1000);
    co_return days >= 30;
}

// Does nothing when nobody is signed in. Saving an article id again replaces its content but keeps
// its place, since ordered_json preserves insertion order.
void CacheService::saveCacheBlog(const QString &articleId, const Json &blog)
{
    const auto uid = m_currentUserId ? m_currentUserId() : std::nullopt;
    if (!uid)
        return;
    Json map = readMap(kCacheBlogs);
    const std::string key = cacheStd(*uid);
    if (!map.contains(key) || !map[key].is_object())
        map[key] = Json::object();
    map[key][cacheStd(articleId)] = blog;
    saveNow(kCacheBlogs, map);
}

void CacheService::deleteCacheBlog(const QString &articleId)
{
    const auto uid = m_currentUserId ? m_currentUserId() : std::nullopt;
    if (!uid)
        return;
    Json map = readMap(kCacheBlogs);
    const std::string key = cacheStd(*uid);
    // Erasing an id that is not there has no effect. The map is written back in either case.
    if (map.contains(key) && map[key].is_object())
        map[key].erase(cacheStd(articleId));
    saveNow(kCacheBlogs, map);
}

// A signed-out session looks under the empty id, which saveCacheBlog() does not use for a missing
// user, and so gets an empty object.
QCoro::Task<CacheService::Json> CacheService::getBlog()
{
    const Json map = readMap(kCacheBlogs);
    const std::string key = cacheStd(userIdOrEmpty());
    if (!map.contains(key) || !map[key].is_object())
        co_return Json::object();
    co_return map[key];
}

// Counts reminders per invitee, and the counts are not split by signed-in user. With b at 2, the
// ids a, b, a leave a at 2 and b at 3.
QCoro::Task<> CacheService::cacheUserRemind(QStringList inviteeIds)
{
    Json map = readMap(kCacheReferralRemind);
    for (const QString &id : inviteeIds) {
        const std::string key = cacheStd(id);
        // Since C++17 the right side of an assignment is evaluated first. contains() thus runs
        // before map[key] inserts a null entry, and a new id takes the branch that starts at 1.
        map[key] = map.contains(key) ? map[key].get<qint64>() + 1 : qint64(1);
    }
    co_await save(kCacheReferralRemind, map);
}

// The result is sorted by invitee id because QMap orders its keys, so the stored order is lost.
QCoro::Task<QMap<QString, qint64>> CacheService::getUsersRemind()
{
    QMap<QString, qint64> result;
    const Json map = readMap(kCacheReferralRemind);
    for (const auto &[key, value] : map.items())
        result.insert(QString::fromStdString(key), value.get<qint64>());
    co_return result;
}

// Keeps one time per user, the latest, with its Vietnam offset written out so that it does not
// depend on the device's zone when read back.
void CacheService::saveDLQuestion()
{
    const QString uid = requireUserId();
    Json map = readMap(kCacheDailyQuestion);
    map[cacheStd(uid)] = cacheStd(vietnamTimeText(vietnamNow()));
    saveNow(kCacheDailyQuestion, map);
}

// True means the question has not been loaded on the current Vietnam day. A load at 23:50 gives
// false until midnight there and true ten minutes later.
QCoro::Task<bool> CacheService::getDLQuestion()
{
    const QString uid = requireUserId();
    const Json map = readMap(kCacheDailyQuestion);
    const std::string key = cacheStd(uid);
    if (!map.contains(key))
        co_return true;
    const QDateTime loaded = parseTimeText(cacheQ(map[key]));
    if (!loaded.isValid())
        throw std::invalid_argument("The daily question time cannot be read");
    // Both sides as Vietnam dates, so a load before 07:00 counts for the same Vietnam day.
    const QDateTime now = vietnamNow();
    const QDate loadedDay = loaded.toTimeZone(datetime_helper::locationVN()).date();
    const QDate today = now.toTimeZone(datetime_helper::locationVN()).date();
    co_return loadedDay != today;
}

// The user's entry is built afresh and holds a single pair, save time to result. This drops the
// previous result, and readHistory() relies on it when it takes the first pair.
void CacheService::saveHistory(const QString &key, const Json &result)
{
    const QString uid = requireUserId();
    Json map = readMap(key);
    Json entry = Json::object();
    entry[cacheStd(vietnamTimeText(vietnamNow()))] = result;
    map[cacheStd(uid)] = entry;
    saveNow(key, map);
}

// Decides whether the cached result still holds around resultTime. For 15:00 the limit is 15:11: a
// read at 14:50 returns the cache, one at 15:05 returns nothing, and one at 15:30 returns it only
// if it was saved after 15:11.
std::optional<CacheService::Json> CacheService::readHistory(const QString &key,
                                                            const QDateTime &resultTime) const
{
    const QString uid = requireUserId();
    const Json map = readMap(key);
    const std::string userKey = cacheStd(uid);
    // The empty() test is needed because begin() of an empty object must not be dereferenced
    // below.
    if (!map.contains(userKey) || !map[userKey].is_object() || map[userKey].empty())
        return std::nullopt;
    const auto first = map[userKey].begin();
    const Json &result = first.value();
    const QDateTime saved = parseTimeText(QString::fromStdString(first.key()));
    const QDateTime now = vietnamNow();
    const QDateTime limit = resultTime.addSecs(11 * 60);
    if (now < resultTime)
        return result;
    if (now > resultTime && now < limit)
        return std::nullopt;
    // Also reached when now equals resultTime or the limit exactly, as both comparisons above are
    // strict. A result saved at the limit itself does not count as newer.
    if (saved > limit)
        return result;
    return std::nullopt;
}

void CacheService::saveKeyCacheHistoryDaily(const Json &result)
{
    saveHistory(kCacheHistoryDaily, result);
}
QCoro::Task<std::optional<CacheService::Json>>
CacheService::getKeyCacheHistoryDaily(QDateTime resultTime)
{
    co_return readHistory(kCacheHistoryDaily, resultTime);
}
void CacheService::saveKeyCacheHistoryWeek(const Json &result)
{
    saveHistory(kCacheHistoryWeek, result);
}
QCoro::Task<std::optional<CacheService::Json>>
CacheService::getKeyCacheHistoryWeek(QDateTime resultTime)
{
    co_return readHistory(kCacheHistoryWeek, resultTime);
}

// Files the statistics under today's Vietnam date and replaces the user's whole entry, so at most
// one day is kept per user.
void CacheService::saveKeyCacheUserStat(const Json &statistics)
{
    const QString uid = requireUserId();
    Json map = readMap(kCacheUserStat);
    const QString today = vietnamNow()
                              .toTimeZone(datetime_helper::locationVN())
                              .toString(QStringLiteral("dd/MM/yyyy"));
    Json entry = Json::object();
    entry[cacheStd(today)] = statistics;
    map[cacheStd(uid)] = entry;
    saveNow(kCacheUserStat, map);
}

// The stored date must equal today's in the same dd/MM/yyyy form, which makes the cache lapse at
// midnight in Vietnam. The format here and in the saver have to change together.
QCoro::Task<std::optional<CacheService::Json>> CacheService::getKeyCacheUserStat()
{
    const QString uid = requireUserId();
    const Json map = readMap(kCacheUserStat);
    const QString today = vietnamNow()
                              .toTimeZone(datetime_helper::locationVN())
                              .toString(QStringLiteral("dd/MM/yyyy"));
    const std::string key = cacheStd(uid);
    if (!map.contains(key) || !map[key].is_object() || !map[key].contains(cacheStd(today)))
        co_return std::nullopt;
    co_return map[key][cacheStd(today)];
}

// Formats the time in whatever zone it carries and does not convert it, so the caller has to pass
// device-local time.
QString CacheService::localTimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Converts to Vietnam time and appends the offset as sign, hours and minutes. An offset of 25200
// seconds is 420 minutes, giving 07 and 00, hence +0700.
QString CacheService::vietnamTimeText(const QDateTime &time)
{
    const QDateTime vn = time.toTimeZone(datetime_helper::locationVN());
    const int offset = vn.offsetFromUtc();
    // The sign is written separately, so the digits are computed from the absolute value.
    const int minutes = std::abs(offset) / 60;
    return vn.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
           (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Text that does not fit the pattern gives an invalid QDateTime instead of an exception, and
// cacheFeedbackRequest() and getDLQuestion() turn that into an error. Text with a zone comes back
// in UTC, text without one in device-local time.
QDateTime CacheService::parseTimeText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2})[ T](\d{2}:\d{2}:\d{2})(?:\.(\d{1,6}))?(Z|[+-]\d{2}:?\d{2})?$)"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    // Brings the fraction to exactly three digits, as the format below demands: 5 becomes 500,
    // 123456 becomes 123, and no fraction becomes 000.
    const QString millis = match.captured(3).left(3).leftJustified(3, QLatin1Char('0'));
    QDateTime time = QDateTime::fromString(match.captured(1) + QLatin1Char(' ') +
                                               match.captured(2) + QLatin1Char('.') + millis,
                                           QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QString zone = match.captured(4);
    if (zone.isEmpty())
        return time; // device-local
    int offset = 0;
    if (zone != QLatin1String("Z")) {
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        // Once the colon is gone, +07:00 and +0700 are the same four digits: 7 * 3600 + 0 gives
        // 25200 seconds.
        offset = digits.left(2).toInt() * 3600 + digits.mid(2, 2).toInt() * 60;
        if (zone.startsWith(QLatin1Char('-')))
            offset = -offset;
    }
    // setTimeZone() keeps the clock reading and only changes the zone it is read in, whereas
    // toTimeZone() would shift it. So 08:30 with +0700 becomes 01:30 UTC.
    time.setTimeZone(QTimeZone(offset));
    return time.toUTC();
}

} // namespace tovra
