/*
 * Passes a finished token request to the `onTokenReply` callback, then schedules the reply's
 * deletion.
 */
#include "platform/social/social_loopback_reply_handler.h"

#include <QNetworkReply>

namespace tovra {

void SocialLoopbackReplyHandler::networkReplyFinished(QNetworkReply *reply)
{
    if (onTokenReply)
        onTokenReply(reply);
    reply->deleteLater();
}

} // namespace tovra
