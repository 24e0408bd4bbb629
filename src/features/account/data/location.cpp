/*
 * Reads a place from JSON and derives an accent-free copy of its name, so a search can match text
 * typed without accents.
 */
#include "features/account/data/location.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::account {

Location Location::fromMap(const nlohmann::ordered_json &map)
{
    Location location;
    location.id = json::requireInt(map, "id");
    location.name = json::requireString(map, "name");
    location.nameSearch = removeVietnameseAccents(location.name);
    return location;
}

QString removeVietnameseAccents(const QString &text)
{
    // Form D splits a letter from its accents: "ẵ" becomes "a" plus two combining marks, which the
    // loop drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // The barred d has no canonical decomposition, so it is mapped by hand.
        if (c == QChar(0x0111))
            plain.append(QLatin1Char('d'));
        else if (c == QChar(0x0110))
            plain.append(QLatin1Char('D'));
        else
            plain.append(c);
    }
    return plain;
}

} // namespace tovra::account
