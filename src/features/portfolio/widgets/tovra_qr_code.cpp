/*
 * Fetches the QR image through a function in a deferred module and paints it scaled to the widget.
 * The text is encoded once, at construction.
 */
#include "features/portfolio/widgets/tovra_qr_code.h"

#include "core/deferred_module.h"

#include <QPainter>

namespace tovra::portfolio {

QImage qrCodeImage(const QString &text)
{
    // Looked up once, at the first call. The cast must match the exported function's signature,
    // which the compiler cannot check.
    static const auto image = reinterpret_cast<QImage (*)(const QString &)>(
        deferredModuleEntry(QStringLiteral(TOVRA_QR_MODULE_PATH), "tovraQrCodeImage"));
    return image(text);
}

TovraQrCode::TovraQrCode(const QString &text, int side, QWidget *parent)
    : QWidget(parent), m_code(qrCodeImage(text))
{
    setFixedSize(side, side);
}

void TovraQrCode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(rect(), Qt::white);
    if (!m_code.isNull())
        painter.drawImage(rect(), m_code);
}

} // namespace tovra::portfolio
