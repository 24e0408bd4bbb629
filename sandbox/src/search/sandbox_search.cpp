/*
 * Loads the searchable fixture content and folds text, so that two texts can be matched regardless
 * of case and Vietnamese accents once both have gone through searchFolded().
 */
#include "sandbox_search.h"

#include "core/json/json_reader.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

std::vector<J> searchRows(const J &root, const char *key)
{
    std::vector<J> rows;
    for (const J &row : json::requireArray(root, key))
        rows.push_back(row);
    return rows;
}

QStringList searchWords(const J &root, const char *key)
{
    QStringList words;
    for (const J &word : json::requireArray(root, key))
        words.append(json::toQString(word.get<std::string>()));
    return words;
}

} // namespace

SearchCorpus loadSearchCorpus(const QString &fixturesDir)
{
    QFile file(QDir(fixturesDir).filePath(QStringLiteral("search.json")));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    const J root = json::parse(file.readAll());
    // The values must follow the field order of SearchCorpus; each pair shares a type, so swapped
    // ones would still compile.
    return SearchCorpus{searchWords(root, "hot_keywords"), searchWords(root, "keywords"),
                        searchRows(root, "news"), searchRows(root, "educations")};
}

QString searchFolded(const QString &text)
{
    QString folded;
    // Decomposition splits "ẵ" into a plain letter and marks, which are then dropped. "đ" has no
    // decomposition, hence its explicit mapping: "Đà Nẵng" becomes "da nang".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        folded.append(c == QChar(0x0111) || c == QChar(0x0110) ? QChar('d') : c.toLower());
    }
    return folded;
}

} // namespace tovra::sandbox
