// The vision module's cameras over Qt Multimedia.
#include "platform/vision/vision_camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>

namespace tovra::vision {

namespace {

// One opened camera. The session ties the camera to the still capture and to the sink that
// delivers preview frames, and Qt's signals are turned into the plain callbacks of CameraFeed.
class SystemCameraFeed final : public CameraFeed
{
public:
    explicit SystemCameraFeed(const QCameraDevice &device) : m_device(device)
    {
        m_session.setCamera(&m_camera);
        m_session.setImageCapture(&m_capture);
        m_session.setVideoSink(&m_sink);
        // The class is no QObject, so the sink serves as context and the connection ends with it.
        // A frame is converted to an image only while a handler is set.
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink,
                         [this](const QVideoFrame &frame) {
                             if (m_onFrame)
                                 m_onFrame(frame.toImage());
                         });
    }

    [[nodiscard]] QString id() const override { return QString::fromLatin1(m_device.id()); }
    [[nodiscard]] QString name() const override { return m_device.description(); }

    // Calls ready directly if the camera is active as soon as it is started, otherwise from the
    // first change of its active state.
    void start(std::function<void(const QString &)> ready) override
    {
        m_camera.start();
        if (m_camera.isActive()) {
            ready(QString());
            return;
        }
        // The first change of the active state tells whether the camera came up.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(
            &m_camera, &QCamera::activeChanged, &m_camera,
            [this, once, ready = std::move(ready)](bool active) {
                // Cut first, so that a later stop or restart does not call ready again.
                QObject::disconnect(*once);
                if (active && m_camera.error() == QCamera::NoError) {
                    ready(QString());
                    return;
                }
                // The callback takes an empty text as success, so a failure without a text of its
                // own needs this substitute.
                const QString error = m_camera.errorString();
                ready(error.isEmpty() ? QStringLiteral("the camera did not start") : error);
            });
    }

    void setFrameHandler(std::function<void(const QImage &)> handler) override
    {
        m_onFrame = std::move(handler);
    }

    void capture(const QString &path, std::function<void(const QString &)> done) override
    {
        // The slot needs its own connection to cut it, but connect() returns that only afterwards;
        // the shared pointer bridges the gap.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(&m_capture, &QImageCapture::imageSaved, &m_capture,
                                 [once, done = std::move(done)](int, const QString &saved) {
                                     QObject::disconnect(*once);
                                     done(saved);
                                 });
        // Asked for only once the connection stands, so the saved signal cannot be missed.
        m_capture.captureToFile(path);
    }

private:
    // Must stay before m_camera, which is initialised from it: members are built in the order of
    // declaration.
    QCameraDevice m_device;
    QCamera m_camera{m_device};
    QImageCapture m_capture;
    QVideoSink m_sink;
    QMediaCaptureSession m_session;
    std::function<void(const QImage &)> m_onFrame;
};

} // namespace

// The position in this list is the index openSystemCamera takes, as long as no camera is plugged
// in or removed in between.
QStringList systemCameraNames()
{
    QStringList names;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        names.append(device.description());
    return names;
}

CameraFeed *openSystemCamera(int index)
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (devices.isEmpty())
        return nullptr;
    // With two cameras, 1 opens the second, while -1 and 2 fall back to the first.
    return new SystemCameraFeed(index >= 0 && index < devices.size() ? devices.at(index)
                                                                     : devices.first());
}

} // namespace tovra::vision
