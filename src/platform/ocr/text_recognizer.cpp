#include "platform/ocr/text_recognizer.h"

#include "platform/vision/vision_engines.h"

#include <QImage>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace tovra {

QStringList TesseractTextRecognizer::recognize(const QImage &image)
{
    return vision::visionEngines().recognizeText(image);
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
