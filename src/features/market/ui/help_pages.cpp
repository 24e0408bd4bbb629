/*
 * Reads a bundled help page from the assets directory at each call; a file that cannot be opened
 * gives an empty string and a debug line.
 */
#include "features/market/ui/help_pages.h"

#include "core/debug_log.h"
#include "core/i18n.h"

#include <QFile>

namespace tovra::market {

QString helpPage(const QString &name)
{
    QFile file(assetsDir() + QStringLiteral("/help/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        debugLog(QStringLiteral("help: no page ") + name);
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace tovra::market
