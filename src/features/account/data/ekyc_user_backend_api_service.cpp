/*
 * Sends the account requests to the backend and keeps the latest version 1 user record in a shared
 * stream. Reads of that record go through one helper, which pushes the result or the error into
 * the state before handing it to the caller; an update triggers such a read in the background, and
 * a confirmed verification schedules a local change to the record. The state is shared with
 * running coroutines, so they can finish after the service is gone, and disposal turns their
 * pushes into no-ops. The other calls build a request, await it and decode the answer without
 * touching the stream.
 */
#include "features/account/data/ekyc_user_backend_api_service.h"

#include "core/clock.h"
#include "core/json/json_reader.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "core/rx/subject.h"
#include "platform/api/api_exception.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace tovra::account {

using Json = nlohmann::ordered_json;

/// The record stream with what the delayed steps need.
struct EkycRecordState
{
    struct Records
    {
        rx::BehaviorSubject<UserBackend> subject;
        /// The newest item was an error: a new listener receives it instead of the record.
        std::exception_ptr lastError;
        /// Counts records pushed, so a delayed step can tell whether a newer one arrived.
        quint64 recordCount = 0;
    };

    // Null until the first record is pushed or the stream is first asked for;
    // getUserBackendStream() takes null as the sign that a first read is needed.
    std::unique_ptr<Records> records;
    // Holds the timers of confirmCompleteEkyc() so that disposal can drop them.
    std::vector<TimerHandle> delayedSteps;
    bool disposed = false;

    Records &ensure()
    {
        if (!records)
            records = std::make_unique<Records>();
        return *records;
    }
    // Creates the records if need be, so a record read before anyone asks for the stream is kept.
    // The error is cleared and the count raised before the record goes out, so a listener that
    // calls back in sees the state already up to date.
    void push(const UserBackend &record)
    {
        if (disposed)
            return;
        Records &held = ensure();
        held.lastError = nullptr;
        ++held.recordCount;
        held.subject.add(record);
    }
    // Unlike push(), this creates nothing: an error that comes before the stream was ever
    // requested reaches only the caller of the read.
    void pushError(std::exception_ptr error)
    {
        if (disposed || !records)
            return;
        records->lastError = error;
        records->subject.addError(error);
    }
};

namespace {

using RecordState = EkycRecordState;

// The parameters are taken by value because the coroutine outlives the call that started it; the
// shared state stays alive until the read ends.
QCoro::Task<UserBackend> ekycReadUserBackend(EkycApiRequest request, QString url,
                                             std::shared_ptr<RecordState> state)
{
    std::exception_ptr error;
    UserBackend record;
    try {
        APIInput input(url, HTTPMethodAPI::get);
        const Json data = co_await request(std::move(input));
        record = UserBackend::fromMap(data);
    } catch (...) {
        error = std::current_exception();
    }
    // The stream hears of the failure first, then the awaiting caller gets the same exception.
    // Pushing here, after the handler, keeps listeners from running inside the catch block.
    if (error) {
        state->pushError(error);
        std::rethrow_exception(error);
    }
    state->push(record);
    co_return record;
}

/// A read whose outcome reaches only the stream.
void ekycReadInBackground(EkycApiRequest request, QString url, std::shared_ptr<RecordState> state)
{
    // The values are passed as parameters, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    launch(nullptr,
           [](EkycApiRequest request, QString url,
              std::shared_ptr<RecordState> state) -> QCoro::Task<> {
               try {
                   (void)co_await ekycReadUserBackend(std::move(request), std::move(url),
                                                      std::move(state));
               } catch (...) {
                   // Already pushed into the stream.
               }
           }(std::move(request), std::move(url), std::move(state)));
}

QString ekycDataText(const Json &data, const char *what)
{
    if (!data.is_string())
        throw json::JsonFormatError(std::string(what) + ": the answer is no text");
    return QString::fromStdString(data.get<std::string>());
}

// Without a saving number the key is still sent, with null as its value, rather than left out.
Json ekycContractBody(const QString &contractCode, const std::optional<QString> &savingNumber)
{
    return Json{
        {"contract_code", contractCode.toStdString()},
        {"saving_registration_date", savingNumber ? Json(savingNumber->toStdString()) : Json()}};
}

/// A POST whose body is sent only when there is one.
QCoro::Task<Json> ekycPostOptional(EkycApiRequest request, QString url, std::optional<Json> body)
{
    APIInput::Options options;
    options.body = std::move(body);
    APIInput input(url, HTTPMethodAPI::post, std::move(options));
    co_return co_await request(std::move(input));
}

// Builds the typed refusal from the error's data. With {"ID": "pending_orders_exist", "message":
// "Open orders"} the reason is pending_orders_exist and the message "Open orders"; with no such
// fields, the reason is undefined and the message is the API error's own. Data that is not an
// object takes the same fallback, since find() then returns end().
std::exception_ptr ekycDeletionRefusal(const DataApiException &error)
{
    const Json &data = error.data();
    DeleteAccountError reason = DeleteAccountError::undefined;
    // An answer without a known "ID" is still a refusal; it just names no reason.
    if (const auto id = data.find("ID"); id != data.end() && id->is_string())
        reason =
            enumOrNullFromString<DeleteAccountError>(QString::fromStdString(id->get<std::string>()))
                .value_or(DeleteAccountError::undefined);
    QString message = error.message();
    if (const auto text = data.find("message"); text != data.end() && text->is_string())
        message = QString::fromStdString(text->get<std::string>());
    return std::make_exception_ptr(DeleteAccountException(reason, message));
}

} // namespace

// The shared manager is looked up at each request, not when the function is made.
EkycApiRequest sharedEkycApiRequest()
{
    return [](APIInput input) { return ApiManagerV2::shared().request(std::move(input)); };
}

EkycUserBackendApiServiceImpl::EkycUserBackendApiServiceImpl(EkycApiRequest request,
                                                             QString baseUrl, QString prefix)
    : m_request(std::move(request))
    , m_baseUrl(std::move(baseUrl))
    , m_prefix(std::move(prefix))
    , m_state(std::make_shared<EkycRecordState>())
{}

EkycUserBackendApiServiceImpl::~EkycUserBackendApiServiceImpl()
{
    onDispose();
}

QString EkycUserBackendApiServiceImpl::defaultBaseUrl()
{
    return Config::baseUrl();
}

// The parts are joined as they are, so any slash between prefix and tail has to be in the prefix.
QString EkycUserBackendApiServiceImpl::path(const QString &tail) const
{
    return m_baseUrl + m_prefix + tail;
}

// versionPath(2, "user/info") gives the base and prefix followed by "v2/user/info".
QString EkycUserBackendApiServiceImpl::versionPath(int version, const QString &tail) const
{
    return m_baseUrl + m_prefix + QLatin1Char('v') + QString::number(version) + QLatin1Char('/') +
           tail;
}

// Besides returning the record, this publishes the outcome to the stream, which the version 2
// reads below do not do.
QCoro::Task<UserBackend> EkycUserBackendApiServiceImpl::getUserBackend()
{
    return ekycReadUserBackend(m_request, versionPath(1, QStringLiteral("user/info")), m_state);
}

QCoro::Task<nlohmann::ordered_json> EkycUserBackendApiServiceImpl::getUserInfoMap()
{
    // Copied into the coroutine's frame before the await, so that nothing after it reads a member
    // of a service that may be gone. The other calls do the same.
    const EkycApiRequest request = m_request;
    const QString url = versionPath(2, QStringLiteral("user/info"));
    APIInput input(url, HTTPMethodAPI::get);
    co_return co_await request(std::move(input));
}

QCoro::Task<UserInfoV2> EkycUserBackendApiServiceImpl::getUserInfo()
{
    const EkycApiRequest request = m_request;
    const QString url = versionPath(2, QStringLiteral("user/info"));
    APIInput input(url, HTTPMethodAPI::get);
    const Json data = co_await request(std::move(input));
    co_return UserInfoV2::fromJson(data);
}

// Completes once the backend has accepted the update, without waiting for the read that follows; a
// failure of that read shows up only in the stream.
QCoro::Task<> EkycUserBackendApiServiceImpl::updateUserBackend(UserBackend record)
{
    const EkycApiRequest request = m_request;
    const QString url = versionPath(1, QStringLiteral("update_info"));
    // Built before the await, because versionPath() needs the service itself.
    const QString readUrl = versionPath(1, QStringLiteral("user/info"));
    const auto state = m_state;
    APIInput::Options options;
    options.body = record.toMap();
    APIInput input(url, HTTPMethodAPI::post, std::move(options));
    (void)co_await request(std::move(input));
    ekycReadInBackground(request, readUrl, state);
}

QCoro::Task<> EkycUserBackendApiServiceImpl::confirmCompleteEkyc()
{
    const EkycApiRequest request = m_request;
    const QString url = versionPath(1, QStringLiteral("user/confirm/ekyc"));
    const auto state = m_state;
    APIInput input(url, HTTPMethodAPI::post);
    (void)co_await request(std::move(input));
    // The service may have been disposed while the request was running; no timer may be added
    // after that.
    if (state->disposed)
        co_return;
    // The confirmed record turns pending a second later, unless a newer one arrived meanwhile.
    const quint64 confirmed = state->records ? state->records->recordCount : 0;
    // Finished timers are dropped here, so repeated confirmations do not make the list grow.
    std::erase_if(state->delayedSteps, [](const TimerHandle &step) { return !step.isActive(); });
    // The state owns the timer and the timer owns this callback, so a strong pointer would form a
    // cycle while the timer is held.
    const std::weak_ptr<EkycRecordState> weak = state;
    state->delayedSteps.push_back(clock().singleShot(std::chrono::seconds(1), [weak, confirmed] {
        const auto held = weak.lock();
        if (!held || held->disposed || !held->records || !held->records->subject.hasValue())
            return;
        // If the count was 3 at confirmation and a read has since pushed a fourth record, 4
        // differs from 3 and the fresher backend data is left alone. A first record that arrives
        // within the second also counts as newer, as the count then goes from 0 to 1.
        if (held->records->recordCount != confirmed)
            return;
        // A copy is changed and pushed as a new record, so listeners are notified and the count
        // rises; nothing is sent to the backend.
        UserBackend record = held->records->subject.value();
        record.ekycStatus = EkycStatus::pending;
        held->push(record);
    }));
}

QCoro::Task<nlohmann::ordered_json>
EkycUserBackendApiServiceImpl::signContract(QString contractCode,
                                            std::optional<QString> savingNumber)
{
    const EkycApiRequest request = m_request;
    const QString url = versionPath(2, QStringLiteral("user/contract"));
    APIInput::Options options;
    options.body = ekycContractBody(contractCode, savingNumber);
    APIInput input(url, HTTPMethodAPI::post, std::move(options));
    co_return co_await request(std::move(input));
}

// Sends the same request as signContract(), to the same address with the same body, but checks the
// answer and returns only its "url".
QCoro::Task<QString>
EkycUserBackendApiServiceImpl::genContractPreview(QString contractCode,
                                                  std::optional<QString> savingNumber)
{
    const EkycApiRequest request = m_request;
    const QString url = versionPath(2, QStringLiteral("user/contract"));
    APIInput::Options options;
    options.body = ekycContractBody(contractCode, savingNumber);
    APIInput input(url, HTTPMethodAPI::post, std::move(options));
    const Json data = co_await request(std::move(input));
    // Checked first so that a wrong kind of answer gets an error naming the contract call.
    if (!data.is_object())
        throw json::JsonFormatError("contract: the answer is no map");
    co_return json::requireString(data, "url");
}

QCoro::Task<AppConfigurations> EkycUserBackendApiServiceImpl::getConfigurations()
{
    const EkycApiRequest request = m_request;
    const QString url = path(QStringLiteral("app-configurations"));
    APIInput input(url, HTTPMethodAPI::get);
    const Json data = co_await request(std::move(input));
    co_return AppConfigurations::fromJson(data);
}

QCoro::Task<> EkycUserBackendApiServiceImpl::changeEmail(QString email)
{
    const EkycApiRequest request = m_request;
    const QString url = path(QStringLiteral("users/update-email"));
    APIInput::Options options;
    options.body = Json{{"email", email.toStdString()}};
    APIInput input(url, HTTPMethodAPI::put, std::move(options));
    (void)co_await request(std::move(input));
}

QCoro::Task<RequestOTPResponse>
EkycUserBackendApiServiceImpl::requestEmailOTPForEkyc(std::optional<bool> flag)
{
    Q_UNUSED(flag); // the backend takes no body here
    const EkycApiRequest request = m_request;
    const QString url = path(QStringLiteral("users/email-verification-otps"));
    APIInput input(url, HTTPMethodAPI::post);
    const Json data = co_await request(std::move(input));
    co_return RequestOTPResponse::fromJson(data);
}

QCoro::Task<QString> EkycUserBackendApiServiceImpl::verifyEmailOTPForEkyc(QString otp,
                                                                          QString uniqueKey)
{
    const EkycApiRequest request = m_request;
    const QString url = path(QStringLiteral("users/email-verification-otps"));
    Json body = {{"otp", otp.toStdString()}};
    // An empty key is left out of the body rather than sent as an empty text.
    if (!uniqueKey.isEmpty())
        body["unique_key"] = uniqueKey.toStdString();
    APIInput::Options options;
    options.body = std::move(body);
    APIInput input(url, HTTPMethodAPI::put, std::move(options));
    const Json data = co_await request(std::move(input));
    co_return ekycDataText(data, "verify e-mail code");
}

QCoro::Task<RequestOTPResponse>
EkycUserBackendApiServiceImpl::sendEmailOtp(std::optional<RequestOtpParams> params)
{
    const EkycApiRequest request = m_request;
    const QString url = versionPath(1, QStringLiteral("user/email/send/otp"));
    std::optional<Json> body;
    // Without parameters the body stays unset, and the POST goes out with no body at all.
    if (params)
        body = params->toMap();
    const Json data = co_await ekycPostOptional(request, url, std::move(body));
    co_return RequestOTPResponse::fromJson(data);
}

QCoro::Task<QString>
EkycUserBackendApiServiceImpl::verifyEmailOtp(std::optional<VerifyEmailOtpDto> dto)
{
    const EkycApiRequest request = m_request;
    const QString url = versionPath(1, QStringLiteral("user/email/verify/otp"));
    std::optional<Json> body;
    if (dto)
        body = dto->toMap();
    const Json data = co_await ekycPostOptional(request, url, std::move(body));
    co_return ekycDataText(data, "verify e-mail code");
}

QCoro::Task<> EkycUserBackendApiServiceImpl::deactivateAccount()
{
    const EkycApiRequest request = m_request;
    const QString url = path(QStringLiteral("users/account/deactivate"));
    APIInput input(url, HTTPMethodAPI::post);
    (void)co_await request(std::move(input));
}

// Completes normally when the request is accepted. Status 400 becomes a DeleteAccountException,
// while other failures pass through unchanged.
QCoro::Task<> EkycUserBackendApiServiceImpl::deleteAccount(QString reason)
{
    const EkycApiRequest request = m_request;
    const QString url = path(QStringLiteral("users/account-deletion-request"));
    std::exception_ptr refusal;
    try {
        APIInput::Options options;
        options.body = Json{{"reason", reason.toStdString()}};
        APIInput input(url, HTTPMethodAPI::post, std::move(options));
        (void)co_await request(std::move(input));
    } catch (const DataApiException &error) {
        if (error.statusCode() != 400)
            throw;
        refusal = ekycDeletionRefusal(error);
    }
    // Thrown outside the handler, so the caller sees the typed refusal in place of the API error.
    if (refusal)
        std::rethrow_exception(refusal);
}

// The provider's token travels as the request's access token and the provider's name as a header;
// no body is sent. The answer must be a plain text, which is returned as it is.
QCoro::Task<QString>
EkycUserBackendApiServiceImpl::signInWithProvider(QString provider, QString providerToken,
                                                  std::optional<QString> rawNonce)
{
    const EkycApiRequest request = m_request;
    APIInput::Options options;
    options.customHeaders.append({QStringLiteral("Provider"), provider});
    if (rawNonce)
        options.customHeaders.append({QStringLiteral("Raw-Nonce"), *rawNonce});
    options.accessToken = providerToken;
    const QString url = path(QStringLiteral("user/login-providers"));
    APIInput input(url, HTTPMethodAPI::post, std::move(options));
    const Json data = co_await request(std::move(input));
    co_return ekycDataText(data, "sign in with provider");
}

// The first request for the stream starts a read, unless a record is already held or the service
// is disposed; later requests share the same records. The state is examined again at each
// subscription, not when the stream is made.
rx::Stream<UserBackend> EkycUserBackendApiServiceImpl::getUserBackendStream()
{
    if (!m_state->records && !m_state->disposed) {
        // Must come before the read: pushError() drops an error while there are no records, and
        // the listener would never learn of it.
        m_state->ensure();
        ekycReadInBackground(m_request, versionPath(1, QStringLiteral("user/info")), m_state);
    }
    // A stream kept by a listener must not keep the state alive.
    const std::weak_ptr<EkycRecordState> weak = m_state;
    return rx::Stream<UserBackend>(
        [weak](std::shared_ptr<const rx::Observer<UserBackend>> observer) {
            const auto state = weak.lock();
            // With the state gone, or disposed before any records were made, the stream simply
            // ends.
            if (!state || !state->records) {
                observer->done();
                return rx::Subscription();
            }
            EkycRecordState::Records &held = *state->records;
            // The held error is replayed, followed by changes() rather than stream(), so that an
            // older record is not delivered after it. Once the subject is closed, the error is no
            // longer replayed.
            if (held.lastError && !held.subject.isClosed()) {
                observer->error(held.lastError);
                return held.subject.changes().subscribe(observer);
            }
            return held.subject.stream().subscribe(observer);
        });
}

// Reads what is held without starting a request; empty while no record has arrived.
std::optional<UserBackend> EkycUserBackendApiServiceImpl::currentUserBackend() const
{
    if (!m_state->records)
        return std::nullopt;
    return m_state->records->subject.valueOrNull();
}

// May be called more than once; the destructor calls it too.
void EkycUserBackendApiServiceImpl::onDispose()
{
    if (m_state->disposed)
        return;
    // Set before the subject is closed, so that a listener reacting to the close, or a read that
    // ends later, can no longer push. The records themselves are kept, not reset.
    m_state->disposed = true;
    m_state->delayedSteps.clear();
    if (m_state->records)
        m_state->records->subject.close();
}

} // namespace tovra::account
