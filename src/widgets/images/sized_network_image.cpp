/*
 * Turns an address and the owner's size in device pixels into a load request, and keeps the answer
 * for the owner to draw. A new address or a resize leads to request(), which records the box asked
 * for and takes a fresh generation number; an answer carrying an older number is dropped. Resizes
 * reach this object through an event filter on the owner.
 */
#include "widgets/images/sized_network_image.h"

#include "widgets/images/network_image_loader.h"

#include <QEvent>
#include <QWidget>

#include <cmath>

namespace tovra {

namespace {
constexpr int kBoxStep = 64;

int roundUpToStep(int value)
{
    // Integer division rounds up: 64 stays 64, 65 becomes 128, and 0 stays 0.
    return (value + kBoxStep - 1) / kBoxStep * kBoxStep;
}
} // namespace

SizedNetworkImage::SizedNetworkImage(QWidget *owner) : QObject(owner), m_owner(owner)
{
    owner->installEventFilter(this);
}

QSize SizedNetworkImage::requestBox(QSize pixels)
{
    return {roundUpToStep(pixels.width()), roundUpToStep(pixels.height())};
}

void SizedNetworkImage::setUrl(const QString &url)
{
    m_url = url;
    m_image = QImage();
    m_requested = QSize();
    // Also retires a load still under way when the new address is empty and request() returns
    // early.
    ++m_generation;
    m_owner->update();
    request();
}

QSize SizedNetworkImage::ownerPixels() const
{
    const double ratio = m_owner->devicePixelRatioF();
    return {int(std::ceil(m_owner->width() * ratio)), int(std::ceil(m_owner->height() * ratio))};
}

void SizedNetworkImage::request()
{
    // Before its layout has given the widget a size, that size means nothing.
    if (m_url.isEmpty() || !m_owner->testAttribute(Qt::WA_Resized))
        return;
    const QSize pixels = ownerPixels();
    if (pixels.isEmpty())
        return;
    m_requested = requestBox(pixels);
    const int generation = ++m_generation;
    NetworkImageLoader::shared().load({.url = m_url, .cover = m_requested}, this,
                                      [this, generation](const ImageResult &result) {
                                          if (generation != m_generation)
                                              return;
                                          m_image = result.image;
                                          m_owner->update();
                                      });
}

bool SizedNetworkImage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner && event->type() == QEvent::Resize) {
        const QSize pixels = ownerPixels();
        // Shrinking asks for nothing, since the box already requested covers the smaller widget.
        if (m_requested.isEmpty() || pixels.width() > m_requested.width() ||
            pixels.height() > m_requested.height())
            request();
    }
    return false;
}

} // namespace tovra
