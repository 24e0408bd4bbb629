/*
 * Wraps one SQLite connection: opening it under a file lock, creating the schema, preparing
 * statements and grouping writes into transactions. Opening takes the lock first, then the
 * connection, the schema and last the checkpointer, which the write-ahead log hook informs after
 * commits; closing undoes this in an order that matters. Failed steps and scripts become
 * exceptions, and a transaction block that is left without a commit rolls back in its destructor.
 * Cached statements are shared by their SQL text, so their users must not overlap.
 */
#include "sandbox_store.h"
#include "sandbox_checkpointer.h"
#include "sandbox_crash_points.h"

#include <sqlite3.h>

#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tovra::sandbox {

namespace {

// Extended result codes keep the primary code in the low byte, so the mask makes variants compare
// alike: 778 & 0xff is 10, an I/O error, and is thrown as a plain `runtime_error`.
[[noreturn]] void throwStoreError(int code, const std::string &text)
{
    if ((code & 0xff) == SQLITE_FULL)
        throw SandboxStoreFull(text);
    throw std::runtime_error(text);
}

} // namespace

SandboxStatement::SandboxStatement(sqlite3 *db, const char *sql) : m_db(db)
{
    // SQLite leaves the statement null when preparing fails, so nothing leaks although the
    // destructor does not run after this throw.
    if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(db));
}

SandboxStatement::~SandboxStatement()
{
    sqlite3_finalize(m_statement);
}

// Indexes start at 1. `SQLITE_TRANSIENT` makes SQLite take its own copy, needed because `utf8` is
// gone when this returns. A null string is bound as empty text; writing NULL takes `bindNull`.
SandboxStatement &SandboxStatement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

SandboxStatement &SandboxStatement::bind(int index, const QByteArray &value)
{
    sqlite3_bind_blob(m_statement, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    return *this;
}

SandboxStatement &SandboxStatement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, value);
    return *this;
}

SandboxStatement &SandboxStatement::bindReal(int index, double value)
{
    sqlite3_bind_double(m_statement, index, value);
    return *this;
}

SandboxStatement &SandboxStatement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
    return *this;
}

bool SandboxStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwStoreError(rc, std::string("sqlite step: ") + sqlite3_errmsg(m_db));
}

void SandboxStatement::reset()
{
    // Resetting alone keeps the old values bound. Clearing them makes a parameter that is not
    // bound again read as NULL instead of the previous use's value.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void SandboxStatement::run()
{
    // Reached before the first step, when the statement has not changed anything yet.
    crashPointReached();
    while (step()) {
    }
}

QString SandboxStatement::text(int column) const
{
    // The text is fetched before its length, since fetching may convert the column to UTF-8 and
    // change the byte count. The result is copied because SQLite's buffer lasts only until the
    // next step, reset or conversion.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column)) : QString();
}

QByteArray SandboxStatement::blob(int column) const
{
    // SQLite gives a null pointer for a zero-length blob as well as for NULL, so both come back as
    // an empty array; `isNull` tells them apart.
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    return data ? QByteArray(data, sqlite3_column_bytes(m_statement, column)) : QByteArray();
}

qint64 SandboxStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double SandboxStatement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

bool SandboxStatement::isNull(int column) const
{
    // Ask this before `text` or `blob`: once a column has been converted, SQLite no longer defines
    // its type.
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

SandboxStore::SandboxStore() = default;

SandboxStore::~SandboxStore()
{
    close();
}

bool SandboxStore::open(const QString &file, QString *error, std::function<void()> checkpointed)
{
    close();
    // Released by the system however the process ends, so a killed sandbox leaves no stale lock.
    m_lockFile = ::open((file + QStringLiteral(".lock")).toLocal8Bit().constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFile < 0 || ::flock(m_lockFile, LOCK_EX | LOCK_NB) != 0) {
        if (error)
            *error = QStringLiteral("the data folder is in use by another sandbox");
        close();
        return false;
    }
    // SQLite usually hands out a connection even when opening fails, so the message is read from
    // it before `close` frees it.
    if (sqlite3_open(file.toUtf8().constData(), &m_db) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        close();
        return false;
    }
    try {
        // The market rewrites documents of some 10 KiB several times a second: on pages of
        // 16 KiB (new data folders only) such a row is one page rather than a chain of overflow
        // pages, each written to the log and later copied back.
        // The log is never cut back: it starts over before its bound, and writing over the
        // file costs less than cutting it, which held commits up for tens of milliseconds.
        exec("PRAGMA page_size=16384; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
             "PRAGMA foreign_keys=ON;");
        sqlite3_busy_handler(m_db, &sandboxShortBusyWait, nullptr);
        // Runs at every open, hence the IF NOT EXISTS. The index on email is partial, so many
        // accounts may have none, while the NOCASE column makes addresses that differ only in
        // ASCII case collide.
        exec(R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE IF NOT EXISTS accounts(
    uid TEXT PRIMARY KEY, email TEXT COLLATE NOCASE, password_hash TEXT, display_name TEXT, photo_url TEXT,
    email_verified INTEGER NOT NULL DEFAULT 0, disabled INTEGER NOT NULL DEFAULT 0, claims TEXT, provider TEXT,
    provider_subject TEXT, created_ms INTEGER, last_login_ms INTEGER, valid_since_s INTEGER NOT NULL DEFAULT 0,
    profile TEXT, token_generation INTEGER NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX IF NOT EXISTS accounts_email ON accounts(email) WHERE email IS NOT NULL AND email <> '';
CREATE TABLE IF NOT EXISTS refresh_tokens(hash TEXT PRIMARY KEY, uid TEXT NOT NULL, created_ms INTEGER);
CREATE TABLE IF NOT EXISTS documents(
    path TEXT PRIMARY KEY, parent TEXT NOT NULL, collection_id TEXT NOT NULL, fields TEXT NOT NULL,
    create_us INTEGER NOT NULL, update_us INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS documents_parent ON documents(parent);
CREATE INDEX IF NOT EXISTS documents_collection ON documents(collection_id);
CREATE TABLE IF NOT EXISTS objects(
    bucket TEXT NOT NULL, name TEXT NOT NULL, content_type TEXT, size INTEGER, md5 TEXT, token TEXT,
    generation INTEGER, created_us INTEGER, updated_us INTEGER, file TEXT, PRIMARY KEY(bucket, name));
CREATE TABLE IF NOT EXISTS otps(
    id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT, email TEXT, purpose TEXT, code_hash TEXT,
    expires_ms INTEGER, tries INTEGER NOT NULL DEFAULT 0, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS oob_codes(code_hash TEXT PRIMARY KEY, uid TEXT, kind TEXT, expires_ms INTEGER);
CREATE TABLE IF NOT EXISTS totp(
    uid TEXT NOT NULL, device_id TEXT NOT NULL, pin_hash TEXT, secret TEXT, enrolled INTEGER NOT NULL DEFAULT 0,
    blocked INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(uid, device_id));
CREATE TABLE IF NOT EXISTS totp_failures(uid TEXT PRIMARY KEY, count INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS request_replays(
    uid TEXT NOT NULL, request_key TEXT NOT NULL, method TEXT NOT NULL, path TEXT NOT NULL,
    status INTEGER NOT NULL, content_type TEXT, headers TEXT, body BLOB, secret INTEGER NOT NULL DEFAULT 0,
    created_ms INTEGER, PRIMARY KEY(uid, request_key));
)sql");
        // Data folders from before the token generation.
        if (!prepare("SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'token_generation'")
                 .step())
            exec("ALTER TABLE accounts ADD COLUMN token_generation INTEGER NOT NULL DEFAULT 0");
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        close();
        return false;
    }
    // Checkpoints sync the database file: the bulk of each runs on a thread of their own,
    // never inside a commit on the server's.
    m_checkpointer = std::make_unique<SandboxCheckpointer>(file, std::move(checkpointed));
    if (!m_checkpointer->errorString().isEmpty()) {
        if (error)
            *error = m_checkpointer->errorString();
        close();
        return false;
    }
    // SQLite calls this after a commit in WAL mode with the log's size in pages. A connection has
    // one such hook, so setting it also replaces SQLite's automatic checkpoints. It holds a raw
    // pointer to the checkpointer, which is why `close` unhooks it before destroying that object.
    sqlite3_wal_hook(
        m_db,
        [](void *checkpointer, sqlite3 *db, const char *, int pages) {
            static_cast<SandboxCheckpointer *>(checkpointer)->logGrew(pages, db);
            return SQLITE_OK;
        },
        m_checkpointer.get());
    return true;
}

// Also cleans up after an `open` that stopped halfway, so each part may be absent, and calling it
// twice is harmless.
void SandboxStore::close()
{
    m_cached.clear(); // finalised before the database closes
    if (m_db)
        sqlite3_wal_hook(m_db, nullptr, nullptr);
    // Closed first, so that the store's own connection is the last and folds the log back in.
    m_checkpointer.reset();
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
    // Closing the descriptor gives up the lock. It comes last so that another sandbox gets in only
    // once this connection is closed.
    if (m_lockFile >= 0)
        ::close(m_lockFile);
    m_lockFile = -1;
}

void SandboxStore::exec(const char *sql)
{
    char *message = nullptr;
    if (const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message); rc != SQLITE_OK) {
        const std::string text = message ? message : "unknown";
        sqlite3_free(message);
        throwStoreError(rc, "sqlite: " + text);
    }
}

// The returned reference survives later insertions because the map holds pointers, but not
// `close`. If preparing throws, the entry stays empty and the next call tries again.
SandboxStatement &SandboxStore::cached(const char *sql) const
{
    auto &statement = m_cached[sql];
    if (!statement)
        statement = std::make_unique<SandboxStatement>(m_db, sql);
    else
        statement->reset();
    return *statement;
}

// A missing key gives `nullopt`; a row whose value is NULL gives a null string.
std::optional<QString> SandboxStore::meta(const QString &key) const
{
    auto statement = prepare("SELECT value FROM meta WHERE key = ?");
    statement.bind(1, key);
    if (statement.step())
        return statement.text(0);
    return std::nullopt;
}

void SandboxStore::setMeta(const QString &key, const QString &value)
{
    prepare("INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)")
        .bind(1, key)
        .bind(2, value)
        .run();
}

bool SandboxStore::inTransaction() const
{
    // A transaction that has only read so far reads what is stored.
    return m_db && sqlite3_txn_state(m_db, nullptr) == SQLITE_TXN_WRITE;
}

// Autocommit is off exactly while a transaction is open, which tells nesting. BEGIN IMMEDIATE
// takes the write lock at once, so a conflict with another writer shows here rather than halfway
// through the block.
SandboxTransaction::SandboxTransaction(SandboxStore &store)
    : m_store(store), m_nested(store.handle() && sqlite3_get_autocommit(store.handle()) == 0)
{
    // Inside another transaction (a request's unit of work) it is a savepoint of that one.
    if (m_nested)
        (void)m_store.cached("SAVEPOINT transaction_block").step();
    else
        m_store.cached("BEGIN IMMEDIATE").run();
}

SandboxTransaction::~SandboxTransaction()
{
    if (!m_done) {
        try {
            // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE must follow.
            // Nested blocks share one name and SQLite picks the innermost, so they have to end in
            // reverse order. Errors are swallowed because a destructor must not throw, and SQLite
            // may already have rolled back by itself, as it can on a full disk.
            m_store.exec(m_nested ? "ROLLBACK TO transaction_block; RELEASE transaction_block"
                                  : "ROLLBACK");
        } catch (...) {
        }
    }
}

void SandboxTransaction::commit()
{
    if (m_nested)
        (void)m_store.cached("RELEASE transaction_block").step();
    else
        m_store.cached("COMMIT").run();
    // Set only after the statement succeeded: if COMMIT throws, the destructor still rolls back.
    m_done = true;
}

} // namespace tovra::sandbox
