#pragma once

#include <QCoroTask>
#include <QString>

class QImage;

namespace tovra {

/// Finds frontal faces on a picture.
class FaceDetector
{
public:
    virtual ~FaceDetector() = default;

    /// How many faces the picture shows. Fails when the detector cannot start.
    [[nodiscard]] virtual QCoro::Task<int> processImage(QImage image) = 0;
};

/// OpenCV's frontal-face cascade, on a worker thread; faces smaller than a tenth of the
/// picture's shorter side are not counted.
class OpenCvFaceDetector final : public FaceDetector
{
public:
    /// Without a path, the cascade of the system's OpenCV data.
    explicit OpenCvFaceDetector(QString cascadePath = {});

    [[nodiscard]] QCoro::Task<int> processImage(QImage image) override;

    [[nodiscard]] static int detect(const QImage &image, const QString &cascadePath);
    [[nodiscard]] static QString defaultCascadePath();

private:
    QString m_cascadePath;
};

} // namespace tovra
