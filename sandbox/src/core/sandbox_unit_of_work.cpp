#include "sandbox_unit_of_work.h"

#include "sandbox_context.h"
#include "sandbox_http.h"

#include <map>

namespace tovra::sandbox {

SandboxUnitOfWork::SandboxUnitOfWork(SandboxContext &context) : m_context(context)
{
    if (m_context.openUnitsOfWork == 0)
        m_transaction.emplace(m_context.store);
    ++m_context.openUnitsOfWork;
}

SandboxUnitOfWork::~SandboxUnitOfWork()
{
    --m_context.openUnitsOfWork;
    if (!m_transaction || m_committed)
        return;
    m_transaction.reset(); // rolled back
    m_context.unannounced.clear();
    // The rollback may have undone what the caches hold.
    m_context.documentCache.clear();
    m_context.accountCache.clear();
}

void SandboxUnitOfWork::commit()
{
    if (!m_transaction)
        return; // the outer unit commits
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
