/*
 * Keeps two process-wide lists, the paths of empty hooks and the builders to run later, as
 * function-local statics that exist from their first use, whichever wiring calls first.
 */
#include "app/wiring/hook_check.h"

namespace tovra::wiring {

namespace {

QStringList &emptyList()
{
    static QStringList list;
    return list;
}

std::vector<std::function<void()>> &deferred()
{
    static std::vector<std::function<void()>> builders;
    return builders;
}

} // namespace

const QStringList &emptyHooks()
{
    return emptyList();
}

void reportEmptyHook(const QString &path)
{
    if (!emptyList().contains(path))
        emptyList().append(path);
}

void forgetEmptyHook(const QString &path, qsizetype from)
{
    const qsizetype at = emptyList().indexOf(path, from);
    if (at >= 0)
        emptyList().removeAt(at);
}

void addDeferredHooks(std::function<void()> build)
{
    deferred().push_back(std::move(build));
}

void buildDeferredHooks()
{
    // A builder must not call addDeferredHooks: growing the vector would invalidate this loop.
    for (const auto &build : deferred())
        build();
}

} // namespace tovra::wiring
