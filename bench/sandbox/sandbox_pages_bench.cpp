/*
 * Measures fetching the first timeline page over HTTP when the store holds 10,000 posts and when
 * it holds 40, to show what the stored amount costs. The rig starts a server on a temporary
 * folder, lets it create its data, shuts it down, fills the posts table directly through the
 * store, then starts a second server on the same folder. Only the page requests and the check of
 * their answers are timed.
 */
#include "sandbox_bench_client.h"
#include "sandbox_server.h"
#include "sandbox_store.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QDir>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

namespace {

using Json = nlohmann::ordered_json;
using namespace tovra::sandbox;
using namespace tovra::sandbox::bench;

const char *const kAuthors[] = {"cm-user-anh",  "cm-user-bao", "cm-user-lan",
                                "cm-user-khoa", "cm-user-thu", "cm-user-hung"};

/// A sandbox whose community holds `stored` posts: the seed's, then as many more, older, as
/// needed, a tenth of them in a room the reader is not in.
struct StoredPostsRig
{
    // Declared first so that it is destroyed last: the server is gone before its data folder is
    // removed.
    QTemporaryDir folder;
    QNetworkAccessManager network;
    std::unique_ptr<SandboxServer> server;
    QByteArray token;
    QString error;

    // Both starts use the same folder, which is how the second server finds the posts added in
    // between.
    SandboxOptions options() const
    {
        SandboxOptions options;
        options.port = 0;
        options.ntpPort = 0;
        options.dataDir = folder.path();
        return options;
    }

    // Runs twice per rig, and each run replaces the server and the token. A refused start fills
    // error, whereas an answer without an idToken returns false and leaves error empty.
    bool startAndSignIn()
    {
        server = std::make_unique<SandboxServer>(options());
        if (!server->start()) {
            error = server->errorString();
            return false;
        }
        const Json signedIn =
            benchIdentity(network, server->baseUrl(), QStringLiteral("accounts:signInWithPassword"),
                          QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
        token = QByteArray::fromStdString(signedIn.value("idToken", ""));
        return !token.isEmpty();
    }

    bool open(int stored)
    {
        // Seeded by a first read, then filled while no server holds the store.
        if (!startAndSignIn())
            return false;
        (void)timelinePage();
        server.reset();
        SandboxStore store;
        if (!store.open(QDir(folder.path()).filePath(QStringLiteral("sandbox.sqlite")), &error))
            return false;
        auto count = store.prepare("SELECT count(*) FROM cm_posts");
        // New posts are numbered from here, so the total comes to `stored`: with 12 seeded and 40
        // wanted, bench-post-12 to bench-post-39 are added. If the seed already has enough, none
        // are.
        const qint64 seeded = count.step() ? count.integer(0) : 0;
        // Thirty days back. Each post is dated i seconds before this, so no two added posts share
        // a time and higher numbers are older.
        const qint64 oldest = QDateTime::currentSecsSinceEpoch() - 30LL * 24 * 3600;
        // One transaction spans all the inserts, so SQLite commits once and not for each of up to
        // 10,000 rows.
        SandboxTransaction transaction(store);
        for (qint64 i = seeded; i < stored; ++i) {
            const std::string id = "bench-post-" + std::to_string(i);
            Json body{{"id", id},
                      {"user_id", kAuthors[i % std::size(kAuthors)]},
                      {"full_name", "Bench"},
                      {"comment_count", 0},
                      {"reaction_count", Json::object()},
                      {"hashtags", Json::array()},
                      {"text", "Một bài viết cũ để đo trang đầu của dòng thời gian."},
                      {"edge_rank_score", double(i % 1000) / 20.0},
                      {"created_at_unix", oldest - i},
                      {"displayed_at_unix", oldest - i}};
            if (i % 10 == 0)
                body["room_id"] = "cm-room-002";
            store.prepare("INSERT INTO cm_posts(id, body, displayed, edge) VALUES(?, ?, ?, 0)")
                .bind(1, QString::fromStdString(id))
                .bind(2, QString::fromStdString(body.dump()))
                .bind(3, oldest - i)
                .run();
        }
        transaction.commit();
        store.close();
        // The store is committed and closed by now, so the new server opens a complete file. It is
        // a new instance, so signing in again gets a token from it.
        return startAndSignIn();
    }

    QByteArray timelinePage()
    {
        return benchSend(network, "GET",
                         server->baseUrl() + QStringLiteral("/api/community/posts?take=10"), {},
                         token);
    }
};

// The first 10-post page of the timeline, as the community tab reads it, over `stored` posts.
void timelinePage(benchmark::State &state, int stored)
{
    // Seeding, filling and both starts happen before the loop and are not timed.
    StoredPostsRig rig;
    if (!rig.open(stored)) {
        state.SkipWithError(qPrintable(QStringLiteral("no sandbox: ") + rig.error));
        return;
    }
    for (auto _ : state) {
        const QByteArray answer = rig.timelinePage();
        // A page without exactly 10 posts stops the run, so that a short or empty answer is not
        // timed as a fast one. A missing "data" reads as null, whose size is 0.
        if (Json::parse(answer.toStdString(), nullptr, false).value("data", Json()).size() != 10) {
            state.SkipWithError("the page did not hold 10 posts");
            return;
        }
    }
}

void timelinePageOver10000(benchmark::State &state)
{
    timelinePage(state, 10'000);
}

void timelinePageOver40(benchmark::State &state)
{
    // Still enough posts to fill a page of 10, so both runs return pages of the same length.
    timelinePage(state, 40);
}

BENCHMARK(timelinePageOver10000)->Name("timeline_page_10000_posts")->UseRealTime();
// The part before "~" repeats the name of the large run, which this small one is the peer of.
BENCHMARK(timelinePageOver40)
    ->Name("timeline_page_10000_posts~timeline_page_40_posts")
    ->UseRealTime();

} // namespace
