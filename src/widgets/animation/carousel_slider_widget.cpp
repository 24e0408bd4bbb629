/*
 * Builds the campaign carousel and drives its auto-play. The loading flag and the campaign list
 * feed rebuild(), which throws the old body away and makes either a skeleton or a title, the
 * banners and the dots; only two or more campaigns get a page view with its controller. Page
 * changes come back as signals that move m_current, which picks the highlighted dot and the start
 * page of a later rebuild. The timer is started only in playIfSeen(), so m_pages and m_interacting
 * must be up to date before that call.
 */
#include "widgets/animation/carousel_slider_widget.h"

#include "core/i18n.h"
#include "core/window_seen.h"
#include "shared/layout/size_config.h"
#include "widgets/animation/motion_curves.h"
#include "widgets/animation/on_screen.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/lists/page_controller.h"
#include "widgets/lists/page_view.h"
#include "widgets/navigation/modal_barrier.h"
#include "widgets/states/box_skeleton.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace tovra {

namespace {
constexpr int kCarouselAutoPlayMs = 4000;
constexpr int kCarouselPageChangeMs = 800;
constexpr double kCarouselFraction = 0.8;
constexpr double kCarouselSideScale = 0.2; // how much smaller the neighbouring pages are

/// The "new" badge drawn once per size: a sliding banner repaints it every frame.
QPixmap badgePicture(const QSizeF &size, qreal ratio)
{
    // Static, so the SVG is read and parsed once, on the first badge; an invalid one gives a null
    // pixmap and paintBadge() draws its own shape instead.
    static QSvgRenderer badge(assetsDir() + QStringLiteral("/images/campaigns/new_campaign.svg"));
    if (!badge.isValid())
        return {};
    // The ratio is part of the key because the same logical size needs other pixels on another
    // screen: 36x18 at ratio 2 is a 72x36 picture.
    const QString key =
        QStringLiteral("carousel-badge:%1x%2:%3").arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap((size * ratio).toSize());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Drawn in raw pixels, since the pixmap's own ratio is still 1 here; setting the ratio before
    // this step would scale the 72x36 target up a second time.
    badge.render(&painter, QRectF(QPointF(), size * ratio));
    painter.end();
    picture.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, picture);
    return picture;
}

/// A banner: the campaign picture with an optional "new" badge; a tap selects it.
class CarouselBanner final : public TapArea
{
public:
    CarouselBanner(const CarouselCampaign &campaign, std::function<void()> onTap, QWidget *parent)
        : TapArea(std::move(onTap), parent)
        , m_image(new NetworkImageWithTovraHolder(campaign.smallImage, ImageFit::fill, 8, this))
        , m_isNew(campaign.isNew)
    {
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // A centred box of (app width - 64) x a third of it, shrunk to what is offered.
        double w = SizeConfig::appWidth() > 0 ? SizeConfig::appWidth() - 64 : width();
        // On a 375 wide app the box starts at 311; a host 300 wide and 125 high cuts it to
        // 300x100, and one only 80 high to 240x80, so the 3:1 shape holds.
        w = std::min(w, static_cast<double>(width()));
        double h = w / 3;
        if (h > height()) {
            h = height();
            w = h * 3;
        }
        m_image->setGeometry(QRectF((width() - w) / 2, (height() - h) / 2, w, h).toRect());
    }

public:
    void paintBadge(QPainter &painter) const
    {
        if (!m_isNew)
            return;
        // Read at paint time, so the badge follows the picture wherever resizeEvent() put it.
        // QRect::right() is the last pixel column: for a picture at x 0 and 300 wide it is 299,
        // and the badge starts at 247.
        const QRect image = m_image->geometry();
        const QRectF box(image.right() - 16 - 36, image.top(), 36, 18);
        const QPixmap badge = badgePicture(box.size(), painter.device()->devicePixelRatioF());
        if (!badge.isNull()) {
            painter.drawPixmap(box.topLeft(), badge);
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ctl::errorColor());
        QPainterPath path;
        path.addRoundedRect(box, 4, 4);
        painter.drawPath(path);
        painter.setPen(Qt::white);
        painter.setFont(ctl::font(10, 700));
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("NEW"));
    }

private:
    NetworkImageWithTovraHolder *m_image;
    bool m_isNew;
};

/// Draws the badge above the banner image.
class CarouselBadgeLayer final : public QWidget
{
public:
    // A separate child, because a widget's own painting lies beneath its children: painted by the
    // banner itself, the badge would be covered by the picture.
    explicit CarouselBadgeLayer(CarouselBanner *banner) : QWidget(banner), m_banner(banner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_banner->paintBadge(painter);
    }

private:
    CarouselBanner *m_banner;
};

// Stretches a banner and its badge layer over the page; the layer is a child of the banner, so the
// banner is resized first and the layer then takes its size.
class CarouselBannerHost final : public QWidget
{
public:
    CarouselBannerHost(const CarouselCampaign &campaign, std::function<void()> onTap,
                       QWidget *parent)
        : QWidget(parent)
        , m_banner(new CarouselBanner(campaign, std::move(onTap), this))
        , m_badge(new CarouselBadgeLayer(m_banner))
    {}

protected:
    void resizeEvent(QResizeEvent *) override
    {
        m_banner->setGeometry(rect());
        m_badge->setGeometry(m_banner->rect());
        m_badge->raise();
    }

private:
    CarouselBanner *m_banner;
    CarouselBadgeLayer *m_badge;
};
} // namespace

CarouselSliderWidget::CarouselSliderWidget(QList<CarouselCampaign> campaigns, bool loading,
                                           std::function<void(int)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_campaigns(std::move(campaigns))
    , m_loading(loading)
    , m_onTap(std::move(onTap))
    , m_layout(new QVBoxLayout(this))
    , m_autoPlay(new QTimer(this))
{
    // It fills itself, so a frame of the slide does not draw the page below it again.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_autoPlay->setInterval(kCarouselAutoPlayMs);
    connect(m_autoPlay, &QTimer::timeout, this, [this] {
        // A carousel nobody sees (another tab, a minimised window) or nobody watches (a dialog
        // or sheet above it) keeps its page.
        if (m_controller && isOnScreen(*this) && !ModalBarrier::isCovered(*this))
            m_controller->nextPage(kCarouselPageChangeMs, fastOutSlowIn());
    });
    // A minimised window wakes nothing: the timer waits for the window to show again.
    connect(&WindowSeen::shared(), &WindowSeen::changed, this, [this] { playIfSeen(); });
    rebuild();
}

void CarouselSliderWidget::playIfSeen()
{
    // Calling start() on a running timer begins the 4 s again, so after a drag ends the page stays
    // for a full interval.
    if (m_pages && !m_interacting && WindowSeen::shared().isSeen())
        m_autoPlay->start();
    else
        m_autoPlay->stop();
}

CarouselSliderWidget::~CarouselSliderWidget() = default;

void CarouselSliderWidget::setCampaigns(QList<CarouselCampaign> campaigns)
{
    m_campaigns = std::move(campaigns);
    rebuild();
}

void CarouselSliderWidget::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    rebuild();
}

void CarouselSliderWidget::rebuild()
{
    m_autoPlay->stop();
    // Both pointers lead into the body about to be deleted. A null m_pages also tells playIfSeen()
    // that nothing slides, which stays so for a skeleton, an empty list and a single banner.
    m_pages = nullptr;
    m_dots = nullptr;
    if (m_body) {
        // The old body lives until the event loop runs again, so it is hidden now and does not
        // show beside the new one.
        m_body->hide();
        m_body->deleteLater();
    }
    delete m_controller;
    m_controller = nullptr;
    m_body = m_loading ? skeleton() : content();
    m_layout->addWidget(m_body);
}

QWidget *CarouselSliderWidget::skeleton()
{
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    const int width =
        static_cast<int>(SizeConfig::appWidth() > 0 ? SizeConfig::appWidth() : 375) - 32;
    BoxSkeleton::Args banner;
    banner.height = width / 2;
    banner.cornerRadius = 12;
    column->addWidget(new BoxSkeleton(banner, body));
    column->addSpacing(8);
    BoxSkeleton::Args dot;
    dot.width = 20;
    dot.height = 4;
    column->addWidget(new BoxSkeleton(dot, body), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    return body;
}

QWidget *CarouselSliderWidget::content()
{
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(16);
    auto *title = new QLabel(i18n(QStringLiteral("home_hot_events")), body);
    title->setFont(ctl::font(16, 600));
    title->setContentsMargins(16, 0, 16, 0);
    column->addWidget(title);
    column->addSpacing(8);
    // Null for an empty list. This call may also reset m_current, so it comes before indicator()
    // colours the dots.
    if (QWidget *items = carouselItems(body))
        column->addWidget(items);
    m_dots = new QLabel(body);
    m_dots->setAlignment(Qt::AlignCenter);
    QFont font = ctl::bodySmall();
    font.setPixelSize(20);
    m_dots->setFont(font);
    m_dots->setTextFormat(Qt::RichText);
    indicator();
    // The dots keep their size as the page changes, so a slide lays nothing out again.
    m_dots->setFixedSize(m_dots->sizeHint().width(), QFontMetrics(font).height());
    column->addWidget(m_dots, 0, Qt::AlignHCenter);
    return body;
}

QWidget *CarouselSliderWidget::buildItem(int index, QWidget *parent)
{
    return new CarouselBannerHost(
        m_campaigns[index],
        [this, index] {
            if (m_onTap)
                m_onTap(index);
        },
        parent);
}

QWidget *CarouselSliderWidget::carouselItems(QWidget *parent)
{
    const int appWidth =
        static_cast<int>(SizeConfig::appWidth() > 0 ? SizeConfig::appWidth() : 375);
    if (m_campaigns.isEmpty())
        return nullptr;
    // One banner needs no page view, so m_pages stays null and the timer stays off. At an app
    // width of 375 the item is 103 high.
    if (m_campaigns.size() == 1) {
        auto *holder = new QWidget(parent);
        auto *row = new QVBoxLayout(holder);
        row->setContentsMargins(16, 0, 16, 0);
        QWidget *item = buildItem(0, holder);
        item->setFixedHeight((appWidth - 64) / 3);
        row->addWidget(item);
        return holder;
    }
    // The index outlives a rebuild, so the same page stays in front; index 4 kept from five
    // campaigns is out of range for three and falls back to 0.
    if (m_current >= m_campaigns.size())
        m_current = 0;
    m_controller = new PageController(m_current);
    PageView::Options options;
    options.viewportFraction = kCarouselFraction;
    options.loop = true;
    options.snapMs = kCarouselPageChangeMs / 2;
    // The banners do not change while they slide: auto-play copies pictures of them.
    options.picturesWhileAnimating = true;
    options.background = ctl::scaffoldBackgroundColor();
    m_pages = new PageView(*m_controller, options, parent);
    m_pages->setFixedHeight(appWidth / 3);
    m_pages->setPages(static_cast<int>(m_campaigns.size()),
                      [this](int index, QWidget *host) { return buildItem(index, host); });
    // The centre page full size, its neighbours scaled down.
    m_pages->setPageTransform([](const QRect &area, double distance) {
        // Distance 0 gives scale 1, half a page 0.9, and a page or more stays at 0.8. An area 125
        // high then becomes 100, moved down by 12 to stay centred; the width is not touched.
        const double scale = 1 - kCarouselSideScale * std::min(1.0, std::abs(distance));
        const int h = static_cast<int>(std::round(area.height() * scale));
        return QRect(area.x(), area.y() + (area.height() - h) / 2, area.width(), h);
    });
    connect(m_pages, &PageView::pageChanged, this, [this](int page) {
        m_current = page;
        indicator();
    });
    connect(m_pages, &PageView::interactionChanged, this, [this](bool active) {
        m_interacting = active;
        playIfSeen();
    });
    // A rebuild in the middle of a drag would leave the flag set from the old view and hold
    // auto-play off. The call below comes after m_pages is assigned, as it starts nothing without
    // it.
    m_interacting = false;
    playIfSeen();
    return m_pages;
}

void CarouselSliderWidget::indicator()
{
    if (!m_dots)
        return;
    const auto primary = ctl::primaryColor().name();
    const auto other = ctl::unselectedControlColor().name();
    QString html;
    for (int i = 0; i < m_campaigns.size(); ++i) {
        html += QStringLiteral("<span style=\"color:%1\">&bull;</span>")
                    .arg(i == m_current ? primary : other);
        if (i + 1 < m_campaigns.size())
            html += QStringLiteral("<span style=\"font-size:2px\">&nbsp;</span>");
    }
    m_dots->setText(html);
}

QString CarouselSliderWidget::indicatorText() const
{
    return m_dots ? m_dots->text() : QString();
}

void CarouselSliderWidget::paintEvent(QPaintEvent *)
{
    // With WA_OpaquePaintEvent Qt clears nothing first, so the whole rect has to be covered here
    // or old pixels stay.
    QPainter painter(this);
    painter.fillRect(rect(), ctl::scaffoldBackgroundColor());
}

} // namespace tovra
