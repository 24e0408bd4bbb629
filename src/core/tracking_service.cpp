/*
 * Turns tracking calls into text lines for the debug log and passes social events on to an
 * optional client. Both recordError overloads end in the same log line, the exception one by way
 * of exceptionText. Parameters are rendered by variantText, which calls itself for nested maps and
 * lists.
 */
#include "core/tracking_service.h"

#include "core/debug_log.h"

#include <QStringList>

#include <stdexcept>

namespace tovra {

TrackingService &TrackingService::shared()
{
    static TrackingService instance;
    return instance;
}

void TrackingService::trackFirebaseEvent(const QString &name,
                                         const std::optional<QVariantMap> &parameters)
{
    // Absent parameters are logged as "null", an empty map as "{}", so the two stay
    // distinguishable.
    debugLog(QStringLiteral("ANALYTICS_FIREBASE_EVENT: ") + name + QLatin1Char(' ') +
             (parameters ? variantText(*parameters) : QStringLiteral("null")));
}

void TrackingService::trackScreen(const QString &name)
{
    debugLog(QStringLiteral("ANALYTICS_FIREBASE_SCREEN_VIEW: ") + name);
}

void TrackingService::trackFacebookEvent(const QString &name, const QVariantMap &parameters)
{
    // With no client installed the event is dropped without a log line.
    if (!m_appEvents)
        return;
    QVariantMap present;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (it.value().isValid() && !it.value().isNull())
            present.insert(it.key(), it.value());
    }
    try {
        m_appEvents(name, present);
    } catch (...) {
        // A missing or failing app-events client never affects the caller.
    }
}

void TrackingService::recordError(std::exception_ptr error)
{
    recordError(exceptionText(error));
}

void TrackingService::recordError(const QString &description)
{
    debugLog(QStringLiteral("ERROR: ") + description);
}

void TrackingService::setAppEventsClient(AppEventsClient client)
{
    // An empty function switches forwarding off again, since trackFacebookEvent tests it before
    // each call.
    m_appEvents = std::move(client);
}

QString variantText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    if (value.typeId() == QMetaType::QVariantMap) {
        QStringList parts;
        const auto map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << it.key() + QStringLiteral(": ") + variantText(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    // A string list takes the same path, as toList() turns its entries into variants; a list of
    // "a" and an invalid value gives "[a, null]".
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        QStringList parts;
        const auto list = value.toList();
        for (const auto &item : list)
            parts << variantText(item);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (value.canConvert<QString>())
        return value.toString();
    // A value with no string form is shown by its type name.
    return QString::fromLatin1(value.typeName());
}

QString exceptionText(std::exception_ptr error)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so it is answered first.
    if (!error)
        return QStringLiteral("null");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace tovra
