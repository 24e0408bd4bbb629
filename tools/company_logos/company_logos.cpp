// Paints the pictures the sandbox serves for its market: a round lettered logo per symbol, a
// pictogram per industry and a picture per news article, from the symbols, industries and news of
// the fixture's market.json.
//
//   company_logos <fixtures folder>      (the sandbox's: sandbox/fixtures)
//
// Writes storage/stocks/images/<symbol>.png, storage/public/industries/<icb code>.png and
// storage/news/<id>.png under it.

#include "market_picture_painters.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>

#include <cstdio>

namespace {

using Json = nlohmann::json;

// A missing key gives an empty string, but a value that is present and not a string makes the JSON
// library throw.
QString text(const Json &row, const char *key)
{
    return QString::fromStdString(row.value(key, std::string()));
}

bool save(const QImage &image, const QDir &folder, const QString &name)
{
    // mkpath() also succeeds when the folder exists, so it can run again for each picture.
    if (!QDir().mkpath(folder.path()) ||
        !image.save(folder.filePath(name + QStringLiteral(".png")))) {
        std::fprintf(stderr, "cannot write %s/%s.png\n", qPrintable(folder.path()),
                     qPrintable(name));
        return false;
    }
    return true;
}

} // namespace

// Returns 2 for wrong arguments and 1 for an unreadable fixture or a failed write. The first
// failed write ends the run, leaving the pictures already written in place.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: company_logos <fixtures folder>\n");
        return 2;
    }
    const QDir fixtures(QString::fromLocal8Bit(argv[1]));
    QFile file(fixtures.filePath(QStringLiteral("market.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        return 1;
    }
    // With exceptions switched off, malformed text yields a discarded value, which the next check
    // catches together with a fixture that has no symbols.
    const Json market = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (market.is_discarded() || !market.contains("symbols")) {
        std::fprintf(stderr, "%s is not a market fixture\n", qPrintable(file.fileName()));
        return 1;
    }
    const QDir storage(fixtures.filePath(QStringLiteral("storage")));
    const QDir logos(storage.filePath(QStringLiteral("stocks/images")));
    // Filled while the logos are painted and read again for the news, so the symbols loop has to
    // run first.
    QHash<QString, QColor> brand;
    for (const Json &row : market["symbols"]) {
        const QString symbol = text(row, "symbol");
        // The fixture keeps colours without the leading '#'. An empty or malformed one gives an
        // invalid QColor, and the fallback blue is stored in its place.
        const QColor fill(QStringLiteral("#") + text(row, "color"));
        brand.insert(symbol, fill.isValid() ? fill : QColor(0x44, 0x8A, 0xFF));
        if (!save(tovra::tools::paintCompanyLogo(symbol, brand.value(symbol)), logos, symbol))
            return 1;
    }
    const QDir industries(storage.filePath(QStringLiteral("public/industries")));
    // Unlike the symbols, industries and news may be absent and then count as empty lists.
    for (const Json &row : market.value("industries", Json::array())) {
        const QString code = text(row, "icb_code");
        if (!save(tovra::tools::paintIndustryIcon(code), industries, code))
            return 1;
    }
    const QDir news(storage.filePath(QStringLiteral("news")));
    for (const Json &row : market.value("news", Json::array())) {
        QStringList symbols;
        for (const Json &symbol : row.value("stocks", Json::array()))
            symbols.append(QString::fromStdString(symbol.get<std::string>()));
        // An article takes the colour of its first stock. One without stocks, or whose first stock
        // is not among the symbols, gets the default blue.
        const QColor tone = symbols.isEmpty()
                                ? QColor(0x1E, 0x62, 0xD0)
                                : brand.value(symbols.front(), QColor(0x1E, 0x62, 0xD0));
        // The id serves twice, as the seed of the drawing and as the file name.
        if (!save(tovra::tools::paintNewsPicture(text(row, "id"), symbols, tone), news,
                  text(row, "id")))
            return 1;
    }
    return 0;
}
