/*
 * Finds out whether what a user typed is the web address of an image, by fetching it and looking
 * at the status and content type of the answer. Input that is not an http or https address is
 * turned down without a request.
 */
#include "document_editor/default_editor/image_url_check.h"

#include "document_editor/infrastructure/editor_log.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace tovra::document_editor {

namespace {

class NetworkImageUrlCheck final : public ImageUrlCheck
{
public:
    void isImage(const QString &url, std::function<void(bool)> done) override
    {
        // Completes what was typed: "example.com/a.png" becomes an http address and passes the
        // scheme test.
        const QUrl address = QUrl::fromUserInput(url);
        if (!address.isValid() || (address.scheme() != QLatin1String("http") &&
                                   address.scheme() != QLatin1String("https"))) {
            editorLog("editor.ops", LogLevel::fine, QStringLiteral("Not a web address: ") + url);
            done(false);
            return;
        }
        QNetworkReply *reply = m_network.get(QNetworkRequest(address));
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
            // Deleted later, not here, because the reply is still emitting the signal that runs
            // this code.
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // A missing status attribute converts to 0, which means that no HTTP answer arrived at
            // all.
            if (status == 0) {
                editorLog("editor.ops", LogLevel::fine,
                          QStringLiteral("Image check failed: ") + reply->errorString());
                done(false);
                return;
            }
            const QString contentType =
                reply->header(QNetworkRequest::ContentTypeHeader).toString();
            // Both must hold: a 404 page that is itself a picture still counts as no image.
            const bool image =
                status >= 200 && status <= 299 && contentType.startsWith(QLatin1String("image/"));
            if (!image) {
                editorLog("editor.ops", LogLevel::fine,
                          QStringLiteral("Not an image: status ") + QString::number(status) +
                              QStringLiteral(", content type ") + contentType);
            }
            done(image);
        });
    }

private:
    QNetworkAccessManager m_network;
};

} // namespace

std::unique_ptr<ImageUrlCheck> makeNetworkImageUrlCheck()
{
    return std::make_unique<NetworkImageUrlCheck>();
}

} // namespace tovra::document_editor
