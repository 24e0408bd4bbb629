/*
 * Lays out the page seen while start-up runs. The logo is read from the assets folder and fitted
 * to the screen's pixel ratio, and a missing picture leaves the rest of the page unchanged.
 */
#include "app/splash_screen.h"

#include "core/i18n.h"
#include "widgets/images/image_file.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/fill_background.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace tovra {

namespace {

constexpr int kSplashLogoSize = 150;
constexpr int kSplashGap = 32;
constexpr double kSplashIndicatorSize = 25;

} // namespace

SplashScreen::SplashScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashScreen"));
    fillBackground(*this, Qt::white);

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("SplashLogo"));
    logo->setFixedSize(kSplashLogoSize, kSplashLogoSize);
    logo->setAlignment(Qt::AlignCenter);
    // Drawn at its own size, so decoding (on every start) reads no more pixels than it shows.
    const qreal ratio = devicePixelRatioF();
    const QImage image =
        readImageFile(QDir(assetsDir())
                          .filePath(ratio > 1 ? QStringLiteral("splash/logo@2x.png")
                                              : QStringLiteral("splash/logo.png")));
    // If the file cannot be read the label stays empty but keeps its fixed size, so the indicator
    // does not move.
    if (!image.isNull()) {
        QPixmap scaled =
            QPixmap::fromImage(image.scaled(QSize(kSplashLogoSize, kSplashLogoSize) * ratio,
                                            Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // At a ratio of 1.5 the larger file is scaled to fit 225 x 225 pixels; marked with that
        // ratio, it takes 150 x 150 on the page. Without the mark it would be drawn too large and
        // cut off.
        scaled.setDevicePixelRatio(ratio);
        logo->setPixmap(scaled);
    }

    auto *indicator = new PlatformLoadingIndicator(kSplashIndicatorSize, std::nullopt, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, which keeps logo and
    // indicator centred as a group.
    layout->addStretch(1);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(kSplashGap);
    layout->addWidget(indicator, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

} // namespace tovra
