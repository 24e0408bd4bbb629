#include "core/i18n.h"

#include "core/json/json_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <optional>

namespace tovra {

namespace {

struct Catalog
{
    QString locale;
    QHash<QString, QString> texts;
    /// The translated texts, made on first use: only error texts ask.
    std::optional<QSet<QString>> values;
};

Catalog &catalog()
{
    static Catalog instance;
    return instance;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void flatten(json::Element node, const QString &prefix, QHash<QString, QString> &out)
{
    for (const json::Element::Member &member : node.members()) {
        const QString key = prefix.isEmpty() ? fromUtf8(member.key)
                                             : prefix + QLatin1Char('.') + fromUtf8(member.key);
        if (member.value.isObject())
            flatten(member.value, key, out);
        else if (member.value.isString())
            out.insert(key, fromUtf8(member.value.string()));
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
        // Read off the tape: the catalogue is needed before the first frame, a tree is not.
        const auto document = json::Document::parse(file.readAll());
        if (!document.root().isObject())
            return false;
        QHash<QString, QString> texts;
        texts.reserve(qsizetype(document.root().size()));
        flatten(document.root(), {}, texts);
        catalog() = {locale, std::move(texts), std::nullopt};
        return true;
    } catch (const json::JsonFormatError &) {
        return false;
    }
}

QString currentLocale()
{
    return catalog().locale;
}

bool isTranslatedText(const QString &text)
{
    Catalog &current = catalog();
    if (!current.values) {
        current.values.emplace();
        current.values->reserve(current.texts.size());
        for (const QString &value : std::as_const(current.texts))
            current.values->insert(value);
    }
    return current.values->contains(text);
}

QString i18n(const QString &key, const QHash<QString, QString> &named)
{
    // A count of one reads from the key's "_one" form where the language has one ("1 hour ago").
    const QHash<QString, QString> &texts = catalog().texts;
    const QString one = key + QStringLiteral("_one");
    const bool single = std::any_of(named.cbegin(), named.cend(),
                                    [](const QString &value) { return value == u"1"; });
    QString text = single && texts.contains(one) ? texts.value(one) : texts.value(key, key);
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return text;
}

} // namespace tovra
