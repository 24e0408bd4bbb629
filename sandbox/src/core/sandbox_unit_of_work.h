#pragma once

#include "sandbox_document_store.h"
#include "sandbox_store.h"

#include <functional>
#include <optional>
#include <string>

namespace tovra::sandbox {

class SandboxContext;
struct HttpResponse;

/// One write of money: what it changes in the books, its records, documents and notifications
/// lands in one transaction or not at all. Documents written through `announceOnCommit` are heard
/// by listeners only once the outermost unit commits; a unit opened inside another joins it as a
/// savepoint. Leaving without `commit` (a refusal, an exception) rolls back what the unit wrote:
/// an inner unit its own part, the outermost everything.
class SandboxUnitOfWork
{
public:
    explicit SandboxUnitOfWork(SandboxContext &context);
    ~SandboxUnitOfWork();
    SandboxUnitOfWork(const SandboxUnitOfWork &) = delete;
    SandboxUnitOfWork &operator=(const SandboxUnitOfWork &) = delete;

    void commit();

private:
    SandboxContext &m_context;
    std::optional<SandboxTransaction> m_transaction;
    /// An inner unit's savepoint, and how many documents awaited announcing when it opened.
    std::string m_savepoint;
    std::size_t m_unannouncedBefore = 0;
    bool m_committed = false;
};

/// Writes a document of the sandbox's own making (a result, a notification); its listeners hear
/// of it once the open unit of work commits, at once when none is open.
void announceOnCommit(SandboxContext &context, const DocumentPtr &document);

/// A route that writes money: its handler runs in one unit of work, kept when the answer is a
/// success and rolled back when it is a refusal.
[[nodiscard]] HttpResponse inUnitOfWork(SandboxContext &context,
                                        const std::function<HttpResponse()> &handler);

} // namespace tovra::sandbox
