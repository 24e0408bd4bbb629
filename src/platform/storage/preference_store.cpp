/*
 * Keeps typed preferences as text in one INI file through QSettings. A write puts a kind prefix
 * before the value's text; a read strips it and rebuilds the variant, and the typed getters then
 * insist on the kind asked for. The typed setters and getters share one write path and one read
 * path, so the text format lives in two helper functions.
 */
#include "platform/storage/preference_store.h"

#include <QDir>
#include <QLocale>
#include <QSettings>

#include <stdexcept>

namespace tovra {

namespace {

// INI files hold only text, so each value carries its kind: "b:true", "i:42", "d:1.5", "s:text".
QString prefEncode(const PreferenceStore::Value &value)
{
    if (const bool *b = std::get_if<bool>(&value))
        return *b ? QStringLiteral("b:true") : QStringLiteral("b:false");
    if (const qint64 *i = std::get_if<qint64>(&value))
        return QStringLiteral("i:") + QString::number(*i);
    // The shortest digits that read back as the same double: 0.1 becomes "d:0.1", and 1.0 becomes
    // "d:1", still a real by its prefix.
    if (const double *d = std::get_if<double>(&value))
        return QStringLiteral("d:") + QString::number(*d, 'g', QLocale::FloatingPointShortest);
    return QStringLiteral("s:") + std::get<QString>(value);
}

// The inverse of prefEncode: the first two characters choose the kind, the rest is the body. The
// text "b:true" is stored as "s:b:true" and comes back whole, since only the first prefix is cut.
// Text without a known prefix reads as nothing.
std::optional<PreferenceStore::Value> prefDecode(const QString &text)
{
    const QString body = text.mid(2);
    if (text.startsWith(QLatin1String("b:")))
        return PreferenceStore::Value(body == QLatin1String("true"));
    if (text.startsWith(QLatin1String("i:")))
        return PreferenceStore::Value(body.toLongLong());
    if (text.startsWith(QLatin1String("d:")))
        return PreferenceStore::Value(body.toDouble());
    if (text.startsWith(QLatin1String("s:")))
        return PreferenceStore::Value(body);
    return std::nullopt;
}

// A missing key gives nullopt, while a value of another kind throws. Nothing is converted: a key
// set to the integer 42 throws from getDouble.
template<class T>
std::optional<T> prefAs(const std::optional<PreferenceStore::Value> &value, const QString &key)
{
    if (!value)
        return std::nullopt;
    if (const T *typed = std::get_if<T>(&*value))
        return *typed;
    throw std::runtime_error("The preference \"" + key.toStdString() +
                             "\" holds another kind of value");
}

} // namespace

PreferenceStore::PreferenceStore(const QString &folder)
{
    QDir().mkpath(folder);
    m_settings = std::make_unique<QSettings>(folder + QStringLiteral("/preferences.ini"),
                                             QSettings::IniFormat);
}

// Defined here because the header only forward-declares QSettings, and unique_ptr needs the full
// type to delete it.
PreferenceStore::~PreferenceStore()
{
    m_settings->sync();
}

bool PreferenceStore::contains(const QString &key) const
{
    return m_settings->contains(key);
}

QStringList PreferenceStore::keys() const
{
    return m_settings->allKeys();
}

// Also nullopt when the key exists but its text has no known prefix, so contains() can be true for
// such a key.
std::optional<PreferenceStore::Value> PreferenceStore::value(const QString &key) const
{
    const QVariant stored = m_settings->value(key);
    if (!stored.isValid())
        return std::nullopt;
    return prefDecode(stored.toString());
}

std::optional<bool> PreferenceStore::getBool(const QString &key) const
{
    return prefAs<bool>(value(key), key);
}

std::optional<qint64> PreferenceStore::getInt(const QString &key) const
{
    return prefAs<qint64>(value(key), key);
}

std::optional<double> PreferenceStore::getDouble(const QString &key) const
{
    return prefAs<double>(value(key), key);
}

std::optional<QString> PreferenceStore::getString(const QString &key) const
{
    return prefAs<QString>(value(key), key);
}

void PreferenceStore::set(const QString &key, const Value &value)
{
    m_settings->setValue(key, prefEncode(value));
}

void PreferenceStore::setBool(const QString &key, bool value)
{
    set(key, value);
}
void PreferenceStore::setInt(const QString &key, qint64 value)
{
    set(key, value);
}
void PreferenceStore::setDouble(const QString &key, double value)
{
    set(key, value);
}
void PreferenceStore::setString(const QString &key, const QString &value)
{
    set(key, value);
}

// QSettings treats a slash as a group separator, so removing "a" also removes "a/b".
void PreferenceStore::remove(const QString &key)
{
    m_settings->remove(key);
}

void PreferenceStore::clear()
{
    m_settings->clear();
}

// Also picks up changes that others made to the file meanwhile.
void PreferenceStore::sync()
{
    m_settings->sync();
}

QString PreferenceStore::fileName() const
{
    return m_settings->fileName();
}

} // namespace tovra
