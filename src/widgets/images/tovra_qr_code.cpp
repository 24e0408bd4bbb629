/*
 * Draws texts as QR codes in two looks: a configurable one and a black on white sharing form. The
 * encoder sits in a separate module that yields one pixel per module; the code here recolours,
 * pads or scales that small picture. encode() refreshes m_code when the text is set, and
 * paintEvent() stretches it over the widget, so painting does no encoding. A text that cannot be
 * encoded leaves m_code null, and then just the background square is drawn.
 */
#include "widgets/images/tovra_qr_code.h"

#include "core/deferred_module.h"

#include <QMouseEvent>
#include <QPainter>

namespace tovra {

namespace {

// A quiet zone of four modules lets readers find the code.
constexpr int kQuietModules = 4;
// libqrencode's QR_ECLEVEL_L and QR_ECLEVEL_M.
constexpr int kLevelLow = 0;
constexpr int kLevelMedium = 1;
// The centre picture covers a fifth of the side, well inside what level L restores.
constexpr double kEmbeddedShare = 0.2;

// Swaps exactly black pixels for the foreground and the rest for the background; the ARGB format
// keeps translucent colours.
QImage recoloured(const QImage &modules, const QColor &foreground, const QColor &background)
{
    QImage image(modules.size(), QImage::Format_ARGB32);
    for (int y = 0; y < modules.height(); ++y)
        for (int x = 0; x < modules.width(); ++x)
            image.setPixelColor(
                x, y, QColor(modules.pixel(x, y)) == QColor(Qt::black) ? foreground : background);
    return image;
}

} // namespace

QImage qrCodeModules(const QString &text, QrErrorLevel level)
{
    // Looked up at the first call and kept. The cast has to match the signature of
    // tovraQrCodeModules, which nothing checks at build time.
    static const auto modules = reinterpret_cast<QImage (*)(const QString &, int)>(
        deferredModuleEntry(QStringLiteral(TOVRA_QR_MODULE_PATH), "tovraQrCodeModules"));
    return modules(text, level == QrErrorLevel::low ? kLevelLow : kLevelMedium);
}

QImage qrCodeImage(const QString &text)
{
    const QImage modules = qrCodeModules(text, QrErrorLevel::medium);
    if (modules.isNull())
        return {};
    // A code 21 modules wide becomes 29 pixels wide, with 4 white ones on either side.
    QImage image(modules.width() + 2 * kQuietModules, modules.height() + 2 * kQuietModules,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(kQuietModules, kQuietModules, modules);
    return image;
}

TovraQrCode::TovraQrCode(Args args, QWidget *parent) : QWidget(parent), m_args(std::move(args))
{
    encode();
    if (!m_args.embeddedImage.isEmpty())
        m_embedded = QImage(m_args.embeddedImage);
    if (m_args.size)
        setFixedSize(*m_args.size, *m_args.size);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(QStringLiteral("qr code"));
    if (m_args.onTap)
        setCursor(Qt::PointingHandCursor);
}

// The quiet zone is part of the picture here, so the inset keeps its 0.
TovraQrCode::TovraQrCode(const QString &text, int side, QWidget *parent)
    : QWidget(parent), m_args{.value = text, .size = side}, m_sharingForm(true)
{
    encode();
    setFixedSize(side, side);
}

void TovraQrCode::setValue(const QString &value)
{
    if (value == m_args.value)
        return;
    m_args.value = value;
    encode();
    update();
}

void TovraQrCode::encode()
{
    if (m_sharingForm) {
        m_code = qrCodeImage(m_args.value);
        return;
    }
    const QImage modules = qrCodeModules(m_args.value, m_args.level);
    m_code =
        modules.isNull() ? QImage() : recoloured(modules, m_args.foreground, m_args.background);
}

QSize TovraQrCode::sizeHint() const
{
    const int side = m_args.size.value_or(200);
    return {side, side};
}

void TovraQrCode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int side = qMin(width(), height());
    // Centred sideways but held to the top: in 100 x 72 the side is 72 and the left edge 14.
    const QRect square((width() - side) / 2, 0, side, side);
    painter.fillRect(square, m_args.background);
    if (m_code.isNull())
        return;
    const QRect modules = square.adjusted(m_args.inset, m_args.inset, -m_args.inset, -m_args.inset);
    painter.drawImage(modules, m_code);
    if (!m_embedded.isNull()) {
        // Smoothing is on just for the picture, as the modules must keep hard edges. Modules drawn
        // 100 pixels wide get a picture of 20.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const int logo = int(modules.width() * kEmbeddedShare);
        const QRect centre(modules.center().x() - logo / 2, modules.center().y() - logo / 2, logo,
                           logo);
        painter.drawImage(centre, m_embedded);
    }
}

void TovraQrCode::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_args.onTap && rect().contains(event->position().toPoint()))
        m_args.onTap();
    QWidget::mouseReleaseEvent(event);
}

} // namespace tovra
