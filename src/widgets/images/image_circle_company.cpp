/*
 * Finds the logo address for a symbol, loads the image and paints it over a grey circle with the
 * brand mark. getImage() asks the resolver, whose answer goes to setAddress(), which asks the
 * loader; an HTTP error there can lead back to getImage() for a network look-up. getImage() raises
 * m_generation on each call, and answers that carry an older number are dropped.
 */
#include "widgets/images/image_circle_company.h"

#include "shared/layout/size_config.h"
#include "widgets/images/circle_clip.h"
#include "widgets/images/image_fit.h"
#include "widgets/images/image_url_resolver.h"
#include "widgets/images/network_image_loader.h"
#include "widgets/images/sized_network_image.h"

#include <QPainter>

#include <cmath>

namespace tovra {

namespace {
const QColor kLogoGrey(0xE0, 0xE0, 0xE0);
} // namespace

// Without a diameter the circle is 34 parts of kDesignWidth scaled to the screen, so a screen
// twice that width gives 68.
ImageCircleCompany::ImageCircleCompany(QString symbol, std::optional<double> diameter,
                                       QWidget *parent)
    : QWidget(parent)
    , m_symbol(std::move(symbol))
    , m_diameter(diameter.value_or(SizeConfig::screenWidth() * 34 / SizeConfig::kDesignWidth))
{
    const int side = static_cast<int>(std::round(m_diameter));
    setFixedSize(side, side);
    getImage();
}

QSize ImageCircleCompany::sizeHint() const
{
    const int side = static_cast<int>(std::round(m_diameter));
    return {side, side};
}

void ImageCircleCompany::setSymbol(const QString &symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    // Cleared now, not when the answer comes, so a reused row does not keep the former company's
    // logo meanwhile.
    m_address.clear();
    m_logo = QImage();
    update();
    getImage();
}

void ImageCircleCompany::getImage(bool network)
{
    const int generation = ++m_generation;
    image_url_resolver::companyLogo(
        m_symbol, network, this, [this, generation](const QString &url) {
            if (generation == m_generation) // an answer for an older symbol is dropped
                setAddress(url);
        });
}

void ImageCircleCompany::setAddress(const QString &address)
{
    m_address = address;
    m_logo = QImage();
    update();
    if (address.isEmpty())
        return;
    // Read, not raised: the image belongs to the look-up that gave its address, so the next
    // getImage() makes both stale.
    const int generation = m_generation;
    // Rounded up to whole steps, so the sizes the pages show logos at share few decoded copies.
    const int pixels = int(std::ceil(m_diameter * devicePixelRatioF()));
    ImageRequest request{
        address, true, SizedNetworkImage::requestBox({pixels, pixels}).width(), {}};
    NetworkImageLoader::shared().load(request, this, [this, generation](const ImageResult &result) {
        if (generation != m_generation)
            return;
        // Failures other than HTTP errors, and a repeated refusal for the same symbol, leave the
        // brand mark showing.
        if (result.ok()) {
            m_logo = result.image;
            update();
            return;
        }
        // A refused address gets one fresh look-up per symbol in a run, never a loop.
        if (result.isHttpError() &&
            image_url_resolver::claimFreshLookup(QStringLiteral("logo:") + m_symbol))
            getImage(true);
    });
}

void ImageCircleCompany::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box = beginCircleImage(painter, m_diameter, kLogoGrey);
    // Painted even when there is a logo, so the mark shows wherever the logo is transparent or
    // does not reach.
    paintImageFit(painter, box, assetImage(QStringLiteral("marketplace/images/ic_tovra.png")),
                  ImageFit::scaleDown);
    if (!m_logo.isNull())
        paintImageFit(painter, box, m_logo, ImageFit::contain);
}

} // namespace tovra
