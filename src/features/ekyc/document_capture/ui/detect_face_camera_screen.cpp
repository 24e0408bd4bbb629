/*
 * Shows the face camera full screen in one of two states decided by hasPicture(): live, with the
 * close button and shutter, or held, with retake and use. The inherited page provides the camera,
 * its frames and the picture, while this class builds the controls and paints. render() shows the
 * controls that fit the state and asks for a repaint. Accepting a picture closes the page and then
 * passes the file path to the callback given at construction.
 */
#include "features/ekyc/document_capture/ui/detect_face_camera_screen.h"

#include "core/i18n.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace tovra::ekyc {

namespace {

// The face step asks for the second camera, the front one of a phone.
constexpr int kDetectFaceCameraIndex = 1;

} // namespace

DetectFaceCameraScreen::DetectFaceCameraScreen(NavigationServiceType &navigation,
                                               std::function<void(QString)> onUse, QWidget *parent)
    : EkycCameraPage(kDetectFaceCameraIndex, QStringLiteral("face"), navigation, parent)
    , m_onUse(std::move(onUse))
{
    setObjectName(QStringLiteral("detectFaceCamera"));
    auto *close = new AppBarBackButton(Qt::white, this, AppBarBackButton::Kind::close);
    close->setObjectName(QStringLiteral("closeCamera"));
    // The explicit this-> reaches the accessor; the bare name would be the constructor's
    // parameter.
    connect(close, &QAbstractButton::clicked, this, [this] { this->navigation().pop(); });
    m_close = close;

    m_bottom = new QWidget(this);
    auto *band = new QHBoxLayout(m_bottom);
    band->setContentsMargins(16, 0, 16, 0);
    auto *shutter = new QPushButton(m_bottom);
    shutter->setObjectName(QStringLiteral("shutter"));
    shutter->setFixedSize(64, 64);
    // A radius of half the fixed 64-pixel side makes the shutter round.
    shutter->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: white; border-radius: 32px; border: 4px solid %1; }")
            .arg(palette::css(palette::kWhiteHalf)));
    connect(shutter, &QPushButton::clicked, this, &DetectFaceCameraScreen::takePicture);
    m_shutter = shutter;
    m_retake = new RoundedTovraButton({.title = i18n(QStringLiteral("retake")),
                                       .onPressed = [this] { reTakePicture(); },
                                       .fillColor = QColor(Qt::transparent),
                                       .textColor = QColor(Qt::white)},
                                      m_bottom);
    m_use = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("use")), .onPressed = [this] { usePicture(); }}, m_bottom);
    m_retake->setFixedWidth(110);
    m_use->setFixedWidth(110);
    band->addWidget(m_retake);
    band->addStretch();
    band->addWidget(shutter);
    band->addStretch();
    band->addWidget(m_use);
    // render() dereferences the close button, shutter, retake and use, so it has to come after all
    // four are built.
    render();
    startCamera();
}

void DetectFaceCameraScreen::reTakePicture()
{
    dropPicture();
}

void DetectFaceCameraScreen::usePicture()
{
    if (!hasPicture())
        return;
    // Path and callback are copied to locals before the pop, because closing the page may destroy
    // it together with its members.
    const QString path = picturePath();
    const auto onUse = m_onUse;
    navigation().pop();
    if (onUse)
        onUse(path);
}

void DetectFaceCameraScreen::render()
{
    const bool held = hasPicture();
    m_close->setVisible(!held);
    m_shutter->setVisible(!held);
    m_retake->setVisible(held);
    m_use->setVisible(held);
    update();
}

void DetectFaceCameraScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The controls take the bottom fifth: at a height of 800 the band is 160 high and starts at
    // 640. paintEvent() leaves out the same fifth.
    const int band = height() / 5;
    m_bottom->setGeometry(0, height() - band, width(), band);
    m_close->move(8, 8);
}

void DetectFaceCameraScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // A held picture wins over the live frame; while the chosen image is null the page stays
    // black.
    const QImage &shown = hasPicture() ? picture() : frame();
    if (shown.isNull())
        return;
    const QRect area(0, 0, width(), height() - height() / 5);
    // Fits the whole image above the band without cropping, then centres it: a 1000 by 500 image
    // in a 400 by 640 area is drawn at 400 by 200.
    const QSize fitted = shown.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.drawImage(
        QRect(area.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), shown);
}

} // namespace tovra::ekyc
