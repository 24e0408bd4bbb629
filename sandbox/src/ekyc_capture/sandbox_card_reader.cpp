/*
 * Turns a picture of an identity card into lines of text with Tesseract and picks the card's
 * fields out of them. The front and back parsers work on the lines alone and need no picture. They
 * find fields by the printed Vietnamese labels. A parser answers null when the one value it cannot
 * do without is missing, while other fields that are not found stay empty text.
 */
#include "sandbox_card_reader.h"

#include <allheaders.h>
#include <tesseract/baseapi.h>

#include <QRegularExpression>

#include <memory>

namespace tovra::sandbox {

namespace {

using CardJ = nlohmann::ordered_json;

// pixDestroy takes the address of a pointer so that it can null it. Only the parameter is nulled
// here, which is enough because unique_ptr gives up its own pointer.
struct PixFree
{
    void operator()(Pix *pix) const { pixDestroy(&pix); }
};

/// The text after the label's colon on the line that carries the label, trimmed; a card that
/// prints its value under the label ("Họ và tên / Full name:", then the name) gives the next line,
/// unless that is a label of its own.
QString cardField(const QStringList &lines, const QString &label)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const qsizetype at = line.indexOf(label, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        // Searching from the end of the label skips a translation printed beside it: "Ngày sinh /
        // Date of birth: 01/02/1990" gives "01/02/1990". A label line with no colon ends the
        // search with empty text.
        const qsizetype colon = line.indexOf(QLatin1Char(':'), at + label.size());
        if (colon < 0)
            return {};
        const QString value = line.mid(colon + 1).trimmed();
        if (!value.isEmpty() || i + 1 == lines.size() || lines.at(i + 1).contains(QLatin1Char(':')))
            return value;
        return lines.at(i + 1).trimmed();
    }
    return {};
}

/// The first date (dd/mm/yyyy or dd-mm-yyyy) in `text`, written as the recognition answers it.
QString cardDate(const QString &text)
{
    // Matches the digit pattern only and does not check the calendar. 01/02/1990 becomes
    // 01-02-1990.
    static const QRegularExpression date(QStringLiteral("([0-9]{2})[/-]([0-9]{2})[/-]([0-9]{4})"));
    const QRegularExpressionMatch match = date.match(text);
    if (!match.hasMatch())
        return {};
    return match.captured(1) + QLatin1Char('-') + match.captured(2) + QLatin1Char('-') +
           match.captured(3);
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

QStringList readCardLines(const QByteArray &picture)
{
    const std::unique_ptr<Pix, PixFree> pix(
        pixReadMem(reinterpret_cast<const l_uint8 *>(picture.constData()), size_t(picture.size())));
    if (!pix)
        return {};
    tesseract::TessBaseAPI api;
    // Init returns 0 on success. When the Vietnamese data cannot be loaded, English alone is
    // tried, which can still read the digits of a card.
    if (api.Init(nullptr, "vie+eng") != 0 && api.Init(nullptr, "eng") != 0)
        return {};
    api.SetImage(pix.get());
    // Tesseract hands over an array made with new[] that the caller must delete, hence the char[]
    // form of unique_ptr. The text is the caller's own, so it outlives End.
    const std::unique_ptr<char[]> text(api.GetUTF8Text());
    api.End();
    if (!text)
        return {};
    QStringList lines = QString::fromUtf8(text.get()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Runs of whitespace become one space, so labels match despite uneven spacing. Lines left
    // empty are removed, otherwise cardField could take a blank line for the value under a label.
    for (QString &line : lines)
        line = line.simplified();
    lines.removeAll(QString());
    return lines;
}

CardJ cardFrontFields(const QStringList &lines)
{
    // The lookarounds refuse part of a longer run of digits, so a twelve-digit number is never cut
    // down to nine.
    static const QRegularExpression twelve(QStringLiteral("(?<![0-9])[0-9]{12}(?![0-9])"));
    static const QRegularExpression nine(QStringLiteral("(?<![0-9])[0-9]{9}(?![0-9])"));
    const QString all = lines.join(QLatin1Char('\n'));
    QString number = twelve.match(all).captured(0);
    // The reader may drop a mark from the heading ("CAN CƯỚC").
    static const QRegularExpression citizenCard(QStringLiteral("C[AĂÂ]N C[UƯ][OƠÔỚ]C"),
                                                QRegularExpression::CaseInsensitiveOption);
    const bool chipCard = !number.isEmpty() && citizenCard.match(all).hasMatch();
    // Decided before the nine-digit fallback fills number. Twelve digits with the heading give
    // cccd_chip, twelve without it give cmnd_12, and a card with only nine digits gives cmnd.
    const QString kind = number.isEmpty() ? QStringLiteral("cmnd")
                         : chipCard       ? QStringLiteral("cccd_chip")
                                          : QStringLiteral("cmnd_12");
    if (number.isEmpty())
        number = nine.match(all).captured(0);
    if (number.isEmpty())
        return nullptr;
    // When the label was misread or has no date beside it, the first date anywhere on the card is
    // taken.
    QString birthday = cardDate(cardField(lines, QStringLiteral("Ngày sinh")));
    if (birthday.isEmpty())
        birthday = cardDate(all);
    return CardJ{{"id", utf8(number)},
                 {"name", utf8(cardField(lines, QStringLiteral("Họ và tên")))},
                 {"birthday", utf8(birthday)},
                 {"domicile", utf8(cardField(lines, QStringLiteral("Quê quán")))},
                 {"permanent_address", utf8(cardField(lines, QStringLiteral("Nơi thường trú")))},
                 {"type", utf8(kind)}};
}

CardJ cardBackFields(const QStringList &lines)
{
    QString issued = cardDate(cardField(lines, QStringLiteral("Ngày cấp")));
    if (issued.isEmpty())
        issued = cardDate(lines.join(QLatin1Char('\n')));
    if (issued.isEmpty())
        return nullptr;
    QString placeOfIssue;
    // The loop does not stop at a match, so the last line that starts with "CỤC " is the one kept.
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("CỤC "), Qt::CaseInsensitive))
            placeOfIssue = line;
    }
    return CardJ{
        {"date_of_expiry", utf8(cardDate(cardField(lines, QStringLiteral("Có giá trị"))))},
        {"date_of_issue", utf8(issued)},
        {"ethnicity", utf8(cardField(lines, QStringLiteral("Dân tộc")))},
        {"personal_identification", utf8(cardField(lines, QStringLiteral("Đặc điểm nhân dạng")))},
        {"place_of_issue", utf8(placeOfIssue)},
        {"religion", utf8(cardField(lines, QStringLiteral("Tôn giáo")))}};
}

} // namespace tovra::sandbox
