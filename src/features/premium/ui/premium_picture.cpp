/*
 * Loads one asset picture and paints it scaled to cover the widget. The constructor picks an SVG
 * renderer or a raster image by the file ending, and afterwards a non-null m_svg tells isLoaded
 * and paintEvent which one to use.
 */
#include "features/premium/ui/premium_picture.h"

#include "core/i18n.h"
#include "widgets/images/image_fit.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace tovra::premium {

namespace {

QString withoutAssetsPrefix(const QString &path)
{
    static const QString prefix = QStringLiteral("assets/");
    return path.startsWith(prefix) ? path.mid(prefix.size()) : path;
}

} // namespace

PremiumPicture::PremiumPicture(const QString &assetPath, QSize size, QWidget *parent,
                               double cornerRadius)
    : QWidget(parent), m_assetPath(assetPath), m_cornerRadius(cornerRadius)
{
    const QString relative = withoutAssetsPrefix(assetPath);
    if (relative.endsWith(QLatin1String(".svg")))
        m_svg = std::make_unique<QSvgRenderer>(assetsDir() + QLatin1Char('/') + relative);
    else
        m_image = assetImage(relative);
    // An invalid size, such as a default QSize, leaves the sizing to the layout.
    if (size.isValid())
        setFixedSize(size);
}

// Defined here because the unique_ptr needs the complete QSvgRenderer to delete it.
PremiumPicture::~PremiumPicture() = default;

bool PremiumPicture::isLoaded() const
{
    return m_svg ? m_svg->isValid() : !m_image.isNull();
}

void PremiumPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box, m_cornerRadius, m_cornerRadius);
        painter.setClipPath(clip);
    }
    if (!m_svg) {
        paintImageFit(painter, box, m_image, ImageFit::cover);
        return;
    }
    if (!m_svg->isValid())
        return;
    const QSizeF natural = m_svg->defaultSize();
    // The larger ratio covers the box: a 10 by 10 drawing in a 24 by 18 box scales by 2.4 to 24 by
    // 24, and 3 are cut off above and below.
    const double scale = natural.isEmpty() ? 1.0
                                           : std::max(box.width() / natural.width(),
                                                      box.height() / natural.height());
    QRectF target(QPointF(), natural * scale);
    target.moveCenter(box.center());
    // Intersecting keeps the rounded clip set above; the default would replace it.
    painter.setClipRect(box, Qt::IntersectClip);
    m_svg->render(&painter, target);
}

} // namespace tovra::premium
