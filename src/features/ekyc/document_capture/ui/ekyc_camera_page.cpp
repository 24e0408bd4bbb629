/*
 * Runs a camera page's life as coroutines: startCamera() opens the device and feeds live frames to
 * the page, takePicture() asks the camera for a file, and dropPicture() returns to the live
 * stream. A held picture is marked by a non-empty path, which blocks further shots until it is
 * dropped. Both coroutines can resume after the page has gone, so they check a QPointer before
 * touching members again.
 */
#include "features/ekyc/document_capture/ui/ekyc_camera_page.h"

#include "core/debug_log.h"
#include "core/launch.h"
#include "features/ekyc/document_capture/ui/ekyc_camera_prompt.h"
#include "features/ekyc/document_capture/ui/ekyc_capture_devices.h"
#include "platform/camera/camera_source.h"

#include <QPointer>

namespace tovra::ekyc {

EkycCameraPage::EkycCameraPage(int cameraIndex, QString logName, NavigationServiceType &navigation,
                               QWidget *parent)
    : QWidget(parent)
    , m_cameraIndex(cameraIndex)
    , m_logName(std::move(logName))
    , m_navigation(navigation)
{}

EkycCameraPage::~EkycCameraPage()
{
    // m_frame is destroyed before m_camera, so a frame sent while the camera shuts down would
    // reach a dead member.
    if (m_camera)
        m_camera->disconnect(this);
}

void EkycCameraPage::startCamera()
{
    launch(this, initCamera());
}

QCoro::Task<> EkycCameraPage::initCamera()
{
    const QPointer<EkycCameraPage> self(this);
    CameraProvider &cameras = ekycCameraProvider();
    std::unique_ptr<CameraSource> camera;
    try {
        auto opening = cameras.open(m_cameraIndex);
        camera = co_await std::move(opening);
    } catch (const std::exception &error) {
        debugLog(m_logName + QStringLiteral(" camera: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    // Tested out here because co_await is not allowed inside a catch block; a null camera stands
    // for the failure.
    if (!camera) {
        auto prompting = cameraUnavailable();
        co_await std::move(prompting);
        co_return;
    }
    m_camera = std::move(camera);
    connect(m_camera.get(), &CameraSource::frameArrived, this, [this](const QImage &frame) {
        m_frame = frame;
        update();
        frameArrived(frame);
    });
    m_camera->startImageStream();
    m_frame = m_camera->lastFrame();
    update();
}

QCoro::Task<> EkycCameraPage::cameraUnavailable()
{
    NavigationServiceType &navigation = m_navigation;
    co_await ekycOpenCameraSettings(navigation);
}

void EkycCameraPage::takePicture()
{
    // The shutter and an automatic capture may both ask: one picture at a time.
    if (m_isTaking || !m_camera || hasPicture())
        return;
    // Set before the hook runs, so a takePicture() call made from aboutToTake() returns at once.
    m_isTaking = true;
    aboutToTake();
    launch(this, take());
}

QCoro::Task<> EkycCameraPage::take()
{
    const QPointer<EkycCameraPage> self(this);
    QString path;
    try {
        auto taking = m_camera->takePicture();
        path = co_await std::move(taking);
    } catch (const std::exception &error) {
        debugLog(m_logName + QStringLiteral(" picture: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    // Cleared on failure too, so the shutter can be tried again.
    m_isTaking = false;
    if (path.isEmpty())
        co_return;
    m_picturePath = path;
    // Runs before the image is loaded, so whatever the page writes to the file is what gets shown.
    pictureTaken(path);
    m_picture = QImage(path);
    render();
}

void EkycCameraPage::dropPicture()
{
    m_picturePath.clear();
    m_picture = QImage();
    m_isTaking = false;
    if (m_camera)
        m_camera->startImageStream();
    render();
}

void EkycCameraPage::frameArrived(const QImage &) {}

void EkycCameraPage::aboutToTake() {}

void EkycCameraPage::pictureTaken(const QString &) {}

} // namespace tovra::ekyc
