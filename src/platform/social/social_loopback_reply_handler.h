#pragma once

#include <QOAuthHttpServerReplyHandler>

#include <functional>

class QNetworkReply;

namespace tovra {

/// The loopback server that receives the browser's redirect. The token endpoint's answer goes to
/// `onTokenReply` instead of the stock parser, which drops HTTP errors without a word.
class SocialLoopbackReplyHandler : public QOAuthHttpServerReplyHandler
{
public:
    using QOAuthHttpServerReplyHandler::QOAuthHttpServerReplyHandler;

    std::function<void(QNetworkReply *reply)> onTokenReply;

    void networkReplyFinished(QNetworkReply *reply) override;
};

} // namespace tovra
