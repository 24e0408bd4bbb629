#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace tovra::test {
namespace {

const QString kKeyLiteral = QStringLiteral(R"re("([a-z][a-z0-9]*(?:_[a-z0-9]+)+)")re");

bool emitsError(const QString &line)
{
    // The sandbox's refusals leave through these: the backend's failure answer, a refusal value
    // and an order's end.
    static const QRegularExpression call(QStringLiteral(R"(\w*(Fail|Refusal|finish)\s*\()"));
    return call.match(line).hasMatch();
}

/// Every refusal key the sandbox's sources can send: a snake_case text handed straight to a
/// refusal, or kept in a constant that is handed to one or returned.
QSet<QString> sandboxErrorKeys()
{
    static const QRegularExpression literal(kKeyLiteral);
    static const QRegularExpression constant(
        QStringLiteral(R"(const\s+QString\s+(k\w+)\s*=\s*QStringLiteral\()") + kKeyLiteral +
        QStringLiteral(R"(\))"));
    QSet<QString> keys;
    QDirIterator files(QStringLiteral(TOVRA_SANDBOX_SOURCES), {QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        const QStringList lines = source.split(QLatin1Char('\n'));
        QHash<QString, QString> constants;
        for (const QString &line : lines) {
            if (const auto match = constant.match(line); match.hasMatch())
                constants.insert(match.captured(1), match.captured(2));
            else if (emitsError(line)) {
                for (auto it = literal.globalMatch(line); it.hasNext();)
                    keys.insert(it.next().captured(1));
            }
        }
        for (auto it = constants.cbegin(); it != constants.cend(); ++it) {
            const QRegularExpression used(
                QStringLiteral(R"((return\s+|\{\s*|\w*(Fail|Refusal|finish)\s*\(.*))") +
                QRegularExpression::escape(it.key()) + QStringLiteral(R"(\b)"));
            if (used.match(source).hasMatch())
                keys.insert(it.value());
        }
    }
    return keys;
}

QJsonObject translations(const char *locale)
{
    QFile file(QStringLiteral(TOVRA_TRANSLATIONS) + QLatin1Char('/') + QLatin1String(locale) +
               QStringLiteral(".json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << locale;
    return QJsonDocument::fromJson(file.readAll()).object();
}

TEST(SandboxErrorKeys, EveryKeyTheSandboxCanSendHasAVietnameseAndAnEnglishText)
{
    const QSet<QString> keys = sandboxErrorKeys();
    // The walk finds what it must: a refusal constant and a key handed straight to one.
    ASSERT_TRUE(keys.contains(QStringLiteral("order_cannot_cancel")));
    ASSERT_TRUE(keys.contains(QStringLiteral("order_engine_unavailable")));
    ASSERT_TRUE(keys.contains(QStringLiteral("market_closed")));
    EXPECT_FALSE(keys.contains(QStringLiteral("ledger_seeded")))
        << "a stored marker, not a refusal";
    for (const char *locale : {"vi", "en"}) {
        const QJsonObject texts = translations(locale);
        for (const QString &key : keys) {
            const QString text = texts.value(key).toString();
            EXPECT_FALSE(text.isEmpty() || text == key)
                << "\"" << key.toStdString() << "\" has no " << locale << " text";
        }
    }
}

} // namespace
} // namespace tovra::test
