#pragma once

#include <QCoroTask>
#include <QStringList>

class QImage;

namespace tovra {

/// Reads printed text off a picture.
class TextRecognizer
{
public:
    virtual ~TextRecognizer() = default;

    /// The words in reading order: block by block, line by line. Fails when the recogniser
    /// cannot start or the picture is empty.
    [[nodiscard]] virtual QCoro::Task<QStringList> processImage(QImage image) = 0;
};

/// Tesseract with the Vietnamese and English data of the system. Each call runs its own engine
/// on a worker thread, so calls may overlap.
class TesseractTextRecognizer final : public TextRecognizer
{
public:
    [[nodiscard]] QCoro::Task<QStringList> processImage(QImage image) override;

    /// The same on the calling thread.
    [[nodiscard]] static QStringList recognize(const QImage &image);
};

/// The words joined without separators, as the document rules match across them.
[[nodiscard]] QString flattenRecognizedText(const QStringList &words);

} // namespace tovra
