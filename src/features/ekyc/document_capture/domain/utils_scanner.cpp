/*
 * Reads card fields from camera frames. Each camera method turns the frame upright and awaits the
 * recogniser or detector; recognised words are then flattened into one text and searched with
 * patterns chosen by document kind. Matches stay text and are not checked as real dates or
 * numbers, and a field without a match stays empty.
 */
#include "features/ekyc/document_capture/domain/utils_scanner.h"

#include "platform/face/face_detector.h"
#include "platform/ocr/text_recognizer.h"

#include <QRegularExpression>
#include <QTransform>

namespace tovra::ekyc {

namespace {

using account::DocumentType;

std::optional<QString> scannerFirstMatch(const QString &text, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(0);
}

// Having no kind compares unequal to `cmnd`, so slashes are expected then too.
const QRegularExpression &scannerFrontDatePattern(std::optional<DocumentType> kind)
{
    static const QRegularExpression dashes(QStringLiteral("[0-9]{2}-[0-9]{2}-[0-9]{4}"));
    static const QRegularExpression slashes(QStringLiteral("[0-9]{2}/[0-9]{2}/[0-9]{4}"));
    return kind == DocumentType::cmnd ? dashes : slashes;
}

} // namespace

// Takes the first run of digits that is long enough, even inside a longer one: for `cccd`,
// "0123456789012" gives "012345678901".
std::optional<QString> UtilsScanner::detectID(const QString &text, std::optional<DocumentType> kind)
{
    static const QRegularExpression nine(QStringLiteral("[0-9]{9}"));
    static const QRegularExpression twelve(QStringLiteral("[0-9]{12}"));
    return scannerFirstMatch(text, kind == DocumentType::cmnd ? nine : twelve);
}

std::optional<QString> UtilsScanner::detectBirthDay(const QString &text,
                                                    std::optional<DocumentType> kind)
{
    // The first date in the text counts as the birth date, which relies on the card's reading
    // order; `detectExpiry` takes the next one.
    return scannerFirstMatch(text, scannerFrontDatePattern(kind));
}

std::optional<QString> UtilsScanner::detectExpiry(const QString &text,
                                                  std::optional<DocumentType> kind)
{
    // Matches come left to right without overlap, so joined words still separate:
    // "01/02/199003/04/2030" gives "03/04/2030" for a slash kind.
    auto matches = scannerFrontDatePattern(kind).globalMatch(text);
    int seen = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (++seen == 2)
            return match.captured(0);
    }
    return std::nullopt;
}

std::optional<QString> UtilsScanner::detectCreated(const QString &text,
                                                   std::optional<DocumentType> kind)
{
    static const QRegularExpression date(QStringLiteral("[0-9]{2}/[0-9]{2}/[0-9]{4}"));
    static const QRegularExpression year(QStringLiteral("[0-9]{4}"));
    // Only a chip card needs a full date. For the other kinds four digits in a row are enough, so
    // "15/03/2012" gives "2012".
    return scannerFirstMatch(text, kind == DocumentType::cccd_chip ? date : year);
}

ExtractFrontOutPut UtilsScanner::extractFront(const QString &text, std::optional<DocumentType> kind)
{
    // `kind` is passed through from the caller, not recognised from the text;
    // `DocumentFrameLoop::acceptFront` later relies on it.
    return ExtractFrontOutPut{kind, detectID(text, kind), detectBirthDay(text, kind),
                              detectExpiry(text, kind)};
}

ExtractBackOutPut UtilsScanner::extractBack(const QString &text, std::optional<DocumentType> kind)
{
    return ExtractBackOutPut{kind, detectCreated(text, kind)};
}

int UtilsScanner::rotationFor(int sensorOrientation)
{
    switch (sensorOrientation) {
    case 0:
    case 90:
    case 180:
        return sensorOrientation;
    default:
        // Covers 270 itself and every unlisted value, so 45 or -90 also gives 270.
        return 270;
    }
}

QImage UtilsScanner::uprightImage(const QImage &frame, int sensorOrientation)
{
    const int rotation = rotationFor(sensorOrientation);
    // A quarter turn swaps the sides: 1920x1080 at 90 becomes 1080x1920. At 0 the copy shares its
    // pixels with the frame.
    return rotation == 0 ? frame : frame.transformed(QTransform().rotate(rotation));
}

// The frame is taken by value because a reference could dangle once the caller moves on while the
// coroutine is suspended.
QCoro::Task<ExtractFrontOutPut>
UtilsScanner::extractFrontFromCamera(TextRecognizer &recognizer, QImage frame,
                                     int sensorOrientation, std::optional<DocumentType> kind)
{
    auto reading = recognizer.processImage(uprightImage(frame, sensorOrientation));
    const QStringList words = co_await std::move(reading);
    co_return extractFront(flattenRecognizedText(words), kind);
}

QCoro::Task<ExtractBackOutPut> UtilsScanner::extractBackFromCamera(TextRecognizer &recognizer,
                                                                   QImage frame,
                                                                   int sensorOrientation,
                                                                   std::optional<DocumentType> kind)
{
    auto reading = recognizer.processImage(uprightImage(frame, sensorOrientation));
    const QStringList words = co_await std::move(reading);
    co_return extractBack(flattenRecognizedText(words), kind);
}

QCoro::Task<bool> UtilsScanner::extractFaceFromCamera(FaceDetector &detector, QImage frame,
                                                      int sensorOrientation)
{
    auto finding = detector.processImage(uprightImage(frame, sensorOrientation));
    const int faces = co_await std::move(finding);
    // One face is enough; several count the same.
    co_return faces > 0;
}

} // namespace tovra::ekyc
