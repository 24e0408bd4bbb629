#include "sandbox_unit_of_work.h"

#include "sandbox_context.h"
#include "sandbox_http.h"

#include <map>

namespace tovra::sandbox {

SandboxUnitOfWork::SandboxUnitOfWork(SandboxContext &context) : m_context(context)
{
    if (m_context.openUnitsOfWork == 0) {
        m_transaction.emplace(m_context.store);
    } else {
        // An inner unit that gives up undoes only its own part.
        m_savepoint = "unit" + std::to_string(m_context.openUnitsOfWork);
        m_context.store.exec(("SAVEPOINT " + m_savepoint).c_str());
        m_unannouncedBefore = m_context.unannounced.size();
    }
    ++m_context.openUnitsOfWork;
}

SandboxUnitOfWork::~SandboxUnitOfWork()
{
    --m_context.openUnitsOfWork;
    if (m_committed)
        return;
    if (m_transaction) {
        m_transaction.reset(); // rolled back
        m_context.unannounced.clear();
    } else {
        try {
            m_context.store.exec(
                ("ROLLBACK TO " + m_savepoint + "; RELEASE " + m_savepoint).c_str());
        } catch (...) {
            // The outer unit's own rollback undoes it then.
        }
        m_context.unannounced.resize(m_unannouncedBefore);
    }
    // The rollback may have undone what the caches hold.
    m_context.documentCache.clear();
    m_context.accountCache.clear();
}

void SandboxUnitOfWork::commit()
{
    if (!m_transaction) {
        // Kept until the outer unit commits or rolls back.
        m_context.store.exec(("RELEASE " + m_savepoint).c_str());
        m_committed = true;
        return;
    }
    m_transaction->commit();
    m_committed = true;
    // Listeners hear only of what is stored.
    std::map<QString, DocumentPtr> committed;
    QStringList paths;
    for (auto &document : m_context.unannounced) {
        paths.append(document->path);
        committed.insert_or_assign(document->path, std::move(document));
    }
    m_context.unannounced.clear();
    if (m_context.documentsChanged && !paths.isEmpty()) {
        m_context.committed = &committed;
        m_context.documentsChanged(paths);
        m_context.committed = nullptr;
    }
}

void announceOnCommit(SandboxContext &context, const DocumentPtr &document)
{
    if (context.openUnitsOfWork == 0) {
        writeDocumentAnnounced(context, document);
        return;
    }
    writeDocument(context, document);
    context.unannounced.push_back(document);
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
