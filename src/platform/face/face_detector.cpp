#include "platform/face/face_detector.h"

#include "core/registry/load_in_flight.h"
#include "platform/vision/vision_engines.h"

#include <QFile>
#include <QImage>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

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
    return vision::visionEngines().detectFaces(image, cascadePath);
}

QCoro::Task<int> OpenCvFaceDetector::processImage(QImage image)
{
    // The worker gets its own copies; nothing of the coroutine frame is shared with it.
    // A worker's wait keeps what a logout drops, as a request does.
    const LoadInFlight detecting;
    QFuture<int> faces = QtConcurrent::run(&OpenCvFaceDetector::detect, image, m_cascadePath);
    const int count = co_await faces;
    co_return count;
}

} // namespace tovra
