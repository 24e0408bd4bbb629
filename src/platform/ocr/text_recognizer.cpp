#include "platform/ocr/text_recognizer.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <QImage>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <memory>
#include <stdexcept>

namespace tovra {

namespace {

/// Vietnamese first for the names on the cards; English data carries the digits as well.
constexpr const char *kRecognizerLanguages = "vie+eng";

} // namespace

QStringList TesseractTextRecognizer::recognize(const QImage &image)
{
    if (image.isNull())
        throw std::runtime_error("text recognition: empty picture");
    tesseract::TessBaseAPI api;
    if (api.Init(nullptr, kRecognizerLanguages) != 0 && api.Init(nullptr, "eng") != 0)
        throw std::runtime_error("text recognition: no language data");
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    api.SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    if (api.Recognize(nullptr) != 0)
        throw std::runtime_error("text recognition failed");
    QStringList words;
    const std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (it) {
        do {
            const std::unique_ptr<char[]> word(it->GetUTF8Text(tesseract::RIL_WORD));
            if (word)
                words.append(QString::fromUtf8(word.get()));
        } while (it->Next(tesseract::RIL_WORD));
    }
    api.End();
    return words;
}

QCoro::Task<QStringList> TesseractTextRecognizer::processImage(QImage image)
{
    // The worker gets its own copy; nothing of the coroutine frame is shared with it.
    QFuture<QStringList> words = QtConcurrent::run(&TesseractTextRecognizer::recognize, image);
    const QStringList result = co_await words;
    co_return result;
}

QString flattenRecognizedText(const QStringList &words)
{
    return words.join(QString());
}

} // namespace tovra
