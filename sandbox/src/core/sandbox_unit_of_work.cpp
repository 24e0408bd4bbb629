#include "sandbox_unit_of_work.h"

#include "sandbox_context.h"
#include "sandbox_http.h"

#include <sqlite3.h>

namespace tovra::sandbox {

SandboxUnitOfWork::SandboxUnitOfWork(SandboxContext &context) : m_context(context)
{
    m_outermost = m_context.openUnitsOfWork == 0;
    sqlite3 *db = m_context.store.handle();
    m_began = db && sqlite3_get_autocommit(db) != 0;
    if (m_began) {
        // Deferred: a unit that only reads takes no lock and costs next to nothing, and its
        // first write is where a stop or a full disk strikes.
        (void)m_context.store.cached("BEGIN").step();
    } else {
        // An inner unit that gives up undoes only its own part.
        m_savepoint = "unit" + std::to_string(m_context.openUnitsOfWork);
        (void)m_context.store.cached(("SAVEPOINT " + m_savepoint).c_str()).step();
    }
    m_unannouncedBefore = m_context.unannounced.size();
    m_afterCommitBefore = m_context.awaitingCommit.size();
    ++m_context.openUnitsOfWork;
}

SandboxUnitOfWork::~SandboxUnitOfWork()
{
    if (m_committed)
        return;
    --m_context.openUnitsOfWork;
    try {
        m_context.store.exec(
            m_began ? "ROLLBACK"
                    : ("ROLLBACK TO " + m_savepoint + "; RELEASE " + m_savepoint).c_str());
    } catch (...) {
        // Nothing left to undo (SQLite gave the transaction up itself), or the outer unit's own
        // rollback undoes it then.
    }
    m_context.unannounced.resize(m_unannouncedBefore);
    m_context.awaitingCommit.resize(m_afterCommitBefore);
    // The rollback may have undone what the caches hold.
    m_context.documentCache.clear();
    m_context.accountCache.clear();
}

void SandboxUnitOfWork::commit()
{
    if (!m_began) {
        // Kept until the outer unit commits or rolls back.
        (void)m_context.store.cached(("RELEASE " + m_savepoint).c_str()).step();
    } else if (m_context.store.inTransaction()) {
        // A stop just before this keeps nothing of the unit.
        m_context.store.cached("COMMIT").run();
    } else {
        (void)m_context.store.cached("COMMIT").step(); // it read only
    }
    m_committed = true;
    // Closed: what runs from here on (the listeners too) is no part of it.
    --m_context.openUnitsOfWork;
    if (m_outermost)
        announce();
}

void SandboxUnitOfWork::announce()
{
    // Listeners hear only of what is stored.
    std::map<QString, DocumentPtr> committed;
    QStringList paths;
    for (auto &[path, document] : m_context.unannounced) {
        if (!committed.contains(path))
            paths.append(path);
        committed.insert_or_assign(path, std::move(document));
    }
    m_context.unannounced.clear();
    std::vector<std::function<void()>> work = std::move(m_context.awaitingCommit);
    m_context.awaitingCommit.clear();
    if (m_context.documentsChanged && !paths.isEmpty()) {
        m_context.committed = &committed;
        m_context.documentsChanged(paths);
        m_context.committed = nullptr;
    }
    for (const auto &step : work)
        step();
}

void announceDocuments(SandboxContext &context, std::map<QString, DocumentPtr> documents)
{
    if (context.openUnitsOfWork > 0) {
        for (auto &[path, document] : documents)
            context.unannounced.emplace_back(path, std::move(document));
        return;
    }
    if (!context.documentsChanged || documents.empty())
        return;
    QStringList paths;
    for (const auto &entry : documents)
        paths.append(entry.first);
    context.committed = &documents;
    context.documentsChanged(paths);
    context.committed = nullptr;
}

void afterCommit(SandboxContext &context, std::function<void()> work)
{
    if (context.openUnitsOfWork > 0)
        context.awaitingCommit.push_back(std::move(work));
    else
        work();
}

HttpResponse inUnitOfWork(SandboxContext &context, const std::function<HttpResponse()> &handler)
{
    SandboxUnitOfWork work(context);
    HttpResponse response = handler();
    if (response.status < 400 && !response.later)
        work.commit();
    return response;
}

} // namespace tovra::sandbox
