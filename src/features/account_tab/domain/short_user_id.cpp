#include "features/account_tab/domain/short_user_id.h"

namespace tovra::account_tab {

QString shortUserId(const QString &id)
{
    if (id.isEmpty())
        return QStringLiteral("--");
    // Ids have at least four characters; a shorter one is shown whole.
    if (id.size() < 4)
        return id;
    return id.left(4) + QStringLiteral("...") + id.right(4);
}

QString accountFooterText(const QString &version, const QString &id)
{
    return QStringLiteral("Phiên bản: ") + version + QStringLiteral(" - ID: ") + shortUserId(id);
}

} // namespace tovra::account_tab
