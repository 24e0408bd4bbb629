// Paints the course's pictures: the illustrations its articles show (served by the sandbox
// from its storage seed) and the two PNG pictures of the course's screens.
//
//   education_pictures <repository root>
//
// Writes sandbox/fixtures/storage/education/images/{compound_interest,candles,diversification}.png
// and assets/edu/{grad_hat,edu_frist_time}.png under it. The narration comes from
// make_narration.sh, the course's documents from course.py.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace {

const QColor kBlue(0x2F, 0x8B, 0xCB);
const QColor kNavy(0x0A, 0x3D, 0x91);
const QColor kOrange(0xFF, 0x6B, 0x00);
const QColor kGreen(0x27, 0xAE, 0x60);
const QColor kRed(0xDD, 0x39, 0x47);
const QColor kPale(0xEA, 0xF3, 0xFA);
const QColor kInk(0x1B, 0x1D, 0x21);

// The illustrations keep the white default, while the two screen pictures pass transparent to show
// the page behind them.
QImage canvas(int width, int height, const QColor &fill = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QImage compoundInterest()
{
    QImage image = canvas(640, 360);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 640, 360), kPale);
    const double base = 320;
    for (int year = 0; year < 20; ++year) {
        // The value after each full year, starting from 10. The last bar is 10 * 1.08^20 = 46.6,
        // just under the 47 that the next line maps to 260 pixels, so the tallest bar is about 258
        // high and stays below the title.
        const double value = 10 * std::pow(1.08, year + 1);
        const double h = value / 47.0 * 260;
        const QRectF bar(40 + year * 29, base - h, 20, h);
        p.setPen(Qt::NoPen);
        // Marks years 5, 10, 15 and 20, since `year` counts from 0.
        p.setBrush(year % 5 == 4 ? kOrange : kBlue);
        p.drawRoundedRect(bar, 4, 4);
    }
    p.setPen(QPen(kInk, 2));
    // The axis lies at the same height as `base`; move the two together.
    p.drawLine(30, 320, 620, 320);
    QFont font = p.font();
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(40, 20, 560, 30), Qt::AlignLeft, QStringLiteral("10 triệu, 8%/năm, 20 năm"));
    return image;
}

QImage candles()
{
    QImage image = canvas(640, 360);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    double price = 200;
    unsigned seed = 7;
    for (int i = 0; i < 24; ++i) {
        // A small generator with a fixed seed, so each run paints the same candles. The unsigned
        // arithmetic is meant to wrap.
        seed = seed * 1103515245u + 12345u;
        // Gives a move from -26 to 33, which leans upwards. The first seed yields 52332, and 52332
        // % 60 - 26 = -14.
        const double move = double(int(seed >> 16) % 60 - 26);
        const double open = price;
        // Prices are pixel rows here, and rows grow downwards, so a rise lowers the number. The
        // first candle goes from 200 to 214, a fall, and is red.
        const double close = price - move;
        // High and low follow the same rule: the high is the smaller number.
        const double high = std::min(open, close) - 14;
        const double low = std::max(open, close) + 14;
        const QColor color = close < open ? kGreen : kRed;
        const double x = 30 + i * 25;
        p.setPen(QPen(color, 2));
        p.drawLine(QPointF(x + 8, high), QPointF(x + 8, low));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // A candle that closes where it opened still gets a body 3 pixels high.
        p.drawRect(QRectF(x, std::min(open, close), 16, std::max(3.0, std::abs(close - open))));
        // Limits the next open to 80 to 300. With the largest moves and the wicks, candles then
        // stay between rows 33 and 340 of the 360.
        price = std::clamp(close, 80.0, 300.0);
    }
    return image;
}

QImage diversification()
{
    QImage image = canvas(640, 360);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The three arrays are read by the same index, and the shares must add up to 100 for the pie
    // to close.
    const QColor colors[] = {kBlue, kOrange, kGreen, kNavy, kRed};
    const int shares[] = {30, 25, 20, 15, 10};
    const QString names[] = {QStringLiteral("Ngân hàng"), QStringLiteral("Công nghệ"),
                             QStringLiteral("Tiêu dùng"), QStringLiteral("Năng lượng"),
                             QStringLiteral("Trái phiếu")};
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock, so this starts at
    // the top and the negative spans below run clockwise.
    int start = 90 * 16;
    QFont font = p.font();
    font.setPixelSize(22);
    p.setFont(font);
    for (int i = 0; i < 5; ++i) {
        // A share of 30 gives -1728, or 108 degrees. The division is exact for these five shares;
        // one such as 7 would be truncated and leave a thin gap.
        const int span = -shares[i] * 360 * 16 / 100;
        p.setPen(Qt::NoPen);
        p.setBrush(colors[i]);
        p.drawPie(QRect(40, 40, 280, 280), start, span);
        start += span;
        // The brush still holds the slice's colour, so the legend's square matches it.
        p.drawRoundedRect(QRect(370, 70 + i * 50, 26, 26), 6, 6);
        p.setPen(kInk);
        p.drawText(QRect(410, 68 + i * 50, 220, 30), Qt::AlignVCenter,
                   names[i] + QStringLiteral(" ") + QString::number(shares[i]) + QLatin1Char('%'));
    }
    return image;
}

QImage gradHat()
{
    QImage image = canvas(96, 96, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath board;
    board.moveTo(48, 16);
    board.lineTo(92, 36);
    board.lineTo(48, 56);
    board.lineTo(4, 36);
    board.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawPath(board);
    p.setBrush(kBlue);
    // Painted after the board, so it covers the board's lower corner.
    p.drawRoundedRect(QRectF(24, 46, 48, 26), 8, 8);
    p.setPen(QPen(kOrange, 4, Qt::SolidLine, Qt::RoundCap));
    // The tassel's cord starts where the board's lower right edge passes x = 84, at about y = 40.
    p.drawLine(QPointF(84, 40), QPointF(84, 68));
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawEllipse(QPointF(84, 72), 6, 6);
    return image;
}

QImage firstTime()
{
    QImage image = canvas(480, 360, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kPale);
    p.drawEllipse(QRectF(60, 20, 360, 320));
    // An open book with a rising chart above it.
    p.setBrush(kBlue);
    QPainterPath left;
    left.moveTo(240, 300);
    left.cubicTo(200, 270, 140, 265, 100, 280);
    left.lineTo(100, 170);
    left.cubicTo(140, 155, 200, 160, 240, 190);
    left.closeSubpath();
    p.drawPath(left);
    p.setBrush(kNavy);
    // Mirrors the left page with x' = 480 - x. The spine at 240 stays in place and the outer edge
    // moves from 100 to 380, so any change to the left page carries over.
    QPainterPath right = QTransform(-1, 0, 0, 1, 480, 0).map(left);
    p.drawPath(right);
    p.setPen(QPen(kOrange, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the open chart line would be filled with the navy of the right page.
    p.setBrush(Qt::NoBrush);
    QPainterPath chart;
    chart.moveTo(150, 140);
    chart.lineTo(210, 100);
    chart.lineTo(260, 120);
    chart.lineTo(330, 60);
    p.drawPath(chart);
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    QPainterPath head;
    // The arrow's tip lies beyond the chart's last point (330, 60), in the direction of its final
    // stroke, and the head covers the stroke's end.
    head.moveTo(345, 45);
    head.lineTo(338, 78);
    head.lineTo(315, 55);
    head.closeSubpath();
    p.drawPath(head);
    return image;
}

bool save(const QImage &image, const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing text on an image needs the font system, which exists only once the application
    // object does.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: education_pictures <repository root>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString images = QStringLiteral("sandbox/fixtures/storage/education/images/");
    // `&&` stops at the first failure: later pictures are neither painted nor written, and the
    // exit code is 1.
    const bool ok =
        save(compoundInterest(), root.filePath(images + QStringLiteral("compound_interest.png"))) &&
        save(candles(), root.filePath(images + QStringLiteral("candles.png"))) &&
        save(diversification(), root.filePath(images + QStringLiteral("diversification.png"))) &&
        save(gradHat(), root.filePath(QStringLiteral("assets/edu/grad_hat.png"))) &&
        save(firstTime(), root.filePath(QStringLiteral("assets/edu/edu_frist_time.png")));
    return ok ? 0 : 1;
}
