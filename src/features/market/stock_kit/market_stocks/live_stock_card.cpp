/*
 * Draws a stock row with its symbol, name, price and change, and counts the figures up when a new
 * quote arrives. `setData` stores the quote and starts two paced animations; each of their frames
 * is turned into texts and font sizes by `priceFrame`, placed by `layoutOf`, and repainted only
 * where it differs from what `paintEvent` last recorded. The layout is cached for one frame, so
 * whatever else it depends on must reset the cache. Skeletons for a row and for a list of rows
 * stand at the end.
 */
#include "features/market/stock_kit/market_stocks/live_stock_card.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/animation/motion_curves.h"
#include "widgets/animation/on_screen.h"
#include "widgets/animation/paced_animation.h"
#include "widgets/controls/figure_glyphs.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/navigation/hero.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tovra::market {

namespace {

constexpr int kCardPadding = 16;
constexpr int kCardLogo = 40;
constexpr int kCardSymbolBox = 65;
constexpr int kCardStatusArea = 30;
constexpr int kCardStatusIcon = 20;
constexpr int kCardMarkSize = 7;
constexpr int kCardChangeSize = 11;
constexpr int kWatchRowChangeSize = 10;
const QColor kCardFlatMark = QColor(palette::kReference);
const QColor kCardNameColour = QColor(palette::kTextMuted);

QString cardPercentText(double percentTimes100)
{
    // The sign is never written: the colour and the mark tell the direction.
    return QString::number(std::abs(percentTimes100) / 100, 'f', 2) + QStringLiteral("%");
}

// Prices are shown in thousands: 25300 is formatted as 25.3.
QString cardPriceText(double matchedPrice)
{
    return text_helper::compatDoubleText(matchedPrice / 1000, 2);
}

QHash<QString, QIcon> &cardIcons()
{
    static QHash<QString, QIcon> icons;
    return icons;
}

/// Rows rebind on every price push: the control icons are read from their files once. The cache
/// empties with the application, since an icon's engine (a plugin) must not outlive it.
const QIcon &cardIcon(const QString &asset)
{
    QHash<QString, QIcon> &icons = cardIcons();
    // Checked before the insertion below, so the clean-up is registered once, with the first icon.
    if (icons.isEmpty())
        qAddPostRoutine([] { cardIcons().clear(); });
    auto it = icons.find(asset);
    if (it == icons.end())
        it = icons.insert(asset, QIcon(assetsDir() + QLatin1Char('/') + asset));
    // Use the reference at once: a later insertion may move the hash's entries.
    return *it;
}

/// A long symbol (a covered warrant's) is scaled down to fit its box.
QFont cardSymbolFont(const QString &symbol)
{
    QFont font = ThemeModel::current().titleSmall.withWeight(700).font();
    const int width = QFontMetrics(font).horizontalAdvance(symbol);
    // Shrinks in proportion, rounding down, but never below 8 pixels: a symbol 91 wide at 14
    // pixels gets 14 * 65 / 91 = 10. Symbols under four characters keep their size.
    if (symbol.size() >= 4 && width > kCardSymbolBox)
        font.setPixelSize(std::max(8, int(font.pixelSize() * double(kCardSymbolBox) / width)));
    return font;
}

// Measuring, eliding and painting the name all use this font; if one of them differed, the name
// would be cut at the wrong place.
QFont cardNameFont()
{
    QFont font = ThemeModel::current().bodySmall.font();
    font.setPixelSize(10);
    return font;
}

} // namespace

LiveStockCard::LiveStockCard(QWidget *parent)
    : QAbstractButton(parent)
    , m_logo(new ImageCircleCompany(QString(), kCardLogo, this))
    , m_statusButton(new QToolButton(this))
    , m_priceAnimation(new PacedAnimation(kPacedFramesPerSecond, this))
    , m_changeAnimation(new PacedAnimation(kPacedFramesPerSecond, this))
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Presses on the logo reach the card, so the whole row apart from the status button acts as
    // one button.
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_statusButton->setObjectName(QStringLiteral("stockCardStatus"));
    m_statusButton->setAutoRaise(true);
    m_statusButton->setIconSize(QSize(kCardStatusIcon, kCardStatusIcon));
    m_statusButton->setFixedSize(kCardStatusArea, kCardStatusArea);
    m_statusButton->setCursor(Qt::PointingHandCursor);
    // Stays hidden until `setData` finds an icon for it; `layoutOf` gives a hidden button no room.
    m_statusButton->hide();
    for (auto *animation : {m_priceAnimation, m_changeAnimation})
        connect(animation, &PacedAnimation::frame, this, &LiveStockCard::onAnimationFrame);
    // The stock passed on is empty when the row has no quote yet.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_callbacks.onTap)
            m_callbacks.onTap(m_data.stock);
    });
    connect(m_statusButton, &QToolButton::clicked, this, &LiveStockCard::onStatusClicked);
    // Sets the fonts and text sizes, so the row can be laid out before its first data.
    measureTexts();
}

void LiveStockCard::setData(Data data)
{
    // Both comparisons need the old data, so they are taken before it is replaced.
    const bool sameTexts = data.symbol == m_data.symbol && data.name == m_data.name &&
                           data.watchRow == m_data.watchRow;
    const QString shownIcon = statusIcon();
    m_data = std::move(data);
    // A price push keeps the row's symbol and texts: they are set and measured again only when
    // they change.
    if (!sameTexts || objectName().isEmpty()) {
        setObjectName(QStringLiteral("LiveStockCard_") + m_data.symbol);
        setAccessibleName(m_data.symbol);
        // The stock page opened from the row takes the row's picture along.
        setHeroTag(*this, m_data.symbol);
        measureTexts();
    }
    // A covered warrant shows the logo of its underlying asset.
    m_logo->setSymbol(m_data.cwDetail ? m_data.cwDetail->underlyingAsset : m_data.symbol);
    // The new data may change the padding or the button's room while the figures stay equal, and
    // the cache compares only the figures.
    m_measured.reset();
    // Stopped before the layout below: `priceFrame` then returns the resting figures, not a step
    // of the previous count-up.
    m_priceAnimation->stop();
    m_changeAnimation->stop();
    const QString icon = statusIcon();
    // Set before anything is laid out, as the button's room shifts the price column.
    m_statusButton->setVisible(!icon.isEmpty());
    if (!icon.isEmpty())
        m_statusButton->setIcon(cardIcon(icon));
    // The padding depends on `watchRow`, so the logo and the button may have to move although the
    // size stays the same.
    placeStatus();
    // A row whose figures are scrolled away, even with its edge in view, does not count up.
    if (m_data.stock && m_data.previousValue &&
        isOnScreen(*this, layoutOf(priceFrame()).column())) {
        animate(m_priceAnimation, double(m_data.previousValue->matchedPrice),
                double(m_data.stock->matchedPrice), kPriceMs);
        animate(m_changeAnimation, m_data.previousValue->changePercent * 100,
                m_data.stock->priceChangePercent * 100, kChangeMs);
    }
    // A new quote for the same row changes only its figures, their colour and mark, and the
    // room they leave the names.
    if (sameTexts && icon == shownIcon && !m_paintedColumn.isEmpty())
        updateFigures(priceFrame());
    else
        update();
}

// Depends on the symbol, the name and, through `padding`, on `watchRow`; `setData` calls it when
// one of these changes. With a padding of 16 and a symbol 19 high, the name starts at 16 + 19 + 2
// = 37.
void LiveStockCard::measureTexts()
{
    const ThemeData &theme = ThemeModel::current();
    m_priceFont = theme.titleSmall.withWeight(600).font();
    m_changeFont = theme.bodyMedium.font();
    const QFontMetrics nameMetrics(cardNameFont());
    m_nameAdvance = nameMetrics.horizontalAdvance(m_data.name);
    m_nameHeight = nameMetrics.height();
    m_symbolFont = cardSymbolFont(m_data.symbol);
    m_nameTop = padding() + QFontMetrics(m_symbolFont).height() + 2;
}

void LiveStockCard::animate(PacedAnimation *animation, double from, double to, int durationMs)
{
    // An unchanged figure does not run: a quote that moves only the percent leaves the price
    // still.
    if (from == to)
        return;
    // Only the start is kept; `priceFrame` reads the end value from the current data.
    if (animation == m_priceAnimation)
        m_priceFrom = from;
    else
        m_changeFrom = from;
    animation->setDuration(2 * durationMs);
    animation->start();
}

void LiveStockCard::onAnimationFrame()
{
    // The clock paces the count-up; most of its frames round to the figures and font sizes
    // already drawn.
    const PriceFrame next = priceFrame();
    // `m_painted` is set only by `paintEvent`, so the comparison is with what is on the screen,
    // not with the previous tick.
    if (next != m_painted)
        updateFigures(next);
}

void LiveStockCard::updateFigures(const PriceFrame &next)
{
    // Only the figures move, over the card's face; the names are drawn again only when the
    // room the figures leave them changes what they show.
    const FrameLayout after = layoutOf(next);
    // Old and new column together: when the figures shrink from 60 to 50 wide, the 10 they leave
    // must be cleared too.
    QRect dirty = m_paintedColumn | after.column();
    const QRect name = nameRect(after);
    // Compares the text as elided, so a name that still fits whole costs no repaint when its room
    // changes.
    if (shownName(name.width()) != m_paintedName)
        dirty |= m_paintedNameRect | name;
    update(dirty);
}

// A stopped animation counts as progress 1, which gives the final texts. Font sizes are rounded to
// whole pixels, so neighbouring ticks often yield equal frames that need no repaint.
LiveStockCard::PriceFrame LiveStockCard::priceFrame() const
{
    const double priceProgress = m_priceAnimation->isRunning() ? m_priceAnimation->progress() : 1.0;
    const double changeProgress =
        m_changeAnimation->isRunning() ? m_changeAnimation->progress() : 1.0;
    PriceFrame frame{{},
                     {},
                     int(std::round(m_priceFont.pixelSize() * countUpScale(priceProgress))),
                     int(std::round(changeSize() * countUpScale(changeProgress)))};
    frame.price = m_data.stock && priceProgress < 1
                      ? cardPriceText(countUpValue(m_priceFrom, double(m_data.stock->matchedPrice),
                                                   priceProgress))
                      : priceText();
    frame.change = m_data.stock && changeProgress < 1
                       ? cardPercentText(countUpValue(
                             m_changeFrom, m_data.stock->priceChangePercent * 100, changeProgress))
                       : changeText();
    return frame;
}

QRect LiveStockCard::FrameLayout::column() const
{
    // The mark has fractional edges and is widened to whole pixels; the margin of 2 takes in
    // smoothed edges that spill over.
    return (price | change | mark.toAlignedRect()).adjusted(-2, -2, 2, 2);
}

// The result also depends on the width, `watchRow` and the button's visibility, none of which is
// in the cache's key: `setData` and `resizeEvent` reset the cache for them.
LiveStockCard::FrameLayout LiveStockCard::layoutOf(const PriceFrame &frame) const
{
    // A frame is measured once: for its update and again for its paint.
    if (m_measured && m_measured->first == frame)
        return m_measured->second;
    // Right to left: the control, the prices, then what is left for the names.
    int right = width() - padding();
    // `isHidden` tells whether the button itself was hidden; `isVisible` would also be false while
    // the row's window is not shown. With a horizontal padding of 16, the prices move left by 30 -
    // 5 + 16 = 41.
    if (!m_statusButton->isHidden())
        right -= kCardStatusArea - 5 + int(SizeConfig::horizontalPadding());
    const int top = padding();

    QFont priceFont = m_priceFont;
    // Qt accepts only pixel sizes above zero, and a scaled size may round to 0.
    priceFont.setPixelSize(std::max(1, frame.priceSize));
    QFont changeFont = m_changeFont;
    changeFont.setPixelSize(std::max(1, frame.changeSize));
    // The layout holds pointers to the glyphs and is itself cached, so the glyphs must live as
    // long as `m_measured`.
    FrameLayout layout{&FigureGlyphs::of(priceFont), &FigureGlyphs::of(changeFont)};
    const FigureGlyphs &priceGlyphs = *layout.priceGlyphs;
    const FigureGlyphs &changeGlyphs = *layout.changeGlyphs;
    const int priceHeight = priceGlyphs.lineHeight();
    const int changeHeight = changeGlyphs.lineHeight();
    const int priceWidth = priceGlyphs.width(frame.price);
    layout.price = QRect(right - priceWidth, top, priceWidth, priceHeight);
    const int changeWidth = changeGlyphs.width(frame.change);
    const int changeTop = top + priceHeight + 2;
    layout.change = QRect(right - changeWidth, changeTop, changeWidth, changeHeight);

    // The change mark, 5 before the percent and 4 above its bottom; in a watch-list row, 5
    // before the price column and 5 above its bottom.
    const int columnWidth = std::max(priceWidth, changeWidth);
    // With `right` at 286, a price 50 wide and a change 40 wide, the mark's left edge is 286 - 40
    // - 5 - 7 = 234 on a card and 286 - 50 - 5 - 7 = 224 in a watch-list row.
    layout.mark =
        m_data.watchRow
            ? QRectF(right - columnWidth - 5 - kCardMarkSize,
                     changeTop + changeHeight - 5 - kCardMarkSize, kCardMarkSize, kCardMarkSize)
            : QRectF(right - changeWidth - 5 - kCardMarkSize,
                     changeTop + changeHeight - 4 - kCardMarkSize, kCardMarkSize, kCardMarkSize);
    // On a card the wider line decides, the change counted with its mark: for the same figures 286
    // - max(50, 40 + 5 + 7) - 16 = 218. In a watch-list row the names end one horizontal padding
    // before the mark.
    layout.namesRight =
        (m_data.watchRow ? int(layout.mark.left()) - int(SizeConfig::horizontalPadding())
                         : right - std::max(priceWidth, changeWidth + 5 + kCardMarkSize) - 16);
    m_measured.emplace(frame, layout);
    return layout;
}

// The left edge on a card is 16 + 40 + 8 = 64, so names ending at 218 get 154. The width stops at
// 0 when the figures take all the room.
QRect LiveStockCard::nameRect(const FrameLayout &layout) const
{
    const int left = padding() + kCardLogo + 8;
    return QRect(left, m_nameTop, std::max(0, layout.namesRight - left), m_nameHeight);
}

QString LiveStockCard::shownName(int width) const
{
    // The full advance is measured beforehand, so a name that fits needs no text shaping here.
    if (m_nameAdvance <= width)
        return m_data.name;
    return QFontMetrics(cardNameFont()).elidedText(m_data.name, Qt::ElideRight, width);
}

// Looks in three places in turn: the row's own pixmap, the application-wide pixmap cache, and last
// a fresh drawing that is stored in both. Size, pixel ratio and fill identify a face, so a pressed
// row has one of its own.
QPixmap LiveStockCard::face() const
{
    // Rows of one width share their face: the shadow and the fill under the texts.
    const ThemeData &theme = ThemeModel::current();
    const QColor fill = isDown() ? theme.highlightColor : QColor(Qt::white);
    const qreal ratio = devicePixelRatioF();
    // Each paint of a count-up takes the face: the row keeps the one it took last at hand.
    if (!m_face.isNull() && m_faceFill == fill.rgba() && m_faceSize == size() &&
        m_face.devicePixelRatio() == ratio)
        return m_face;
    m_faceFill = fill.rgba();
    m_faceSize = size();
    const QString key = QStringLiteral("liveStockCardFace:%1x%2@%3:%4")
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(fill.rgba());
    // A reference to the member: a hit in the shared cache, or the new drawing, lands directly in
    // the row's own copy.
    QPixmap &face = m_face;
    if (QPixmapCache::find(key, &face))
        return face;
    // Sized in device pixels: 300 x 80 at a ratio of 2 needs 600 x 160. The ratio set next lets
    // the drawing below use the widget's coordinates.
    face = QPixmap((QSizeF(size()) * ratio).toSize());
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room around the card for its shadow, one pixel more at the bottom.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -2);
    paintBoxShadows(painter, card, 8, decoration_default::boxShadowDefault());
    QPainterPath shape;
    shape.addRoundedRect(card, 8, 8);
    painter.fillPath(shape, fill);
    // The painter must let go of the pixmap before the cache takes a copy.
    painter.end();
    QPixmapCache::insert(key, face);
    return face;
}

bool LiveStockCard::isAnimating() const
{
    return m_priceAnimation->isRunning() || m_changeAnimation->isRunning();
}

QString LiveStockCard::priceText() const
{
    if (!m_data.stock)
        return QStringLiteral("--");
    return cardPriceText(double(m_data.stock->matchedPrice));
}

QString LiveStockCard::changeText() const
{
    if (!m_data.stock)
        return QStringLiteral("--");
    return cardPercentText(m_data.stock->priceChangePercent * 100);
}

QColor LiveStockCard::changeColor() const
{
    return m_data.stock ? m_data.stock->colorChangeCard() : ThemeModel::current().bodyMedium.color;
}

// A list of chosen symbols overrides the status. Otherwise a watched row in `pick` opens the add
// sheet, unless `hideWatchedMark` is set, which turns the click back into a status tap.
LiveStockCard::StatusAction LiveStockCard::statusAction() const
{
    if (m_data.watchListSymbols)
        return StatusAction::statusTap;
    switch (m_data.status) {
    case StockCardStatus::none:
        return StatusAction::none;
    case StockCardStatus::add:
        return StatusAction::addSheet;
    case StockCardStatus::pick:
    case StockCardStatus::picked:
        return m_data.watched && !m_data.hideWatchedMark ? StatusAction::addSheet
                                                         : StatusAction::statusTap;
    }
    return StatusAction::none;
}

// An empty result means no button: `setData` hides it. Keep this in step with `statusAction`,
// which decides what a click on the shown icon does.
QString LiveStockCard::statusIcon() const
{
    const QString check = QStringLiteral("icons/watch_list/check_button.svg");
    const QString choose = QStringLiteral("icons/watch_list/choose.svg");
    if (m_data.watchListSymbols)
        return m_data.watchListSymbols->contains(m_data.symbol) ? check : choose;
    if (m_data.status == StockCardStatus::none)
        return {};
    // A watched row shows the check in `add` as well, while its click still opens the add sheet.
    if (m_data.watched && !m_data.hideWatchedMark)
        return check;
    switch (m_data.status) {
    case StockCardStatus::none:
        return {};
    case StockCardStatus::add:
        return QStringLiteral("icons/watch_list/add_button.svg");
    case StockCardStatus::pick:
        return choose;
    case StockCardStatus::picked:
        return check;
    }
    return {};
}

// The button takes its own clicks, so they do not trigger the row's `onTap`. A callback that is
// not set is skipped.
void LiveStockCard::onStatusClicked()
{
    switch (statusAction()) {
    case StatusAction::none:
        break;
    case StatusAction::statusTap:
        if (m_callbacks.onStatusTap)
            m_callbacks.onStatusTap();
        break;
    case StatusAction::addSheet:
        if (m_callbacks.onAddToWatchList)
            m_callbacks.onAddToWatchList();
        break;
    }
}

int LiveStockCard::padding() const
{
    return m_data.watchRow ? int(SizeConfig::horizontalPadding()) : kCardPadding;
}

int LiveStockCard::changeSize() const
{
    return m_data.watchRow ? kWatchRowChangeSize : kCardChangeSize;
}

void LiveStockCard::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // The columns are placed from the right edge, so a new width makes the cached layout wrong
    // even for equal figures.
    m_measured.reset();
    placeStatus();
}

void LiveStockCard::placeStatus()
{
    m_logo->setGeometry(padding(), (height() - kCardLogo) / 2, kCardLogo, kCardLogo);
    // The button reaches 5 into the right padding, which `layoutOf` allows for: in a row 343 wide
    // with a padding of 16 it starts at 343 - 16 - 30 + 5 = 302.
    m_statusButton->move(width() - padding() - kCardStatusArea + 5,
                         (height() - kCardStatusArea) / 2);
}

// Besides drawing, records the frame, the column and the name as shown; `onAnimationFrame` and
// `updateFigures` work out the next repaint from these.
void LiveStockCard::paintEvent(QPaintEvent *event)
{
    const ThemeData &theme = ThemeModel::current();
    QPainter painter(this);
    painter.drawPixmap(0, 0, face());
    painter.setRenderHint(QPainter::Antialiasing);

    m_painted = priceFrame();
    const FrameLayout layout = layoutOf(m_painted);
    painter.setPen(theme.titleSmall.color);
    layout.priceGlyphs->draw(painter, layout.price, Qt::AlignRight | Qt::AlignVCenter,
                             m_painted.price);
    const QColor colour = changeColor();
    painter.setPen(colour);
    layout.changeGlyphs->draw(painter, layout.change, Qt::AlignRight | Qt::AlignVCenter,
                              m_painted.change);

    const QRectF &mark = layout.mark;
    // No change gives a flat bar 2 high in its own colour; a rise points up and a fall down, in
    // the colour of the change. Without a stock no mark is drawn.
    if (m_data.stock && m_data.stock->priceChangePercent == 0) {
        painter.fillRect(QRectF(mark.left(), mark.center().y() - 1, kCardMarkSize, 2),
                         kCardFlatMark);
    } else if (m_data.stock) {
        QPainterPath triangle;
        if (m_data.stock->priceChangePercent > 0) {
            triangle.moveTo(mark.left(), mark.bottom());
            triangle.lineTo(mark.right(), mark.bottom());
            triangle.lineTo(mark.center().x(), mark.top());
        } else {
            triangle.moveTo(mark.left(), mark.top());
            triangle.lineTo(mark.right(), mark.top());
            triangle.lineTo(mark.center().x(), mark.bottom());
        }
        triangle.closeSubpath();
        painter.fillPath(triangle, colour);
    }

    // A count-up frame repaints only its column: the names outside it are not shaped again.
    const int left = padding() + kCardLogo + 8;
    const int top = padding();
    // Undoes the sum in `measureTexts` to get the symbol's line height: 37 - 2 - 16 = 19.
    const QRect symbol(left, top, kCardSymbolBox, m_nameTop - 2 - top);
    if (event->region().intersects(symbol)) {
        painter.setFont(m_symbolFont);
        painter.setPen(theme.titleSmall.color);
        painter.drawText(symbol, Qt::AlignLeft | Qt::AlignVCenter, m_data.symbol);
    }
    // Recorded even when the name lies outside the repainted region: `updateFigures` adds the
    // name's area whenever its text changes, so the record matches the screen.
    m_paintedColumn = layout.column();
    m_paintedNameRect = nameRect(layout);
    m_paintedName = shownName(m_paintedNameRect.width());
    if (event->region().intersects(m_paintedNameRect)) {
        painter.setFont(cardNameFont());
        painter.setPen(kCardNameColour);
        painter.drawText(m_paintedNameRect, Qt::AlignLeft | Qt::AlignVCenter, m_paintedName);
    }
}

// Grey boxes stand where the logo, the texts and the figures will be, inside the same padding as a
// card.
LiveStockCardSkeleton::LiveStockCardSkeleton(QWidget *parent) : QWidget(parent)
{
    const ThemeData &theme = ThemeModel::current();
    const int side = int(SizeConfig::horizontalPadding());
    auto *boxes = new QWidget;
    auto *row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Scales the circle with the screen: 40 at a width of 375, 80 at 750. Half of it as corner
    // radius makes the box round.
    const int round = int(SizeConfig::screenWidth() * 40 / 375);
    row->addWidget(
        new BoxSkeleton({.width = round, .height = round, .cornerRadius = round / 2.0}, boxes));
    row->addSpacing(side / 2);
    row->addWidget(new BoxSkeleton(
        {.width = 2 * side, .height = theme.titleSmall.size, .cornerRadius = 4}, boxes));
    row->addStretch(1);
    row->addWidget(new BoxSkeleton(
        {.width = 2 * side, .height = theme.titleSmall.size, .cornerRadius = 4}, boxes));
    row->addSpacing(side);
    row->addWidget(new BoxSkeleton(
        {.width = 56, .height = theme.bodyLarge.size + 20, .cornerRadius = 8}, boxes));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ShadowDefaultCard(
        {.child = boxes,
         .padding = QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding)},
        this));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// A count of zero or less gives no rows, only the top margin and the stretch. With a vertical
// padding of 16 the rows are 12 apart.
StockListSkeleton::StockListSkeleton(int itemCount, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(int(0.75 * SizeConfig::verticalPadding()));
    for (int i = 0; i < itemCount; ++i)
        column->addWidget(new LiveStockCardSkeleton(this));
    // Rows at the top of a taller page; placed in a column, only as tall as its rows.
    column->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace tovra::market
