/*
 * Stores community posts, reactions, read marks and copy trades in four SQL tables, and fills them
 * from a JSON fixture on first use. A post is kept as one JSON text next to its id and display
 * time, so reading a post parses that text and saving it writes the whole document again. Loading
 * posts and recording a copy trade run the seeding step first. The functions for saving, reactions
 * and read marks go straight to the tables, which must therefore exist before they are called.
 */
#include "sandbox_community.h"
#include "sandbox_community_access.h"
#include "sandbox_context.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

constexpr char kCommunitySeededKey[] = "community_seeded";

void communityEnsureTables(SandboxContext &context)
{
    context.store.exec(
        "CREATE TABLE IF NOT EXISTS cm_posts(id TEXT PRIMARY KEY, body TEXT NOT NULL, "
        "displayed INTEGER NOT NULL, edge REAL NOT NULL);"
        "CREATE TABLE IF NOT EXISTS cm_reactions(post_id TEXT NOT NULL, uid TEXT NOT NULL, "
        "type TEXT NOT NULL, PRIMARY KEY(post_id, uid));"
        "CREATE TABLE IF NOT EXISTS cm_reads(uid TEXT NOT NULL, post_id TEXT NOT NULL, "
        "PRIMARY KEY(uid, post_id));"
        "CREATE TABLE IF NOT EXISTS cm_copy_trades(post_id TEXT NOT NULL, uid TEXT NOT NULL, "
        "order_id TEXT NOT NULL, PRIMARY KEY(post_id, uid, order_id));");
}

// The UTC spec makes the text end in Z: 0 becomes 1970-01-01T00:00:00Z.
QString isoSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

/// A fixture post with its relative times resolved against now.
J seededPost(J post, qint64 nowS)
{
    // With nowS 1000000 and seconds_ago 600, created is 999400. The relative field is erased so
    // that only absolute times reach the stored body; a post without it counts as created now.
    const qint64 ago = post.value("seconds_ago", qint64(0));
    post.erase("seconds_ago");
    const qint64 created = nowS - ago;
    post["created_at"] = isoSeconds(created).toStdString();
    post["created_at_unix"] = created;
    post["displayed_at_unix"] = created;
    if (post.contains("media") && post["media"].value("type", std::string()) == "AMA") {
        J &media = post["media"];
        // The start counts from now, not from the post's creation, and the end counts from the
        // start. With nowS 1000000 and neither field given, the session runs from 1003600 to
        // 1007200.
        const qint64 start = nowS + media.value("starts_in_seconds", qint64(3600));
        const qint64 end = start + media.value("lasts_seconds", qint64(3600));
        media.erase("starts_in_seconds");
        media.erase("lasts_seconds");
        media["start_time"] = isoSeconds(start).toStdString();
        media["end_time"] = isoSeconds(end).toStdString();
    }
    return post;
}

CommunityPost readRow(const SandboxStatement &row)
{
    CommunityPost post;
    post.id = row.text(0);
    // This parse throws on malformed text, so a body must be written as valid JSON, as
    // communitySavePost does with dump().
    post.body = J::parse(row.text(1).toStdString());
    post.displayedAt = row.integer(2);
    // The score is taken from the body, so a changed score persists only when it is put into
    // post.body before saving.
    post.edgeScore = post.body.value("edge_rank_score", 0.0);
    return post;
}

} // namespace

void communityEnsureSeeded(SandboxContext &context)
{
    communityEnsureTables(context);
    // The marker outlives the call in the store, so the fixture is loaded once and later edits to
    // posts are not overwritten by it.
    if (context.store.meta(QString::fromLatin1(kCommunitySeededKey)))
        return;
    // Without the marker, rows already in the tables are not a finished seed. They are cleared so
    // that the fixture starts from empty tables.
    context.store.exec("DELETE FROM cm_posts; DELETE FROM cm_reactions; DELETE FROM cm_reads; "
                       "DELETE FROM cm_copy_trades;");
    QFile file(QDir(context.fixturesDir).filePath(QStringLiteral("community.json")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object.
    // The return below then leaves the marker unset, as does a file that cannot be opened, and the
    // next call tries again.
    const J seed = J::parse(file.readAll().toStdString(), nullptr, false);
    if (!seed.is_object())
        return;
    // One time is taken for the whole batch, so the distances between the fixture's posts are kept
    // exactly.
    const qint64 nowS = context.nowMs() / 1000;
    SandboxTransaction transaction(context.store);
    for (const J &post : seed.value("posts", J::array())) {
        CommunityPost stored;
        stored.body = seededPost(post, nowS);
        stored.id = QString::fromStdString(stored.body.value("id", std::string()));
        stored.displayedAt = stored.body.value("displayed_at_unix", qint64(0));
        // The seeded comments are documents of their own, seeded before the posts.
        stored.body["comment_count"] = communityCommentCount(context, stored.id);
        communitySavePost(context, stored);
    }
    for (const J &reaction : seed.value("reactions", J::array()))
        communitySetReaction(context, QString::fromStdString(reaction.value("post_id", "")),
                             QString::fromStdString(reaction.value("uid", "")),
                             QString::fromStdString(reaction.value("type", "")));
    // The marker is written inside the same transaction as the rows, so it is committed together
    // with the posts and reactions it vouches for.
    context.store.setMeta(QString::fromLatin1(kCommunitySeededKey), isoFromMs(context.nowMs()));
    transaction.commit();
}

std::vector<CommunityPost> communityPosts(SandboxContext &context)
{
    communityEnsureSeeded(context);
    auto rows = context.store.prepare("SELECT id, body, displayed, edge FROM cm_posts");
    std::vector<CommunityPost> posts;
    while (rows.step())
        posts.push_back(readRow(rows));
    return posts;
}

std::optional<CommunityPost> communityPost(SandboxContext &context, const QString &id)
{
    communityEnsureSeeded(context);
    auto row = context.store.prepare("SELECT id, body, displayed, edge FROM cm_posts WHERE id = ?");
    row.bind(1, id);
    if (!row.step())
        return std::nullopt;
    return readRow(row);
}

// Inserts the post or replaces the whole row with the same id. It must not call
// communityEnsureSeeded: seeding saves its posts through here before the marker is set, so the two
// would call each other without end.
void communitySavePost(SandboxContext &context, const CommunityPost &post)
{
    context.store
        .prepare("INSERT OR REPLACE INTO cm_posts(id, body, displayed, edge) VALUES(?,?,?,?)")
        .bind(1, post.id)
        .bind(2, QString::fromStdString(post.body.dump()))
        .bind(3, post.displayedAt)
        .bind(4, qint64(0))
        .run();
}

void communityDeletePost(SandboxContext &context, const QString &id)
{
    // Its comments stay in the documents: their readers are still those of its room.
    if (const auto post = communityPost(context, id))
        cmRememberDeletedPost(context, *post);
    // The row goes only after communityPost has read it above; deleted earlier, there would be no
    // post left to hand to cmRememberDeletedPost.
    context.store.prepare("DELETE FROM cm_posts WHERE id = ?").bind(1, id).run();
    context.store.prepare("DELETE FROM cm_reactions WHERE post_id = ?").bind(1, id).run();
}

QString communityReaction(SandboxContext &context, const QString &postId, const QString &uid)
{
    auto row = context.store.prepare("SELECT type FROM cm_reactions WHERE post_id = ? AND uid = ?");
    row.bind(1, postId).bind(2, uid);
    // "none" is never stored by communitySetReaction, so a missing row is how it is represented.
    return row.step() ? row.text(0) : QStringLiteral("none");
}

void communitySetReaction(SandboxContext &context, const QString &postId, const QString &uid,
                          const QString &type)
{
    // Taking a reaction back deletes its row, which communityReaction then reports as "none".
    // Doing so when there is no row changes nothing.
    if (type == QLatin1String("none")) {
        context.store.prepare("DELETE FROM cm_reactions WHERE post_id = ? AND uid = ?")
            .bind(1, postId)
            .bind(2, uid)
            .run();
        return;
    }
    // The key is post and user, so a second reaction by the same user replaces the first instead
    // of adding to it.
    context.store.prepare("INSERT OR REPLACE INTO cm_reactions(post_id, uid, type) VALUES(?,?,?)")
        .bind(1, postId)
        .bind(2, uid)
        .bind(3, type)
        .run();
}

// Returns true only the first time a post, user and order are seen together. Recording p1, u1, o1
// twice gives true and then false, while p1, u1, o2 gives true again, so a caller can count each
// order once.
bool communityRecordCopyTrade(SandboxContext &context, const QString &postId, const QString &uid,
                              const QString &orderId)
{
    communityEnsureSeeded(context);
    auto known = context.store.prepare(
        "SELECT 1 FROM cm_copy_trades WHERE post_id = ? AND uid = ? AND order_id = ?");
    known.bind(1, postId).bind(2, uid).bind(3, orderId);
    if (known.step())
        return false;
    context.store.prepare("INSERT INTO cm_copy_trades(post_id, uid, order_id) VALUES(?,?,?)")
        .bind(1, postId)
        .bind(2, uid)
        .bind(3, orderId)
        .run();
    return true;
}

QStringList communityReadIds(SandboxContext &context, const QString &uid)
{
    auto rows = context.store.prepare("SELECT post_id FROM cm_reads WHERE uid = ?");
    rows.bind(1, uid);
    QStringList ids;
    while (rows.step())
        ids.append(rows.text(0));
    return ids;
}

void communityMarkRead(SandboxContext &context, const QString &uid, const QStringList &ids)
{
    // The list is committed as one step. A post that is already marked is skipped by OR IGNORE, so
    // repeating an id is harmless.
    SandboxTransaction transaction(context.store);
    for (const QString &id : ids)
        context.store.prepare("INSERT OR IGNORE INTO cm_reads(uid, post_id) VALUES(?,?)")
            .bind(1, uid)
            .bind(2, id)
            .run();
    transaction.commit();
}

} // namespace tovra::sandbox
