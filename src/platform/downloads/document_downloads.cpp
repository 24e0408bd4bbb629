/*
 * Fetches a document by address into a local folder and returns its path, with the files
 * themselves serving as the cache. The file name depends on the address alone, so a repeated
 * request finds the earlier file and skips the network. The data folder is process-wide state that
 * is read when a default folder is worked out, so it has to be set before an object relying on
 * that default is constructed.
 */
#include "platform/downloads/document_downloads.h"

#include "platform/net/http_transport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

namespace tovra {

DocumentDownloads::DocumentDownloads(QString folder) : m_folder(std::move(folder)) {}

namespace {

QString &documentsDataFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString DocumentDownloads::defaultFolder()
{
    const QString &data = documentsDataFolder();
    return (data.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                           : data) +
           QStringLiteral("/documents");
}

void DocumentDownloads::setDataFolder(const QString &dataFolder)
{
    documentsDataFolder() = dataFolder;
}

QString DocumentDownloads::fileNameFor(const QString &address)
{
    const QByteArray digest =
        QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex();
    // The suffix comes from the address and ends up in a file name, so it must pass this pattern
    // after lowercasing: "/a/Plan.DOCX" gives "docx", while "/a/plan" has an empty suffix and gets
    // "pdf".
    static const QRegularExpression kSafeSuffix(QStringLiteral("^[a-z0-9]{1,5}$"));
    QString suffix = QFileInfo(QUrl(address).path()).suffix().toLower();
    if (!kSafeSuffix.match(suffix).hasMatch())
        suffix = QStringLiteral("pdf");
    return QString::fromLatin1(digest) + u'.' + suffix;
}

QString DocumentDownloads::localPath(const QString &address) const
{
    return m_folder + u'/' + fileNameFor(address);
}

QCoro::Task<QString> DocumentDownloads::download(QString address) const
{
    const QString path = localPath(address);
    // An empty file does not count as stored and is fetched again.
    if (QFileInfo(path).isFile() && QFileInfo(path).size() > 0)
        co_return path;
    const QString folder = m_folder;

    net::HttpRequest request;
    request.url = QUrl(address);
    // No total limit: a large document on a slow line keeps arriving; a stalled one fails.
    const net::HttpAnswer answer = co_await net::send(std::move(request));
    if (answer.status < 200 || answer.status >= 300)
        throw std::runtime_error("document download failed with HTTP " +
                                 std::to_string(answer.status));

    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the documents folder");
    // Written to a temporary file and renamed, so a broken write is never reused as the document.
    QSaveFile file(path);
    // A short write fails the size comparison, and the rename happens only in commit().
    if (!file.open(QIODevice::WriteOnly) || file.write(answer.body) != answer.body.size() ||
        !file.commit())
        throw std::runtime_error("cannot store the downloaded document");
    co_return path;
}

} // namespace tovra
