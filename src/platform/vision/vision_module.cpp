// The vision module: Tesseract, OpenCV and the system cameras, loaded at their first use.
#include "platform/vision/vision_camera.h"
#include "platform/vision/vision_engines.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

/// Vietnamese first for the names on the cards; English data carries the digits as well.
constexpr const char *kRecognizerLanguages = "vie+eng";

// Returns the words in the order the result iterator gives them. Each call sets up its own engine,
// so calls share no recognition state.
QStringList recognizeText(const QImage &image)
{
    if (image.isNull())
        throw std::runtime_error("text recognition: empty picture");
    tesseract::TessBaseAPI api;
    // Init returns 0 on success. Where the combined languages cannot be loaded, the second try
    // still reads with English alone.
    if (api.Init(nullptr, kRecognizerLanguages) != 0 && api.Init(nullptr, "eng") != 0)
        throw std::runtime_error("text recognition: no language data");
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // One byte per pixel; the row length is passed apart from the width because QImage pads rows
    // to four bytes: a 101-pixel row takes 104.
    api.SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    if (api.Recognize(nullptr) != 0)
        throw std::runtime_error("text recognition failed");
    QStringList words;
    const std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (it) {
        // The iterator already stands on the first word, so it is read before the first Next.
        do {
            // The caller owns the returned array, hence the unique_ptr.
            const std::unique_ptr<char[]> word(it->GetUTF8Text(tesseract::RIL_WORD));
            if (word)
                words.append(QString::fromUtf8(word.get()));
        } while (it->Next(tesseract::RIL_WORD));
    }
    api.End();
    return words;
}

int detectFaces(const QImage &image, const QString &cascadePath)
{
    if (image.isNull())
        throw std::runtime_error("face detection: empty picture");
    cv::CascadeClassifier cascade;
    if (cascadePath.isEmpty() || !cascade.load(cascadePath.toStdString()))
        throw std::runtime_error("face detection: no cascade data");
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The matrix borrows the picture's bytes; `grey` outlives it.
    const cv::Mat view(grey.height(), grey.width(), CV_8UC1, const_cast<uchar *>(grey.constBits()),
                       size_t(grey.bytesPerLine()));
    // A separate target, so the borrowed const bytes are not written to.
    cv::Mat equalized;
    cv::equalizeHist(view, equalized);
    // Faces smaller than a tenth of the shorter side are ignored: 640 x 480 gives 48. The floor of
    // 1 covers pictures under 10 pixels.
    const int minSide = std::max(1, int(std::min(grey.width(), grey.height()) * 0.1));
    std::vector<cv::Rect> faces;
    // The search size grows by 10% per pass, and a face counts only with at least 4 neighbouring
    // hits, which drops stray matches.
    cascade.detectMultiScale(equalized, faces, 1.1, 4, 0, cv::Size(minSide, minSide));
    return int(faces.size());
}

} // namespace

// C linkage keeps the symbol's name plain, as the loader looks it up by text. The table is static,
// so the pointer stays valid after the call.
extern "C" Q_DECL_EXPORT const tovra::vision::VisionEngines *tovraVisionEngines()
{
    static const tovra::vision::VisionEngines engines{&recognizeText, &detectFaces,
                                                      &tovra::vision::systemCameraNames,
                                                      &tovra::vision::openSystemCamera};
    return &engines;
}
