/*
 * Formats an optional time with the C locale, so the text does not vary with the system's
 * language.
 */
#include "shared/datetime/datetime_extension.h"

#include <QLocale>

namespace tovra::DisplayDate {

QString displayDeviceTimeZone(const std::optional<QDateTime> &time)
{
    if (!time || !time->isValid())
        return QStringLiteral("-");
    return QLocale::c().toString(time->toLocalTime(), QStringLiteral("dd/MM/yyyy - HH:mm:ss"));
}

} // namespace tovra::DisplayDate
