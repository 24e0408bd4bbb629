#pragma once

#include "sandbox_stored_document.h"

#include <QString>

#include <functional>
#include <map>
#include <string>

namespace tovra::sandbox {

class SandboxContext;
struct HttpResponse;

/// One piece of work (a request, a timer's step): what it changes in the books, its records,
/// documents and notifications lands in one transaction or not at all. Documents written through
/// `announceOnCommit` are heard by listeners only once the outermost unit commits, and what else
/// leaves the process (`afterCommit`: mails, closed sockets) waits for it too; a unit opened
/// inside another joins it as a savepoint. Leaving without `commit` (a refusal, an exception)
/// rolls back what the unit wrote: an inner unit its own part, the outermost everything.
class SandboxUnitOfWork
{
public:
    explicit SandboxUnitOfWork(SandboxContext &context);
    ~SandboxUnitOfWork();
    SandboxUnitOfWork(const SandboxUnitOfWork &) = delete;
    SandboxUnitOfWork &operator=(const SandboxUnitOfWork &) = delete;

    void commit();

private:
    void announce();

    SandboxContext &m_context;
    /// The outermost unit: its commit is the one listeners wait for.
    bool m_outermost = false;
    /// It began the store's transaction, rather than a savepoint inside an open one.
    bool m_began = false;
    std::string m_savepoint;
    /// How much awaited the commit when it opened, so that a rollback drops its own part.
    std::size_t m_unannouncedBefore = 0;
    std::size_t m_afterCommitBefore = 0;
    bool m_committed = false;
};

/// Tells the listeners of these documents (nullptr: deleted), already written, once the open
/// unit of work commits; at once when none is open.
void announceDocuments(SandboxContext &context, std::map<QString, DocumentPtr> documents);

/// Runs `work` once the open unit of work commits, never when it rolls back; at once when none is
/// open. For what cannot be undone: a mail kept in the mail folder, sockets closed.
void afterCommit(SandboxContext &context, std::function<void()> work);

/// A route whose refusals keep nothing: its handler runs in one unit of work, kept when the answer
/// is a success and rolled back when it is a refusal.
[[nodiscard]] HttpResponse inUnitOfWork(SandboxContext &context,
                                        const std::function<HttpResponse()> &handler);

} // namespace tovra::sandbox
