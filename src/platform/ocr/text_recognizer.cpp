#include "platform/ocr/text_recognizer.h"

#include "core/registry/load_in_flight.h"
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
    // A worker's wait keeps what a logout drops, as a request does.
    const LoadInFlight recognizing;
    QFuture<QStringList> words = QtConcurrent::run(&TesseractTextRecognizer::recognize, image);
    const QStringList result = co_await words;
    co_return result;
}

QString flattenRecognizedText(const QStringList &words)
{
    return words.join(QString());
}

} // namespace tovra
