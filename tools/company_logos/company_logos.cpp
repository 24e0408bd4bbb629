// Paints the round lettered company logos the sandbox serves for its seeded symbols.
//
//   company_logos <output folder>      (the sandbox's: sandbox/fixtures/storage/stocks/images)

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

struct CompanyLogo
{
    const char *symbol;
    QRgb fill;
};

// One colour per company, dark enough for white letters.
constexpr CompanyLogo kCompanyLogos[] = {
    {"ACV", 0xFF1565C0}, {"FPT", 0xFFEF6C00}, {"HPG", 0xFFC62828}, {"MWG", 0xFFF9A825},
    {"SHS", 0xFF00838F}, {"VCB", 0xFF2E7D32}, {"VNM", 0xFF283593},
};

constexpr int kLogoSize = 128;

QImage paintCompanyLogo(const CompanyLogo &logo)
{
    QImage image(kLogoSize, kLogoSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(2, 2, kLogoSize - 4, kLogoSize - 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(logo.fill));
    painter.drawEllipse(disc);
    // A lighter ring inside the edge, so the logos read as badges on white pages too.
    painter.setPen(QPen(QColor(255, 255, 255, 90), 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc.adjusted(8, 8, -8, -8));

    QFont font(QStringLiteral("Roboto"));
    font.setWeight(QFont::Black);
    font.setPixelSize(40);
    const QString letters = QString::fromLatin1(logo.symbol);
    // Drawn as a path: the letters stay centred whatever the font's line metrics.
    QPainterPath text;
    text.addText(0, 0, font, letters);
    const QRectF bounds = text.boundingRect();
    text.translate(disc.center() - bounds.center());
    painter.setPen(Qt::NoPen);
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
        std::fprintf(stderr, "usage: company_logos <output folder>\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(output.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const CompanyLogo &logo : kCompanyLogos) {
        const QString file =
            output.filePath(QString::fromLatin1(logo.symbol) + QStringLiteral(".png"));
        if (!paintCompanyLogo(logo).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
