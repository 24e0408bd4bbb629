// Paints the identity pictures the sandbox keeps for its seeded accounts: the card's front and
// back and the face photo named by each account's identity record in accounts.json. The card
// carries the record's own texts in plain print, so that a card reader finds them there.
//
//   identity_pictures <fixtures folder>      (the sandbox's: sandbox/fixtures)
//
// Writes storage/<front_image>, storage/<back_image> and storage/<face_photo> under it.

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

using Json = nlohmann::json;

// The card painters place text and shapes at plain pixel offsets made for this 1012 x 638 image,
// so a new size means moving those offsets too.
constexpr int kCardWidth = 1012;
constexpr int kCardHeight = 638; // the ID-1 card's proportions
const QColor kInk(0x1A, 0x23, 0x3A);

// A missing key gives an empty text, which the painters draw as nothing and save() takes as "no
// picture wanted". A key that is present must hold a string, as value() throws a type_error when
// asked to turn another type, null included, into one.
QString text(const Json &row, const char *key)
{
    return QString::fromStdString(row.value(key, std::string()));
}

QFont printFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Gives both card sides the same background, so the front and back painters start from a finished
// image and only add their own print.
QImage cardGround()
{
    QImage image(kCardWidth, kCardHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, kCardWidth, kCardHeight);
    ground.setColorAt(0, QColor(0xE8, 0xF1, 0xEA));
    ground.setColorAt(1, QColor(0xD4, 0xE6, 0xF2));
    // A new QImage holds uninitialised pixels; this fill covers the whole of it before anything
    // see-through is laid on top.
    painter.fillRect(image.rect(), ground);
    // Faint guilloche waves, as security print.
    painter.setPen(QPen(QColor(0x9F, 0xC4, 0xD8, 90), 2));
    // Each wave runs along the line y = 60 + 40k, and the parity of k picks the bend. For k = 0
    // the control points sit at y 10, 50 above the line at 60, while for k = 1 they sit at 110,
    // only 10 below the line at 100. The last segment starts at x 960 and ends at 1020, past the
    // right edge, so no gap shows there.
    for (int k = 0; k < 14; ++k) {
        QPainterPath wave(QPointF(0, 60 + k * 40));
        for (int x = 0; x <= kCardWidth; x += 60)
            wave.quadTo(QPointF(x + 30, 40 + k * 40 + (k % 2 ? 30 : -30)),
                        QPointF(x + 60, 60 + k * 40));
        painter.drawPath(wave);
    }
    // Closes this painter before the image goes back, since the callers open their own on it and a
    // paint device takes one painter at a time.
    painter.end();
    return image;
}

// A shaded face as a photo shows one: dark hair around a lit oval, dark brows and eyes, a lighter
// nose bridge, a mouth. The light-and-dark pattern is what a face detector looks for; a flat
// cartoon has none.
void drawFace(QPainter &painter, const QRectF &box, bool female)
{
    // Paired with the restore() at the end. Without the pair the clip set below would stay on the
    // caller's painter and cut off the texts that paintFront draws after the face.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shoulders are centred below the box and are wider than it. In the front's 250 x 320 box,
    // w is 175 and their ellipse is 262.5 wide and reaches about 96 pixels under the bottom edge;
    // the clip trims it to the box.
    painter.setClipRect(box);
    painter.fillRect(box, QColor(0xD2, 0xE1, 0xF0));
    painter.setPen(Qt::NoPen);
    // The sizes below are fractions of this rectangle, so one drawing serves both the small card
    // portrait and the large photo. The order of drawing matters as well: hair, then skin over it,
    // then the features.
    const QRectF head = QRectF(box.left() + box.width() * 0.15, box.top() + box.height() * 0.16,
                               box.width() * 0.70, box.height() * 0.64);
    const QPointF c = head.center();
    const double w = head.width();
    const double h = head.height();
    painter.setBrush(QColor(0x2E, 0x3A, 0x4F));
    painter.drawEllipse(QPointF(c.x(), box.bottom() + w * 0.10), w * 0.75, w * 0.45); // shoulders
    painter.setBrush(QColor(0x3C, 0x2D, 0x23));
    // The hair starts 0.10 h above the skin oval and is wider than it, so a rim stays visible. The
    // female height ends at c.y + 0.48 h, level with the chin; the male one ends at c.y + 0.28 h
    // and leaves the jaw bare.
    painter.drawEllipse(
        QRectF(c.x() - w * 0.47, c.y() - h * 0.52, w * 0.94, h * (female ? 1.0 : 0.80)));
    // The oval reaches further down than the gradient's radius of w / 2; beyond that radius the
    // gradient goes on with its edge colour, which darkens the chin.
    QRadialGradient skin(c, w * 0.5);
    skin.setColorAt(0, QColor(0xEE, 0xC8, 0xAA));
    skin.setColorAt(1, QColor(0xC8, 0x96, 0x78));
    painter.setBrush(skin);
    painter.drawEllipse(QRectF(c.x() - w * 0.40, c.y() - h * 0.42, w * 0.80, h * 0.90));
    painter.setBrush(QColor(0x28, 0x1E, 0x19));
    // Draws a brow and an eye on each side by mirroring the same offsets about c.x, the brow
    // ending at c.y - 0.13 h and the eye starting at c.y - 0.11 h.
    for (const double side : {-1.0, 1.0}) {
        painter.drawRoundedRect(
            QRectF(c.x() + side * w * 0.17 - w * 0.12, c.y() - h * 0.17, w * 0.24, h * 0.04), 4, 4);
        painter.drawEllipse(QPointF(c.x() + side * w * 0.17, c.y() - h * 0.07), w * 0.08, h * 0.04);
    }
    painter.setBrush(QColor(0xFA, 0xD7, 0xBE));
    painter.drawRect(QRectF(c.x() - w * 0.04, c.y() - h * 0.08, w * 0.08, h * 0.2));
    painter.setBrush(QColor(0x96, 0x46, 0x46));
    painter.drawEllipse(QRectF(c.x() - w * 0.14, c.y() + h * 0.21, w * 0.28, h * 0.07));
    painter.restore();
}

/// A record's date ("dd-MM-yyyy") as a card prints it: "dd/MM/yyyy".
QString cardDate(const Json &identity, const char *key)
{
    // Swaps hyphens only and checks nothing, so "15-08-1995" becomes "15/08/1995" while a date in
    // another order keeps that order.
    return text(identity, key).replace(QLatin1Char('-'), QLatin1Char('/'));
}

// Decides the drawn face, the printed sex and the letter in the zone on the back, so that the
// three agree. Case is ignored, and whatever is not one of the two words, a missing gender
// included, counts as male.
bool isFemale(const Json &identity)
{
    const QString gender = text(identity, "gender").toLower();
    return gender == QStringLiteral("female") || gender == QStringLiteral("nữ");
}

QImage paintFront(const Json &identity)
{
    QImage image = cardGround();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kInk);
    painter.setFont(printFont(30, true));
    painter.drawText(QRect(0, 24, kCardWidth, 40), Qt::AlignHCenter,
                     QStringLiteral("CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM"));
    painter.setFont(printFont(24));
    painter.drawText(QRect(0, 62, kCardWidth, 34), Qt::AlignHCenter,
                     QStringLiteral("Độc lập - Tự do - Hạnh phúc"));
    painter.setPen(QColor(0xB7, 0x1C, 0x1C));
    painter.setFont(printFont(36, true));
    painter.drawText(QRect(0, 104, kCardWidth, 48), Qt::AlignHCenter,
                     QStringLiteral("CĂN CƯỚC CÔNG DÂN"));
    drawFace(painter, QRectF(40, 190, 250, 320), isFemale(identity));

    // The order here is the order of print down the card. The key does more than look up the
    // value: the loop compares it to choose the date form, the sex wording, the type size and the
    // capitals, so renaming one means changing those tests too.
    const struct
    {
        const char *label;
        const char *key;
    } lines[] = {{"Số / No.:", "no"},
                 {"Họ và tên / Full name:", "full_name"},
                 {"Ngày sinh / Date of birth:", "date_of_birth"},
                 {"Giới tính / Sex:", "gender"},
                 {"Quốc tịch / Nationality:", "nationality"},
                 {"Quê quán / Place of origin:", "place_of_origin"},
                 {"Nơi thường trú / Place of residence:", "place_of_residence"}};
    // Seven rows 64 pixels apart start at 190, 254 and so on to 574; the last value's rectangle
    // ends at 618, just inside the card's 638.
    int y = 190;
    for (const auto &line : lines) {
        painter.setPen(kInk);
        painter.setFont(printFont(20));
        // The point form of drawText takes y as the text's baseline, so the label stands above y,
        // while the value's rectangle below starts at y + 4 and hangs under it.
        painter.drawText(QPoint(320, y), QString::fromUtf8(line.label));
        QString value = QLatin1String(line.key) == QLatin1String("date_of_birth")
                            ? cardDate(identity, line.key)
                            : text(identity, line.key);
        // Prints the Vietnamese word whatever language the record uses, so "female" comes out as
        // "Nữ".
        if (QLatin1String(line.key) == QLatin1String("gender"))
            value = isFemale(identity) ? QStringLiteral("Nữ") : QStringLiteral("Nam");
        painter.setFont(printFont(QLatin1String(line.key) == QLatin1String("no") ? 34 : 26, true));
        // Only the full name is put in capitals; the other values keep the record's own case.
        // There is no word wrap, so a value wider than the 662 pixels is cut at the rectangle's
        // edge.
        painter.drawText(QRect(320, y + 4, kCardWidth - 350, 40), Qt::AlignLeft | Qt::AlignTop,
                         value.toUpper() == value ||
                                 QLatin1String(line.key) != QLatin1String("full_name")
                             ? value
                             : value.toUpper());
        y += 64;
    }
    painter.end();
    return image;
}

QImage paintBack(const Json &identity)
{
    QImage image = cardGround();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The chip, and the machine-readable zone along the bottom.
    painter.setPen(QPen(QColor(0x8D, 0x6E, 0x2F), 3));
    painter.setBrush(QColor(0xD9, 0xB2, 0x5F));
    painter.drawRoundedRect(QRectF(60, 60, 150, 115), 16, 16);
    painter.setPen(kInk);
    painter.setFont(printFont(22));
    painter.drawText(QPoint(260, 90),
                     QStringLiteral("Đặc điểm nhân dạng / Personal identification:"));
    painter.setFont(printFont(24, true));
    painter.drawText(QPoint(260, 126), QStringLiteral("Nốt ruồi cách 2 cm trên mép trái"));
    painter.setFont(printFont(22));
    painter.drawText(QPoint(260, 190), QStringLiteral("Ngày, tháng, năm / Date, month, year:"));
    painter.setFont(printFont(28, true));
    painter.drawText(QPoint(260, 230), cardDate(identity, "date_of_issue"));
    painter.setFont(printFont(22));
    painter.drawText(QPoint(260, 290), text(identity, "place_of_issue"));
    // The half-clear white band lets the waves show faintly while giving the dark zone text more
    // contrast.
    painter.fillRect(QRect(0, kCardHeight - 170, kCardWidth, 170), QColor(255, 255, 255, 150));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(34);
    painter.setFont(mono);
    const QString number = text(identity, "no");
    // "15-08-1995" becomes "15081995", which keeps the record's order of day, month and year.
    const QString birth = QString(text(identity, "date_of_birth")).remove(QLatin1Char('-'));
    // Three rows built from the same record as the front. Number 001099012345 gives
    // "IDVNM001099012345<<<<<<<<<<", and the name "Nguyễn Văn An" gives "NGUYỄN<VĂN<AN" with its
    // accents kept. The fillers are of fixed count, so a row's length follows its value.
    const QStringList zone{
        QStringLiteral("IDVNM") + number + QStringLiteral("<<<<<<<<<<"),
        birth + (isFemale(identity) ? QStringLiteral("F") : QStringLiteral("M")) +
            QStringLiteral("VNM<<<<<<<<<<<<"),
        text(identity, "full_name").toUpper().replace(QLatin1Char(' '), QLatin1Char('<'))};
    // Baselines fall at 510, 556 and 602, all inside the white band that starts at 468.
    int y = kCardHeight - 128;
    for (const QString &row : zone) {
        painter.drawText(QPoint(40, y), row);
        y += 46;
    }
    painter.end();
    return image;
}

// Uses the whole image as the face box, so drawFace's own background fill covers every pixel and
// no separate ground is needed.
QImage paintFacePhoto(const Json &identity)
{
    QImage image(600, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    drawFace(painter, QRectF(image.rect()), isFemale(identity));
    painter.end();
    return image;
}

// An empty path means the record names no such picture and counts as success. Otherwise the path's
// folders are made as needed and the image is written as JPEG whatever the file's extension; false
// is returned once the failed path has been printed.
bool save(const QImage &image, const QDir &storage, const QString &path)
{
    if (path.isEmpty())
        return true;
    const QString file = storage.filePath(path);
    if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file, "JPG", 88)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

// Returns 2 for a wrong call, 1 when the list can't be read or a picture can't be written, and 0
// otherwise.
int main(int argc, char *argv[])
{
    // Must come before QGuiApplication, which picks its platform plugin while being constructed.
    // The offscreen one lets the tool run on a machine without a display, and the application
    // object is needed for the fonts that the painters use.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Counted after the application is built, because Qt takes the options it knows out of argc
    // and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: identity_pictures <fixtures folder>\n");
        return 2;
    }
    const QDir fixtures(QString::fromLocal8Bit(argv[1]));
    QFile file(fixtures.filePath(QStringLiteral("accounts.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        return 1;
    }
    // With exceptions turned off, broken JSON yields a discarded value instead of a throw; that is
    // no array, so the check below reports it too.
    const Json accounts = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!accounts.is_array()) {
        std::fprintf(stderr, "%s is not an account list\n", qPrintable(file.fileName()));
        return 1;
    }
    const QDir storage(fixtures.filePath(QStringLiteral("storage")));
    for (const Json &account : accounts) {
        // Empty objects as defaults let an account without a profile, or a profile without an
        // identity, fall through to the skip below.
        const Json identity =
            account.value("profile", Json::object()).value("identity", Json::object());
        if (identity.empty())
            continue;
        // Pictures are painted and saved in turn, and the || stops at the first failure, leaving
        // the files already written in place.
        if (!save(paintFront(identity), storage, text(identity, "front_image")) ||
            !save(paintBack(identity), storage, text(identity, "back_image")) ||
            !save(paintFacePhoto(identity), storage, text(identity, "face_photo")))
            return 1;
    }
    return 0;
}
