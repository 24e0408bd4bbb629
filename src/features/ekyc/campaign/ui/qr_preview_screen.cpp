/*
 * Shows a QR code on a card and shares it as a PNG picture. The constructor builds the page and
 * puts the code in a holder widget of its own, m_capture; share() renders that holder into an
 * image, encodes it, and passes the bytes to writeQrShareImage(). The result of that write decides
 * both whether the clipboard is touched and which message m_tell receives. The target folder is
 * one process-wide setting, read through qrShareFolder() for the write and again for the path in
 * the message.
 */
#include "features/ekyc/campaign/ui/qr_preview_screen.h"

#include "core/i18n.h"
#include "features/ekyc/campaign/domain/referral_tracking.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/tovra_qr_code.h"
#include "widgets/theme/palette.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

// A function-local static is created on first use, so the setting can be used during start-up
// whatever the order in which other statics are initialised.
QString &qrShareFolderSetting()
{
    static QString folder;
    return folder;
}

} // namespace

// Passing an empty folder brings back the default location, since qrShareFolder() takes empty to
// mean unset.
void setQrShareFolder(QString folder)
{
    qrShareFolderSetting() = std::move(folder);
}

QString qrShareFolder()
{
    const QString &folder = qrShareFolderSetting();
    // The application's own folder, never the user's Documents.
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                            : folder;
}

bool writeQrShareImage(const QByteArray &png)
{
    const QString folder = qrShareFolder();
    // mkpath() creates missing parent folders too and succeeds when the folder already exists, so
    // repeated shares pass here.
    if (!QDir().mkpath(folder))
        return false;
    QFile file(folder + QStringLiteral("/image.png"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // write() returns the number of bytes taken, or -1 on error, so a short count is reported as
    // failure too.
    return file.write(png) == png.size();
}

QrPreviewScreen::QrPreviewScreen(QString value, QString referralCode, std::function<void()> onClose,
                                 std::function<void(const QString &message, bool done)> tell,
                                 QWidget *parent)
    : QWidget(parent), m_tell(std::move(tell))
{
    // A code of the empty text scans as nothing: the referral code is what a friend needs.
    if (value.isEmpty())
        value = referralCode;
    setObjectName(QStringLiteral("QrPreviewScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *close =
        new AppBarBackButton(QColor(palette::kWhite), this, AppBarBackButton::Kind::close);
    close->setObjectName(QStringLiteral("qrPreviewClose"));
    // The callback is copied into the lambda because the parameter is gone by the time of a click.
    // It is tested first, as calling an empty std::function throws.
    connect(close, &QAbstractButton::clicked, this, [onClose] {
        if (onClose)
            onClose();
    });
    column->addWidget(close, 0, Qt::AlignLeft | Qt::AlignTop);
    // The stretches of 1 here and 2 at the end split the spare height, so 300 spare pixels put
    // about 100 above the centre block and 200 below.
    column->addStretch(1);

    auto *centre = new QVBoxLayout;
    centre->setContentsMargins(32, 0, 32, 0);
    centre->setSpacing(16);
    auto *logo =
        new QSvgWidget(referralAsset(QStringLiteral("invitation/invite_me_tovra_logo.svg")), this);
    logo->setFixedSize(120, 40);
    centre->addWidget(logo, 0, Qt::AlignHCenter);
    auto *hint = referralLabel(i18n(QStringLiteral("scan_qr_arouse")), 15, 500,
                               QColor(palette::kWhite), this);
    hint->setAlignment(Qt::AlignCenter);
    centre->addWidget(hint);

    auto *cardContent = new QWidget;
    auto *cardColumn = new QVBoxLayout(cardContent);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(12);
    // Holds the QR code and nothing else. The referral code label goes into cardContent beside it,
    // so it stays out of the shared picture; a widget added in here would appear in it.
    m_capture = new QWidget(cardContent);
    auto *captureColumn = new QVBoxLayout(m_capture);
    captureColumn->setContentsMargins(0, 0, 0, 0);
    m_qr = new TovraQrCode({.value = value,
                            .foreground = QColor(palette::kQrInk),
                            .background = ctl::scaffoldBackgroundColor(),
                            .level = QrErrorLevel::low,
                            .embeddedImage = referralAsset(
                                QStringLiteral("images/tovra_logo/tovra_logo_bg_circle_3x.png"))},
                           m_capture);
    m_qr->setObjectName(QStringLiteral("qrPreviewCode"));
    captureColumn->addWidget(m_qr);
    cardColumn->addWidget(m_capture);
    auto *code = referralLabel(referralCode, 18, 700, referralText(), cardContent);
    code->setObjectName(QStringLiteral("qrPreviewReferralCode"));
    code->setWordWrap(false);
    code->setAlignment(Qt::AlignCenter);
    cardColumn->addWidget(code);
    centre->addWidget(new ShadowDefaultCard({.child = cardContent}, this));

    // This local hides the method of the same name, which is why the callback calls this->share().
    auto *share = new RoundedTovraButton({.title = i18n(QStringLiteral("share_qr")),
                                          .onPressed = [this] { this->share(); },
                                          .fillColor = QColor(palette::kOrange),
                                          .borderColor = QColor(palette::kOrange)},
                                         this);
    share->setObjectName(QStringLiteral("qrPreviewShare"));
    centre->addWidget(share);
    column->addLayout(centre);
    column->addStretch(2);
}

void QrPreviewScreen::share()
{
    ReferralTracking::trackShareQrCode();
    // The image is sized in device pixels and then told its ratio, so render() still draws in
    // logical coordinates but at full sharpness. At a ratio of 1.5, a holder of 200 by 200 gives
    // an image of 300 by 300 pixels.
    const double ratio = devicePixelRatioF();
    QImage image(m_capture->size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised memory, so it is cleared before the widget is drawn over
    // it.
    image.fill(Qt::transparent);
    m_capture->render(&image);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The desktop has no share facility for files: the picture is written and put on the
    // clipboard, and the user is told where it is.
    const bool written = writeQrShareImage(png);
    // When the write fails, the clipboard keeps what the user had there.
    if (written)
        QApplication::clipboard()->setImage(image);
    if (m_tell)
        m_tell(
            written
                ? i18n(QStringLiteral("share_qr_saved"),
                       {{QStringLiteral("path"),
                         QDir::toNativeSeparators(qrShareFolder() + QStringLiteral("/image.png"))}})
                : i18n(QStringLiteral("share_qr_failed")),
            written);
}

// The gradient runs over the current height, so it spans the page from top to bottom after each
// resize.
void QrPreviewScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(palette::kBrandDeep));
    gradient.setColorAt(1, QColor(palette::kPrimary));
    painter.fillRect(rect(), gradient);
}

} // namespace tovra::ekyc
