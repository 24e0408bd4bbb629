/*
 * Carries one browser sign-in from its start to a single end. start() opens the loopback server
 * and launches the flow, openBrowser() notes the state from the outgoing address, onCallback()
 * vets the redirect, and onTokenReply() takes the token out of the answer to the code exchange.
 * The ways out, success, fail() and cancel(), meet in finish(), which sets m_done; the handlers
 * test that flag and ignore what arrives later. The outcome lies in m_token and m_error until
 * result() turns it into a value or an exception.
 */
#include "platform/social/social_oauth_session.h"

#include "core/debug_log.h"
#include "core/i18n.h"
#include "platform/social/social_loopback_reply_handler.h"

#include <QDesktopServices>
#include <QHostAddress>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace tovra {

namespace {

QString socialCallbackValue(const QVariantMap &values, const char *key)
{
    // Percent-decoding makes `access%5Fdenied` compare equal to `access_denied`. A missing key
    // gives an empty string, which onCallback() takes as absent.
    return QUrl::fromPercentEncoding(values.value(QString::fromLatin1(key)).toString().toUtf8());
}

QString socialJsonText(const nlohmann::json &object, const char *key)
{
    // A missing key and a value that is not a string, such as null or a number, both give an empty
    // string, so callers need a single test.
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                 : QString();
}

} // namespace

SocialOAuthSession::SocialOAuthSession(SocialSignInSettings settings, SocialSignInOptions options,
                                       QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_options(std::move(options))
{}

SocialOAuthSession::~SocialOAuthSession()
{
    if (m_handler)
        m_handler->close();
}

void SocialOAuthSession::start()
{
    m_pkce = makeSocialPkce();
    // Created in this order so that the flow and its replies go before the handler they call.
    m_network = new QNetworkAccessManager(this);
    m_flow = new QOAuth2AuthorizationCodeFlow(m_network, this);
    // Port 0 lets the system pick a free port, so the redirect address can be asked for only once
    // the handler listens.
    m_handler = new SocialLoopbackReplyHandler(QHostAddress(QHostAddress::LocalHost), 0, this);
    if (!m_handler->isListening()) {
        fail(QStringLiteral(
            "The sign-in could not open its local address for the provider's answer."));
        return;
    }
    m_handler->setCallbackPath(QStringLiteral("callback"));
    // Escaped because the handler places this text in the HTML page it sends to the browser.
    m_handler->setCallbackText(i18n(QStringLiteral("social_sign_in_return")).toHtmlEscaped());
    m_handler->onTokenReply = [this](QNetworkReply *reply) { onTokenReply(reply); };
    m_redirectUri = m_handler->callback();
    // Connected before the flow connects its own handler, so the state is checked first.
    connect(m_handler, &QAbstractOAuthReplyHandler::callbackReceived, this,
            &SocialOAuthSession::onCallback);

    m_flow->setReplyHandler(m_handler);
    m_flow->setAuthorizationUrl(m_settings.authorizationUrl);
    m_flow->setAccessTokenUrl(m_settings.tokenUrl);
    m_flow->setClientIdentifier(m_settings.clientId);
    m_flow->setScope(m_settings.scope);
    // A longer state than the flow's own 8 characters; the check reads it back from the URL anyway.
    m_flow->setState(makeSocialPkce().verifier);
    const SocialPkce pkce = m_pkce;
    const bool chooseAccount = m_settings.provider == QLatin1String(kSocialProviderGoogle);
    // The challenge travels with the first request and the verifier only with the second, which
    // lets the provider link the two. replace() overwrites an entry the flow has already set,
    // where insert() would add a second one of the same name. The pair is captured by value, so
    // the function does not reach back into the session.
    m_flow->setModifyParametersFunction([pkce,
                                         chooseAccount](QAbstractOAuth::Stage stage,
                                                        QMultiMap<QString, QVariant> *parameters) {
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            parameters->replace(QStringLiteral("code_challenge"), pkce.challenge);
            parameters->replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            // The desktop keeps no provider session: let the user pick the account each time.
            if (chooseAccount)
                parameters->replace(QStringLiteral("prompt"), QStringLiteral("select_account"));
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            parameters->replace(QStringLiteral("code_verifier"), pkce.verifier);
        }
    });
    connect(m_flow, &QAbstractOAuth::authorizeWithBrowser, this, &SocialOAuthSession::openBrowser);

    // Armed before grant() so that the wait is bounded from the outset. It is stopped only in
    // finish(), so the limit spans the code exchange as well as the time in the browser.
    m_timeout = clock().singleShot(m_options.timeout, [this] {
        debugLog(QStringLiteral("social sign-in (%1): no answer in time").arg(m_settings.provider));
        cancel();
    });
    m_flow->grant();
}

void SocialOAuthSession::cancel()
{
    if (m_done)
        return;
    // An empty token without m_error is what result() hands out as a cancelled sign-in.
    m_token.clear();
    finish();
}

SocialSignInResult SocialOAuthSession::result() const
{
    // Ask only once isDone() is true: before that the token is still empty and a running sign-in
    // would look cancelled.
    if (m_error)
        std::rethrow_exception(m_error);
    return SocialSignInResult{m_token};
}

void SocialOAuthSession::openBrowser(const QUrl &url)
{
    if (m_done)
        return;
    // Stored before the browser is opened, because onCallback() refuses an answer while m_state is
    // empty.
    m_state = QUrlQuery(url).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // The query holds the state and the challenge, so the log gets the address without it.
    debugLog(QStringLiteral("social sign-in (%1): opening %2")
                 .arg(m_settings.provider, url.adjusted(QUrl::RemoveQuery).toString()));
    // Stays false when the opener throws a std::exception, so that case and a plain false end in
    // the same failure below.
    bool opened = false;
    try {
        opened = m_options.openUrl ? m_options.openUrl(url) : QDesktopServices::openUrl(url);
    } catch (const std::exception &e) {
        debugLog(QStringLiteral("social sign-in: the browser could not be opened: ") +
                 QString::fromUtf8(e.what()));
    }
    if (!opened && !m_done)
        fail(QStringLiteral("No browser could be opened for the sign-in."));
}

void SocialOAuthSession::onCallback(const QVariantMap &values)
{
    // A browser may load the redirect address again, for instance on a page reload; after an
    // accepted code such repeats are ignored.
    if (m_done || m_codeReceived)
        return;
    const QString error = socialCallbackValue(values, "error");
    const QString code = socialCallbackValue(values, "code");
    if (error.isEmpty() && code.isEmpty())
        return; // not the provider's redirect
    // Only the answer to our own request counts: anything else may be a forged redirect.
    if (m_state.isEmpty() || socialCallbackValue(values, "state") != m_state) {
        fail(
            QStringLiteral("The sign-in answer does not belong to this sign-in (state mismatch)."));
        return;
    }
    // This is the OAuth error for a refused consent, so it counts as the user's choice and ends as
    // cancelled, not as an exception.
    if (error == QLatin1String("access_denied")) {
        cancel();
        return;
    }
    if (!error.isEmpty()) {
        const QString description = socialCallbackValue(values, "error_description");
        fail(QStringLiteral("The provider refused the sign-in: ") + error +
             (description.isEmpty() ? QString()
                                    : QStringLiteral(" (") + description + QLatin1Char(')')));
        return;
    }
    m_codeReceived = true; // the flow now exchanges the code at the token endpoint
}

void SocialOAuthSession::onTokenReply(QNetworkReply *reply)
{
    if (m_done)
        return;
    // Without an HTTP response the attribute is unset and toInt() gives 0, as after a refused
    // connection or a failed name lookup.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        fail(QStringLiteral("The provider's token address could not be reached: ") +
             reply->errorString());
        return;
    }
    // With exceptions turned off, text that is not JSON gives a discarded value, which fails the
    // is_object() test just as an array does.
    const nlohmann::json answer =
        nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
    if (!answer.is_object()) {
        fail(
            QStringLiteral("The provider's token answer could not be read (HTTP %1).").arg(status));
        return;
    }
    const QString error = socialJsonText(answer, "error");
    // Status and body both count: a 200 whose body names an error is refused, and so is a 400
    // whose body names none.
    if (status >= 400 || !error.isEmpty()) {
        const QString description = socialJsonText(answer, "error_description");
        // The two provider texts go into one arg() call, so a `%3` inside the error text is not
        // taken for a placeholder.
        fail(QStringLiteral("The provider refused the sign-in code (HTTP %1): %2%3")
                 .arg(status)
                 .arg(error.isEmpty() ? QStringLiteral("error") : error,
                      description.isEmpty() ? QString() : QStringLiteral(" – ") + description));
        return;
    }
    // Google's backend sign-in takes the ID token, Facebook's the access token.
    const char *field =
        m_settings.provider == QLatin1String(kSocialProviderGoogle) ? "id_token" : "access_token";
    const QString token = socialJsonText(answer, field);
    if (token.isEmpty()) {
        fail(QStringLiteral("The provider's token answer holds no %1.")
                 .arg(QString::fromLatin1(field)));
        return;
    }
    m_token = token;
    finish();
}

void SocialOAuthSession::fail(const QString &message)
{
    // The first outcome stands: a late failure must not put an error on a session that has already
    // succeeded or been cancelled.
    if (m_done)
        return;
    debugLog(QStringLiteral("social sign-in (%1) failed: %2").arg(m_settings.provider, message));
    m_error = std::make_exception_ptr(SocialSignInException(message));
    finish();
}

void SocialOAuthSession::finish()
{
    // Set before the signal is queued, so isDone() is already true when finished() arrives.
    // Callers store m_token or m_error before coming here, since result() may be read from then
    // on.
    m_done = true;
    m_timeout.cancel();
    if (m_handler)
        m_handler->close();
    // Queued: the session may be deleted by whoever waits, and we may be inside a signal of the
    // flow.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT finished(); }, Qt::QueuedConnection);
}

} // namespace tovra
