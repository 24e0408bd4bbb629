/*
 * Keeps image bytes in files named by a hash of the address, with an SQLite table recording their
 * sizes and last use. store() writes the file, then its row, then evicts until the sizes fit the
 * limit; read() finds the row, reads the file and moves the entry to the back of the eviction
 * order. One recursive mutex guards the connection and m_lastUse, and the public methods that use
 * the database lock it themselves, so they can call one another. When no index can be opened, m_db
 * is null and the cache behaves as empty.
 */
#include "widgets/images/image_disk_cache.h"

#include "core/debug_log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <sqlite3.h>

namespace tovra {

namespace {
constexpr auto kIndexFile = "image_index.sqlite";
constexpr auto kImageSuffix = ".img";

// A prepared statement that lives for one scope. Without a connection, or when preparing fails,
// stmt stays null and step() returns SQLITE_ERROR, so callers need to check only the result of
// step().
struct ImageStatement
{
    sqlite3_stmt *stmt = nullptr;
    ImageStatement(sqlite3 *db, const char *sql)
    {
        if (db && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            stmt = nullptr;
    }
    ~ImageStatement() { sqlite3_finalize(stmt); }
    ImageStatement(const ImageStatement &) = delete;
    ImageStatement &operator=(const ImageStatement &) = delete;
    // Parameters count from 1, while the columns read by text() and integer() count from 0.
    void bind(int i, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since utf8 is gone when bind() returns.
        sqlite3_bind_text(stmt, i, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    void bind(int i, qint64 value) { sqlite3_bind_int64(stmt, i, value); }
    [[nodiscard]] int step() { return stmt ? sqlite3_step(stmt) : SQLITE_ERROR; }
    [[nodiscard]] QString text(int i) const
    {
        // Copied at once, as SQLite's buffer does not outlive the statement's next step or its
        // end.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
    }
    [[nodiscard]] qint64 integer(int i) const { return sqlite3_column_int64(stmt, i); }
};
} // namespace

ImageDiskCache::ImageDiskCache(QString directory, qint64 maxBytes)
    : m_directory(std::move(directory)), m_maxBytes(maxBytes)
{
    // SQLite creates a missing database file but not a missing folder.
    QDir().mkpath(m_directory);
    if (!open()) {
        rebuild();
        // Set only here, so a rebuild during later use does not change it.
        m_rebuilt = true;
    }
}

ImageDiskCache::~ImageDiskCache()
{
    sqlite3_close(m_db);
}

QString ImageDiskCache::keyFor(const QString &url)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString ImageDiskCache::filePath(const QString &key) const
{
    return m_directory + QLatin1Char('/') + key + QLatin1String(kImageSuffix);
}

bool ImageDiskCache::exec(const char *sql)
{
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool ImageDiskCache::open()
{
    const QByteArray path = QDir(m_directory).filePath(QLatin1String(kIndexFile)).toUtf8();
    // SQLite can hand back a connection even when opening fails, so m_db may be set on a false
    // return; rebuild() closes it.
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return false;
    // The index is read a row at a time by its key; SQLite's default 2 MB page cache would only
    // keep pages the opening check once read.
    if (!exec("PRAGMA cache_size = -256"))
        return false;
    if (!exec("CREATE TABLE IF NOT EXISTS images (url TEXT PRIMARY KEY NOT NULL, key TEXT NOT NULL,"
              " size INTEGER NOT NULL, last_used INTEGER NOT NULL)"))
        return false;
    // Damage inside the file need not show on opening, so it is looked for here; a sound index
    // answers with the single row "ok".
    ImageStatement check(m_db, "PRAGMA quick_check");
    if (check.step() != SQLITE_ROW || check.text(0) != QLatin1String("ok"))
        return false;
    ImageStatement last(m_db, "SELECT COALESCE(MAX(last_used), 0) FROM images");
    if (last.step() != SQLITE_ROW)
        return false;
    // Going on from the newest stored stamp keeps the order of use across runs.
    m_lastUse = last.integer(0);
    return true;
}

void ImageDiskCache::rebuild()
{
    debugLog(QStringLiteral("[ImageDiskCache] index unreadable, starting afresh"));
    sqlite3_close(m_db);
    m_db = nullptr;
    // The star after the index name also matches SQLite's companion files, such as a journal,
    // which must not be applied to a new database.
    QDir dir(m_directory);
    // The files are unreachable without their index.
    const auto stale = dir.entryList({QStringLiteral("*") + QLatin1String(kImageSuffix),
                                      QLatin1String(kIndexFile) + QLatin1Char('*')},
                                     QDir::Files);
    for (const QString &name : stale)
        dir.remove(name);
    // A second failure is not retried: with m_db null, store() returns early and look-ups find
    // nothing.
    if (!open()) {
        debugLog(QStringLiteral("[ImageDiskCache] cannot create the index; disk cache off"));
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

qint64 ImageDiskCache::nextUse()
{
    // Stamps strictly rise, even within one millisecond or after the clock is set back: with
    // m_lastUse at 1000 and the clock at 990, the result is 1001.
    m_lastUse = std::max(m_lastUse + 1, QDateTime::currentMSecsSinceEpoch());
    return m_lastUse;
}

std::optional<QByteArray> ImageDiskCache::read(const QString &url)
{
    const std::lock_guard lock(m_mutex);
    // Kept outside the inner block, which ends the SELECT before the statements further down run.
    QString key;
    {
        ImageStatement find(m_db, "SELECT key FROM images WHERE url = ?1");
        find.bind(1, url);
        const int rc = find.step();
        if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) {
            rebuild();
            return std::nullopt;
        }
        if (rc != SQLITE_ROW)
            return std::nullopt;
        key = find.text(0);
    }
    QFile file(filePath(key));
    if (!file.open(QIODevice::ReadOnly)) {
        // A row whose file cannot be read is dropped, so it no longer counts towards the total.
        // remove() takes the mutex again, which is why it is recursive.
        remove(url);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // A failed update is ignored: the bytes are still good and only the eviction order suffers.
    ImageStatement touch(m_db, "UPDATE images SET last_used = ?1 WHERE url = ?2");
    touch.bind(1, nextUse());
    touch.bind(2, url);
    (void)touch.step();
    return bytes;
}

void ImageDiskCache::store(const QString &url, const QByteArray &bytes)
{
    const std::lock_guard lock(m_mutex);
    // An image over the limit would push out the other entries and then itself.
    if (!m_db || bytes.size() > m_maxBytes)
        return;
    const QString key = keyFor(url);
    // QSaveFile replaces the target only on commit, so a failed write keeps the earlier file. The
    // row follows the commit and so does not describe a half-written one.
    QSaveFile file(filePath(key));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return;
    // The address is the primary key, so storing it again replaces the row and its old size is not
    // counted twice.
    ImageStatement put(m_db, "INSERT OR REPLACE INTO images (url, key, size, last_used)"
                             " VALUES (?1, ?2, ?3, ?4)");
    put.bind(1, url);
    put.bind(2, key);
    put.bind(3, static_cast<qint64>(bytes.size()));
    put.bind(4, nextUse());
    const int rc = put.step();
    if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) {
        rebuild();
        return;
    }
    evictLocked();
}

// Runs with m_mutex held by store(). With a limit of 100 and sizes 40, 50 and 30 from the oldest
// on, the total of 120 falls to 80 after one removal and the loop stops.
void ImageDiskCache::evictLocked()
{
    qint64 total = totalBytes();
    while (total > m_maxBytes) {
        QString url;
        QString key;
        qint64 size = 0;
        {
            ImageStatement oldest(m_db,
                                  "SELECT url, key, size FROM images ORDER BY last_used LIMIT 1");
            if (oldest.step() != SQLITE_ROW)
                return;
            url = oldest.text(0);
            key = oldest.text(1);
            size = oldest.integer(2);
        }
        QFile::remove(filePath(key));
        ImageStatement drop(m_db, "DELETE FROM images WHERE url = ?1");
        drop.bind(1, url);
        // A row that could not be deleted must not be subtracted, or the total would fall below
        // what the index holds.
        if (drop.step() != SQLITE_DONE)
            return;
        total -= size;
    }
}

void ImageDiskCache::remove(const QString &url)
{
    const std::lock_guard lock(m_mutex);
    // The name comes from the address, not the index, so a file without a row is removed too.
    QFile::remove(filePath(keyFor(url)));
    ImageStatement drop(m_db, "DELETE FROM images WHERE url = ?1");
    drop.bind(1, url);
    (void)drop.step();
}

void ImageDiskCache::clear()
{
    const std::lock_guard lock(m_mutex);
    // Only image files are matched; the index stays open and just loses its rows.
    QDir dir(m_directory);
    for (const QString &name :
         dir.entryList({QStringLiteral("*") + QLatin1String(kImageSuffix)}, QDir::Files))
        dir.remove(name);
    (void)exec("DELETE FROM images");
}

bool ImageDiskCache::contains(const QString &url) const
{
    const std::lock_guard lock(m_mutex);
    // Asks the index alone, without marking a use; a file that has vanished still counts until
    // read() notices.
    ImageStatement find(m_db, "SELECT 1 FROM images WHERE url = ?1");
    find.bind(1, url);
    return find.step() == SQLITE_ROW;
}

qint64 ImageDiskCache::totalBytes() const
{
    const std::lock_guard lock(m_mutex);
    // SUM over no rows is NULL, which COALESCE turns into 0. A failed query also gives 0, so
    // evictLocked() then removes nothing.
    ImageStatement sum(m_db, "SELECT COALESCE(SUM(size), 0) FROM images");
    return sum.step() == SQLITE_ROW ? sum.integer(0) : 0;
}

int ImageDiskCache::entryCount() const
{
    const std::lock_guard lock(m_mutex);
    ImageStatement count(m_db, "SELECT COUNT(*) FROM images");
    return count.step() == SQLITE_ROW ? static_cast<int>(count.integer(0)) : 0;
}

} // namespace tovra
