#include "features/account_tab/domain/short_user_id.h"

#include "core/i18n.h"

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
    return i18n(QStringLiteral("account_footer"),
                {{QStringLiteral("version"), version}, {QStringLiteral("id"), shortUserId(id)}});
}

} // namespace tovra::account_tab
