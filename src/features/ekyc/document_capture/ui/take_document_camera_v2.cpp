/*
 * Runs one card side's capture: live frames go to the frame loop, whose refresh signal makes
 * `render` start or stop a countdown, and the countdown's end or the shutter takes the picture. A
 * held picture swaps the shutter for retake and use. `use` hands the picture and the loop's
 * reading to the cubit and leaves the page only when the cubit accepts them. The painted mask, the
 * crop and the placing of the widgets all start from `maskFor`, so a change there moves them
 * together.
 */
#include "features/ekyc/document_capture/ui/take_document_camera_v2.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/document_capture/domain/document_frame_loop.h"
#include "features/ekyc/document_capture/ui/ekyc_capture_devices.h"
#include "features/ekyc/document_capture/ui/take_camera_cubit.h"
#include "features/ekyc/document_capture/ui/take_document_cubit.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "platform/camera/camera_source.h"
#include "platform/camera/image_helper.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVariantAnimation>

namespace tovra::ekyc {

namespace {

constexpr int kTakeDocumentCountdownMs = 2000;

} // namespace

// The widgets made here sit in no page layout; `resizeEvent` places them. The frame loop has to
// exist before the closing `render` call, which asks it whether a card is detected.
TakeDocumentCameraV2::TakeDocumentCameraV2(bool isFront, TakeDocumentCubit &cubit,
                                           NavigationServiceType &navigation, QWidget *parent)
    : EkycCameraPage(0, QStringLiteral("document"), navigation, parent)
    , m_isFront(isFront)
    , m_cubit(&cubit)
{
    setObjectName(QStringLiteral("takeDocumentCamera"));
    m_prompts = new TakeCameraCubit(navigation, this);
    const ThemeData &theme = ThemeModel::current();
    // `this->navigation()` is spelt out because the constructor's parameter has the same name and
    // is not captured by the lambda.
    m_bar = new TovraAppBar({.title = i18n(isFront ? QStringLiteral("take_document_front")
                                                   : QStringLiteral("take_document_back")),
                             .onBack = [this] { this->navigation().pop(); },
                             .titleStyle = theme.titleMedium.withWeight(700)},
                            this);
    m_hint = new QLabel(i18n(isFront ? QStringLiteral("take_document_front_hepler")
                                     : QStringLiteral("take_document_back_helper")),
                        this);
    m_hint->setAlignment(Qt::AlignCenter | Qt::AlignBottom);
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(theme.bodyMedium.styleSheet());

    m_autoTake = new QWidget(this);
    auto *autoColumn = new QVBoxLayout(m_autoTake);
    autoColumn->setAlignment(Qt::AlignCenter);
    auto *taking = new QLabel(i18n(QStringLiteral("ekyc_auto_taking")), m_autoTake);
    taking->setStyleSheet(TextStyle{16, 700, 22, theme.primaryColor}.styleSheet());
    auto *hold = new QLabel(i18n(QStringLiteral("ekyc_hold_still")), m_autoTake);
    hold->setStyleSheet(TextStyle{12, 400, 16, theme.primaryColor}.styleSheet());
    m_countdown = new QProgressBar(m_autoTake);
    // Counts in thousandths so that the bar shrinks smoothly.
    m_countdown->setRange(0, 1000);
    m_countdown->setTextVisible(false);
    m_countdown->setFixedSize(int(SizeConfig::screenWidth() / 2), 5);
    m_countdown->setStyleSheet(
        QStringLiteral("QProgressBar { background: %1; border: none; } QProgressBar::chunk { "
                       "background: %2; }")
            .arg(theme.dividerColor.name(QColor::HexArgb), theme.primaryColor.name()));
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget *line : {static_cast<QWidget *>(taking), static_cast<QWidget *>(hold),
                          static_cast<QWidget *>(m_countdown)})
        autoColumn->addWidget(line, 0, Qt::AlignHCenter);
    m_countdownRun = new QVariantAnimation(this);
    m_countdownRun->setDuration(kTakeDocumentCountdownMs);
    m_countdownRun->setStartValue(0.0);
    m_countdownRun->setEndValue(1.0);
    // The animation climbs from 0 to 1 while the bar empties: after 500 of the 2000 ms the value
    // is 0.25 and the bar stands at 750.
    connect(m_countdownRun, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_countdown->setValue(int((1.0 - value.toDouble()) * 1000));
    });
    // `finished` comes only when the countdown runs to its end, not on `stop()`, so losing the
    // card cancels the automatic capture.
    connect(m_countdownRun, &QVariantAnimation::finished, this, &TakeDocumentCameraV2::takePicture);

    m_panel = new QWidget(this);
    m_panel->setAutoFillBackground(true);
    m_panel->setStyleSheet(QStringLiteral("background: white;"));
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setAlignment(Qt::AlignCenter);
    auto *shutter = new QPushButton(m_panel);
    shutter->setObjectName(QStringLiteral("shutter"));
    shutter->setFixedSize(64, 64);
    shutter->setIcon(QIcon(assetsDir() + QStringLiteral("/ekyc/take_camera.svg")));
    shutter->setIconSize(QSize(28, 28));
    shutter->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 32px; }")
                               .arg(theme.primaryColor.name()));
    connect(shutter, &QPushButton::clicked, this, [this] {
        m_isFront ? EkycTracking::trackScanFrontTakeClick()
                  : EkycTracking::trackScanBackTakeClick();
        takePicture();
    });
    m_shutter = shutter;
    panelLayout->addWidget(shutter, 0, Qt::AlignCenter);
    // Shares the panel with the shutter; `render` shows one of the two at a time.
    m_choice = new QWidget(m_panel);
    auto *choiceRow = new QHBoxLayout(m_choice);
    choiceRow->setContentsMargins(int(SizeConfig::horizontalPadding()), 0,
                                  int(SizeConfig::horizontalPadding()), 0);
    choiceRow->setSpacing(12);
    auto *retakeButton = new RoundedTovraButton({.title = i18n(QStringLiteral("retake")),
                                                 .onPressed = [this] { retake(); },
                                                 .fillColor = QColor(Qt::white),
                                                 .borderColor = theme.primaryColor,
                                                 .textColor = theme.primaryColor,
                                                 .bordered = true},
                                                m_choice);
    auto *useButton = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("use")), .onPressed = [this] { use(); }}, m_choice);
    for (RoundedTovraButton *button : {retakeButton, useButton}) {
        button->setFixedHeight(48);
        choiceRow->addWidget(button, 1);
    }
    panelLayout->addWidget(m_choice);

    m_loop = new DocumentFrameLoop(
        isFront, ekycTextRecognizer(), ekycFaceDetector(),
        [this]() -> std::optional<account::DocumentType> {
            // The kind is read anew at each call, so the loop follows a later change of kind. With
            // the cubit gone it gets no kind.
            if (!m_cubit)
                return std::nullopt;
            return m_cubit->state().documentType;
        },
        0, this);
    connect(m_loop, &DocumentFrameLoop::refreshed, this, &TakeDocumentCameraV2::render);
    render();
    startCamera();
}

TakeDocumentCameraV2::~TakeDocumentCameraV2()
{
    // The child objects are destroyed after this body, by the base classes. Cutting their signals
    // first keeps a late one from calling into a page that is already half torn down.
    m_countdownRun->disconnect(this);
    m_loop->disconnect(this);
}

void TakeDocumentCameraV2::push(NavigationServiceType &navigation, TakeDocumentCubit &cubit,
                                bool isFront)
{
    // The page is made without a parent and goes to the navigation service; the launch is tied to
    // no owner object.
    launch(nullptr, navigation.pushPage(new TakeDocumentCameraV2(isFront, cubit, navigation)));
}

// Fits a card-shaped opening into the page. The tighter direction gets exactly the padding, and
// the other gets half of what is left once the card ratio has fixed the opening's size.
TakeDocumentCameraV2::Mask TakeDocumentCameraV2::maskFor(QSizeF size, double horizontalPadding)
{
    const double ratio = UtilsImageHelper::kCardRatio;
    const double w = size.width();
    const double h = size.height();
    // A page wide for the card is limited by its height. The test of `h` avoids a division by zero
    // before the first layout.
    if (h > 0 && w / h >= ratio)
        return {(w - (h - 2 * horizontalPadding) * ratio) / 2, horizontalPadding};
    // Limited by the width: a page 400 wide with padding 16 leaves an opening 368 wide, and its
    // height follows from the ratio.
    return {horizontalPadding, (h - (w - 2 * horizontalPadding) / ratio) / 2};
}

bool TakeDocumentCameraV2::isArmed() const
{
    // Tells only what the loop detects; `render` also requires that no picture is held before it
    // counts down.
    return m_loop->detected();
}

void TakeDocumentCameraV2::frameArrived(const QImage &frame)
{
    m_loop->imageListener(frame);
}

void TakeDocumentCameraV2::aboutToTake()
{
    // Analysis and image stream both end before the still picture is taken, so later frames do not
    // change the reading that belongs to it.
    m_loop->setStopped(true);
    camera()->stopImageStream();
}

void TakeDocumentCameraV2::pictureTaken(const QString &path)
{
    // A chosen picture file is the card already: only a camera's picture shows the mask
    // around it. An uncropped picture is kept when the crop fails.
    if (camera()->description().id != QLatin1String("file"))
        UtilsImageHelper::cropImage(path, {.screenWidth = double(width()),
                                           .screenHeight = double(height()),
                                           .horizontalPadding = SizeConfig::horizontalPadding(),
                                           .cropTop = m_cropTop});
}

void TakeDocumentCameraV2::retake()
{
    m_isFront ? EkycTracking::trackScanFrontRetakeClick()
              : EkycTracking::trackScanBackRetakeClick();
    // Starts the analysis that `aboutToTake` stopped, so that the automatic capture can arm again
    // for the next picture.
    m_loop->resume();
    dropPicture();
}

// Three ways out: without a picture a dialog explains, with an unreadable one the page goes back
// to live capture, and with an accepted one the page is popped.
void TakeDocumentCameraV2::use()
{
    if (!hasPicture()) {
        m_prompts->openTakeImageFailure();
        return;
    }
    if (!m_cubit)
        return;
    m_isFront ? EkycTracking::trackScanFrontUseClick() : EkycTracking::trackScanBackUseClick();
    // Only the loop output of this page's side is passed on. False means that the cubit took over
    // nothing, so retaking starts from an unchanged form.
    const bool kept = m_isFront
                          ? m_cubit->takeFrontCameraCompleted(picturePath(), m_loop->frontOutput())
                          : m_cubit->takeBackCameraCompleted(picturePath(), m_loop->backOutput());
    if (!kept) {
        // The card could not be read on this picture: say so and let another be taken.
        navigation().showSnackBar(i18n(m_isFront ? QStringLiteral("document_front_unreadable")
                                                 : QStringLiteral("document_back_unreadable")),
                                  QColor(palette::kLoss), std::chrono::seconds(3));
        retake();
        return;
    }
    navigation().pop();
}

QCoro::Task<> TakeDocumentCameraV2::cameraUnavailable()
{
    TakeCameraCubit *prompts = m_prompts;
    co_await prompts->openSettings();
}

// Derives what is visible from two facts, whether a picture is held and whether a card is
// detected, so it can be called after any change. Hint and shutter belong to the live view, the
// choice row to a held picture.
void TakeDocumentCameraV2::render()
{
    m_isFront ? EkycTracking::trackScanFrontView() : EkycTracking::trackScanBackView();
    const bool held = hasPicture();
    const bool armed = !held && m_loop->detected();
    m_shutter->setVisible(!held);
    m_choice->setVisible(held);
    m_hint->setVisible(!held);
    m_autoTake->setVisible(armed);
    // A countdown already running is left alone: restarting it at each refresh would keep it from
    // ever finishing.
    if (armed && m_countdownRun->state() != QAbstractAnimation::Running)
        startCountdown();
    else if (!armed)
        m_countdownRun->stop();
    update();
}

void TakeDocumentCameraV2::startCountdown()
{
    m_countdown->setValue(1000);
    m_countdownRun->start();
}

// The outline is 8 wider than the mask's opening, so it lies 4 outside it on each side. On a page
// 400 by 800 with a side strip of 16 the width is 400 - 32 + 8 = 376, the height 376 * 53.98 /
// 85.6, about 237, and the left edge is at 12.
QRectF TakeDocumentCameraV2::cardWindow() const
{
    const Mask mask = maskFor(size(), SizeConfig::horizontalPadding());
    const double cardWidth = width() - 2 * mask.horizontal + 8;
    const double cardHeight = cardWidth * 53.98 / 85.6;
    return {(width() - cardWidth) / 2, (height() - cardHeight) / 2, cardWidth, cardHeight};
}

void TakeDocumentCameraV2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const Mask mask = maskFor(size(), SizeConfig::horizontalPadding());
    // Kept for `pictureTaken`, so that the crop starts at the same height as the mask the user
    // aimed with.
    m_cropTop = mask.vertical;
    m_bar->setGeometry(0, 0, width(), TovraAppBar::kHeight);
    const int band = int(mask.vertical);
    // The hint fills the top band between the app bar and the opening; on a flat page that space
    // can be negative, hence the floor at 0.
    m_hint->setGeometry(16, TovraAppBar::kHeight, width() - 32,
                        std::max(0, band - TovraAppBar::kHeight - 8));
    const int panel = height() / 5;
    m_panel->setGeometry(0, height() - panel, width(), panel);
    const QRectF card = cardWindow();
    const int below = int(card.bottom()) + 8;
    // Fills the gap between the card outline and the panel. For the 400 by 800 page the outline
    // ends near 518, so this starts at 526, and with a panel of 160 it is 114 high.
    m_autoTake->setGeometry(0, below, width(), std::max(0, height() - panel - below));
}

void TakeDocumentCameraV2::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hasPicture()) {
        painter.fillRect(rect(), Qt::white);
        // A held picture is shown whole, with white around it, so that the user can judge all of
        // it.
        const QSize fitted = picture().size().scaled(size(), Qt::KeepAspectRatio);
        painter.drawImage(
            QRect(rect().center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted),
            picture());
        return;
    }
    painter.fillRect(rect(), Qt::black);
    if (!frame().isNull()) {
        // A live frame covers the page instead; what exceeds it is cut off evenly on both sides.
        const QSize filled = frame().size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(
            QRect(rect().center() - QPoint(filled.width() / 2, filled.height() / 2), filled),
            frame());
    }
    // The strips are painted over the frame and the outline last, since it partly lies on the
    // strips. Its colour changes once a card is detected.
    const Mask mask = maskFor(size(), SizeConfig::horizontalPadding());
    painter.fillRect(QRectF(0, 0, mask.horizontal, height()), Qt::white);
    painter.fillRect(QRectF(width() - mask.horizontal, 0, mask.horizontal, height()), Qt::white);
    painter.fillRect(QRectF(0, 0, width(), mask.vertical), Qt::white);
    painter.fillRect(QRectF(0, height() - mask.vertical, width(), mask.vertical), Qt::white);
    painter.setPen(QPen(m_loop->detected() ? QColor(palette::kUp) : QColor(Qt::white), 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(cardWindow(), 8, 8);
}

} // namespace tovra::ekyc
