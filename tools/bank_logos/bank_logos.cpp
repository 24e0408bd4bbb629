// Paints the bank logos the sandbox serves: the bank's short code in white on a rounded square
// of its colour, one per bank of the fixture's money.json.
//
//   bank_logos <fixtures folder>      (the sandbox's: sandbox/fixtures)
//
// Writes storage/<logo> under it for every bank ("banks/vcb.png").

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>

namespace {

using Json = nlohmann::json;

constexpr int kLogoSize = 96;

QImage paintBankLogo(const QString &code, const QColor &fill)
{
    QImage image(kLogoSize, kLogoSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(2, 2, kLogoSize - 4, kLogoSize - 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 20, 20);
    // A lighter band along the bottom, so a dark logo keeps its edge on a dark row.
    painter.setBrush(QColor(255, 255, 255, 46));
    painter.drawRoundedRect(QRectF(box.left() + 14, box.bottom() - 20, box.width() - 28, 6), 3, 3);

    QFont font(QStringLiteral("Roboto"));
    font.setWeight(QFont::Black);
    font.setPixelSize(34);
    // Drawn as a path, so the letters are centred whatever the font's line metrics.
    QPainterPath text;
    text.addText(0, 0, font, code);
    const double scale = std::min(1.0, (box.width() - 20) / text.boundingRect().width());
    text = QTransform::fromScale(scale, scale).map(text);
    text.translate(box.center() - QPointF(0, 4) - text.boundingRect().center());
    painter.setBrush(Qt::white);
    painter.drawPath(text);
    painter.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bank_logos <fixtures folder>\n");
        return 2;
    }
    const QDir fixtures(QString::fromLocal8Bit(argv[1]));
    QFile file(fixtures.filePath(QStringLiteral("money.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        return 1;
    }
    const Json money = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (money.is_discarded() || !money.contains("banks")) {
        std::fprintf(stderr, "%s is not a money fixture\n", qPrintable(file.fileName()));
        return 1;
    }
    const QDir storage(fixtures.filePath(QStringLiteral("storage")));
    for (const Json &bank : money["banks"]) {
        const QString logo = QString::fromStdString(bank.value("logo", std::string()));
        const QString code = QString::fromStdString(bank.value("short_name", std::string()));
        if (logo.isEmpty() || code.isEmpty())
            continue;
        const QColor fill(QString::fromStdString(bank.value("color", std::string("#1E62D0"))));
        const QString path = storage.filePath(logo);
        if (!QDir().mkpath(QFileInfo(path).path()) ||
            !paintBankLogo(code, fill.isValid() ? fill : QColor(0x1E, 0x62, 0xD0)).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
