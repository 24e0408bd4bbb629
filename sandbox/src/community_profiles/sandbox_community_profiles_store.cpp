/*
 * Keeps the community's members, follows and blocks in three tables of the sandbox's store, filled
 * once from a JSON fixture. A profile has one of two homes: for a uid with an account it sits
 * inside that account's profile under "community", and for other uids it is a row of cm_members.
 * Follows and blocks are plain uid pairs, whichever home the two users have. The functions that
 * touch these tables seed them first, directly or through cmProfilesColumn, so callers need no
 * set-up call.
 */
#include "sandbox_community_profiles.h"
#include "sandbox_context.h"

#include <QDir>
#include <QFile>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// Written in the same transaction as the seeded rows, so its presence means that the seeding
// finished.
constexpr char kProfilesSeededKey[] = "community_profiles_seeded";

void cmProfilesEnsureSeeded(SandboxContext &context)
{
    // Runs on each call, before the marker is looked at, so the tables exist even when nothing is
    // left to seed. The primary key of cm_follows serves lookups by follower, and the extra index
    // serves the opposite direction.
    context.store.exec(
        "CREATE TABLE IF NOT EXISTS cm_members(uid TEXT PRIMARY KEY, body TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS cm_follows(follower TEXT NOT NULL, followee TEXT NOT NULL, "
        "PRIMARY KEY(follower, followee));"
        // A member's followers by id, as their list pages them.
        "CREATE INDEX IF NOT EXISTS cm_follows_followers ON cm_follows(followee, follower);"
        "CREATE TABLE IF NOT EXISTS cm_blocks(blocker TEXT NOT NULL, blocked TEXT NOT NULL, "
        "PRIMARY KEY(blocker, blocked));");
    if (context.store.meta(QString::fromLatin1(kProfilesSeededKey)))
        return;
    // Rows found without the marker are dropped, so the fixture starts from empty tables.
    context.store.exec("DELETE FROM cm_members; DELETE FROM cm_follows; DELETE FROM cm_blocks;");
    QFile file(QDir(context.fixturesDir).filePath(QStringLiteral("community_profiles.json")));
    // A missing file gives an empty object and malformed JSON a discarded value instead of an
    // exception. Both leave the tables empty, yet the marker is still set, so the fixture is not
    // read again while it stands.
    const J seed = file.open(QIODevice::ReadOnly)
                       ? J::parse(file.readAll().toStdString(), nullptr, false)
                       : J::object();
    SandboxTransaction transaction(context.store);
    if (seed.is_object()) {
        // The whole member object becomes the body; for a repeated id the last entry wins.
        for (const J &member : seed.value("members", J::array()))
            context.store.prepare("INSERT OR REPLACE INTO cm_members(uid, body) VALUES(?,?)")
                .bind(1, QString::fromStdString(member.value("id", std::string())))
                .bind(2, QString::fromStdString(member.dump()))
                .run();
        // A pair reads [follower, followee]: ["a", "b"] means that a follows b. Entries of another
        // shape are skipped and repeated pairs ignored.
        for (const J &pair : seed.value("follows", J::array()))
            if (pair.is_array() && pair.size() == 2)
                context.store
                    .prepare("INSERT OR IGNORE INTO cm_follows(follower, followee) VALUES(?,?)")
                    .bind(1, QString::fromStdString(pair[0].get<std::string>()))
                    .bind(2, QString::fromStdString(pair[1].get<std::string>()))
                    .run();
    }
    context.store.setMeta(QString::fromLatin1(kProfilesSeededKey), isoFromMs(context.nowMs()));
    transaction.commit();
}

// Collects the first column of a query that takes `value` as its single parameter. The callers'
// queries have no ORDER BY, so the order comes from the sort at the end.
QStringList cmProfilesColumn(SandboxContext &context, const char *sql, const QString &value)
{
    cmProfilesEnsureSeeded(context);
    auto rows = context.store.prepare(sql);
    rows.bind(1, value);
    QStringList values;
    while (rows.step())
        values.append(rows.text(0));
    values.sort();
    return values;
}

} // namespace

// For an account holder the account alone decides: without a "community" object there the result
// is empty, and cm_members is not tried.
std::optional<J> cmProfileStored(SandboxContext &context, const QString &uid)
{
    if (const auto account = context.accountByUid(uid)) {
        if (account->profile.contains("community") && account->profile["community"].is_object())
            return account->profile["community"];
        return std::nullopt;
    }
    cmProfilesEnsureSeeded(context);
    auto row = context.store.prepare("SELECT body FROM cm_members WHERE uid = ?");
    row.bind(1, uid);
    if (!row.step())
        return std::nullopt;
    return J::parse(row.text(0).toStdString());
}

// Picks the home by the same account test as cmProfileStored, so a saved profile is found again.
// The profile is replaced whole, not merged.
void cmProfileSave(SandboxContext &context, const QString &uid, const J &profile)
{
    if (auto account = context.accountByUid(uid)) {
        account->profile["community"] = profile;
        context.saveAccount(*account);
        return;
    }
    cmProfilesEnsureSeeded(context);
    context.store.prepare("INSERT OR REPLACE INTO cm_members(uid, body) VALUES(?,?)")
        .bind(1, uid)
        .bind(2, QString::fromStdString(profile.dump()))
        .run();
}

// Lists the fixture's members first, then the accounts that have a "community" entry, without
// sorting.
QStringList cmProfileIds(SandboxContext &context)
{
    cmProfilesEnsureSeeded(context);
    QStringList ids;
    auto rows = context.store.prepare("SELECT uid FROM cm_members");
    while (rows.step())
        ids.append(rows.text(0));
    auto accounts = context.store.prepare("SELECT uid, profile FROM accounts");
    while (accounts.step()) {
        const J profile = J::parse(accounts.text(1).toStdString(), nullptr, false);
        if (profile.is_object() && profile.contains("community"))
            ids.append(accounts.text(0));
    }
    return ids;
}

// Others see the statistics only when the stored mode is exactly "public"; a missing profile or
// mode hides them.
bool cmStatisticsVisible(SandboxContext &context, const QString &viewer, const QString &uid)
{
    if (viewer == uid)
        return true;
    const auto profile = cmProfileStored(context, uid);
    return profile && profile->value("analysis_audience_mode", std::string()) == "public";
}

QStringList cmFollowers(SandboxContext &context, const QString &uid)
{
    return cmProfilesColumn(context, "SELECT follower FROM cm_follows WHERE followee = ?", uid);
}

// Pages by id instead of by offset: `after` is the last id of the previous page and is itself left
// out. With ids a, b, c, d and a limit of 2, after "b" comes c, d.
QStringList cmFollowIdsPage(SandboxContext &context, const QString &uid, bool followers,
                            const QString &after, int limit)
{
    cmProfilesEnsureSeeded(context);
    auto rows = context.store.prepare(
        followers ? "SELECT follower FROM cm_follows WHERE followee = ?1 AND follower > ?2 "
                    "ORDER BY follower LIMIT ?3"
                  : "SELECT followee FROM cm_follows WHERE follower = ?1 AND followee > ?2 "
                    "ORDER BY followee LIMIT ?3");
    rows.bind(1, uid).bind(2, after).bind(3, qint64(limit));
    QStringList ids;
    while (rows.step())
        ids.append(rows.text(0));
    return ids;
}

QStringList cmFollowees(SandboxContext &context, const QString &uid)
{
    return cmProfilesColumn(context, "SELECT followee FROM cm_follows WHERE follower = ?", uid);
}

// Repeating a call changes nothing. Both statements take follower and followee in the same order,
// which lets them share the binds.
void cmSetFollow(SandboxContext &context, const QString &follower, const QString &followee,
                 bool follows)
{
    cmProfilesEnsureSeeded(context);
    context.store
        .prepare(follows ? "INSERT OR IGNORE INTO cm_follows(follower, followee) VALUES(?,?)"
                         : "DELETE FROM cm_follows WHERE follower = ? AND followee = ?")
        .bind(1, follower)
        .bind(2, followee)
        .run();
}

// Returns the users whom `blocker` has blocked, not those who blocked them.
QStringList cmBlockedBy(SandboxContext &context, const QString &blocker)
{
    return cmProfilesColumn(context, "SELECT blocked FROM cm_blocks WHERE blocker = ?", blocker);
}

// Tests one direction only; a block the other way round needs a second call with the arguments
// swapped.
bool cmBlocked(SandboxContext &context, const QString &blocker, const QString &blocked)
{
    cmProfilesEnsureSeeded(context);
    auto row = context.store.prepare("SELECT 1 FROM cm_blocks WHERE blocker = ? AND blocked = ?");
    row.bind(1, blocker).bind(2, blocked);
    return row.step();
}

// Touches cm_blocks alone, so follows between the two users stay as they are.
void cmSetBlocked(SandboxContext &context, const QString &blocker, const QString &blocked,
                  bool blocks)
{
    cmProfilesEnsureSeeded(context);
    context.store
        .prepare(blocks ? "INSERT OR IGNORE INTO cm_blocks(blocker, blocked) VALUES(?,?)"
                        : "DELETE FROM cm_blocks WHERE blocker = ? AND blocked = ?")
        .bind(1, blocker)
        .bind(2, blocked)
        .run();
}

} // namespace tovra::sandbox
