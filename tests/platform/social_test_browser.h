#pragma once

#include "core/launch.h"
#include "platform/social/social_sign_in.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QRegularExpression>
#include <QUrl>

#include <functional>

namespace tovra::test {

/// Plays the user's browser: the sandbox's account page, the chosen account's link, the redirect
/// into the application's loopback address. Runs on the event loop, like a real browser would
/// run beside the application. Header-only, so other test programs (the end-to-end ones) can use
/// it.
class SocialTestBrowser
{
public:
    /// `subject`: a pattern for the account to pick; `tamper` may change the redirect first.
    SocialTestBrowser(QString sandboxBase, QString subject)
        : m_base(std::move(sandboxBase)), m_subject(std::move(subject))
    {}

    std::function<QUrl(QUrl)> tamper;
    QUrl authorizeUrl;
    int loopbackStatus = 0;
    QByteArray loopbackPage;
    QString failure;

    SocialUrlOpener opener()
    {
        return [this](const QUrl &url) {
            authorizeUrl = url;
            launch(&m_context, run(url));
            return true;
        };
    }

private:
    QCoro::Task<QNetworkReply *> get(QUrl url)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = m_network.get(request);
        co_await reply;
        co_return reply;
    }

    QCoro::Task<> run(QUrl url)
    {
        QNetworkReply *page = co_await get(url);
        const QString html = QString::fromUtf8(page->readAll());
        const auto link =
            QRegularExpression(
                QStringLiteral("data-subject=\"%1\" href=\"([^\"]+)\"").arg(m_subject))
                .match(html);
        if (!link.hasMatch()) {
            failure = QStringLiteral("no account link in: ") + html;
            co_return;
        }
        const QString href = link.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QUrl account(m_base + href, QUrl::StrictMode);
        QNetworkReply *chosen = co_await get(account);
        QUrl redirect = QUrl::fromEncoded(chosen->rawHeader("location"));
        if (tamper)
            redirect = tamper(redirect);
        QNetworkReply *loopback = co_await get(redirect);
        loopbackStatus = loopback->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        loopbackPage = loopback->readAll();
    }

    QString m_base;
    QString m_subject;
    QObject m_context;
    QNetworkAccessManager m_network;
};

} // namespace tovra::test
