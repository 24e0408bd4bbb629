/*
 * Builds a one-page PDF by hand, without a PDF library. Paragraphs are wrapped and turned into
 * text operators by one shared layout routine, which takes two callbacks: one measures a text, the
 * other encodes it for the chosen font. With a TrueType font loaded, the text is written as glyph
 * ids and the font file travels inside the document; otherwise it is folded to ASCII. Both ways
 * end in the same assembly step, which numbers the objects by their place in the list.
 */
#include "sandbox_pdf.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>

namespace tovra::sandbox {

namespace {

// A4 in points, repeated as literals in both MediaBox entries, which must change along with it.
// The margins leave a column of 595 - 2 * 64 = 467 points.
constexpr double kPdfPageWidth = 595;
constexpr double kPdfPageHeight = 842;
constexpr double kPdfMargin = 64;

// Big-endian read. Outside the data it gives 0, so a cut-off font yields zero counts and offsets
// instead of a read past the end.
quint16 ttfU16(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

quint32 ttfU32(const QByteArray &data, qsizetype at)
{
    return (quint32(ttfU16(data, at)) << 16) | ttfU16(data, at + 2);
}

/// What the document needs of a TrueType font: its bytes, glyph ids and advance widths.
struct PdfFont
{
    // The whole file, kept because it is embedded in the document as it is.
    QByteArray data;
    int unitsPerEm = 1000;
    QHash<char32_t, quint16> glyphs;
    // May be shorter than the number of glyphs: the last advance then holds for the rest.
    QList<quint16> advances;

    // Glyph 0 is the font's sign for a missing character.
    [[nodiscard]] quint16 glyph(char32_t c) const { return glyphs.value(c, 0); }
    /// Advance of glyph `g` in thousandths of the font size.
    [[nodiscard]] int width(quint16 g) const
    {
        if (advances.isEmpty())
            return 500;
        // An advance of 1024 in a font of 2048 units per em gives 500.
        return advances.value(g, advances.last()) * 1000 / unitsPerEm;
    }
};

// Takes the first candidate that opens, has the needed tables and offers a usable character map;
// one that fails a step is passed over for the next.
std::optional<PdfFont> pdfLoadFont()
{
    static const QStringList candidates = {
        QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/roboto/hinted/Roboto-Regular.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/roboto/Roboto-Regular.ttf")};
    for (const QString &path : candidates) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        PdfFont font;
        font.data = file.readAll();
        const QByteArray &d = font.data;
        QMap<QByteArray, quint32> tables;
        // The table directory starts at byte 12 with 16 bytes a record: the tag comes first, the
        // table's offset 8 bytes in.
        for (int i = 0; i < ttfU16(d, 4); ++i)
            tables.insert(d.mid(12 + 16 * i, 4), ttfU32(d, 12 + 16 * i + 8));
        if (!tables.contains("head") || !tables.contains("hhea") || !tables.contains("hmtx") ||
            !tables.contains("cmap"))
            continue;
        // At least 1, because width() divides by it.
        font.unitsPerEm = qMax<int>(1, ttfU16(d, tables["head"] + 18));
        const int metrics = ttfU16(d, tables["hhea"] + 34);
        // Each record is 4 bytes, the advance and then a side bearing, which is not needed here.
        for (int g = 0; g < metrics; ++g)
            font.advances.append(ttfU16(d, tables["hmtx"] + 4 * g));
        // The Unicode BMP map (format 4) of the Windows or Unicode platform.
        const quint32 cmap = tables["cmap"];
        qsizetype sub = -1;
        // When several subtables fit, the last one is used.
        for (int i = 0; i < ttfU16(d, cmap + 2); ++i) {
            const qsizetype record = cmap + 4 + 8 * i;
            const quint16 platform = ttfU16(d, record), encoding = ttfU16(d, record + 2);
            const qsizetype at = cmap + ttfU32(d, record + 4);
            if (ttfU16(d, at) == 4 && ((platform == 3 && encoding == 1) || platform == 0))
                sub = at;
        }
        if (sub < 0)
            continue;
        // The field holds twice the number of segments.
        const int segments = ttfU16(d, sub + 6) / 2;
        // Four parallel arrays of 2-byte values, with 2 reserved bytes after the first. For two
        // segments they start at sub + 14, + 20, + 24 and + 28.
        const qsizetype ends = sub + 14, starts = ends + 2 * segments + 2,
                        deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
        for (int s = 0; s < segments; ++s) {
            const quint16 start = ttfU16(d, starts + 2 * s), end = ttfU16(d, ends + 2 * s);
            const quint16 delta = ttfU16(d, deltas + 2 * s), range = ttfU16(d, ranges + 2 * s);
            // `c` is wider than 16 bits so that it can pass an `end` of 0xFFFF; a quint16 would
            // wrap to 0. The code 0xFFFF itself only closes the table.
            for (quint32 c = start; c <= end && c != 0xFFFF; ++c) {
                quint16 g = 0;
                if (range == 0) {
                    // Wraps modulo 65536, which is how a negative delta works: 65 + 65507 gives
                    // glyph 36.
                    g = quint16(c + delta);
                } else {
                    // The range value is a byte distance from its own place in the array to the
                    // segment's glyph ids.
                    const quint16 raw = ttfU16(d, ranges + 2 * s + range + 2 * (c - start));
                    // A stored 0 means no glyph, so the delta must not be added to it.
                    g = raw ? quint16(raw + delta) : 0;
                }
                if (g)
                    font.glyphs.insert(char32_t(c), g);
            }
        }
        return font;
    }
    return std::nullopt;
}

/// Splits `text` into lines no wider than the text column at `size`.
QStringList pdfWrap(const QString &text, int size,
                    const std::function<double(const QString &)> &widthOf)
{
    // Measured in thousandths of the font size, as `widthOf` does, so widths need no scaling: at
    // size 11 the column is 467000 / 11, about 42454.
    const double column = (kPdfPageWidth - 2 * kPdfMargin) * 1000.0 / size;
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word wider than the column is not broken; it gets a line of its own.
        if (!line.isEmpty() && widthOf(candidate) > column) {
            lines.append(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// /Length counts the data alone, not the line breaks that set it off from the keywords.
QByteArray pdfStream(const QByteArray &dictionary, const QByteArray &data)
{
    return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" +
           data + "\nendstream";
}

// An object's number is its index plus 1, and the trailer names object 1 as the root. The callers
// write references such as "5 0 R" by hand, so moving a list entry means renumbering them.
QByteArray pdfAssemble(const QList<QByteArray> &objects)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, as the cross-reference table needs the byte where
        // it begins.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, hence the ten padded digits and the space before the
    // line break.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

/// Lays the paragraphs out top-down; `show` writes one line's text operator.
QByteArray pdfContent(const QList<PdfParagraph> &paragraphs,
                      const std::function<double(const QString &)> &widthOf,
                      const std::function<QByteArray(const QString &)> &show)
{
    QByteArray content;
    // PDF's y axis points up, so moving down subtracts. From 778, a first paragraph of size 11
    // with a gap of 6 has its baseline at 778 - 6 - 14.85 = 757.15, before rounding.
    double y = kPdfPageHeight - kPdfMargin;
    for (const PdfParagraph &paragraph : paragraphs) {
        y -= paragraph.gapBefore;
        for (const QString &line : pdfWrap(paragraph.text, paragraph.size, widthOf)) {
            y -= paragraph.size * 1.35;
            content += "BT /F1 " + QByteArray::number(paragraph.size) + " Tf " +
                       QByteArray::number(kPdfMargin) + ' ' + QByteArray::number(y, 'f', 1) +
                       " Td " + show(line) + " Tj ET\n";
        }
    }
    return content;
}

QByteArray pdfWithEmbeddedFont(const QList<PdfParagraph> &paragraphs, const PdfFont &font)
{
    // Glyphs that were shown, with the character each stands for. Sorted by glyph id; if two
    // characters share a glyph, the later one stays.
    QMap<quint16, char32_t> used;
    const auto widthOf = [&font](const QString &text) {
        double width = 0;
        for (const char32_t c : text.toUcs4())
            width += font.width(font.glyph(c));
        return width;
    };
    const auto show = [&font, &used](const QString &text) -> QByteArray {
        QByteArray hex = "<";
        for (const char32_t c : text.toUcs4()) {
            const quint16 g = font.glyph(c);
            used.insert(g, c);
            // Identity-H reads two bytes per glyph, so each id is padded to four hex digits.
            hex += QByteArray::number(g, 16).rightJustified(4, '0');
        }
        return hex + '>';
    };
    // Must come before the loop below: `show` fills `used` while the content is built, and the
    // widths and the Unicode map are made from it.
    const QByteArray content = pdfContent(paragraphs, widthOf, show);

    QByteArray widths = "[";
    QByteArray toUnicode;
    for (auto it = used.cbegin(); it != used.cend(); ++it) {
        widths += ' ' + QByteArray::number(it.key()) + " [" +
                  QByteArray::number(font.width(it.key())) + ']';
        QByteArray utf16;
        // A character above U+FFFF becomes two UTF-16 units, eight digits.
        for (const QChar unit : QString::fromUcs4(&it.value(), 1))
            utf16 += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0');
        toUnicode +=
            '<' + QByteArray::number(it.key(), 16).rightJustified(4, '0') + "> <" + utf16 + ">\n";
    }
    widths += " ]";
    const QByteArray cmap =
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Tovra-UCS def /CMapType 2 def\n1 begincodespacerange <0000> <FFFF> "
        "endcodespacerange\n" +
        QByteArray::number(used.size()) + " beginbfchar\n" + toUnicode +
        "endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end";
    const QByteArray packed = qCompress(font.data).mid(4); // zlib data without Qt's length prefix
    // Objects 1 to 9 in order: catalog, page tree, page, content, composite font, its glyph font,
    // descriptor, Unicode map, font file. /Length1 is the font's size before compression.
    return pdfAssemble({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> "
        ">> /Contents 4 0 R >>",
        pdfStream("", content),
        "<< /Type /Font /Subtype /Type0 /BaseFont /Roboto-Regular /Encoding /Identity-H "
        "/DescendantFonts [6 0 R] "
        "/ToUnicode 8 0 R >>",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Roboto-Regular /CIDSystemInfo << "
        "/Registry (Adobe) "
        "/Ordering (Identity) /Supplement 0 >> /FontDescriptor 7 0 R /CIDToGIDMap /Identity /DW "
        "500 /W " +
            widths + " >>",
        "<< /Type /FontDescriptor /FontName /Roboto-Regular /Flags 32 /FontBBox [-737 -271 1148 "
        "1056] /ItalicAngle 0 "
        "/Ascent 928 /Descent -244 /CapHeight 711 /StemV 80 /FontFile2 9 0 R >>",
        pdfStream("", cmap),
        pdfStream("/Length1 " + QByteArray::number(font.data.size()) + " /Filter /FlateDecode",
                  packed),
    });
}

/// Without the font: the standard Helvetica, which knows no Vietnamese letters.
QByteArray pdfWithStandardFont(const QList<PdfParagraph> &paragraphs)
{
    // Decomposing splits an accented letter into its base and combining marks, and the ASCII
    // filter drops the marks. The barred d does not decompose, so it is replaced by hand: "Đặng"
    // becomes "Dang".
    const auto plain = [](const QString &text) {
        QString folded = text.normalized(QString::NormalizationForm_D);
        folded.replace(QChar(0x0111), QLatin1Char('d')).replace(QChar(0x0110), QLatin1Char('D'));
        QByteArray out;
        for (const QChar c : folded) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
                out += char(c.unicode());
        }
        return out;
    };
    // A flat estimate of 520 thousandths per character, as no metrics are loaded on this path. At
    // size 11 a line holds 81 characters.
    const auto widthOf = [&plain](const QString &text) { return plain(text).size() * 520.0; };
    const auto show = [&plain](const QString &text) -> QByteArray {
        QByteArray escaped = plain(text);
        // Backslashes go first; otherwise those added before the parentheses would be doubled too.
        escaped.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        return '(' + escaped + ')';
    };
    return pdfAssemble({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> "
        ">> /Contents 4 0 R >>",
        pdfStream("", pdfContent(paragraphs, widthOf, show)),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    });
}

} // namespace

QByteArray writeTextPdf(const QList<PdfParagraph> &paragraphs)
{
    // The font is looked for on the first call only. The outcome, found or not, holds until the
    // process ends.
    static const std::optional<PdfFont> font = pdfLoadFont();
    return font ? pdfWithEmbeddedFont(paragraphs, *font) : pdfWithStandardFont(paragraphs);
}

} // namespace tovra::sandbox
