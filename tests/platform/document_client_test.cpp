/*
 * Exercises the document client and what is built on it, from the bottom up: timestamp text, path
 * checks and decoding of listen messages run as plain function calls, and the later tests go
 * through a sandbox server as a signed-in demo user. Writes go out as awaited calls driven by
 * test::runTask, while listener results arrive through callbacks on the event loop, so those tests
 * append what they receive to a list and poll it until the expected state shows up. Two tests
 * replace the sandbox with an HTTP capture server, because they check the requests sent and not
 * the stored result. Sign-in has to come before document access, since the client asks the
 * identity client for a token.
 */
#include "platform_fixture.h"

#include "core/json/json_reader.h"
#include "platform/firestore/document_client.h"
#include "platform/firestore/listen_message.h"
#include "platform/identity/identity_client.h"
#include "platform/preferences_store.h"
#include "platform/repositories/user_repository.h"
#include "platform/services/authentication_service.h"
#include "platform/services/firebase_storage_service.h"
#include "platform/services/firestore_service.h"
#include "platform/storage/file_secure_store.h"
#include "platform/storage_client/storage_client.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra {
namespace {

using Json = nlohmann::ordered_json;
using firestore::DocumentClient;
using firestore::DocumentSnapshot;

// The uid of the account that SetUp signs in. Test documents live under users/<this uid>, because
// the sandbox refuses this user's read of another user's document with permission-denied.
const QString kDocDemoUid = QStringLiteral("demo0000000000000000000001");

// Text is normalised to UTC seconds plus nanoseconds and written back with exactly six decimals,
// so the written form can differ from the input in offset, spacing and precision.
TEST(TimestampTest, RestTextWithMicrosecondsAndOffsets)
{
    struct Case
    {
        QString text;
        qint64 seconds;
        int nanos;
        QString written;
    };
    // The offset is subtracted to reach UTC: 01:30 at -0130 is 03:00Z, 5400 seconds after
    // 1714527000. Before 1970 the seconds round down and the nanos stay positive, so half a second
    // before the epoch is -1 s plus 500000000 ns, not 0 and a negative part. Nine decimals survive
    // in nanos, but writing cuts them to microseconds: .123456789 becomes .123456, where rounding
    // would give .123457.
    const QList<Case> cases = {
        {"2024-05-01T01:30:00.123456Z", 1714527000, 123456000, "2024-05-01T01:30:00.123456Z"},
        {"2024-05-01T08:30:00+07:00", 1714527000, 0, "2024-05-01T01:30:00.000000Z"},
        {"2024-05-01T01:30:00.123456789Z", 1714527000, 123456789, "2024-05-01T01:30:00.123456Z"},
        {"1969-12-31T23:59:59.5Z", -1, 500000000, "1969-12-31T23:59:59.500000Z"},
        {" 2024-05-01 01:30:00-0130 ", 1714532400, 0, "2024-05-01T03:00:00.000000Z"},
    };
    for (const Case &c : cases) {
        const auto timestamp = Timestamp::fromRestText(c.text);
        ASSERT_TRUE(timestamp.has_value()) << c.text.toStdString();
        EXPECT_EQ(timestamp->seconds(), c.seconds) << c.text.toStdString();
        EXPECT_EQ(timestamp->nanos(), c.nanos) << c.text.toStdString();
        EXPECT_EQ(timestamp->toRestText(), c.written) << c.text.toStdString();
    }
    // Each text breaks one rule: not a date, a day the month lacks, hour 24, a point with no
    // digits, more than nine decimals, no offset, a one-digit offset hour, trailing text, a
    // one-digit month, no seconds.
    for (const char *refused :
         {"yesterday", "2026-02-30T00:00:00Z", "2026-01-01T24:00:00Z", "2026-01-01T01:30:00.Z",
          "2026-01-01T01:30:00.1234567890Z", "2026-01-01T01:30:00", "2026-01-01T01:30:00+7:00",
          "2026-01-01T01:30:00Zx", "2026-1-01T01:30:00Z", "2026-01-01T01:30Z"})
        EXPECT_FALSE(Timestamp::fromRestText(QString::fromLatin1(refused)).has_value()) << refused;
    const QDateTime vietnam(QDate(2024, 5, 1), QTime(8, 30, 0, 250), QTimeZone(7 * 3600));
    // QDateTime compares instants, so 08:30 at +07:00 equals 01:30 UTC here. The offset is
    // therefore checked separately on the next line, to show that the result comes back in UTC.
    EXPECT_EQ(Timestamp::fromDateTime(vietnam).toDateTime(), vietnam);
    EXPECT_EQ(Timestamp::fromDateTime(vietnam).toDateTime().offsetFromUtc(), 0);
}

// A path is refused when it is empty, starts with a slash, or has an empty, "." or ".." segment.
// Ordinary names with a dash, such as n-1, pass.
TEST(DocumentPathTest, UnsafePathsAreRefused)
{
    for (const QString &path :
         {QString(), QStringLiteral("users//x"), QStringLiteral("users/../admin"),
          QStringLiteral("/users/u1"), QStringLiteral("users/.")})
        EXPECT_THROW(DocumentClient::checkPath(path), std::invalid_argument) << path.toStdString();
    EXPECT_NO_THROW(DocumentClient::checkPath(QStringLiteral("users/u1/notification/n-1")));
}

// What the Listen socket carries, read without a server: typed values into plain data.
TEST(ListenMessageTest, TypedDocumentsDecodeInOrderAndBadOnesAreUnreadable)
{
    using Kind = firestore::ListenMessage::Kind;
    const QString root = QStringLiteral("projects/p/databases/(default)/documents");
    const auto read = [&](const Json &message) {
        return firestore::readListenMessage(QByteArray::fromStdString(message.dump()), root);
    };
    // Inserted from s39 down to s0, so arrival order is the reverse of the numbering. A decoder
    // that sorted its keys would put s0 first and fail the check for s39 below.
    Json many = Json::object();
    for (int i = 39; i >= 0; --i)
        many["s" + std::to_string(i)] = {{"integerValue", std::to_string(i * 1000)}};
    // Assembled as text because the field "a" has to appear twice, which a Json object could not
    // hold.
    const std::string fields =
        R"({"a":{"stringValue":"x"},"m":{"mapValue":{"fields":)" + many.dump() +
        R"(}},"l":{"arrayValue":{"values":[{"doubleValue":1.5},{"nullValue":null}]}},)"
        R"("t":{"timestampValue":"2024-05-01T08:30:00+07:00"},"a":{"booleanValue":true}})";
    const std::string change = R"({"documentChange":{"document":{"name":")" + root.toStdString() +
                               R"(/live_stocks/all_stocks","fields":)" + fields +
                               R"(,"updateTime":"2024-05-01T01:30:00Z"},"targetIds":[1]}})";
    const auto message = firestore::readListenMessage(QByteArray::fromStdString(change), root);
    ASSERT_EQ(message.kind, Kind::DocumentChanged) << message.text.toStdString();
    EXPECT_EQ(message.document.path, QStringLiteral("live_stocks/all_stocks"));
    const Json &data = message.document.data;
    std::vector<std::string> keys;
    for (const auto &[key, value] : data.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "m", "l", "t"}))
        << "a repeated field keeps its first place";
    EXPECT_EQ(data.at("a"), true) << "and takes the last value";
    // Type wrappers are gone after decoding, but a timestamp keeps a marker object, {"$timestamp":
    // ...}, so that it cannot be mistaken for a string. Its text is normalised to UTC, here from
    // 08:30+07:00 to 01:30Z.
    EXPECT_EQ(data.at("l"), Json({1.5, nullptr}));
    EXPECT_EQ(data.at("t"), Json({{"$timestamp", "2024-05-01T01:30:00.000000Z"}}));
    EXPECT_EQ(data.at("m").begin().key(), "s39") << "fields stay in the order they came";
    // Integers travel as strings ("7000") and must come out as JSON integers, not as text or
    // doubles.
    EXPECT_TRUE(data.at("m").at("s7").is_number_integer());
    EXPECT_EQ(data.at("m").at("s7").get<qint64>(), 7000);

    // One field that cannot be decoded makes the whole message Unreadable, and so does JSON that
    // is cut off. Neither yields a partly filled document.
    Json bad = Json::parse(change);
    bad["documentChange"]["document"]["fields"]["a"] = {{"integerValue", "12abc"}};
    EXPECT_EQ(read(bad).kind, Kind::Unreadable) << "not a decimal integer";
    EXPECT_EQ(firestore::readListenMessage("{\"targetChange\":", root).kind, Kind::Unreadable);

    // For a removal, text carries the document path relative to root. For a removed target, the
    // same field carries the cause's message and code its number.
    const auto removed = read({{"documentRemove", {{"document", root.toStdString() + "/a/b"}}}});
    EXPECT_EQ(removed.kind, Kind::DocumentRemoved);
    EXPECT_EQ(removed.text, QStringLiteral("a/b"));
    const auto dropped =
        read({{"targetChange",
               {{"targetChangeType", "REMOVE"}, {"cause", {{"code", 7}, {"message", "denied"}}}}}});
    EXPECT_EQ(dropped.kind, Kind::TargetRemoved);
    EXPECT_EQ(dropped.code, 7);
    EXPECT_EQ(dropped.text, QStringLiteral("denied"));
    // Valid JSON that is not an object is Ignored, which is a different result from the Unreadable
    // given for broken JSON.
    EXPECT_EQ(read(Json::array({1})).kind, Kind::Ignored);
}

// Whether a message is about the document is told from its one key, without reading the rest.
TEST(ListenMessageTest, DocumentMessagesAreToldByTheirKeyAndReadOnlyWhenAsked)
{
    const QString root = QStringLiteral("projects/p/databases/(default)/documents");
    const QString name = root + QStringLiteral("/live_stocks/all_stocks");
    // The entries at index 1 and 3 are read again further down, so new cases belong at the end.
    // The match is on the complete first key: spaces around it are allowed, while
    // "documentChanges", an unterminated key, or the word inside an array do not count.
    const struct
    {
        QString text;
        bool document;
    } cases[] = {
        {QStringLiteral(R"({"documentChange":{"document":{"name":"%1","fields":{}}}})").arg(name),
         true},
        {QStringLiteral(R"( { "documentDelete" : {"document":"%1"}})").arg(name), true},
        {QStringLiteral(R"({"documentRemove":{"document":"%1"}})").arg(name), true},
        {QStringLiteral(R"({"documentChange":{"document":{"name":"%1","fields":)").arg(name), true},
        {QStringLiteral(R"({"targetChange":{"targetChangeType":"CURRENT"}})"), false},
        {QStringLiteral(R"({"error":{"code":401}})"), false},
        {QStringLiteral(R"({"documentChanges":{}})"), false},
        {QStringLiteral(R"(["documentChange"])"), false},
        {QStringLiteral(R"({"documentChange)"), false},
        {QString(), false},
    };
    for (const auto &message : cases)
        EXPECT_EQ(firestore::isDocumentMessage(message.text), message.document)
            << message.text.toStdString();

    const QString path = QStringLiteral("live_stocks/all_stocks");
    // An unread document holds the path, the root and the raw message, and decoding happens in
    // read(). A delete message or an empty one reads as a document that does not exist, still with
    // its path.
    const firestore::UnreadDocument changed{
        path, root,
        QStringLiteral(R"({"documentChange":{"document":{"name":"%1","fields":)"
                       R"({"data":{"integerValue":"7"}}}}})")
            .arg(name)};
    EXPECT_TRUE(changed.read().exists);
    EXPECT_EQ(changed.read().data, Json({{"data", 7}}));
    EXPECT_FALSE((firestore::UnreadDocument{path, root, cases[1].text}.read().exists));
    EXPECT_FALSE((firestore::UnreadDocument{path, root, {}}.read().exists)) << "none came yet";
    EXPECT_EQ((firestore::UnreadDocument{path, root, {}}.read().path), path);
    // This text is cut off after "fields": its key alone marks it as a document message, so the
    // damage only surfaces as an exception when it is read.
    EXPECT_THROW((firestore::UnreadDocument{path, root, cases[3].text}.read()),
                 json::JsonFormatError);
}

// Gives each test its own sandbox server, a temporary directory for the secure store, and a
// document client whose token comes from a signed-in demo user.
class DocumentClientTest : public ::testing::Test
{
protected:
    // The order follows the dependencies: the store feeds the preferences, the preferences feed
    // the identity client, and sign-in finishes before a document client can ask for a token.
    void SetUp() override
    {
        secure = std::make_shared<FileSecureStore>(dir.path());
        identity = std::make_unique<IdentityClient>(
            IdentityEndpoints{sandbox.identityUrl(), sandbox.secureTokenUrl(), QStringLiteral("k")},
            test::runTask(PreferencesStore::create(secure)));
        test::runTask(identity->signInWithEmailAndPassword(QStringLiteral("demo@tovra.vn"),
                                                           QStringLiteral("Tovra@2026")));
        // The callback holds a plain pointer, so the identity client must outlive the clients that
        // use this token. It is kept in the fixture because some tests hand it to a second
        // document client or a storage client.
        IdentityClient *source = identity.get();
        token = [source](bool force) -> QCoro::Task<QString> {
            co_return co_await source->idToken(force);
        };
        documents = std::make_unique<DocumentClient>(
            firestore::DocumentEndpoints{sandbox.documentsUrl(), sandbox.listenUrl()}, token);
    }

    /// Runs the event loop until `done` holds or `ms` pass.
    static bool waitFor(const std::function<bool()> &done, int ms = 8000)
    {
        // Sleeping in 20 ms steps keeps the event loop turning, so sockets and callbacks make
        // progress between checks; the default allows 400 steps. Only the sleeps count towards
        // `ms`, so time spent inside `done` comes on top. The final call catches a condition that
        // became true during the last sleep.
        for (int waited = 0; waited < ms && !done(); waited += 20)
            test::runTask(test::sleepFor(20));
        return done();
    }

    // Members are destroyed in reverse order, so the document client goes first, then the identity
    // client it takes tokens from, and the sandbox server last. Keep that order when adding
    // members.
    test::SandboxFixture sandbox;
    QTemporaryDir dir;
    std::shared_ptr<FileSecureStore> secure;
    std::unique_ptr<IdentityClient> identity;
    firestore::IdTokenProvider token;
    std::unique_ptr<DocumentClient> documents;
};

TEST_F(DocumentClientTest, TypedValuesRoundTripAndUpdatesChangeOnlyTheirFields)
{
    const QString path = QStringLiteral("users/") + kDocDemoUid + QStringLiteral("/notes/n1");
    const Json data = {{"text", "Giá vàng"},
                       {"count", 12},
                       {"rate", 1.5},
                       {"whole", 100.0},
                       {"flag", true},
                       {"none", nullptr},
                       {"list", Json::array({1, "a"})},
                       {"map", {{"inner", {{"deep", 3}}}}},
                       {"at", firestore::timestampJson(*Timestamp::fromRestText(
                                  QStringLiteral("2024-05-01T01:30:00.123456Z")))},
                       {"written", firestore::serverTimestamp()}};
    // "written" holds only a placeholder that the server replaces with its own time, so the
    // comparison below leaves it out and checks just that a timestamp came back.
    test::runTask(documents->set(path, data));
    DocumentSnapshot read = test::runTask(documents->get(path));
    ASSERT_TRUE(read.exists);
    EXPECT_EQ(read.id(), QStringLiteral("n1"));
    for (const char *key : {"text", "count", "rate", "whole", "flag", "none", "list", "map", "at"})
        EXPECT_EQ(read.data[key], data[key]) << key;
    // Json treats 100.0 and 100 as equal, so the loop above would not notice a double that came
    // back as an integer. These checks pin the number types.
    EXPECT_TRUE(read.data["whole"].is_number_float());
    EXPECT_TRUE(read.data["count"].is_number_integer());
    ASSERT_TRUE(firestore::readTimestamp(read.data["written"]).has_value());

    // A dotted key is a path into nested maps: only map.inner.deep goes from 3 to 4, and fields
    // that are not named, such as "text", keep their values.
    test::runTask(documents->update(path, Json{{"count", 13}, {"map.inner.deep", 4}}));
    read = test::runTask(documents->get(path));
    EXPECT_EQ(read.data["count"], 13);
    EXPECT_EQ(read.data["map"]["inner"]["deep"], 4);
    EXPECT_EQ(read.data["text"], "Giá vàng");

    test::runTask(documents->remove(path));
    EXPECT_FALSE(test::runTask(documents->get(path)).exists);
    // Unlike set, update does not create a document. Catching the exception by hand lets the test
    // check the error code as well as the type.
    try {
        test::runTask(documents->update(path, Json{{"count", 1}}));
        ADD_FAILURE() << "update of a missing document";
    } catch (const firestore::DocumentException &error) {
        EXPECT_EQ(error.code(), QStringLiteral("not-found"));
    }
}

TEST_F(DocumentClientTest, QueriesBatchesAndAccessRules)
{
    const QString collection = QStringLiteral("users/") + kDocDemoUid + QStringLiteral("/items");
    firestore::WriteBatch batch;
    for (int i = 0; i < 5; ++i)
        batch.set(collection + QStringLiteral("/i%1").arg(i),
                  Json{{"rank", i}, {"kind", i % 2 ? "odd" : "even"}});
    test::runTask(documents->commit(batch));
    // add picks the document name itself and returns the full path; the last segment is the
    // generated 20-character id.
    const QString added =
        test::runTask(documents->add(collection, Json{{"rank", 9}, {"kind", "even"}}));
    EXPECT_EQ(added.section(QLatin1Char('/'), -1).size(), 20);

    firestore::Query query = firestore::Query::collection(collection);
    // The even ranks stored are 0, 2, 4 and the added 9. Sorted descending and cut to three they
    // give 9, 4, 2, so rank 0 falls off the end and the odd ones never enter.
    query.where(QStringLiteral("kind"), firestore::FilterOp::equal, "even")
        .orderBy(QStringLiteral("rank"), true)
        .limit(3);
    const auto found = test::runTask(documents->runQuery(query));
    QList<qint64> ranks;
    for (const auto &doc : found)
        ranks << doc.data["rank"].get<qint64>();
    EXPECT_EQ(ranks, (QList<qint64>{9, 4, 2}));

    try {
        test::runTask(documents->get(QStringLiteral("users/new00000000000000000000001")));
        ADD_FAILURE() << "another user's document was readable";
    } catch (const firestore::DocumentException &error) {
        EXPECT_EQ(error.code(), QStringLiteral("permission-denied"));
    }
}

TEST_F(DocumentClientTest, ListenerSeesAnotherClientsWriteAndResumesAfterARestart)
{
    const QString path = QStringLiteral("users/") + kDocDemoUid + QStringLiteral("/live/doc");
    // A second client with its own state but the same user's token, so the changes the listener
    // reports must have travelled through the server and cannot come from the writing client's
    // memory.
    DocumentClient other(firestore::DocumentEndpoints{sandbox.documentsUrl(), sandbox.listenUrl()},
                         token);
    test::runTask(other.set(path, Json{{"price", 1}}));

    // Declared before the subscription, whose callback refers to it, so it is destroyed after it.
    QList<DocumentSnapshot> seen;
    auto subscription =
        documents->listenDocument(path).listen([&seen](const DocumentSnapshot &s) { seen << s; });
    // The emptiness test must come first because last() needs an element. Later waits can drop it,
    // since the list only grows.
    ASSERT_TRUE(
        waitFor([&] { return !seen.isEmpty() && seen.last().data.value("price", 0) == 1; }));

    test::runTask(other.set(path, Json{{"price", 2}}));
    ASSERT_TRUE(waitFor([&] { return seen.last().data.value("price", 0) == 2; }));

    // The next write uses update, which fails on a missing document, so the test also relies on
    // the sandbox keeping its data across the restart. The wait afterwards is longer, 15 seconds,
    // to leave room for reconnecting.
    sandbox.restart();
    // The old connection is gone; the listener comes back by itself.
    test::runTask(other.update(path, Json{{"price", 3}}));
    EXPECT_TRUE(waitFor([&] { return seen.last().data.value("price", 0) == 3; }, 15000));

    test::runTask(other.remove(path));
    EXPECT_TRUE(waitFor([&] { return !seen.last().exists; }));
}

TEST_F(DocumentClientTest, AnUnreadListenerGetsEachVersionAsItCameAndAcrossARestart)
{
    const QString path = QStringLiteral("users/") + kDocDemoUid + QStringLiteral("/live/unread");
    QList<firestore::UnreadDocument> seen;
    auto subscription = documents->listenDocumentUnread(path).listen(
        [&seen](const firestore::UnreadDocument &document) { seen << document; });
    // A listener on a missing document still gets a first delivery, which reads as not existing.
    // Waiting for it ensures that the write below reaches a listener already running.
    ASSERT_TRUE(waitFor([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen.last().path, path);
    EXPECT_FALSE(seen.last().read().exists) << "it does not exist yet";

    // Decodes the newest message at each call. It can run while that is still the "does not exist"
    // one, and value() works only on a JSON object, so a missing document's data must be an object
    // for the default 0 to apply.
    const auto price = [&] { return seen.last().read().data.value("price", 0); };
    test::runTask(documents->set(path, Json{{"price", 1}}));
    ASSERT_TRUE(waitFor([&] { return price() == 1; }));
    EXPECT_TRUE(firestore::isDocumentMessage(seen.last().message));

    sandbox.restart();
    test::runTask(documents->update(path, Json{{"price", 2}}));
    EXPECT_TRUE(waitFor([&] { return price() == 2; }, 15000));

    test::runTask(documents->remove(path));
    EXPECT_TRUE(waitFor([&] { return !seen.last().read().exists; }));
}

// Each delivery is the complete result, not a difference. "a" is written after "b" but has rank 1
// against 2, so it must appear ahead of it, and removing "b" must leave just "a".
TEST_F(DocumentClientTest, QueryListenerFollowsTheResultInOrder)
{
    const QString collection = QStringLiteral("users/") + kDocDemoUid + QStringLiteral("/watch");
    test::runTask(documents->set(collection + QStringLiteral("/b"), Json{{"rank", 2}}));
    firestore::Query query = firestore::Query::collection(collection);
    query.orderBy(QStringLiteral("rank"));
    QList<QStringList> results;
    auto subscription =
        documents->listenQuery(query).listen([&results](const QList<DocumentSnapshot> &docs) {
            QStringList ids;
            for (const auto &doc : docs)
                ids << doc.id();
            results << ids;
        });
    ASSERT_TRUE(waitFor(
        [&] { return !results.isEmpty() && results.last() == QStringList{QStringLiteral("b")}; }));
    test::runTask(documents->set(collection + QStringLiteral("/a"), Json{{"rank", 1}}));
    EXPECT_TRUE(waitFor([&] {
        return results.last() == (QStringList{QStringLiteral("a"), QStringLiteral("b")});
    }));
    test::runTask(documents->remove(collection + QStringLiteral("/b")));
    EXPECT_TRUE(waitFor([&] { return results.last() == QStringList{QStringLiteral("a")}; }));
}

// Large messages are read off the UI thread; what follows them must still apply after them.
TEST_F(DocumentClientTest, ASmallChangeAfterALargeOneWaitsForIt)
{
    const QString collection = QStringLiteral("users/") + kDocDemoUid + QStringLiteral("/live");
    // 4000 entries make the large document's message big enough to take the slower route, while
    // the small document's stays tiny.
    Json padding = Json::object();
    for (int i = 0; i < 4000; ++i)
        padding["S" + std::to_string(i)] = Json{{"price", i * 100}, {"volume", i}};
    QList<QPair<int, int>> versions; // (large, small) in each consistent set
    auto subscription =
        documents->listenQuery(firestore::Query::collection(collection))
            .listen([&](const QList<DocumentSnapshot> &docs) {
                // A document missing from the result counts as version 0, so the first, empty
                // result is recorded as {0, 0}.
                QPair<int, int> seen{0, 0};
                for (const auto &doc : docs)
                    (doc.id() == QStringLiteral("large") ? seen.first : seen.second) =
                        doc.data.value("version", 0);
                versions << seen;
            });
    // The first result shows that the listener is established, so the three commits below arrive
    // as changes and not as part of the initial state.
    ASSERT_TRUE(waitFor([&] { return !versions.isEmpty(); }));
    for (int version = 1; version <= 3; ++version) {
        // One commit: the large document's change comes first, then the small one's.
        firestore::WriteBatch batch;
        batch.set(collection + QStringLiteral("/large"),
                  Json{{"version", version}, {"padding", padding}});
        batch.set(collection + QStringLiteral("/small"), Json{{"version", version}});
        test::runTask(documents->commit(std::move(batch)));
    }
    ASSERT_TRUE(waitFor([&] { return versions.last() == QPair<int, int>{3, 3}; }));
    // Applying changes in order can never show the small document ahead of the large one. A set
    // such as {1, 2} would mean that small version 2 overtook large version 2 while that was still
    // being decoded.
    for (const auto &[large, small] : versions)
        EXPECT_GE(large, small);
}

TEST_F(DocumentClientTest, UserDocumentThroughTheServices)
{
    FirestoreService service(*documents);
    AuthenticationService auth(*identity);
    // The third argument is null here, and getAvatarUrlFromStorage() must cope with that: it is
    // expected to return an empty string further down.
    UserRepository repository(auth, service, nullptr);

    const UserFirestore created = test::runTask(repository.createUserFirestore());
    EXPECT_EQ(created.uid, kDocDemoUid);
    EXPECT_EQ(created.firstTimeStep, FirstTimeUserStep::ekyc);
    // The colour must be set and its top byte must be 0xFF: 0xFF336699 >> 24 gives 0xFF. The cast
    // to unsigned stops a negative value from filling the shifted bits with its sign.
    EXPECT_EQ(quint32(*created.defaultAvatarColor) >> 24, 0xFFu);

    const QString path = QStringLiteral("users/") + kDocDemoUid;
    DocumentSnapshot doc = test::runTask(documents->get(path));
    // Fields without a value yet are still written, as an empty array or an empty string, so
    // readers find these keys from the first write on.
    for (const char *key : {"uid", "email", "updated_at", "following_companies", "first_time_step",
                            "avatar_url", "default_avatar_color"})
        EXPECT_TRUE(doc.data.contains(key)) << key;
    EXPECT_EQ(doc.data["following_companies"], Json::array());
    EXPECT_EQ(doc.data["avatar_url"], "");
    EXPECT_EQ(doc.data["first_time_step"], "ekyc");
    const auto firstWrite = firestore::readTimestamp(doc.data["updated_at"]);
    ASSERT_TRUE(firstWrite.has_value());
    // The second, unawaited write sets "updated_at" again.
    EXPECT_TRUE(waitFor([&] {
        // Nothing listens to this document, so each poll fetches it again and compares its time
        // with the one read first.
        const auto again = test::runTask(documents->get(path));
        return firestore::readTimestamp(again.data["updated_at"]) > firstWrite;
    }));

    // Each update returns the whole user, not only the changed field, so the untouched email,
    // colour and step are compared with the earlier results.
    const UserFirestore stepped =
        test::runTask(repository.updateFirstTimeStepUser(FirstTimeUserStep::deposit));
    EXPECT_EQ(stepped.firstTimeStep, FirstTimeUserStep::deposit);
    EXPECT_EQ(stepped.email, created.email);
    EXPECT_EQ(stepped.defaultAvatarColor, created.defaultAvatarColor);

    const UserFirestore avatar =
        test::runTask(repository.updateAvatarUrlToFirestore(QStringLiteral("https://img/a.png")));
    EXPECT_EQ(avatar.avatarUrl, QStringLiteral("https://img/a.png"));
    EXPECT_EQ(avatar.firstTimeStep, FirstTimeUserStep::deposit);
    EXPECT_EQ(test::runTask(repository.getAvatarUrlFromStorage()), QString());

    // Changing the step needs a signed-in user, so after logging out the call must throw and not
    // return a stale user.
    test::runTask(repository.logOut());
    EXPECT_THROW(test::runTask(repository.updateFirstTimeStepUser(FirstTimeUserStep::done)),
                 std::exception);
}

// Registration starts the user document's creation without waiting for it, so the service (and
// its document client) can go away while the first write is in flight.
TEST(FirestoreServiceTest, SecondUserDocumentWriteOnlyWhileTheServiceLives)
{
    for (const bool serviceGone : {false, true}) {
        SCOPED_TRACE(serviceGone ? "service gone" : "service alive");
        test::HttpCaptureServer capture;
        // The listen address stays empty because this test only makes commit requests, and the
        // token is a fixed string, so no identity client is needed.
        auto documents = std::make_unique<DocumentClient>(
            firestore::DocumentEndpoints{capture.baseUrl(), QString()},
            [](bool) -> QCoro::Task<QString> { co_return QStringLiteral("id-1"); });
        auto service = std::make_unique<FirestoreService>(*documents);
        IdentityUser user;
        user.uid = QStringLiteral("u1");
        user.email = QStringLiteral("u1@tovra.vn");
        // A QCoro task starts running when it is called, not when it is awaited, so creation is
        // already under way when the service is destroyed below.
        QCoro::Task<UserFirestore> creation = service->createUserFirestore(user);
        if (serviceGone) {
            // The service was built on a reference to the client, so it is released first.
            service.reset();
            documents.reset();
        }
        // The awaited part must still finish and return the user when its service is gone, so the
        // coroutine cannot depend on the service after it resumes.
        EXPECT_EQ(test::runTask(std::move(creation)).uid, QStringLiteral("u1"));
        // With the service alive, the awaited write is followed by a second one that nobody
        // awaits, making two commits. Without the service only the first is sent.
        const int commits = serviceGone ? 1 : 2;
        for (int waited = 0; waited < 8000 && capture.requests.size() < commits; waited += 20)
            test::runTask(test::sleepFor(20));
        ASSERT_EQ(capture.requests.size(), commits);
        for (const auto &request : capture.requests)
            EXPECT_TRUE(request.path.endsWith(":commit")) << request.path.toStdString();
        if (!serviceGone) {
            EXPECT_TRUE(capture.requests.back().body.contains("updated_at"));
        }
    }
}

TEST_F(DocumentClientTest, StorageUploadAndDownloadUrl)
{
    StorageClient storage(sandbox.url(QStringLiteral("/v0/b/tovra.appspot.com/o")), QString(),
                          token);
    const QString path = QStringLiteral("users/") + kDocDemoUid + QStringLiteral("/avatar.png");
    // The length is given explicitly and covers the 15 bytes of the literal, counting \x89 as one.
    // Change both together, or the array is cut short or reads past the text.
    const QByteArray bytes("\x89PNG-not-really", 15);
    const StorageMetadata uploaded =
        test::runTask(storage.upload(path, bytes, QStringLiteral("image/png")));
    EXPECT_EQ(uploaded.name, path);
    EXPECT_EQ(uploaded.size, bytes.size());
    EXPECT_EQ(test::runTask(storage.download(path)), bytes);

    FirebaseStorageService service(storage);
    const QString url = test::runTask(service.getDownloadURL(path));
    // The slashes of the object path are encoded as %2F so that it stays a single URL segment. The
    // expected text stops at "token=", because the value after it is not known beforehand.
    EXPECT_TRUE(url.contains(QLatin1String("users%2F") + kDocDemoUid +
                             QLatin1String("%2Favatar.png?alt=media&token=")));
    EXPECT_EQ(FirebaseStorageService::stockImagePath(QStringLiteral("FPT")),
              QStringLiteral("stocks/images/FPT.png"));
    // The user may write below users/<own uid>, but stock images are shared and refuse the upload.
    // Storage failures arrive as the same DocumentException type that document calls use.
    try {
        test::runTask(storage.upload(QStringLiteral("stocks/images/FPT.png"), bytes,
                                     QStringLiteral("image/png")));
        ADD_FAILURE() << "a shared path was writable";
    } catch (const firestore::DocumentException &error) {
        EXPECT_EQ(error.code(), QStringLiteral("permission-denied"));
    }
}

TEST(StorageClientTest, SendsTheIdTokenInTheHostedStoragesScheme)
{
    test::HttpCaptureServer capture;
    StorageClient storage(capture.baseUrl(), QStringLiteral("tovra.appspot.com"),
                          [](bool) -> QCoro::Task<QString> { co_return QStringLiteral("id-1"); });
    (void)test::runTask(storage.metadata(QStringLiteral("users/u1/avatar.png")));
    ASSERT_EQ(capture.requests.size(), 1);
    EXPECT_EQ(capture.requests.front().headers.value("authorization"), "Firebase id-1");
}

} // namespace
} // namespace tovra
