/*
 * Drives the file storage over HTTP as its clients do: simple, multipart and resumable uploads,
 * metadata, downloads, listings, and who may read or write which path. An object is uploaded by a
 * name in the query and read by a name in the path, and its metadata carries a token that opens
 * the download without a sign-in. Small helpers build these addresses and send requests for two
 * users with separate folders. For questions of timing, a special fixture stops the server just
 * before it stores an upload, so a test can look at the state in between and then let the write go
 * on.
 */
#include "sandbox_test_client.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSemaphore>
#include <QUrl>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

TEST(SandboxStorage, UploadMetadataAndDownload)
{
    SandboxFixture f;
    const Json created =
        f.client->signUp(QStringLiteral("s@tovra.vn"), QStringLiteral("Secret#123"));
    const QByteArray token = QByteArray::fromStdString(created["idToken"].get<std::string>());
    // A space and accented letters in the name check that it survives encoding in both the query
    // and the path.
    const QString name = QStringLiteral("users/") + QString::fromStdString(created["localId"]) +
                         QStringLiteral("/ảnh đại diện.png");
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(name));
    // The literal macro takes its length from the array, so the bytes after the embedded NUL
    // belong to the value too.
    const QByteArray bytes =
        QByteArrayLiteral("\x89PNG\r\n\x1a\n-not-really-an-image-\0-with-a-nul");
    const QString bucket = QStringLiteral("/v0/b/tovra.appspot.com/o");

    const Reply uploaded =
        f.client->send("POST", bucket + QStringLiteral("?name=") + encoded, bytes,
                       {{"authorization", "Bearer " + token}, {"content-type", "image/png"}});
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
    EXPECT_EQ(uploaded.json()["name"], name.toStdString());
    // The size is a decimal string in the JSON, not a number.
    EXPECT_EQ(uploaded.json()["size"], std::to_string(bytes.size()));

    const Reply metadata = f.client->get(bucket + QLatin1Char('/') + encoded, token);
    ASSERT_EQ(metadata.status, 200);
    const QString downloadToken = QString::fromStdString(metadata.json()["downloadTokens"]);
    EXPECT_FALSE(downloadToken.isEmpty());
    EXPECT_EQ(metadata.json()["contentType"], "image/png");

    // Sent without the sign-in token: the download token alone has to be enough, and a wrong one
    // gives 403 below.
    const Reply download = f.client->get(bucket + QLatin1Char('/') + encoded +
                                         QStringLiteral("?alt=media&token=") + downloadToken);
    ASSERT_EQ(download.status, 200);
    EXPECT_EQ(download.body, bytes);
    EXPECT_EQ(download.contentType, "image/png");

    EXPECT_EQ(
        f.client
            ->get(bucket + QLatin1Char('/') + encoded + QStringLiteral("?alt=media&token=wrong"))
            .status,
        403);
    // In the caller's own folder a missing file is 404; in the refusals further down the answer is
    // 403 instead.
    EXPECT_EQ(
        f.client
            ->get(bucket + QStringLiteral("/") +
                      QString::fromLatin1(QUrl::toPercentEncoding(
                          QStringLiteral("users/") + QString::fromStdString(created["localId"]) +
                          QStringLiteral("/none.png"))),
                  token)
            .status,
        404);
    // Another user's folder and the shared folders are written by their owner or the sandbox only.
    const QByteArray other =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // The same object address with another user's valid token: being signed in is not enough to
    // write here.
    EXPECT_EQ(f.client
                  ->send("POST", bucket + QStringLiteral("?name=") + encoded, "x",
                         {{"authorization", "Bearer " + other}})
                  .status,
              403);
    EXPECT_EQ(f.client
                  ->send("POST", bucket + QStringLiteral("?name=stocks%2Fimages%2FFPT.png"), "x",
                         {{"authorization", "Bearer " + token}})
                  .status,
              403);
    // The encoded ../ would lead out of the storage folder to the server's signing key. Such a
    // name is rejected as malformed with 400, not as a matter of rights.
    EXPECT_EQ(f.client
                  ->send("POST", bucket + QStringLiteral("?name=..%2Fjwt.key"), "x",
                         {{"authorization", "Bearer " + token}})
                  .status,
              400);
}

const QString kBucket = QStringLiteral("/v0/b/tovra.appspot.com/o");

// The address for reading or deleting. The name's own slashes become %2F, so users/x/a.txt stays
// one segment after the bucket.
QString storageObject(const QString &name)
{
    return kBucket + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

// The address for uploading, with the object's name in the query instead of the path.
QString storageUploadPath(const QString &name)
{
    return kBucket + QStringLiteral("?name=") + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

/// Two signed-in users, each with their own folder, speaking the hosted storage's header.
struct StorageUsers
{
    // Signs both accounts up on the given server and keeps their ids for building paths and their
    // ready-made headers for sending.
    explicit StorageUsers(TestClient &client)
    {
        const Json a = client.signUp(QStringLiteral("a@tovra.vn"), QStringLiteral("Secret#123"));
        const Json b = client.signUp(QStringLiteral("b@tovra.vn"), QStringLiteral("Secret#123"));
        uidA = QString::fromStdString(a["localId"]);
        uidB = QString::fromStdString(b["localId"]);
        headerA = "Firebase " + QByteArray::fromStdString(a["idToken"].get<std::string>());
        headerB = "Firebase " + QByteArray::fromStdString(b["idToken"].get<std::string>());
    }
    QString uidA, uidB;
    QByteArray headerA, headerB;
};

// An empty authorization sends no such header at all, which is how the tests act as an anonymous
// caller. The header list is taken by value, so adding to it does not reach the caller's list.
Reply storageSend(TestClient &client, const QByteArray &method, const QString &path,
                  const QByteArray &authorization, const QByteArray &body = {},
                  QList<QPair<QByteArray, QByteArray>> headers = {})
{
    if (!authorization.isEmpty())
        headers.append({"authorization", authorization});
    return client.send(method, path, body, headers);
}

TEST(SandboxStorage, TheHostedStoragesFirebaseSchemeCarriesTheIdToken)
{
    SandboxFixture f;
    const StorageUsers users(*f.client);
    const QString name = QStringLiteral("users/") + users.uidA + QStringLiteral("/note.txt");
    const Reply uploaded = storageSend(*f.client, "POST", storageUploadPath(name), users.headerA,
                                       "hello!", {{"content-type", "text/plain"}});
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
    EXPECT_EQ(storageSend(*f.client, "GET", storageObject(name), users.headerA).status, 200);
    // A token that cannot be verified gives 401, not the 403 of a valid user without the right.
    EXPECT_EQ(storageSend(*f.client, "GET", storageObject(name), "Firebase not-a-token").status,
              401);
}

TEST(SandboxStorage, AMultipartUploadStoresTheMediaUnderTheMetadatasNameAndType)
{
    SandboxFixture f;
    const StorageUsers users(*f.client);
    const QString name = QStringLiteral("users/") + users.uidA + QStringLiteral("/ghi chú.txt");
    // The length 17 is given because the text holds a NUL, where a plain C string would end. It
    // also holds a line break followed by two dashes, the way a boundary line starts, so the
    // server has to compare the whole boundary before it ends the part.
    const QByteArray media("Xin ch\xc3\xa0o\r\n--\0end", 17);
    const QByteArray boundary = "4417352519880734";
    const Json metadata = {{"name", name.toStdString()}, {"contentType", "text/plain"}};
    // Two parts, first the JSON metadata and then the media, closed by the boundary with two more
    // dashes. The line break before a boundary belongs to the boundary, not to the media.
    const QByteArray body =
        "--" + boundary + "\r\nContent-Type: application/json; charset=utf-8\r\n\r\n" +
        QByteArray::fromStdString(metadata.dump()) + "\r\n--" + boundary +
        "\r\nContent-Type: text/plain\r\n\r\n" + media + "\r\n--" + boundary + "--";
    const Reply uploaded =
        storageSend(*f.client, "POST", storageUploadPath(name), users.headerA, body,
                    {{"x-goog-upload-protocol", "multipart"},
                     {"content-type", "multipart/related; boundary=" + boundary}});
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
    EXPECT_EQ(uploaded.json()["name"], name.toStdString());
    // The stored size is the media's 17 bytes, not the length of the envelope.
    EXPECT_EQ(uploaded.json()["size"], std::to_string(media.size()));
    EXPECT_EQ(uploaded.json()["contentType"], "text/plain");

    const Reply read = storageSend(
        *f.client, "GET", storageObject(name) + QStringLiteral("?alt=media"), users.headerA);
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.body, media);
    EXPECT_EQ(read.contentType, "text/plain");

    // A broken envelope, or a metadata name that is not the addressed one, stores nothing.
    const QString other = QStringLiteral("users/") + users.uidA + QStringLiteral("/other.txt");
    // The closing boundary with its line break is 22 bytes long, so cutting 30 removes it whole
    // and 8 bytes of the media as well. The second body is complete, but its metadata names the
    // first file while the address names the other.
    for (const QByteArray &broken : {body.left(body.size() - 30), body}) {
        EXPECT_EQ(storageSend(*f.client, "POST", storageUploadPath(other), users.headerA, broken,
                              {{"x-goog-upload-protocol", "multipart"},
                               {"content-type", "multipart/related; boundary=" + boundary}})
                      .status,
                  400);
    }
    // Neither refused upload may leave an object behind.
    EXPECT_EQ(storageSend(*f.client, "GET", storageObject(other), users.headerA).status, 404);
}

TEST(SandboxStorage, AResumableUploadArrivesInChunksAndCanBeQueried)
{
    SandboxFixture f;
    const StorageUsers users(*f.client);
    const QString name = QStringLiteral("users/") + users.uidA + QStringLiteral("/video.bin");
    QByteArray bytes;
    // 307,200 bytes with a pattern that repeats after 251. The chunk size is no multiple of 251,
    // so neighbouring chunks differ and a swapped or doubled one would show in the final
    // comparison.
    for (int i = 0; i < 300 * 1024; ++i)
        bytes.append(char(i * 7 % 251));
    const Json metadata = {{"name", name.toStdString()}, {"contentType", "video/mp4"}};
    // Opens a session without sending file bytes: the body is the metadata, and the headers
    // announce the total length and type. The answer's header holds the address for the chunks.
    const Reply start =
        storageSend(*f.client, "POST", storageUploadPath(name), users.headerA,
                    QByteArray::fromStdString(metadata.dump()),
                    {{"x-goog-upload-protocol", "resumable"},
                     {"x-goog-upload-command", "start"},
                     {"x-goog-upload-header-content-length", QByteArray::number(bytes.size())},
                     {"x-goog-upload-header-content-type", "video/mp4"},
                     {"content-type", "application/json; charset=utf-8"}});
    ASSERT_EQ(start.status, 200) << start.body.toStdString();
    EXPECT_EQ(start.header("x-goog-upload-status"), "active");
    const QString url = QString::fromUtf8(start.header("x-goog-upload-url"));
    ASSERT_TRUE(url.startsWith(f.client->baseUrl() + kBucket)) << url.toStdString();
    // The server gives a full URL, while the client's send takes a path, so the base is cut off.
    const QString session = url.mid(f.client->baseUrl().size());

    // Sends one command to the open session. The offset says where the chunk starts in the whole
    // file.
    const auto command = [&](const QByteArray &commands, qint64 offset, const QByteArray &chunk,
                             const QByteArray &authorization) {
        return storageSend(*f.client, "POST", session, authorization, chunk,
                           {{"x-goog-upload-command", commands},
                            {"x-goog-upload-offset", QByteArray::number(offset)}});
    };
    // 131,072 bytes, so the file goes up as two full chunks and a last one of 45,056.
    const qint64 chunk = 128 * 1024;
    ASSERT_EQ(command("upload", 0, bytes.left(chunk), users.headerA).status, 200);
    // The session already holds 131,072 bytes, so offset 0 is refused instead of being appended or
    // written over.
    EXPECT_EQ(command("upload", 0, bytes.left(chunk), users.headerA).status, 400)
        << "a chunk at the wrong offset";
    // The offset is the right one here, so the refusal comes from the user alone.
    EXPECT_EQ(command("upload", chunk, bytes.mid(chunk, chunk), users.headerB).status, 403)
        << "the session is its starter's";
    const Reply query = command("query", 0, {}, users.headerA);
    EXPECT_EQ(query.header("x-goog-upload-status"), "active");
    // Still one chunk: neither of the two refused requests added to what was received. A client
    // that lost its connection learns from this number where to go on.
    EXPECT_EQ(query.header("x-goog-upload-size-received"), QByteArray::number(chunk));
    ASSERT_EQ(command("upload", chunk, bytes.mid(chunk, chunk), users.headerA).status, 200);
    // One request carries the last bytes and closes the upload, and its answer is the metadata of
    // the finished object.
    const Reply done = command("upload, finalize", 2 * chunk, bytes.mid(2 * chunk), users.headerA);
    ASSERT_EQ(done.status, 200) << done.body.toStdString();
    EXPECT_EQ(done.header("x-goog-upload-status"), "final");
    EXPECT_EQ(done.json()["size"], std::to_string(bytes.size()));
    EXPECT_EQ(done.json()["contentType"], "video/mp4");
    // A finished session can still be queried, which helps a client that missed the last answer.
    EXPECT_EQ(command("query", 0, {}, users.headerA).header("x-goog-upload-status"), "final");

    const Reply read = storageSend(
        *f.client, "GET", storageObject(name) + QStringLiteral("?alt=media"), users.headerA);
    EXPECT_EQ(read.body, bytes);

    // Longer than an object may be, or into another user's folder: refused at the start.
    const QString theirs = QStringLiteral("users/") + users.uidB + QStringLiteral("/x.bin");
    // Announces a length without sending any data, so a refusal here is decided from the headers
    // and the address.
    const auto startFor = [&](const QString &target, const QByteArray &length) {
        return storageSend(*f.client, "POST", storageUploadPath(target), users.headerA, {},
                           {{"x-goog-upload-protocol", "resumable"},
                            {"x-goog-upload-command", "start"},
                            {"x-goog-upload-header-content-length", length}})
            .status;
    };
    // 2 to the 40th bytes, about 1.1 million megabytes. The cast is needed because shifting a
    // 32-bit int that far is undefined.
    EXPECT_EQ(startFor(name, QByteArray::number(qint64(1) << 40)), 413);
    EXPECT_EQ(startFor(theirs, "10"), 403);
    // A session id that spells a path out of the folder has to be treated as an unknown session.
    EXPECT_EQ(storageSend(*f.client, "POST",
                          kBucket + QStringLiteral("?name=x&upload_id=..%2F..%2Fjwt&upload_"
                                                   "protocol=resumable"),
                          users.headerA, {}, {{"x-goog-upload-command", "query"}})
                  .status,
              404);
}

/// A sandbox whose storage worker stops at every upload until the test lets it go on.
struct HeldStorage
{
    // The hook reports through one semaphore that a write is about to start and waits on the other
    // for leave to go on. A test thus calls workerEntered, looks at the server, and releases once
    // per write.
    HeldStorage()
    {
        SandboxOptions options;
        options.testControls = true;
        // Bounded, so that a server storing on its own thread is held up, not deadlocked.
        options.beforeStorageWrite = [this] {
            entered.release();
            released.tryAcquire(1, 5000);
        };
        server = std::make_unique<SandboxServer>(options);
        // EXPECT, because the ASSERT macros return a value-less result and cannot be used in a
        // constructor.
        EXPECT_TRUE(server->start());
        client = std::make_unique<TestClient>(server->baseUrl());
        users = std::make_unique<StorageUsers>(*client);
    }
    // Runs before the members are destroyed, so a worker still waiting gets a permit while the
    // server shuts down.
    ~HeldStorage() { released.release(16); } // never leave the worker waiting at the stop

    // Returns at once with the request under way, unlike the client's calls, so a test can act
    // while the server holds the upload. The caller owns the reply and has to drop it before this
    // fixture goes.
    QNetworkReply *upload(const QString &name, const QByteArray &bytes,
                          const QByteArray &requestId = {})
    {
        QNetworkRequest request(QUrl(server->baseUrl() + storageUploadPath(name)));
        request.setRawHeader("authorization", users->headerA);
        request.setRawHeader("content-type", "application/octet-stream");
        if (!requestId.isEmpty())
            request.setRawHeader("idempotency-key", requestId);
        return network.post(request, bytes);
    }
    bool workerEntered()
    {
        // Takes one arrival from the semaphore when it succeeds, so each call accounts for one
        // write that reached the hook.
        return waitUntil([this] { return entered.tryAcquire(); });
    }

    // The hook uses both semaphores through this object. They are declared before the server and
    // so outlive it.
    QSemaphore entered, released;
    std::unique_ptr<SandboxServer> server;
    std::unique_ptr<TestClient> client;
    std::unique_ptr<StorageUsers> users;
    QNetworkAccessManager network;
};

// Reading empties the reply, so this works once for each reply.
Json storageReplyJson(QNetworkReply *reply)
{
    return json::parse(reply->readAll());
}

TEST(SandboxStorage, OthersAreAnsweredWhileAnUploadIsHashedAndWritten)
{
    HeldStorage f;
    const QString name = QStringLiteral("users/") + f.users->uidA + QStringLiteral("/large.bin");
    QByteArray bytes(3 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 13 % 251);
    std::unique_ptr<QNetworkReply> upload(f.upload(name, bytes));
    ASSERT_TRUE(f.workerEntered());

    // The upload is still being stored: the server answers others, and shows the old state.
    const Reply listing =
        storageSend(*f.client, "GET", kBucket + QStringLiteral("?prefix=users%2F") + f.users->uidA,
                    f.users->headerA);
    EXPECT_EQ(listing.status, 200);
    // The listing must not show a file whose bytes are not yet stored, and its metadata below is
    // 404 for the same reason.
    EXPECT_EQ(listing.json()["items"], Json::array());
    EXPECT_EQ(storageSend(*f.client, "GET", storageObject(name), f.users->headerA).status, 404);
    // Proves that the answers above really came during the upload and not after it.
    EXPECT_FALSE(upload->isFinished());

    // One permit for the one write that is waiting.
    f.released.release();
    ASSERT_TRUE(waitUntil([&] { return upload->isFinished(); }));
    EXPECT_EQ(upload->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const Json stored = storageReplyJson(upload.get());
    EXPECT_EQ(stored["size"], std::to_string(bytes.size()));
    // The hash is the MD5 of the content in Base64, not in hex.
    EXPECT_EQ(stored["md5Hash"],
              QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toBase64().toStdString());
    // The upload's answer and a later metadata request have to agree in every field.
    EXPECT_EQ(storageSend(*f.client, "GET", storageObject(name), f.users->headerA).json(), stored);
    EXPECT_EQ(storageSend(*f.client, "GET", storageObject(name) + QStringLiteral("?alt=media"),
                          f.users->headerA)
                  .body,
              bytes);
}

// An answer worked out off the server thread is kept once ready; a repeat meanwhile is told to
// come back, and a repeat after it gets that answer without a second write.
TEST(SandboxStorage, AKeyedUploadIsStoredOnceThoughItsAnswerComesLater)
{
    HeldStorage f;
    const QString name = QStringLiteral("users/") + f.users->uidA + QStringLiteral("/once.txt");
    std::unique_ptr<QNetworkReply> first(f.upload(name, "first", "up-1"));
    ASSERT_TRUE(f.workerEntered());
    const Reply meanwhile =
        storageSend(*f.client, "POST", storageUploadPath(name), f.users->headerA, "again",
                    {{"content-type", "application/octet-stream"}, {"idempotency-key", "up-1"}});
    // The first upload has no answer to repeat yet, so the same key gets 409 at once instead of
    // waiting or storing a second time.
    EXPECT_EQ(meanwhile.status, 409);
    EXPECT_EQ(meanwhile.json()["data"],
              "Yêu cầu này đang được xử lý, vui lòng thử lại sau giây lát.");

    f.released.release();
    ASSERT_TRUE(waitUntil([&] { return first->isFinished(); }));
    const QByteArray answered = first->readAll();
    // Other bytes under the same key: the answer must be the first upload's, and the content read
    // at the end is still "first".
    std::unique_ptr<QNetworkReply> repeat(f.upload(name, "again", "up-1"));
    ASSERT_TRUE(waitUntil([&] { return repeat->isFinished(); }));
    EXPECT_EQ(repeat->readAll(), answered);
    // Had the repeat gone to storage, the hook would have left one arrival here.
    EXPECT_FALSE(f.entered.tryAcquire()) << "the repeat wrote nothing";
    EXPECT_EQ(storageSend(*f.client, "GET", storageObject(name) + QStringLiteral("?alt=media"),
                          f.users->headerA)
                  .body,
              "first");
}

TEST(SandboxStorage, TwoWritesOfOneObjectLandInTheOrderTheyCame)
{
    HeldStorage f;
    const QString name = QStringLiteral("users/") + f.users->uidA + QStringLiteral("/twice.txt");
    std::unique_ptr<QNetworkReply> first(f.upload(name, "first"));
    ASSERT_TRUE(f.workerEntered());
    std::unique_ptr<QNetworkReply> second(f.upload(name, "second"));
    // Running only says the client has begun; it does not show that the server has the request,
    // hence the round trip that follows.
    ASSERT_TRUE(waitUntil([&] { return second->isRunning(); }));
    // A round trip of another client: by then the second upload has arrived, and waits.
    EXPECT_EQ(storageSend(*f.client, "GET", storageObject(name), f.users->headerA).status, 404);
    // Asked without waiting: a second arrival would mean both writes of the object were in
    // progress together.
    EXPECT_FALSE(f.entered.tryAcquire()) << "one object's writes are stored one at a time";

    f.released.release();
    // The second write reaches the hook only after the first was let go, and then needs a permit
    // of its own.
    ASSERT_TRUE(f.workerEntered());
    f.released.release();
    ASSERT_TRUE(waitUntil([&] { return first->isFinished() && second->isFinished(); }));
    // The generation counts the writes of an object, so 1 and 2 show the order in which they were
    // stored.
    EXPECT_EQ(storageReplyJson(first.get())["generation"], "1");
    EXPECT_EQ(storageReplyJson(second.get())["generation"], "2");
    EXPECT_EQ(storageSend(*f.client, "GET", storageObject(name) + QStringLiteral("?alt=media"),
                          f.users->headerA)
                  .body,
              "second");
}

TEST(SandboxStorage, ListingAnswersPrefixesAndItemsInPagesOfTheCallersOwnFiles)
{
    SandboxFixture f;
    const StorageUsers users(*f.client);
    const QString folder = QStringLiteral("users/") + users.uidA + QLatin1Char('/');
    // Two files under a/, one under b/ and two directly in the folder, so grouping by delimiter
    // has something to fold and something to leave.
    for (const char *file : {"a/1.txt", "a/2.txt", "b/3.txt", "top.txt", "zz.txt"})
        ASSERT_EQ(storageSend(*f.client, "POST", storageUploadPath(folder + QLatin1String(file)),
                              users.headerA, "x")
                      .status,
                  200);
    const auto list = [&](const QString &query, const QByteArray &authorization) {
        return storageSend(*f.client, "GET", kBucket + QStringLiteral("?") + query, authorization);
    };
    const QString prefix =
        QStringLiteral("prefix=") + QString::fromLatin1(QUrl::toPercentEncoding(folder));

    const Reply all = list(prefix + QStringLiteral("&delimiter=%2F"), users.headerA);
    ASSERT_EQ(all.status, 200) << all.body.toStdString();
    // With a slash as delimiter, a/1.txt and a/2.txt fold into the single prefix a/, and what has
    // no further slash stays an item.
    EXPECT_EQ(all.json()["prefixes"],
              Json::array({QString(folder + QStringLiteral("a/")).toStdString(),
                           QString(folder + QStringLiteral("b/")).toStdString()}));
    ASSERT_EQ(all.json()["items"].size(), 2U);
    EXPECT_EQ(all.json()["items"][0]["name"],
              QString(folder + QStringLiteral("top.txt")).toStdString());
    EXPECT_EQ(all.json()["items"][0]["bucket"], "tovra.appspot.com");
    // The next-page token is absent when everything fitted; the loop below relies on that to end.
    EXPECT_FALSE(all.json().contains("nextPageToken"));

    QStringList seen;
    QString token;
    int pages = 0;
    do {
        // Prefixes and items share the limit. With 3 per page, the first holds a/, b/ and top.txt,
        // and the second holds zz.txt.
        QString query = prefix + QStringLiteral("&delimiter=%2F&maxResults=3");
        if (!token.isEmpty())
            query += QStringLiteral("&pageToken=") + token;
        const Json page = list(query, users.headerA).json();
        for (const auto &p : page["prefixes"])
            seen << QString::fromStdString(p.get<std::string>());
        for (const auto &item : page["items"])
            seen << QString::fromStdString(item["name"].get<std::string>());
        token = page.contains("nextPageToken")
                    ? QString::fromStdString(page["nextPageToken"].get<std::string>())
                    : QString();
        // The count is checked against 2 afterwards; the cap of 10 stops a token that leads back
        // to the same page.
        ++pages;
    } while (!token.isEmpty() && pages < 10);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(seen,
              (QStringList{folder + QStringLiteral("a/"), folder + QStringLiteral("b/"),
                           folder + QStringLiteral("top.txt"), folder + QStringLiteral("zz.txt")}));

    const Reply flat = list(prefix, users.headerA);
    EXPECT_EQ(flat.json()["items"].size(), 5U) << "without a delimiter every object is an item";
    const Reply theirs = list(prefix + QStringLiteral("&delimiter=%2F"), users.headerB);
    ASSERT_EQ(theirs.status, 200);
    // Listing another user's folder succeeds with nothing in it, so the answer does not tell
    // whether files exist there.
    EXPECT_TRUE(theirs.json()["items"].empty() && theirs.json()["prefixes"].empty());
    const Reply root = list(QStringLiteral("prefix=users%2F&delimiter=%2F"), users.headerB);
    EXPECT_TRUE(root.json()["prefixes"].empty()) << "another user's folder is not even named";
    EXPECT_EQ(list(prefix, {}).status, 401);
    // A page size of zero could never make progress and is refused. The next line sends "%%" as a
    // page token, which cannot be read as one.
    EXPECT_EQ(list(prefix + QStringLiteral("&maxResults=0"), users.headerA).status, 400);
    EXPECT_EQ(list(prefix + QStringLiteral("&pageToken=%25%25"), users.headerA).status, 400);
}

TEST(SandboxStorage, PrivateFilesAreTheirOwnersSharedOnesReadOnlyAndATokenAddressWorksForAll)
{
    SandboxFixture f;
    const StorageUsers users(*f.client);
    // The two kinds of path a user owns: the folder under users/ and the one under
    // public/contracts/, both recognised by the user's id as a path segment.
    const QString mine = QStringLiteral("users/") + users.uidA + QStringLiteral("/avatar.png");
    const QString contract = QStringLiteral("public/contracts/") + users.uidA +
                             QStringLiteral("/contract_code_final.pdf");
    for (const QString &name : {mine, contract})
        ASSERT_EQ(storageSend(*f.client, "POST", storageUploadPath(name), users.headerA, "%PDF",
                              {{"content-type", "application/pdf"}})
                      .status,
                  200)
            << name.toStdString();

    for (const QString &name : {mine, contract}) {
        const Reply own = storageSend(*f.client, "GET", storageObject(name), users.headerA);
        ASSERT_EQ(own.status, 200);
        const QString downloadToken = QString::fromStdString(own.json()["downloadTokens"]);
        // The metadata has to be closed to others as well, because it contains the token that
        // opens the file.
        EXPECT_EQ(storageSend(*f.client, "GET", storageObject(name), users.headerB).status, 403)
            << "no metadata, no download token for another user";
        EXPECT_EQ(storageSend(*f.client, "GET", storageObject(name) + QStringLiteral("?alt=media"),
                              users.headerB)
                      .status,
                  403);
        EXPECT_EQ(storageSend(*f.client, "DELETE", storageObject(name), users.headerB).status, 403);
        // Sent without any authorization, in contrast to the other user's signed-in request above
        // that was refused.
        const Reply held = storageSend(
            *f.client, "GET",
            storageObject(name) + QStringLiteral("?alt=media&token=") + downloadToken, {});
        EXPECT_EQ(held.status, 200) << "whoever holds the address downloads it";
        EXPECT_EQ(held.body, "%PDF");
    }

    // Nobody writes under another user's id, wherever it appears in the path.
    const QStringList foreign = {
        QStringLiteral("users/") + users.uidA + QLatin1Char('/') + users.uidB +
            QStringLiteral("/x.png"),
        QStringLiteral("public/contracts/") + users.uidA + QStringLiteral("/b.pdf"),
        QStringLiteral("stocks/images/") + users.uidB + QStringLiteral(".png"),
        QStringLiteral("referral/invite_me_bg.png")};
    for (const QString &name : foreign)
        EXPECT_EQ(
            storageSend(*f.client, "POST", storageUploadPath(name), users.headerB, "x").status, 403)
            << name.toStdString();
    // Shared files are read by any signed-in user (this one does not exist), never anonymously.
    EXPECT_EQ(storageSend(*f.client, "GET",
                          storageObject(QStringLiteral("stocks/images/NO_SUCH.png")), users.headerB)
                  .status,
              404);
    EXPECT_EQ(storageSend(*f.client, "GET",
                          storageObject(QStringLiteral("stocks/images/NO_SUCH.png")), {})
                  .status,
              401);
}

} // namespace
} // namespace tovra::sandbox::test
