#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_routes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

HttpResponse storageError(int code, const std::string &message)
{
    return HttpResponse::json(code, J{{"error", {{"code", code}, {"message", message}}}});
}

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

bool storageCanWrite(const QString &uid, const QString &name)
{
    return !uid.isEmpty() && name.split(QLatin1Char('/')).contains(uid);
}

struct StoredObject
{
    QString bucket, name, contentType, md5, token, file;
    qint64 size = 0, generation = 0, createdUs = 0, updatedUs = 0;
};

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

J storageMetadata(const StoredObject &object)
{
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

QString storageFilePath(const SandboxContext &context, const QString &file)
{
    return QDir(context.dataDir).filePath(QStringLiteral("storage/") + file);
}

} // namespace

bool putStorageObject(SandboxContext &context, const QString &bucket, const QString &name,
                      const QByteArray &contentType, const QByteArray &body)
{
    const auto existing = storageLoad(context, bucket, name);
    StoredObject object;
    object.bucket = bucket;
    object.name = name;
    object.contentType = QString::fromLatin1(contentType);
    if (object.contentType.isEmpty())
        object.contentType = QStringLiteral("application/octet-stream");
    object.size = body.size();
    object.md5 =
        QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Md5).toBase64());
    object.token = existing ? existing->token : QString::fromLatin1(randomToken(18));
    object.generation = existing ? existing->generation + 1 : 1;
    object.updatedUs = context.nextMicros();
    object.createdUs = existing ? existing->createdUs : object.updatedUs;
    // Stored under a hash: the object's name never becomes a file path.
    object.file = sha256Hex((bucket + QLatin1Char('\n') + name).toUtf8());
    QFile file(storageFilePath(context, object.file));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) != body.size())
        return false;
    file.close();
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
    return true;
}

HttpResponse handleStorageRequest(SandboxContext &context, const HttpRequest &request)
{
    // /v0/b/<bucket>/o[/<encoded name>]
    const QList<QByteArray> raw = request.rawPath.split('/');
    if (raw.size() < 5 || raw[1] != "v0" || raw[2] != "b" || raw[4] != "o")
        return storageError(404, "Not Found.");
    const QString bucket = QUrl::fromPercentEncoding(raw[3]);
    // The object name is one encoded segment; clients that leave "/" unencoded still work.
    const QString objectName = QUrl::fromPercentEncoding(raw.mid(5).join('/'));
    const SandboxAuth auth = context.authenticate(request);

    if (request.method == "POST" && objectName.isEmpty()) {
        const QString name = request.queryValue(QStringLiteral("name"));
        if (!storageValidName(name))
            return storageError(400, "Invalid object name.");
        if (!auth.ok())
            return storageError(401, "Unauthorized.");
        if (!storageCanWrite(auth.uid, name))
            return storageError(403, "Permission denied.");
        if (!putStorageObject(context, bucket, name, request.header("content-type"), request.body))
            return storageError(500, "Cannot store the object.");
        return HttpResponse::json(200, storageMetadata(*storageLoad(context, bucket, name)));
    }
    if (!storageValidName(objectName))
        return storageError(400, "Invalid object name.");
    const auto object = storageLoad(context, bucket, objectName);
    if (request.method == "GET") {
        const bool media = request.queryValue(QStringLiteral("alt")) == QLatin1String("media");
        const QString token = request.queryValue(QStringLiteral("token"));
        const bool tokenGrants = object && media && !token.isEmpty() && token == object->token;
        if (!tokenGrants && !auth.ok())
            return storageError(auth.state == SandboxAuth::State::Missing && media ? 403 : 401,
                                media ? "Permission denied. Could not access object."
                                      : "Unauthorized.");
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
        if (!auth.ok())
            return storageError(401, "Unauthorized.");
        if (!storageCanWrite(auth.uid, objectName))
            return storageError(403, "Permission denied.");
        if (!object)
            return storageError(404, "Not Found.");
        QFile::remove(storageFilePath(context, object->file));
        context.store.prepare("DELETE FROM objects WHERE bucket = ? AND name = ?")
            .bind(1, bucket)
            .bind(2, objectName)
            .run();
        return HttpResponse::raw(204, QByteArray(), "text/plain");
    }
    return storageError(405, "Method not allowed.");
}

} // namespace tovra::sandbox
