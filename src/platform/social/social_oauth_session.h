#pragma once

#include "core/clock.h"
#include "platform/social/social_pkce.h"
#include "platform/social/social_sign_in.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <exception>

class QNetworkAccessManager;
class QNetworkReply;
class QOAuth2AuthorizationCodeFlow;

namespace tovra {

class SocialLoopbackReplyHandler;

/// One authorization-code sign-in: the loopback server, the browser, the code exchange.
/// Finishes once (signal finished(), always delivered from the event loop); the loopback server
/// is closed by then.
class SocialOAuthSession : public QObject
{
    Q_OBJECT

public:
    SocialOAuthSession(SocialSignInSettings settings, SocialSignInOptions options,
                       QObject *parent = nullptr);
    ~SocialOAuthSession() override;

    /// Opens the loopback server and the browser. Failures finish the session with an error.
    void start();
    /// Finishes a running session as cancelled.
    void cancel();

    [[nodiscard]] bool isDone() const { return m_done; }
    /// The outcome once done; rethrows the failure.
    [[nodiscard]] SocialSignInResult result() const;
    /// The loopback address the provider redirects to; empty before start().
    [[nodiscard]] QString redirectUri() const { return m_redirectUri; }

Q_SIGNALS:
    void finished();

private:
    void openBrowser(const QUrl &url);
    void onCallback(const QVariantMap &values);
    void onTokenReply(QNetworkReply *reply);
    void succeed(const QString &token);
    void fail(const QString &message);
    void finish();

    SocialSignInSettings m_settings;
    SocialSignInOptions m_options;
    SocialPkce m_pkce;
    QNetworkAccessManager *m_network = nullptr;
    QOAuth2AuthorizationCodeFlow *m_flow = nullptr;
    SocialLoopbackReplyHandler *m_handler = nullptr;
    TimerHandle m_timeout;
    QString m_state;
    QString m_redirectUri;
    QString m_token;
    std::exception_ptr m_error;
    bool m_codeReceived = false;
    bool m_done = false;
};

} // namespace tovra
