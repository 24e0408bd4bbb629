#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QImage;

namespace tovra::vision {

/// A system camera the module opened. Its callbacks come on the thread that opened it.
class CameraFeed
{
public:
    virtual ~CameraFeed() = default;

    [[nodiscard]] virtual QString id() const = 0;
    [[nodiscard]] virtual QString name() const = 0;
    /// Starts the camera; `ready` gets an empty text once it runs, else the error's text.
    virtual void start(std::function<void(const QString &error)> ready) = 0;
    /// Called with every preview frame.
    virtual void setFrameHandler(std::function<void(const QImage &frame)> handler) = 0;
    /// Writes a still picture to `path`; `done` gets the written file's path.
    virtual void capture(const QString &path, std::function<void(const QString &saved)> done) = 0;
};

/// The engines of the vision module: text recognition and face detection, which run on the
/// calling thread and throw std::runtime_error, and the system's cameras. The module is
/// loaded at its first use, so start-up does not load OpenCV, Tesseract and Qt Multimedia
/// with all they pull in.
struct VisionEngines
{
    QStringList (*recognizeText)(const QImage &image);
    int (*detectFaces)(const QImage &image, const QString &cascadePath);
    /// The names of the system's cameras; empty without any.
    QStringList (*cameraNames)();
    /// The camera at `index`, the first one where that index does not exist; null without any.
    /// The caller owns it.
    CameraFeed *(*openCamera)(int index);
};

/// The loaded module's engines. Throws std::runtime_error when the module cannot be loaded.
[[nodiscard]] const VisionEngines &visionEngines();

} // namespace tovra::vision

/// The module's one entry point.
extern "C" const tovra::vision::VisionEngines *tovraVisionEngines();
