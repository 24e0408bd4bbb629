/*
 * Lays out the face step as a scrolling column with a photo card, a status row and a continue
 * button. The constructor builds the widgets and connects both the card and the status row to the
 * camera callback. render() reads the notifier's shared status and photos and decides from them
 * what is visible, and it runs again on each changed() signal, so the page keeps no copy of the
 * step's state. The continue button just calls onNext(), which either moves on or offers the
 * camera again.
 */
#include "features/ekyc/document_capture/ui/detect_face_screen.h"

#include "core/i18n.h"
#include "features/ekyc/document_capture/ui/detect_face_notifier.h"
#include "features/ekyc/document_capture/ui/ekyc_capture_header.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

// Width over height: a card 375 wide is 200 high.
constexpr double kDetectFaceCardRatio = 1.875;

} // namespace

DetectFaceScreen::DetectFaceScreen(DetectFaceNotifier *notifier, std::function<void()> openCamera,
                                   std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    // The page takes ownership, so the notifier is destroyed with it; tasks still running notice
    // this through their QPointer.
    notifier->setParent(this);
    // Handed over as a copy, because the card and the status row connect to the same callback
    // further down.
    notifier->setOpenCamera(openCamera);
    // Placed in the constructor, so redrawing the page does not track another view.
    EkycTracking::trackFaceView();
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new TovraAppBar({.onBack = std::move(onBack)}, this));
    const int side = int(SizeConfig::horizontalPadding());
    auto *scroll = new ScrollPage({.margins = QMargins(side, 0, side, 24), .spacing = 8}, this);
    root->addWidget(scroll, 1);
    QWidget *content = scroll->content();
    QVBoxLayout *column = scroll->column();
    addEkycCaptureHeader(*column, content, QStringLiteral("ekyc/detect_face.svg"),
                         i18n(QStringLiteral("detect_face")),
                         i18n(QStringLiteral("detect_face_detail")));

    auto *card = new QPushButton(content);
    card->setObjectName(QStringLiteral("facePhoto"));
    card->setCursor(Qt::PointingHandCursor);
    // The width is computed from the screen because no layout has run yet. With a screen of 400
    // and sides of 16 it is 368, and 368 / 1.875 is cut to a height of 196.
    const int cardWidth = int(SizeConfig::screenWidth() - 2 * side);
    card->setFixedHeight(int(cardWidth / kDetectFaceCardRatio));
    card->setStyleSheet(QStringLiteral("QPushButton { border-radius: 12px; background: %1; }")
                            .arg(theme.canvasColor.darker(104).name()));
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    m_photo = new QLabel(card);
    m_photo->setAlignment(Qt::AlignCenter);
    // Presses pass through to the button underneath, so the whole card acts as one tap target.
    m_photo->setAttribute(Qt::WA_TransparentForMouseEvents);
    cardLayout->addWidget(m_photo);
    // Starts with an empty path; render() fills it in once a stored photo is to be shown.
    m_stored = new ImageCloudStorage({}, card);
    m_stored->setAttribute(Qt::WA_TransparentForMouseEvents);
    cardLayout->addWidget(m_stored);
    connect(card, &QPushButton::clicked, this, openCamera);
    column->addWidget(card);

    auto *statusRow = new QPushButton(content);
    statusRow->setObjectName(QStringLiteral("faceStatus"));
    statusRow->setFlat(true);
    statusRow->setCursor(Qt::PointingHandCursor);
    statusRow->setMinimumHeight(36);
    auto *statusLayout = new QHBoxLayout(statusRow);
    statusLayout->setAlignment(Qt::AlignCenter);
    m_statusIcon = new QLabel(statusRow);
    m_statusIcon->setPixmap(QIcon(assetsDir() + QStringLiteral("/ekyc/camera.svg")).pixmap(22, 22));
    m_busy = new PlatformLoadingIndicator(16, std::nullopt, statusRow);
    m_busy->setAttribute(Qt::WA_TransparentForMouseEvents);
    statusLayout->addWidget(m_busy);
    m_status = new QLabel(statusRow);
    m_statusIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_status->setAttribute(Qt::WA_TransparentForMouseEvents);
    statusLayout->addWidget(m_statusIcon);
    statusLayout->addWidget(m_status);
    connect(statusRow, &QPushButton::clicked, this, openCamera);
    column->addWidget(statusRow);
    column->addSpacing(12);

    m_continue = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("continue")), .onPressed = [this] { m_notifier->onNext(); }},
        content);
    m_continue->setFixedHeight(48);
    column->addWidget(m_continue);
    column->addStretch(1);
    connect(notifier, &DetectFaceNotifier::changed, this, &DetectFaceScreen::render);
    // The signal reports only later changes, so the first drawing is called directly, after the
    // widgets it uses exist. The status may already be past standBy from an earlier visit.
    render();
}

DetectFaceScreen::~DetectFaceScreen()
{
    // The notifier is a child and is deleted only in the QWidget base destructor, when this
    // class's part is already gone. Cutting the connection here keeps a late changed() from
    // reaching render() by then.
    m_notifier->disconnect(this);
}

QString DetectFaceScreen::statusText() const
{
    return m_status->text();
}

void DetectFaceScreen::render()
{
    const ThemeData &theme = ThemeModel::current();
    const QString local = DetectFaceNotifier::localFacePhoto();
    const QString stored = m_notifier->storagePath();
    // From the flag, not from isVisible(): before the page shows, nothing is visible yet.
    const bool showsStored = local.isEmpty() && !stored.isEmpty();
    // A photo taken in this run is preferred to the stored one. Both widgets sit in the same card
    // layout, so exactly one of them is shown.
    m_stored->setVisible(showsStored);
    m_photo->setVisible(!showsStored);
    if (!local.isEmpty()) {
        // The photo is scaled to fit the screen's width and a height of 200: on a screen 400 wide,
        // 1000 by 2000 becomes 100 by 200.
        const QSize box(int(SizeConfig::screenWidth()), 200);
        m_photo->setPixmap(
            QPixmap(local).scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else if (stored.isEmpty()) {
        // Two fifths of the height of a card as wide as the screen: 375 * 0.4 / 1.875 gives 80.
        const int icon = int(SizeConfig::screenWidth() * 0.4 / 1.875);
        m_photo->setPixmap(
            QIcon(assetsDir() + QStringLiteral("/ekyc/face.svg")).pixmap(icon, icon));
    } else if (m_stored->path() != stored) {
        // Reached only when the path differs, so repeated redraws do not set the same image again.
        m_stored->setPath(stored);
    }

    // Defaults for the switch: each status sets a title, and at most one of camera and busy
    // becomes true.
    QString title;
    QColor colour = theme.primaryColor;
    bool camera = false;
    bool busy = false;
    switch (DetectFaceNotifier::statusType()) {
    case DetectFaceStatusType::standBy:
        title = i18n(QStringLiteral("take_picture"));
        camera = true;
        break;
    case DetectFaceStatusType::extracting:
        title = i18n(QStringLiteral("detecting"));
        busy = true;
        break;
    case DetectFaceStatusType::success:
        title = i18n(QStringLiteral("detect_face_success"));
        colour = QColor(palette::kUp);
        break;
    case DetectFaceStatusType::failed:
        title = i18n(QStringLiteral("invalid_image"));
        colour = theme.errorColor;
        break;
    }
    // Both flags start as false on each call, so leaving the extracting status hides the indicator
    // again.
    m_statusIcon->setVisible(camera);
    m_busy->setVisible(busy);
    m_status->setText(title);
    m_status->setStyleSheet(theme.titleSmall.withColor(colour).styleSheet());
    // One field of the current arguments is changed and the whole set is put back, which keeps the
    // title and press handler given in the constructor.
    auto args = m_continue->args();
    args.disabled = !m_notifier->isEnableNextButton();
    m_continue->setArgs(std::move(args));
}

} // namespace tovra::ekyc
