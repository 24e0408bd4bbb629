/*
 * Provides the feed's media widgets: network pictures, pictures with a GIF mark, link previews and
 * watch-list cards. A picture is loaded asynchronously at screen width, kept as a QImage and
 * scaled to cover its box at paint time; its holder can drop the pixels and ask for them again.
 * Tappable parts hand their action to TapArea as a callback that runs long after construction. The
 * watch-list card starts without a figure and then follows a notifier whose values go through
 * setMonthChange, which reloads the background just when the sign flips.
 */
#include "features/community/feed/ui/newsfeed/media/cm_media_views.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/community/community_hooks.h"
#include "features/community/community_injector.h"
#include "features/community/domain/community_tracking.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/newsfeed/media/cm_image_preview.h"
#include "features/community/feed/ui/newsfeed/media/cm_watch_list_overview_notifier.h"
#include "features/community/feed/ui/widget/cm_figure_text.h"
#include "features/community/navigation/community_navigator.h"
#include "platform/device/url_app_helper.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/images/image_fit.h"
#include "widgets/images/network_image_loader.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSvgWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tovra::community {

namespace colors = palette::community;

namespace {

int mediaDevicePixels()
{
    // Falls back to a ratio of 1 when no application object exists. A screen width of 375 at ratio
    // 1.25 gives 468.75, rounded to 469.
    const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    return int(std::lround(SizeConfig::screenWidth() * ratio));
}

void mediaPaintCover(QPainter &painter, const QRectF &box, const QImage &image)
{
    // The scaled picture is at least as large as the box and centred on it: 400 by 200 into 100 by
    // 100 becomes 200 by 100, starting 50 left of the box. Nothing is cut off here; both callers
    // set a rounded clip first.
    const QSizeF scaled = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    painter.drawImage(target, image);
}

} // namespace

CmCachedImage::CmCachedImage(QString url, double radius, QWidget *parent)
    : QWidget(parent), m_url(std::move(url)), m_radius(radius)
{
    load();
}

void CmCachedImage::load()
{
    // Pixel width goes into both the request and its cache key, so copies for different device
    // ratios do not replace each other.
    const int pixels = mediaDevicePixels();
    NetworkImageLoader::shared().load(
        {.url = m_url, .maxWidth = pixels, .cacheKey = cacheKey(m_url, pixels)}, this,
        [this](const ImageResult &result) {
            // Let go meanwhile: a later hold asks again.
            if (!m_held)
                return;
            m_image = result.image;
            m_failed = !result.ok();
            update();
        });
}

void CmCachedImage::setHeld(bool held)
{
    // Repeating the current state does nothing, so no second load starts.
    if (held == m_held)
        return;
    m_held = held;
    if (!held) {
        m_image = QImage();
        return;
    }
    // A failure is remembered across being let go and held again, and such a picture is not
    // requested a second time. Until the new load answers, the grey box is painted.
    if (!m_failed)
        load();
}

QString CmCachedImage::cacheKey(const QString &url, int devicePixels)
{
    // For "a.png" at 750 pixels the key is "a.png-750".
    return url + QLatin1Char('-') + QString::number(devicePixels);
}

void CmCachedImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    if (!m_image.isNull()) {
        mediaPaintCover(painter, QRectF(rect()), m_image);
    } else {
        painter.fillRect(rect(), QColor(palette::kPageGrey));
        if (m_failed) {
            QPen pen(QColor(colors::kImageError), 4);
            painter.setPen(pen);
            // The failure icon is a 60 by 48 frame centred in the widget, with a line that dips to
            // just below its middle and rises to the right.
            const QRectF icon(QPointF(rect().center()) - QPointF(30, 24), QSizeF(60, 48));
            painter.drawRoundedRect(icon, 6, 6);
            painter.drawLine(icon.bottomLeft() + QPointF(8, -8), icon.center() + QPointF(0, 6));
            painter.drawLine(icon.center() + QPointF(0, 6), icon.bottomRight() + QPointF(-8, -14));
        }
    }
    // The border is drawn without the clip, which would thin its outer edge. Its inset of 0.25 is
    // half the pen's width, so the stroke stays inside the widget.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(colors::kCardBorder), 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), m_radius, m_radius);
}

MediaPostView::MediaPostView(QWidget *child, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    const int padding = int(SizeConfig::horizontalPadding());
    // The 2 extra at the bottom leave room for the shadow that paintEvent draws below the box.
    // Adding the child to the layout also makes this widget its parent.
    column->setContentsMargins(padding, padding, padding, padding + 2);
    column->addWidget(child);
}

void MediaPostView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box ends 2.5 above the widget's bottom edge, so the shadow, which is the same box moved
    // down by 2, still fits. It is painted first and the white box covers most of it.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -2.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(palette::kShadowCard));
    painter.drawRoundedRect(box.translated(0, 2), 8, 8);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(colors::kCardBorder), 1));
    painter.drawRoundedRect(box, 8, 8);
}

// Members are initialised in their declared order, and m_image comes before m_data. It can
// therefore still read the URL from `data`, which is moved from right after; m_ratio in turn reads
// the filled m_data. Declaring m_data first would hand the picture a moved-from string. The tap
// callback uses members but runs only after construction.
ImagePostView::ImagePostView(ImagePostData data, QString postId, QWidget *parent)
    : TapArea(
          [this] {
              CommunityTracking::trackScreenViewPostImageViewer(m_postId);
              CmImagePreview::push(this, m_data.imageUrl, m_postId);
          },
          parent)
    , m_image(new CmCachedImage(data.imageUrl, 8, this))
    , m_data(std::move(data))
    , m_postId(std::move(postId))
    , m_ratio(imageAspectRatio(m_data.width, m_data.height))
{
    setObjectName(QStringLiteral("ImagePostView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int ImagePostView::heightForWidth(int width) const
{
    // At ratio 1.5 a width of 343 gives 228.67, rounded to 229.
    return int(std::lround(width / m_ratio));
}

QSize ImagePostView::sizeHint() const
{
    // Before the first layout there is no width yet, so 343 stands in for it.
    const int width = this->width() > 0 ? this->width() : 343;
    return {width, heightForWidth(width)};
}

void ImagePostView::resizeEvent(QResizeEvent *)
{
    // Placed by hand instead of by a layout, which lets GifPostView put its badge over the
    // picture.
    m_image->setGeometry(rect());
}

GifPostView::GifPostView(ImagePostData data, QString postId, QWidget *parent)
    : ImagePostView(std::move(data), std::move(postId), parent), m_badge(new QLabel(this))
{
    setObjectName(QStringLiteral("GifPostView"));
    auto *badge = static_cast<QLabel *>(m_badge);
    badge->setText(QStringLiteral("GIF"));
    badge->setStyleSheet(
        TextStyle{16, 700, 20, Qt::white}.styleSheet() +
        QStringLiteral(" background: black; border-radius: 8px; padding: 2px 8px;"));
    // No layout sizes the badge, and resizeEvent uses its height, so it takes its size here once
    // text and style are set.
    badge->adjustSize();
}

void GifPostView::resizeEvent(QResizeEvent *event)
{
    // The base class fits the picture first; the badge is then set 10 from the left and bottom
    // edges.
    ImagePostView::resizeEvent(event);
    m_badge->move(10, height() - 10 - m_badge->height());
    m_badge->raise();
}

UrlPostView::UrlPostView(UrlPostData data, QWidget *parent)
    : TapArea([this] { launch(this, UrlAppHelper::open(m_data.url)); }, parent)
    , m_data(std::move(data))
{
    setObjectName(QStringLiteral("UrlPostView"));
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // The sizes 2 and 1 fix the picture's shape in advance, whatever its real pixels are. The
    // empty post id is not used, because the attribute below lets clicks pass through the picture:
    // they open the link instead of the image preview.
    auto *picture = new ImagePostView({m_data.image, 2, 1}, QString(), content);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(picture);
    auto *site = new QHBoxLayout();
    site->setSpacing(4);
    auto *icon = new QSvgWidget(cmAsset(QStringLiteral("website_icon.svg")), content);
    icon->setFixedSize(13, 13);
    site->addWidget(icon);
    auto *domain = new QLabel(m_data.domain, content);
    domain->setStyleSheet(TextStyle{12, 400, 16, QColor(colors::kMuted)}.styleSheet());
    site->addWidget(domain, 1);
    column->addLayout(site);
    auto *title = new QLabel(m_data.title, content);
    title->setWordWrap(true);
    // Room for two lines of 22; the description below gets three lines of 20. Longer text is cut
    // off.
    title->setMaximumHeight(2 * 22);
    title->setStyleSheet(TextStyle{16, 700, 22, QColor(colors::kInk)}.styleSheet());
    column->addWidget(title);
    auto *description = new QLabel(m_data.description, content);
    description->setWordWrap(true);
    description->setMaximumHeight(3 * 20);
    description->setStyleSheet(TextStyle{14, 400, 20, QColor(colors::kMuted)}.styleSheet());
    column->addWidget(description);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new MediaPostView(content, this));
}

CmWatchListOverview::CmWatchListOverview(watch_list::WatchList list, std::function<void()> onTap,
                                         QWidget *parent)
    : QWidget(parent)
    , m_list(std::move(list))
    , m_changeBox(new QWidget(this))
    , m_value(cmFigureText(TextStyle{20, 700, 26, QColor(colors::kChangeZero)}, m_changeBox))
{
    setObjectName(QStringLiteral("CmWatchListOverview"));
    setFixedHeight(156);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout();
    auto *titles = new QVBoxLayout();
    titles->setSpacing(2);
    auto *caption = new QLabel(i18n(QStringLiteral("cm_watchlist_caption")), this);
    caption->setStyleSheet(TextStyle{12, 400, 16, QColor(colors::kMuted)}.styleSheet());
    auto *name = new QLabel(m_list.name + QLatin1Char(' ') + m_list.icon, this);
    name->setStyleSheet(TextStyle{16, 700, 22, QColor(colors::kInk)}.styleSheet());
    titles->addWidget(caption);
    titles->addWidget(name);
    top->addLayout(titles, 1);
    // The callback is copied into this arrow and again into the symbols below, so it must not be
    // moved here.
    auto *arrow = new TapArea(onTap, this);
    arrow->setObjectName(QStringLiteral("CmWatchListArrow"));
    arrow->setFixedSize(24, 24);
    auto *arrowIcon = new QSvgWidget(cmAsset(QStringLiteral("ic_arrow_forward.svg")), arrow);
    arrowIcon->setGeometry(2, 2, 20, 20);
    top->addWidget(arrow, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addStretch(1);

    auto *bottom = new QHBoxLayout();
    auto *change = new QVBoxLayout(m_changeBox);
    change->setContentsMargins(0, 0, 0, 0);
    m_value->setObjectName(QStringLiteral("CmWatchListChange"));
    change->addWidget(m_value);
    auto *lastMonth = new QLabel(i18n(QStringLiteral("cm_watchlist_last_month")), m_changeBox);
    lastMonth->setStyleSheet(TextStyle{12, 400, 16, QColor(colors::kMuted)}.styleSheet());
    change->addWidget(lastMonth);
    bottom->addWidget(m_changeBox, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    auto *symbols = new TapArea(onTap, this);
    symbols->setObjectName(QStringLiteral("CmWatchListSymbols"));
    auto *logos = new QHBoxLayout(symbols);
    logos->setContentsMargins(0, 0, 0, 0);
    logos->setSpacing(-8);
    const QStringList &stocks = m_list.stocks;
    // Up to three logos are shown as they are. From four on there are two and a counter for the
    // rest: five stocks give two logos and "+3", and the smallest counter is "+2".
    const int shown = stocks.size() > 3 ? 2 : int(stocks.size());
    for (int i = 0; i < shown; ++i)
        logos->addWidget(new ImageCircleCompany(stocks[i], 40, symbols));
    if (stocks.size() > 3) {
        auto *more = new QLabel(QStringLiteral("+") + QString::number(stocks.size() - 2), symbols);
        more->setObjectName(QStringLiteral("CmWatchListMore"));
        more->setAlignment(Qt::AlignCenter);
        more->setFixedSize(40, 40);
        more->setStyleSheet(TextStyle{14, 700, 20, QColor(colors::kLink)}.styleSheet() +
                            QStringLiteral(" background: white; border-radius: 20px;"));
        logos->addWidget(more);
    }
    bottom->addWidget(symbols, 0, Qt::AlignBottom);
    column->addLayout(bottom);
    // Sets the first background and hides the change box, so the card is complete even if no
    // notifier is available below.
    renderChange();

    // Outside the running application (a bare preview) there are no live prices to follow.
    if (!communityInjector().isRegistered<CmWatchListOverviewNotifier>())
        return;
    m_notifier = communityInjector().create<CmWatchListOverviewNotifier>();
    // Connected before goLive, so a value reported during that call is not missed.
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this,
            [this] { setMonthChange(m_notifier->value()); });
    m_notifier->goLive(m_list.stocks);
}

CmWatchListOverview::~CmWatchListOverview()
{
    // The notifier is disposed before its unique_ptr frees it; it is null when none was
    // registered.
    if (m_notifier)
        m_notifier->dispose();
}

void CmWatchListOverview::setMonthChange(std::optional<double> change)
{
    if (change == m_change)
        return;
    m_change = change;
    renderChange();
}

void CmWatchListOverview::renderChange()
{
    // An unknown or zero change counts as not falling and gets the "up" picture. Going from 0.02
    // to -0.01 swaps the picture, while -0.01 to -0.03 changes the text alone. The null test makes
    // the first call load a picture, and tries again later if loading failed.
    const bool falling = m_change && *m_change < 0;
    if (falling != m_falling || m_background.isNull()) {
        // Only a flip of the sign changes the picture.
        m_falling = falling;
        m_background = assetImage(falling ? QStringLiteral("community/bg_watchlist_down.png")
                                          : QStringLiteral("community/bg_watchlist_up.png"));
        update();
    }
    // Shown once the first change is known; after that only the figure repaints.
    m_changeBox->setVisible(m_change.has_value());
    if (!m_change)
        return;
    m_value->setText(pricing_helper::formatPercent(*m_change));
    m_value->setColor(*m_change > 0   ? QColor(colors::kChangeUp)
                      : *m_change < 0 ? QColor(colors::kChangeDown)
                                      : QColor(colors::kChangeZero));
}

void CmWatchListOverview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8);
    painter.setClipPath(clip);
    // Without a background picture the card falls back to a plain pale blue.
    if (!m_background.isNull())
        mediaPaintCover(painter, QRectF(rect()), m_background);
    else
        painter.fillRect(rect(), QColor(palette::kPaleBlue));
}

WatchListPostView::WatchListPostView(QString postId, WatchListPostData data, bool notAuthor,
                                     QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const watch_list::WatchList list = data.watchList;
    // The callback captures its values by copy, since it outlives the constructor's parameters.
    // The tap is tracked before the copy flow opens.
    column->addWidget(new CmWatchListOverview(
        list,
        [postId, list, notAuthor] {
            CommunityTracking::trackActionTapCopyWatchList(postId);
            communityInjector().create<CommunityNavigator>()->toCopyFeedWatchListFlow(notAuthor,
                                                                                      list, postId);
        },
        this));
}

} // namespace tovra::community
