#pragma once

#include "features/ekyc/document_capture/ui/ekyc_camera_page.h"

#include <functional>

namespace tovra {
class RoundedTovraButton;
} // namespace tovra

namespace tovra::ekyc {

/// The full-screen camera of the face step: live picture, shutter, then retake or use. A
/// camera that cannot start offers the system settings and closes the page.
class DetectFaceCameraScreen final : public EkycCameraPage
{
    Q_OBJECT

public:
    DetectFaceCameraScreen(NavigationServiceType &navigation,
                           std::function<void(QString localPath)> onUse, QWidget *parent = nullptr);

    void reTakePicture();
    void usePicture();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void render() override;

private:
    std::function<void(QString)> m_onUse;
    QWidget *m_bottom = nullptr;
    QWidget *m_close = nullptr;
    QWidget *m_shutter = nullptr;
    RoundedTovraButton *m_retake = nullptr;
    RoundedTovraButton *m_use = nullptr;
};

} // namespace tovra::ekyc
