/*
 * Turns a request's address and typed parameters into the final URL while the object is
 * constructed. queryParams walks the parameters in their given order and formatValue writes each
 * value as text before it is percent-encoded. The retry budget starts at 3 in a shared counter.
 */
#include "platform/api/api_input.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace tovra {

APIInput::APIInput(QString url, HTTPMethodAPI method) : APIInput(std::move(url), method, Options())
{}

APIInput::APIInput(QString url, HTTPMethodAPI method, Options options)
    : m_url(std::move(url))
    , m_method(method)
    , m_options(std::move(options))
    , m_retryCount(std::make_shared<int>(3))
{
    m_requestUrl = QUrl(m_url + queryParams(), QUrl::TolerantMode);
}

QString APIInput::formatValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // Shortest form that reads back as the same double. Whole numbers gain a decimal part, so
        // 12.0 gives "12" and then "12.0", while 0.5 and exponent forms stay as they are;
        // infinities and NaN get no suffix.
        QString text = QString::number(number, 'g', QLocale::FloatingPointShortest);
        if (qIsFinite(number) && !text.contains(QLatin1Char('.')) &&
            !text.contains(QLatin1Char('e')))
            text += QStringLiteral(".0");
        return text;
    }
    case QMetaType::QDateTime:
        // The literal Z holds only because of the conversion first: 09:30 at UTC+7 is sent as
        // 02:30Z.
        return value.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
               QLatin1Char('Z');
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return value.toString();
    }
}

QString APIInput::queryParams() const
{
    if (!m_options.parameters || m_options.parameters->isEmpty())
        return {};
    QString query = QStringLiteral("?");
    for (const auto &[key, value] : *m_options.parameters) {
        // Encoding key and value separately keeps a "&" or "=" inside them from splitting the
        // pair: "A&B" becomes "A%26B".
        query += QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
                 QString::fromLatin1(QUrl::toPercentEncoding(formatValue(value))) +
                 QLatin1Char('&');
    }
    return query;
}

} // namespace tovra
