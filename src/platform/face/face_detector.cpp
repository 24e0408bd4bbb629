#include "platform/face/face_detector.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <QFile>
#include <QImage>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tovra {

OpenCvFaceDetector::OpenCvFaceDetector(QString cascadePath)
    : m_cascadePath(cascadePath.isEmpty() ? defaultCascadePath() : std::move(cascadePath))
{}

QString OpenCvFaceDetector::defaultCascadePath()
{
    for (const char *path :
         {"/usr/share/opencv4/haarcascades/haarcascade_frontalface_default.xml",
          "/usr/share/opencv/haarcascades/haarcascade_frontalface_default.xml"}) {
        if (QFile::exists(QLatin1String(path)))
            return QLatin1String(path);
    }
    return {};
}

int OpenCvFaceDetector::detect(const QImage &image, const QString &cascadePath)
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
    cv::Mat equalized;
    cv::equalizeHist(view, equalized);
    const int minSide = std::max(1, int(std::min(grey.width(), grey.height()) * 0.1));
    std::vector<cv::Rect> faces;
    cascade.detectMultiScale(equalized, faces, 1.1, 4, 0, cv::Size(minSide, minSide));
    return int(faces.size());
}

QCoro::Task<int> OpenCvFaceDetector::processImage(QImage image)
{
    // The worker gets its own copies; nothing of the coroutine frame is shared with it.
    QFuture<int> faces = QtConcurrent::run(&OpenCvFaceDetector::detect, image, m_cascadePath);
    const int count = co_await faces;
    co_return count;
}

} // namespace tovra
