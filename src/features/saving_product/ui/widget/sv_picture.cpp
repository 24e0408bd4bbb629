/*
 * Builds the file's path once and renders the SVG from it at each paint.
 */
#include "features/saving_product/ui/widget/sv_picture.h"

#include "core/i18n.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tovra::saving_product {

SvPicture::SvPicture(const QString &fileName, QSize size, QWidget *parent)
    : QWidget(parent), m_path(assetsDir() + QStringLiteral("/sv_product/") + fileName)
{
    setFixedSize(size);
}

void SvPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Nothing is cached, so each repaint loads the file again; one that fails to load leaves the
    // widget blank.
    QSvgRenderer renderer(m_path);
    renderer.render(&painter, rect());
}

} // namespace tovra::saving_product
