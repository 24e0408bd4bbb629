#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace tovra::sandbox {

/// The disk (or the database's size limit) has no room for a write: nothing of the write is
/// kept, and it may succeed once there is room again.
class SandboxStoreFull : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// One prepared statement; values are always bound, never spliced into the SQL.
class SandboxStatement
{
public:
    SandboxStatement(sqlite3 *db, const char *sql);
    ~SandboxStatement();
    SandboxStatement(const SandboxStatement &) = delete;
    SandboxStatement &operator=(const SandboxStatement &) = delete;

    SandboxStatement &bind(int index, const QString &value);
    SandboxStatement &bind(int index, const QByteArray &value);
    SandboxStatement &bind(int index, qint64 value);
    /// Named apart: an int would fit both this and the whole-number one.
    SandboxStatement &bindReal(int index, double value);
    SandboxStatement &bindNull(int index);
    /// true while a row is available.
    bool step();
    /// Ready to run again, its values unbound.
    void reset();
    /// Runs to completion; throws on failure.
    void run();

    [[nodiscard]] QString text(int column) const;
    [[nodiscard]] QByteArray blob(int column) const;
    [[nodiscard]] qint64 integer(int column) const;
    [[nodiscard]] double real(int column) const;
    [[nodiscard]] bool isNull(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

class SandboxCheckpointer;

/// The sandbox's SQLite database, held by one store at a time: a second one (another sandbox on
/// the same data folder) is refused.
class SandboxStore
{
public:
    SandboxStore();
    ~SandboxStore();
    SandboxStore(const SandboxStore &) = delete;
    SandboxStore &operator=(const SandboxStore &) = delete;

    /// `checkpointed` (tests) runs on the checkpointer's thread after each checkpoint.
    bool open(const QString &file, QString *error, std::function<void()> checkpointed = {});
    void close();
    void exec(const char *sql);
    [[nodiscard]] SandboxStatement prepare(const char *sql) const
    {
        return SandboxStatement(m_db, sql);
    }
    /// The same, prepared once and kept while the store is open, for the statements of every
    /// write; reset at each call, so one use must end before the next begins.
    [[nodiscard]] SandboxStatement &cached(const char *sql) const;
    [[nodiscard]] std::optional<QString> meta(const QString &key) const;
    void setMeta(const QString &key, const QString &value);
    /// A transaction is open and has written: what it wrote may yet be rolled back.
    [[nodiscard]] bool inTransaction() const;
    [[nodiscard]] sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    /// Held locked while the store is open.
    int m_lockFile = -1;
    std::unique_ptr<SandboxCheckpointer> m_checkpointer;
    mutable std::unordered_map<std::string, std::unique_ptr<SandboxStatement>> m_cached;
};

/// Runs a block inside one transaction; rolls back when it throws. Opened inside another, it is
/// a savepoint of that one: kept or undone with it.
class SandboxTransaction
{
public:
    explicit SandboxTransaction(SandboxStore &store);
    ~SandboxTransaction();
    void commit();

private:
    SandboxStore &m_store;
    bool m_nested = false;
    bool m_done = false;
};

} // namespace tovra::sandbox
