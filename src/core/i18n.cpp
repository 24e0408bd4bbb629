#include "core/i18n.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tovra {

namespace {

struct Catalog
{
    QString locale;
    QHash<QString, QString> texts;
};

Catalog &catalog()
{
    static Catalog instance;
    return instance;
}

void flatten(const json::Json &node, const QString &prefix, QHash<QString, QString> &out)
{
    for (auto it = node.begin(); it != node.end(); ++it) {
        const QString key = prefix.isEmpty()
                                ? QString::fromStdString(it.key())
                                : prefix + QLatin1Char('.') + QString::fromStdString(it.key());
        if (it->is_object())
            flatten(*it, key, out);
        else if (it->is_string())
            out.insert(key, QString::fromStdString(it->get<std::string>()));
    }
}

} // namespace

QString assetsDir()
{
    const QString fromEnv = qEnvironmentVariable("TOVRA_ASSETS_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
        if (QDir(beside).exists())
            return beside;
    }
    return QStringLiteral(TOVRA_SOURCE_ASSETS_DIR);
}

bool loadTranslations(const QString &locale)
{
    QFile file(assetsDir() + QStringLiteral("/translations/") + locale + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    try {
        const auto document = json::parse(file.readAll());
        if (!document.is_object())
            return false;
        QHash<QString, QString> texts;
        flatten(document, {}, texts);
        catalog() = {locale, std::move(texts)};
        return true;
    } catch (const json::JsonFormatError &) {
        return false;
    }
}

QString currentLocale()
{
    return catalog().locale;
}

QString i18n(const QString &key, const QHash<QString, QString> &named)
{
    QString text = catalog().texts.value(key, key);
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return text;
}

} // namespace tovra
