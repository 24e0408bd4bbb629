/*
 * Serves the file storage's HTTP interface: uploads, listing, metadata, downloads and deletion. An
 * object is a row of `objects` plus a file named by a hash; the object's path decides who may read
 * or write it. Uploads are written or hashed on a worker under "storage/uploads", then moved in
 * place and recorded on the server thread. A resumable upload keeps its session and its bytes in
 * files between requests, so its start must come before its chunks.
 */
#include "sandbox_storage.h"

#include "sandbox_community_access.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_stored_files.h"
#include "sandbox_unit_of_work.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// The code appears both as the HTTP status and inside the body's "error" object.
HttpResponse storageError(int code, const std::string &message)
{
    return HttpResponse::json(code, J{{"error", {{"code", code}, {"message", message}}}});
}

// The limit counts UTF-8 bytes, not characters. Empty segments are refused, so "a//b" and "a/"
// fail; the rules on owners rely on this when they split a name at "/".
bool storageValidName(const QString &name)
{
    if (name.isEmpty() || name.toUtf8().size() > 1024 || name.startsWith(QLatin1Char('/')))
        return false;
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return !name.contains(QChar(0));
}

/// The ID token of "authorization": the hosted storage's "Firebase <token>", or "Bearer <token>".
SandboxAuth storageAuthenticate(const SandboxContext &context, const HttpRequest &request)
{
    const QByteArray value = request.header("authorization").trimmed();
    // "firebase " has nine characters, so a longer value has something after the scheme. Anything
    // else is left to the context's usual check.
    if (value.size() > 9 && value.left(9).toLower() == "firebase ")
        return context.verifyIdToken(value.mid(9).trimmed());
    return context.authenticate(request);
}

/// The user whose private folder holds `name`: "users/<uid>/…", and "public/contracts/<uid>/…"
/// (contracts carry personal data); empty for the shared files.
QString storageOwner(const QString &name)
{
    // "users/u1/a.png" and "public/contracts/u1/c.pdf" both belong to "u1".
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.size() >= 2 && parts[0] == QLatin1String("users"))
        return parts[1];
    if (parts.size() >= 3 && parts[0] == QLatin1String("public") &&
        parts[1] == QLatin1String("contracts"))
        return parts[2];
    return {};
}

/// The author whose post pictures lie under "community/post/<uid>/…": only they write there;
/// who reads them follows the author's posts that show them.
QString storagePostAuthor(const QString &name)
{
    // Four parts are needed: "community/post/u1/a.png" has the author "u1", while
    // "community/post/a.png" has none.
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.size() >= 4 && parts[0] == QLatin1String("community") &&
        parts[1] == QLatin1String("post"))
        return parts[2];
    return {};
}

/// A private file is read by its owner only, a post picture as its posts allow, a shared one by
/// every signed-in user. Holding a download token is checked apart, at the download.
bool storageCanRead(SandboxContext &context, const SandboxAuth &auth, const QString &name)
{
    if (!auth.ok())
        return false;
    // The owner decides first and finally: for a private file the community's rules are not asked.
    const QString owner = storageOwner(name);
    if (!owner.isEmpty())
        return owner == auth.uid;
    const CmPictureReach reach = cmPictureReach(context, auth.uid, name);
    return reach != CmPictureReach::Refused;
}

/// What anyone downloads by a bare address: the industry pictograms and the community's
/// pictures, those of the authors' folders only while a shared timeline post shows them.
bool storageOpenToAll(SandboxContext &context, const QString &name)
{
    if (name.startsWith(QLatin1String("public/industries/")))
        return true;
    if (!name.startsWith(QLatin1String("community/")))
        return false;
    // The empty user stands for a visitor who has not signed in.
    const CmPictureReach reach = cmPictureReach(context, QString(), name);
    return reach == CmPictureReach::Elsewhere || reach == CmPictureReach::Shared;
}

/// A room's pictures, shared with everyone and written by its host only: one avatar and one
/// banner per user, "community/room/<uid>-avatar" and "-banner".
bool storageOwnRoomPicture(const SandboxAuth &auth, const QString &name)
{
    const QString prefix = QStringLiteral("community/room/") + auth.uid;
    // The whole name must match, so "community/room/u1-avatar.png" is not a room picture of "u1".
    return name == prefix + QStringLiteral("-avatar") || name == prefix + QStringLiteral("-banner");
}

/// Private files are written by their owner, post pictures by their author and a room's
/// pictures by its host; the other shared ones are the sandbox's own.
bool storageCanWrite(const SandboxAuth &auth, const QString &name)
{
    // Must come before the comparisons below: with an empty uid, "community/room/-avatar" would
    // match as the caller's own picture.
    if (!auth.ok())
        return false;
    const QString owner = storageOwner(name);
    if (!owner.isEmpty())
        return owner == auth.uid;
    const QString author = storagePostAuthor(name);
    return (!author.isEmpty() && author == auth.uid) || storageOwnRoomPicture(auth, name);
}

/// 401 without a valid token, 403 with one that lacks the right.
HttpResponse storageRefused(const SandboxAuth &auth)
{
    return auth.ok() ? storageError(403, "Permission denied.") : storageError(401, "Unauthorized.");
}

// One row of `objects`. `file` is the name below the storage folder, not a path; `token` is the
// download token; the times are in microseconds.
struct StoredObject
{
    QString bucket, name, contentType, md5, token, file;
    qint64 size = 0, generation = 0, createdUs = 0, updatedUs = 0;
};

// Bucket and name together identify an object. The numbers read below follow the order of the
// selected columns, so a new column belongs at the end or shifts them.
std::optional<StoredObject> storageLoad(const SandboxContext &context, const QString &bucket,
                                        const QString &name)
{
    auto statement = context.store.prepare("SELECT content_type, size, md5, token, generation, "
                                           "created_us, updated_us, file FROM objects "
                                           "WHERE bucket = ? AND name = ?");
    statement.bind(1, bucket).bind(2, name);
    if (!statement.step())
        return std::nullopt;
    StoredObject object;
    object.bucket = bucket;
    object.name = name;
    object.contentType = statement.text(0);
    object.size = statement.integer(1);
    object.md5 = statement.text(2);
    object.token = statement.text(3);
    object.generation = statement.integer(4);
    object.createdUs = statement.integer(5);
    object.updatedUs = statement.integer(6);
    object.file = statement.text(7);
    return object;
}

// The description answered after an upload and for a GET without "alt=media". Generation and size
// are sent as text, not as JSON numbers.
J storageMetadata(const StoredObject &object)
{
    // Without a "/" `lastIndexOf` gives -1, so the name is taken from 0, whole;
    // "stocks/images/FPT.png" gives "FPT.png".
    const QString base = object.name.mid(object.name.lastIndexOf(QLatin1Char('/')) + 1);
    return J{{"name", object.name.toStdString()},
             {"bucket", object.bucket.toStdString()},
             {"generation", std::to_string(object.generation)},
             {"metageneration", "1"},
             {"contentType", object.contentType.toStdString()},
             {"timeCreated", isoFromMicros(object.createdUs).toStdString()},
             {"updated", isoFromMicros(object.updatedUs).toStdString()},
             {"storageClass", "STANDARD"},
             {"size", std::to_string(object.size)},
             {"md5Hash", object.md5.toStdString()},
             {"contentEncoding", "identity"},
             {"contentDisposition", QString(QStringLiteral("inline; filename*=utf-8''") +
                                            QString::fromLatin1(QUrl::toPercentEncoding(base)))
                                        .toStdString()},
             {"crc32c", ""},
             {"etag", object.md5.toStdString()},
             {"downloadTokens", object.token.toStdString()}};
}

// Takes a stored file's name, such as the one from `storageObjectFile`, not an object's name.
QString storageFilePath(const SandboxContext &context, const QString &file)
{
    return QDir(context.dataDir).filePath(QStringLiteral("storage/") + file);
}

} // namespace

namespace {

/// The stored file of an object: named by a hash, so that the object's name never becomes a path.
QString storageObjectFile(const QString &bucket, const QString &name)
{
    // The line break keeps the two parts apart: bucket "ab" with name "c" and bucket "a" with name
    // "bc" hash differently. The same object gives the same file, so a new version replaces the
    // old bytes.
    return sha256Hex((bucket + QLatin1Char('\n') + name).toUtf8());
}

// Base64 of the sixteen raw bytes, not hex. Call it once all data has been added.
QString storageMd5(QCryptographicHash &hash)
{
    return QString::fromLatin1(hash.result().toBase64());
}

/// Records an object whose file is in place: a new version of it when it exists.
void storageRecord(SandboxContext &context, const QString &bucket, const QString &name,
                   const QByteArray &contentType, qint64 size, const QString &md5)
{
    const auto existing = storageLoad(context, bucket, name);
    StoredObject object;
    object.bucket = bucket;
    object.name = name;
    object.contentType = QString::fromLatin1(contentType);
    if (object.contentType.isEmpty())
        object.contentType = QStringLiteral("application/octet-stream");
    object.size = size;
    object.md5 = md5;
    // A new version keeps the token and the creation time, so download addresses already handed
    // out go on working, while the generation goes up, from 3 to 4 for instance.
    object.token = existing ? existing->token : QString::fromLatin1(randomToken(18));
    object.generation = existing ? existing->generation + 1 : 1;
    object.updatedUs = context.nextMicros();
    // Needs `updatedUs` set just above: a new object is created and updated at the same moment.
    object.createdUs = existing ? existing->createdUs : object.updatedUs;
    object.file = storageObjectFile(bucket, name);
    // Replaces the earlier row of this bucket and name, so the columns carried over have to be
    // given again here.
    context.store
        .prepare("INSERT OR REPLACE INTO objects(bucket, name, content_type, size, md5, token, "
                 "generation, "
                 "created_us, updated_us, file) VALUES(?,?,?,?,?,?,?,?,?,?)")
        .bind(1, bucket)
        .bind(2, name)
        .bind(3, object.contentType)
        .bind(4, object.size)
        .bind(5, object.md5)
        .bind(6, object.token)
        .bind(7, object.generation)
        .bind(8, object.createdUs)
        .bind(9, object.updatedUs)
        .bind(10, object.file)
        .run();
}

} // namespace

// Writes and records in one go on the calling thread, without the worker. It does not create the
// storage folder, which must exist. Rights and the form of the name are left to the caller; on
// false the row is unchanged.
bool putStorageObject(SandboxContext &context, const QString &bucket, const QString &name,
                      const QByteArray &contentType, const QByteArray &body)
{
    QFile file(storageFilePath(context, storageObjectFile(bucket, name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) != body.size())
        return false;
    // Closing writes out what is still buffered, so the bytes are in the file before the row
    // speaks of them.
    file.close();
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(body);
    storageRecord(context, bucket, name, contentType, body.size(), storageMd5(md5));
    return true;
}

namespace {

/// An upload's file as the storage worker left it: complete, hashed, not yet in place.
struct StorageStaged
{
    QString file;
    qint64 size = 0;
    QString md5;
    // Stays false until the last step has worked; the server thread moves the file only when it is
    // true.
    bool ok = false;
};

/// On the worker: writes `bytes` to `file` and hashes them.
StorageStaged storageStageBytes(const QByteArray &bytes, const QString &file)
{
    StorageStaged staged{file, bytes.size(), {}, false};
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return staged;
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(bytes);
    staged.md5 = storageMd5(md5);
    // Writes are buffered, so a full disk may show only when flushing.
    staged.ok = out.flush();
    return staged;
}

/// On the worker: hashes a file already written (the chunks of a resumable upload).
StorageStaged storageStageFile(const QString &file)
{
    StorageStaged staged{file, 0, {}, false};
    QFile in(file);
    QCryptographicHash md5(QCryptographicHash::Md5);
    // `addData` reads the device to its end piece by piece, so a large upload is not held in
    // memory whole.
    if (!in.open(QIODevice::ReadOnly) || !md5.addData(&in))
        return staged;
    staged.size = in.size();
    staged.md5 = storageMd5(md5);
    staged.ok = true;
    return staged;
}

/// What a stored upload still does on the server thread before it is answered.
using StorageFinish = std::function<HttpResponse(HttpResponse)>;

/// Stores an upload: `stage` runs on the storage worker, then the file is moved in place and
/// recorded on the server thread and the object's metadata answered, so that other clients are
/// served while a large file is hashed and written.
HttpResponse storageStoreLater(SandboxContext &context, const QString &bucket, const QString &name,
                               const QByteArray &contentType, std::function<StorageStaged()> stage,
                               StorageFinish finish = {})
{
    // The lambdas below capture copies of the names and the type, because the request is gone by
    // the time they run. `context` is held by reference and has to outlive the work.
    QThreadPool *worker = context.storageWorker.get();
    // An optional hook from the options that runs on the worker before the file is staged, so
    // whoever sets it can hold a write back.
    const std::function<void()> hold = context.options.beforeStorageWrite;
    QFuture<StorageStaged> staged = QtConcurrent::run(worker, [hold, stage = std::move(stage)] {
        if (hold)
            hold();
        return stage();
    });
    // The worker as a plain object: the continuation runs on the server thread, not in the pool.
    QObject *serverThread = worker;
    QFuture<HttpResponse> answer = staged.then(
        serverThread, [&context, bucket, name, contentType, finish](const StorageStaged &done) {
            // From here on the code is on the server thread again, where the store is used.
            const QString target = storageFilePath(context, storageObjectFile(bucket, name));
            std::error_code error;
            // Replaces a target that is already there, as a new version needs; `QFile::rename`
            // would refuse.
            if (done.ok)
                std::filesystem::rename(done.file.toStdString(), target.toStdString(), error);
            if (!done.ok || error) {
                // For a resumable upload this removes the received chunks: the session then counts
                // 0 bytes, and the client may send again from offset 0.
                QFile::remove(done.file);
                return storageError(500, "Cannot store the object.");
            }
            storageRecord(context, bucket, name, contentType, done.size, done.md5);
            // The row was written on the line before, so the load finds it.
            HttpResponse stored =
                HttpResponse::json(200, storageMetadata(*storageLoad(context, bucket, name)));
            // Plain and multipart uploads pass no `finish`; a resumable one uses it to mark its
            // session.
            return finish ? finish(std::move(stored)) : stored;
        });
    return HttpResponse::deferred(std::move(answer));
}

/// The largest object an upload (multipart or resumable, all chunks together) may store. The
/// server's general request-body limit must leave room for it plus a multipart envelope.
constexpr qint64 kStorageMaxObjectBytes = 32LL * 1024 * 1024;
/// Metadata is a small JSON object; a larger one is refused before it is parsed.
constexpr qsizetype kStorageMaxMetadataBytes = 64 * 1024;
// Both the default and the upper bound of a page.
constexpr int kStorageMaxListResults = 1000;

/// What an upload says of the object besides its bytes.
struct StorageUploadMetadata
{
    // An optional tells a field that was not sent from one sent empty.
    std::optional<QString> name;
    std::optional<QString> contentType;
};

/// Reads "name" and "contentType" of a metadata part; nullopt when it is not a JSON object.
std::optional<StorageUploadMetadata> storageParseMetadata(const QByteArray &text)
{
    StorageUploadMetadata metadata;
    // No metadata is allowed: the name may then come from the query and the type from a header.
    if (text.trimmed().isEmpty())
        return metadata;
    if (text.size() > kStorageMaxMetadataBytes)
        return std::nullopt;
    // Parsing runs without exceptions; broken JSON gives a value that is no object. A field of the
    // wrong type, such as a number for "name", is treated as not sent.
    const J object = J::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (!object.is_object())
        return std::nullopt;
    if (object.contains("name") && object["name"].is_string())
        metadata.name = QString::fromStdString(object["name"].get<std::string>());
    if (object.contains("contentType") && object["contentType"].is_string())
        metadata.contentType = QString::fromStdString(object["contentType"].get<std::string>());
    return metadata;
}

/// The object's name: the metadata's and the query's must agree where both are given.
std::optional<QString> storageUploadName(const HttpRequest &request,
                                         const StorageUploadMetadata &metadata)
{
    const QString query = request.queryValue(QStringLiteral("name"));
    // "a.png" in the metadata and "b.png" in the query name no single object, so the upload is
    // refused.
    if (metadata.name && !query.isEmpty() && *metadata.name != query)
        return std::nullopt;
    const QString name = metadata.name.value_or(query);
    if (!storageValidName(name))
        return std::nullopt;
    return name;
}

// Give `parameter` in lower case, since it is compared with the lowered text. The value keeps its
// own case: `multipart/related; boundary="Abc"` gives Abc, without the quotes.
QByteArray storageParameter(const QByteArray &headerValue, const QByteArray &parameter)
{
    for (const QByteArray &piece : headerValue.split(';')) {
        const QByteArray item = piece.trimmed();
        if (item.toLower().startsWith(QByteArray(parameter + '=')))
            return item.mid(parameter.size() + 1).trimmed().replace('"', QByteArray());
    }
    return {};
}

struct StorageMultipart
{
    QByteArray metadata;
    // Empty when the media part names no type; `storageRecord` then falls back to
    // "application/octet-stream" unless the metadata has one.
    QByteArray mediaType;
    QByteArray media;
};

/// Splits a "multipart/related" body into its metadata part and its media part.
std::optional<StorageMultipart> storageParseMultipart(const HttpRequest &request)
{
    const QByteArray boundary = storageParameter(request.header("content-type"), "boundary");
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    // The line break before a boundary belongs to the boundary, so it is searched for as well and
    // left out of the part's content.
    const QByteArray closing = "\r\n" + delimiter;
    const QByteArray &body = request.body;
    // Text before the first boundary is skipped.
    qsizetype at = body.indexOf(delimiter);
    QList<QPair<QByteArray, QByteArray>> parts; // headers, content
    while (at >= 0) {
        at += delimiter.size();
        // "--" right after a boundary closes the body; this is the way out of the loop that keeps
        // the parts.
        if (body.mid(at, 2) == "--")
            break;
        if (body.mid(at, 2) != "\r\n")
            return std::nullopt;
        at += 2;
        const qsizetype next = body.indexOf(closing, at);
        if (next < 0)
            return std::nullopt;
        // With boundary "b", "--b\r\nH\r\n\r\nX\r\n--b--" has its first part from 5 to 11: "H" is
        // the header, "X" the content, and `at` goes on at 13, on the next boundary.
        const QByteArray part = body.mid(at, next - at);
        const qsizetype split = part.indexOf("\r\n\r\n");
        // Without an empty line the part is all headers and has no content.
        if (split < 0)
            parts.append({part, QByteArray()});
        else
            parts.append({part.left(split), part.mid(split + 4)});
        at = next + 2;
    }
    // The order is fixed: first the metadata, then the media.
    if (parts.size() != 2)
        return std::nullopt;
    StorageMultipart multipart{parts[0].second, {}, parts[1].second};
    // Splitting at "\n" leaves a "\r" on each line, which the trimming removes.
    for (const QByteArray &line : parts[1].first.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-type")
            multipart.mediaType = line.mid(colon + 1).trimmed();
    }
    return multipart;
}

// Takes bytes that came in one request, from the plain or the multipart form. The caller has
// already checked the name and the right to write.
HttpResponse storageStored(SandboxContext &context, const QString &bucket, const QString &name,
                           const QByteArray &contentType, const QByteArray &bytes)
{
    if (bytes.size() > kStorageMaxObjectBytes)
        return storageError(413, "The object is too large.");
    // A random name keeps two uploads of the same object from writing into one file. Lying under
    // the storage folder, the file can be moved in place by a rename.
    const QString staging = storageFilePath(context, QStringLiteral("uploads/") + randomId(32) +
                                                         QStringLiteral(".staged"));
    QDir(context.dataDir).mkpath(QStringLiteral("storage/uploads"));
    // The copy of `bytes` shares its data with the request's body and keeps it alive for the
    // worker.
    return storageStoreLater(context, bucket, name, contentType,
                             [bytes, staging] { return storageStageBytes(bytes, staging); });
}

// The right to write is checked late because the name may stand in the metadata, so the body has
// to be taken apart first.
HttpResponse storageMultipartUpload(SandboxContext &context, const HttpRequest &request,
                                    const QString &bucket, const SandboxAuth &auth)
{
    const auto multipart = storageParseMultipart(request);
    if (!multipart)
        return storageError(400, "Invalid multipart request.");
    const auto metadata = storageParseMetadata(multipart->metadata);
    if (!metadata)
        return storageError(400, "Invalid metadata.");
    const auto name = storageUploadName(request, *metadata);
    if (!name)
        return storageError(400, "Invalid object name.");
    if (!storageCanWrite(auth, *name))
        return storageRefused(auth);
    // The type in the metadata wins over the media part's own header.
    const QByteArray type =
        metadata->contentType ? metadata->contentType->toUtf8() : multipart->mediaType;
    return storageStored(context, bucket, *name, type, multipart->media);
}

// Resumable uploads: the start answers an upload address naming a session; the session's
// description and the bytes received so far are files of the storage folder, so a reset of the
// sandbox drops them with the objects.

struct StorageSession
{
    // `uid` is the user who started the upload; the later requests must come from the same one.
    QString id, uid, bucket, name, contentType;
    qint64 size = -1; // -1: not announced
    // Set once the object is recorded; `size` then holds the stored size instead of the announced
    // one.
    bool final = false;
};

// ".json" is the session's description, ".part" the bytes so far. The id goes into the path as it
// is, so one from a request must pass the check in `storageLoadSession` first.
QString storageSessionPath(const SandboxContext &context, const QString &id, const char *suffix)
{
    return QDir(context.dataDir)
        .filePath(QStringLiteral("storage/uploads/") + id + QLatin1String(suffix));
}

std::optional<StorageSession> storageLoadSession(const SandboxContext &context, const QString &id)
{
    // The id comes from the request: only what the start made may name a file.
    static const QRegularExpression kSessionId(QStringLiteral("^[A-Za-z0-9]{32}$"));
    if (!kSessionId.match(id).hasMatch())
        return std::nullopt;
    QFile file(storageSessionPath(context, id, ".json"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const J j = J::parse(file.readAll().toStdString(), nullptr, false);
    if (!j.is_object())
        return std::nullopt;
    StorageSession session;
    session.id = id;
    session.uid = QString::fromStdString(j.value("uid", ""));
    session.bucket = QString::fromStdString(j.value("bucket", ""));
    session.name = QString::fromStdString(j.value("name", ""));
    session.contentType = QString::fromStdString(j.value("contentType", ""));
    // A description without a size reads as not announced, which turns the length checks off.
    session.size = j.value("size", qint64(-1));
    session.final = j.value("final", false);
    return session;
}

bool storageSaveSession(const SandboxContext &context, const StorageSession &session)
{
    // Also serves the ".part" file, which `storageStartResumable` opens after this call.
    QDir(context.dataDir).mkpath(QStringLiteral("storage/uploads"));
    QFile file(storageSessionPath(context, session.id, ".json"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const J j{{"uid", session.uid.toStdString()},
              {"bucket", session.bucket.toStdString()},
              {"name", session.name.toStdString()},
              {"contentType", session.contentType.toStdString()},
              {"size", session.size},
              {"final", session.final}};
    return file.write(QByteArray::fromStdString(j.dump())) > 0;
}

// The file's size is the count, so it cannot differ from the bytes on disk and outlives a restart.
// A missing file counts as 0.
qint64 storageReceived(const SandboxContext &context, const StorageSession &session)
{
    return QFileInfo(storageSessionPath(context, session.id, ".part")).size();
}

QPair<QByteArray, QByteArray> storageHeader(const char *name, const QByteArray &value)
{
    return {QByteArray(name), value};
}

// Also wraps an error, to tell the client that the session is still open.
HttpResponse storageUploadStatus(HttpResponse response, const char *status)
{
    response.headers.append(storageHeader("X-Goog-Upload-Status", status));
    return response;
}

// "Upload, finalize" gives "upload" and "finalize". Without the header the list is empty.
QStringList storageCommands(const HttpRequest &request)
{
    QStringList commands;
    for (const QString &command : QString::fromLatin1(request.header("x-goog-upload-command"))
                                      .split(QLatin1Char(','), Qt::SkipEmptyParts))
        commands.append(command.trimmed().toLower());
    return commands;
}

// Opens a session and answers its address. Name, right and announced length are settled here,
// before a single byte is taken; the bucket and name stored now are the ones used at the end.
HttpResponse storageStartResumable(SandboxContext &context, const HttpRequest &request,
                                   const QString &bucket, const SandboxAuth &auth)
{
    const auto metadata = storageParseMetadata(request.body);
    if (!metadata)
        return storageError(400, "Invalid metadata.");
    const auto name = storageUploadName(request, *metadata);
    if (!name)
        return storageError(400, "Invalid object name.");
    if (!storageCanWrite(auth, *name))
        return storageRefused(auth);
    StorageSession session;
    const QByteArray announced = request.header("x-goog-upload-header-content-length").trimmed();
    // The length is optional: without it `size` stays -1 and only the general limit applies.
    if (!announced.isEmpty()) {
        bool ok = false;
        session.size = announced.toLongLong(&ok);
        if (!ok || session.size < 0)
            return storageError(400, "Invalid upload length.");
        if (session.size > kStorageMaxObjectBytes)
            return storageError(413, "The object is too large.");
    }
    // Length and characters must fit the pattern in `storageLoadSession`, or the session could
    // never be found again.
    session.id = randomId(32);
    session.uid = auth.uid;
    session.bucket = bucket;
    session.name = *name;
    const QByteArray type = request.header("x-goog-upload-header-content-type").trimmed();
    session.contentType = metadata->contentType.value_or(QString::fromLatin1(type));
    QFile part(storageSessionPath(context, session.id, ".part"));
    // The order matters: saving the session creates the folder in which the ".part" file is then
    // opened.
    if (!storageSaveSession(context, session) || !part.open(QIODevice::WriteOnly))
        return storageError(500, "Cannot start the upload.");
    // The address repeats the host the client used, so that it reaches the server the same way
    // again.
    QString host = QString::fromLatin1(request.header("host"));
    if (host.isEmpty())
        host = QStringLiteral("127.0.0.1:%1").arg(context.options.port);
    // Of the query, the later requests read only "upload_id"; the session supplies the rest.
    const QString url =
        QStringLiteral("http://") + host + QStringLiteral("/v0/b/") +
        QString::fromLatin1(QUrl::toPercentEncoding(bucket)) + QStringLiteral("/o?name=") +
        QString::fromLatin1(QUrl::toPercentEncoding(*name)) + QStringLiteral("&upload_id=") +
        session.id + QStringLiteral("&upload_protocol=resumable");
    HttpResponse response = HttpResponse::raw(200, QByteArray(), "text/plain");
    response.headers.append(storageHeader("X-Goog-Upload-URL", url.toUtf8()));
    response.headers.append(storageHeader("X-GUploader-UploadID", session.id.toLatin1()));
    return storageUploadStatus(std::move(response), "active");
}

// Handles the requests after the start: "query" reports the progress, "upload" appends a chunk,
// "finalize" stores the object, and the last two may come together. The chunks are appended on the
// server thread; only the hashing goes to the worker.
HttpResponse storageContinueResumable(SandboxContext &context, const HttpRequest &request,
                                      const SandboxAuth &auth)
{
    auto session = storageLoadSession(context, request.queryValue(QStringLiteral("upload_id")));
    if (!session)
        return storageError(404, "The upload session does not exist.");
    if (!auth.ok() || auth.uid != session->uid)
        return storageRefused(auth);
    const QStringList commands = storageCommands(request);
    // After the end the ".part" file has moved away, so the session's own size is the answer.
    const qint64 received = session->final ? session->size : storageReceived(context, *session);
    if (commands == QStringList{QStringLiteral("query")}) {
        HttpResponse response = HttpResponse::raw(200, QByteArray(), "text/plain");
        response.headers.append(
            storageHeader("X-Goog-Upload-Size-Received", QByteArray::number(received)));
        return storageUploadStatus(std::move(response), session->final ? "final" : "active");
    }
    const bool upload = commands.contains(QStringLiteral("upload"));
    const bool finalize = commands.contains(QStringLiteral("finalize"));
    // "upload, finalize" has two commands and two matches and passes. "upload, query" has two but
    // one match, as has "upload, upload", so both are refused.
    if (commands.isEmpty() || commands.size() != int(upload) + int(finalize))
        return storageError(400, "Unknown upload command.");
    // Comes after "query", so a client that missed the final answer can still ask how the upload
    // ended.
    if (session->final)
        return storageError(400, "The upload is already finalized.");
    if (upload) {
        bool ok = false;
        const qint64 offset = request.header("x-goog-upload-offset").trimmed().toLongLong(&ok);
        // With 500 bytes received only offset 500 fits. A chunk sent twice or one that leaves a
        // gap is refused before anything is written, and the client can query and go on.
        if (!ok || offset != received)
            return storageUploadStatus(storageError(400, "The offset does not match the bytes "
                                                         "received."),
                                       "active");
        const qint64 total = received + request.body.size();
        if (total > kStorageMaxObjectBytes)
            return storageError(413, "The object is too large.");
        // With 100 announced and 80 received, a chunk of 30 would make 110 and is refused; the
        // bytes received so far stay.
        if (session->size >= 0 && total > session->size)
            return storageError(400, "More bytes than the announced length.");
        QFile part(storageSessionPath(context, session->id, ".part"));
        if (!part.open(QIODevice::Append) || part.write(request.body) != request.body.size())
            return storageError(500, "Cannot store the chunk.");
    }
    if (!finalize)
        return storageUploadStatus(HttpResponse::raw(200, QByteArray(), "text/plain"), "active");

    const QString part = storageSessionPath(context, session->id, ".part");
    if (!QFile::exists(part))
        return storageError(500, "Cannot read the upload.");
    // Read again from the disk: the chunk of this request, if any, was written out when its
    // `QFile` left the block above.
    const qint64 size = QFileInfo(part).size();
    if (session->size >= 0 && size != session->size)
        return storageError(400, "Fewer bytes than the announced length.");
    if (size > kStorageMaxObjectBytes)
        return storageError(413, "The object is too large.");
    // The chunks become the object's file once hashed.
    StorageSession finished = *session;
    // Changed on a copy: the session on disk stays open until the object is recorded.
    finished.final = true;
    finished.size = size;
    return storageStoreLater(
        context, session->bucket, session->name, session->contentType.toUtf8(),
        [part] { return storageStageFile(part); },
        [&context, finished](HttpResponse stored) {
            // A failed store leaves the session unfinished, so the client does not get "final".
            if (stored.status != 200)
                return stored;
            storageSaveSession(context, finished);
            return storageUploadStatus(std::move(stored), "final");
        });
}

/// "prefixes" (each ending with the delimiter) and "items" under `prefix`, in name order and
/// paged; only what the caller may read is listed, so another user's folder never shows.
HttpResponse storageList(SandboxContext &context, const HttpRequest &request, const QString &bucket,
                         const SandboxAuth &auth)
{
    if (!auth.ok())
        return storageError(401, "Unauthorized.");
    const QString prefix = request.queryValue(QStringLiteral("prefix"));
    const QString delimiter = request.queryValue(QStringLiteral("delimiter"));
    int maxResults = kStorageMaxListResults;
    if (request.hasQuery(QStringLiteral("maxResults"))) {
        bool ok = false;
        maxResults = request.queryValue(QStringLiteral("maxResults")).toInt(&ok);
        if (!ok || maxResults < 1 || maxResults > kStorageMaxListResults)
            return storageError(400, "Invalid maxResults.");
    }
    // The last name or prefix of the previous page; empty for the first page, which then starts at
    // the beginning.
    QString after;
    if (request.hasQuery(QStringLiteral("pageToken"))) {
        // Stops at a malformed token instead of skipping the odd characters, so it ends in 400 and
        // not at a wrong place in the list.
        const auto decoded = QByteArray::fromBase64Encoding(
            request.queryValue(QStringLiteral("pageToken")).toLatin1(),
            QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty())
            return storageError(400, "Invalid pageToken.");
        after = QString::fromUtf8(decoded.decoded);
    }

    // Compares the beginning literally, where `LIKE` would read "%" and "_" in a prefix as
    // wildcards. An empty prefix matches the whole bucket.
    auto statement = context.store.prepare(
        "SELECT name FROM objects WHERE bucket = ? AND substr(name, 1, length(?)) = ?");
    statement.bind(1, bucket).bind(2, prefix).bind(3, prefix);
    // The map sorts the entries and folds the files of one folder into a single prefix.
    QMap<QString, bool> entries; // name or prefix -> is a prefix
    while (statement.step()) {
        const QString name = statement.text(0);
        // Filtered before folding, so a folder shows only if the caller may read something in it.
        if (!storageCanRead(context, auth, name))
            continue;
        const QString rest = name.mid(prefix.size());
        // With prefix "users/u1/" and delimiter "/", "users/u1/docs/a.pdf" leaves "docs/a.pdf", is
        // cut at 4 and becomes the prefix "users/u1/docs/".
        const qsizetype cut = delimiter.isEmpty() ? -1 : rest.indexOf(delimiter);
        if (cut >= 0)
            entries.insert(prefix + rest.left(cut + delimiter.size()), true);
        else
            entries.insert(name, false);
    }

    J prefixes = J::array();
    J items = J::array();
    int taken = 0;
    QString last;
    bool more = false;
    // Starts strictly after the token's entry. Prefixes and items count together towards
    // `maxResults`.
    for (auto it = std::as_const(entries).upperBound(after); it != entries.cend(); ++it) {
        // Reached only when another entry is left, so a last page that is exactly full gets no
        // token. Of three entries at two a page, the first page's token names the second entry and
        // the next page holds the third.
        if (taken == maxResults) {
            more = true;
            break;
        }
        if (it.value())
            prefixes.push_back(it.key().toStdString());
        else
            items.push_back(J{{"name", it.key().toStdString()}, {"bucket", bucket.toStdString()}});
        last = it.key();
        ++taken;
    }
    J answer{{"prefixes", prefixes}, {"items", items}};
    if (more)
        answer["nextPageToken"] =
            last.toUtf8()
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
                .toStdString();
    return HttpResponse::json(200, answer);
}

} // namespace

// The entry for "/v0/b/…" requests. It tells the operations apart by method, object name, query
// and upload header, and checks the caller's right before an object is answered, changed or
// reported missing.
HttpResponse handleStorageRequest(SandboxContext &context, const HttpRequest &request)
{
    // /v0/b/<bucket>/o[/<encoded name>]
    const QList<QByteArray> raw = request.rawPath.split('/');
    // The path begins with "/", so `raw[0]` is empty. It is split before decoding, so a "%2F"
    // inside the name does not count as a separator.
    if (raw.size() < 5 || raw[1] != "v0" || raw[2] != "b" || raw[4] != "o")
        return storageError(404, "Not Found.");
    const QString bucket = QUrl::fromPercentEncoding(raw[3]);
    // The object name is one encoded segment; clients that leave "/" unencoded still work.
    const QString objectName = QUrl::fromPercentEncoding(raw.mid(5).join('/'));
    const SandboxAuth auth = storageAuthenticate(context, request);

    if (objectName.isEmpty() && request.method == "POST") {
        // Asked before the protocol header: a request with a session's id belongs to that session
        // whatever the header says.
        if (request.hasQuery(QStringLiteral("upload_id")))
            return storageContinueResumable(context, request, auth);
        const QByteArray protocol = request.header("x-goog-upload-protocol").trimmed().toLower();
        if (protocol == "resumable") {
            // "start" must stand alone; bytes are not taken in the same request.
            if (storageCommands(request) != QStringList{QStringLiteral("start")})
                return storageError(400, "A resumable upload begins with the start command.");
            return storageStartResumable(context, request, bucket, auth);
        }
        if (protocol == "multipart")
            return storageMultipartUpload(context, request, bucket, auth);
        // The plain form: the body is the object, the content type its own.
        const QString name = request.queryValue(QStringLiteral("name"));
        if (!storageValidName(name))
            return storageError(400, "Invalid object name.");
        if (!storageCanWrite(auth, name))
            return storageRefused(auth);
        return storageStored(context, bucket, name, request.header("content-type"), request.body);
    }
    if (objectName.isEmpty() && request.method == "GET")
        return storageList(context, request, bucket, auth);
    if (!storageValidName(objectName))
        return storageError(400, "Invalid object name.");
    // Loaded before the rights are checked because the download token is part of the row. Whether
    // it exists is told only afterwards: a caller without the right gets the same refusal either
    // way.
    const auto object = storageLoad(context, bucket, objectName);
    if (request.method == "GET") {
        const bool media = request.queryValue(QStringLiteral("alt")) == QLatin1String("media");
        const QString token = request.queryValue(QStringLiteral("token"));
        // Whoever holds the download token may download, as with the hosted storage.
        const bool tokenGrants = object && media && !token.isEmpty() && token == object->token;
        // The app asks for the public pictures by a bare address.
        const bool open = media && storageOpenToAll(context, objectName);
        if (!tokenGrants && !open && !storageCanRead(context, auth, objectName)) {
            // A bare download without any token answers 403, while a metadata request without one
            // answers 401.
            if (auth.state == SandboxAuth::State::Missing && media)
                return storageError(403, "Permission denied. Could not access object.");
            return storageRefused(auth);
        }
        if (!object)
            return storageError(404, "Not Found.");
        if (!media)
            return HttpResponse::json(200, storageMetadata(*object));
        QFile file(storageFilePath(context, object->file));
        if (!file.open(QIODevice::ReadOnly))
            return storageError(404, "Not Found.");
        return HttpResponse::raw(200, file.readAll(), object->contentType.toLatin1());
    }
    if (request.method == "DELETE") {
        // Deleting takes the same right as writing, so a reader of a shared file cannot remove it.
        if (!storageCanWrite(auth, objectName))
            return storageRefused(auth);
        if (!object)
            return storageError(404, "Not Found.");
        context.store.prepare("DELETE FROM objects WHERE bucket = ? AND name = ?")
            .bind(1, bucket)
            .bind(2, objectName)
            .run();
        // Gone once the row is: a stop before the commit keeps the object whole.
        afterCommit(context,
                    [file = storageFilePath(context, object->file)] { QFile::remove(file); });
        return HttpResponse::raw(204, QByteArray(), "text/plain");
    }
    return storageError(405, "Method not allowed.");
}

// Finds the latest upload below a name prefix, in whatever bucket, and answers the path of its
// file on disk, or nullopt when no name begins so. Of rows with the same time the one with the
// higher rowid is taken.
std::optional<QString> newestStoredFile(const SandboxContext &context, const QString &prefix)
{
    auto statement = context.store.prepare("SELECT file FROM objects "
                                           "WHERE substr(name, 1, length(?)) = ? "
                                           "ORDER BY updated_us DESC, rowid DESC LIMIT 1");
    statement.bind(1, prefix).bind(2, prefix);
    if (!statement.step())
        return std::nullopt;
    return storageFilePath(context, statement.text(0));
}

} // namespace tovra::sandbox
