/*
 * Draws AMAs as a full card in a feed and as small tiles in a carousel, both following one shared
 * CmAmaTimer. A view reads its period when built, registers its AMA once the event loop runs
 * again, and listens for the timer's changes. Show and hide events tell the timer whether anybody
 * is looking. The carousel rebuilds its tiles from the list bloc's state, and since the periods
 * live in the timer, new tiles start with the right look.
 */
#include "features/community/feed/ui/ama/cm_ama_views.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/feed/ui/ama/cm_ama_list_bloc.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/widget/cm_figure_text.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/navigation/community_navigator.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

AmaPeriodType amaTypeOf(const std::optional<AmaPeriod> &period)
{
    // The timer does not hold an AMA that is over, so a missing period reads as past. An AMA not
    // registered yet looks the same.
    return period ? period->type : AmaPeriodType::past;
}

std::pair<QColor, QColor> amaGradient(AmaPeriodType type)
{
    switch (type) {
    case AmaPeriodType::future:
        return {QColor(colors::kAmaFutureTop), QColor(colors::kAmaFutureBottom)};
    case AmaPeriodType::ongoing:
        return {QColor(colors::kAmaOngoingTop), QColor(colors::kAmaOngoingBottom)};
    // Leaves the switch, so the past colours are also the result for any value without a case.
    case AmaPeriodType::past:
        break;
    }
    return {QColor(colors::kAmaPastTop), QColor(colors::kAmaPastBottom)};
}

/// The AMA mark in a card's corner, drawn once per pixel ratio.
const QPixmap &amaIcon(qreal ratio)
{
    static QHash<int, QPixmap> drawn;
    // Ratios are keyed in hundredths, so 1.25 becomes 125 and tiny floating-point differences
    // share one entry.
    const int key = qRound(ratio * 100);
    auto it = drawn.find(key);
    if (it == drawn.end()) {
        // Drawn in device pixels: at a ratio of 1.5 the image is 96 by 96. Setting the ratio on
        // the pixmap below brings it back to 64 by 64 in the painter's units.
        QImage image(QSize(64, 64) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QSvgRenderer(cmAsset(QStringLiteral("ic_ama.svg"))).render(&painter);
        painter.end();
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(ratio);
        it = drawn.insert(key, pixmap);
    }
    // The reference points into the cache, and a later insert may move the entries, so use it at
    // once and do not store it.
    return it.value();
}

QLabel *amaLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    return label;
}

} // namespace

CmAmaViewFeed::CmAmaViewFeed(QString postId, AmaPostData data, bool inRoomFeed, CmAmaTimer &timer,
                             QWidget *parent)
    : QWidget(parent)
    , m_postId(std::move(postId))
    , m_data(std::move(data))
    , m_inRoomFeed(inRoomFeed)
    , m_timer(&timer)
    , m_second(new QHBoxLayout())
    , m_button(new QLabel(this))
{
    setObjectName(QStringLiteral("CmAmaViewFeed"));
    setMinimumHeight(132);
    auto *column = new QVBoxLayout(this);
    // The wide right margin keeps the text off most of the mark, which paintEvent draws from 72 px
    // before the right edge.
    column->setContentsMargins(16, 16, 64, 16);
    column->setSpacing(8);
    auto *topic = amaLabel(m_data.topic, TextStyle{16, 700, 22, Qt::white}, this);
    topic->setWordWrap(true);
    // Room for two lines of 22 px.
    topic->setMaximumHeight(44);
    column->addWidget(topic);
    m_second->setSpacing(6);
    // The layout was created without a parent; the column takes ownership of it here.
    column->addLayout(m_second);
    m_button->setObjectName(QStringLiteral("CmAmaButton"));
    m_button->setStyleSheet(TextStyle{13, 700, 18, Qt::white}.styleSheet() +
                            QStringLiteral(" border: 1px solid white; border-radius: 14px;"
                                           " padding: 4px 12px;"));
    column->addWidget(m_button, 0, Qt::AlignLeft);
    column->addStretch(1);
    connect(m_timer, &CoreChangeNotifier::changed, this, [this] {
        // The room list's live marks belong to the room feature; a feed card only redraws.
        const std::optional<AmaPeriod> next = m_timer->period(m_postId);
        // While the AMA runs, the remaining time differs at each tick, so the card renders. A
        // waiting AMA has an equal period and is skipped.
        if (next != m_period) {
            const bool wasLive = m_period && m_period->type == AmaPeriodType::ongoing;
            const bool live = next && next->type == AmaPeriodType::ongoing;
            m_period = next;
            render();
            // Live from its start, and no longer once its entry goes after being live.
            if (m_inRoomFeed && m_onLiveChanged) {
                // The timer removes an entry when its AMA ends, so the end shows up as a missing
                // period. A card that was never live, such as one whose period is first found
                // missing, reports nothing.
                if (live && !wasLive)
                    m_onLiveChanged(true);
                else if (wasLive && !next)
                    m_onLiveChanged(false);
            }
        }
    });
    // Registers after the first frame, as every reader of the clock does.
    QTimer::singleShot(0, this, [this] {
        if (m_timer)
            m_timer->add(m_data.endTime, m_postId, m_data.startTime);
    });
    // Another view may have registered this AMA already. The deferred add is then ignored and
    // sends no notification, so the current period has to be read here.
    m_period = m_timer->period(m_postId);
    render();
}

void CmAmaViewFeed::setOnLiveChanged(std::function<void(bool live)> onLiveChanged)
{
    m_onLiveChanged = std::move(onLiveChanged);
    // An AMA that runs already when its room opens is live too; after the list's own drawing.
    QTimer::singleShot(0, this, [this] {
        // Reads the period again when the deferred call runs, since it may have changed by then.
        // The callback can receive true twice, once from the timer's change and once from here, so
        // it has to accept a repeat.
        if (m_inRoomFeed && m_onLiveChanged && shownType() == AmaPeriodType::ongoing)
            m_onLiveChanged(true);
    });
}

AmaPeriodType CmAmaViewFeed::shownType() const
{
    return amaTypeOf(m_period);
}

void CmAmaViewFeed::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event also arrives when a hidden parent, such as a tab page, is shown again. A card
    // that is merely scrolled out of view is not hidden and still counts as seen.
    if (m_timer)
        m_timer->setSeen(this, true);
}

void CmAmaViewFeed::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_timer)
        m_timer->setSeen(this, false);
}

void CmAmaViewFeed::render()
{
    const AmaPeriodType type = shownType();
    const bool countdown = type == AmaPeriodType::ongoing && m_period && m_period->remaining;
    const std::pair<AmaPeriodType, bool> kind{type, countdown};
    // The row, button text and background depend only on this pair. They are rebuilt when it
    // changes, so an ordinary tick just replaces the countdown text.
    if (m_secondBuiltFor != kind) {
        m_secondBuiltFor = kind;
        buildSecondRow(type, countdown);
        m_button->setText((type == AmaPeriodType::past ? i18n(QStringLiteral("cm_ama_answers"))
                                                       : i18n(QStringLiteral("cm_ama_ask"))) +
                          QStringLiteral("  →"));
        update();
    }
    // The label exists only when the row was built for a countdown, and that required a remaining
    // time, so the dereference below has a value to read.
    if (m_countdown)
        m_countdown->setText(i18n(QStringLiteral("cm_ama_left")) +
                             amaCountdownText(*m_period->remaining) +
                             i18n(QStringLiteral("cm_ama_left_end")));
}

void CmAmaViewFeed::buildSecondRow(AmaPeriodType type, bool countdown)
{
    // takeAt hands over the layout item but not its widget, so both are deleted. The closing
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem *item = m_second->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The old label was just deleted with the row; render tests this pointer before it writes to
    // it.
    m_countdown = nullptr;
    if (type == AmaPeriodType::ongoing) {
        // Without a remaining time the running row stays empty except for its stretch.
        if (countdown) {
            auto *dot = new QLabel(this);
            dot->setFixedSize(12, 12);
            dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;")
                                   .arg(QColor(colors::kAmaLiveDot).name()));
            m_second->addWidget(dot);
            m_second->addWidget(amaLabel(i18n(QStringLiteral("cm_ama_ongoing")),
                                         TextStyle{14, 700, 20, QColor(colors::kAmaLiveText)},
                                         this));
            m_countdown = cmFigureText(TextStyle{14, 600, 20, Qt::white}, this);
            m_countdown->setObjectName(QStringLiteral("CmAmaCountdown"));
            m_second->addWidget(m_countdown);
        }
    } else {
        m_second->addWidget(cmSvg(type == AmaPeriodType::future
                                      ? QStringLiteral("ic_ama_future.svg")
                                      : QStringLiteral("ic_ama_past.svg"),
                                  QSize(16, 16), this));
        // The hours of Vietnam, where the AMA is held, not those of the computer.
        const QTimeZone vietnam = datetime_helper::locationVN();
        // Two partial patterns are joined into one text. An AMA from 13:00 to 14:30 UTC ends in
        // "(20:00 - 21:30)". The date comes from the start, so an end after midnight shows no
        // second date.
        const QString when =
            type == AmaPeriodType::future
                ? datetime_helper::formatDateTime(m_data.startTime.toTimeZone(vietnam),
                                                  QStringLiteral("dd/MM/yyyy (HH:mm - ")) +
                      datetime_helper::formatDateTime(m_data.endTime.toTimeZone(vietnam),
                                                      QStringLiteral("HH:mm)"))
                : i18n(QStringLiteral("cm_ama_ended"));
        auto *label = amaLabel(when, TextStyle{14, 600, 20, Qt::white}, this);
        label->setObjectName(QStringLiteral("CmAmaWhen"));
        m_second->addWidget(label);
    }
    m_second->addStretch(1);
}

void CmAmaViewFeed::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto [top, bottom] = amaGradient(shownType());
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, gradient);
    // The mark is 64 px wide and high, so starting 72 px before the right and bottom edges leaves
    // 8 px free.
    painter.drawPixmap(QPointF(width() - 72, height() - 72), amaIcon(devicePixelRatioF()));
}

// The tap closure goes to the base class before m_ama is initialised. It captures the tile and
// reads the AMA only when tapped, by which time construction is over. An AMA with a room opens
// that room; one without opens its post.
CmAmaCarouselTile::CmAmaCarouselTile(CmCarouselAma ama, CmAmaTimer &timer, QWidget *parent)
    : TapArea(
          [this] {
              auto navigator = communityInjector().create<CommunityNavigator>();
              if (!m_ama.roomId.isEmpty())
                  navigator->toRoomOverviewScreen(m_ama.roomId);
              else
                  navigator->toPostDetailScreen(m_ama.id);
          },
          parent)
    , m_ama(std::move(ama))
    , m_timer(&timer)
{
    setObjectName(QStringLiteral("CmAmaCarouselTile_") + m_ama.id);
    setFixedSize(245, 60);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 14, 6);
    row->setSpacing(8);
    auto *avatar = new CircleNetworkImage(m_ama.avatarUrl, 40, this);
    // Lets presses on the picture fall through to the tile, which handles the tap.
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(avatar);
    auto *column = new QVBoxLayout();
    column->setSpacing(2);
    auto *topic = amaLabel(m_ama.topic, TextStyle{13, 700, 18, QColor(colors::kInk)}, this);
    // The tile's 245 px, less 22 px of margins, the 40 px avatar and 8 px of spacing, leave 175
    // px, so a topic cut to 170 px fits.
    topic->setText(topic->fontMetrics().elidedText(m_ama.topic, Qt::ElideRight, 170));
    column->addWidget(topic);
    column->addWidget(
        amaLabel(QStringLiteral("<span style=\"color:%1; font-weight:700\">%2</span>%3")
                     .arg(QColor(colors::kAmaRed).name(), i18n(QStringLiteral("cm_ama_label")),
                          m_ama.roomId.isEmpty() ? i18n(QStringLiteral("cm_ama_at_community"))
                                                 : i18n(QStringLiteral("cm_ama_at_room"))),
                 TextStyle{12, 400, 16, QColor(colors::kMuted)}, this));
    row->addLayout(column, 1);
    m_shownType = amaTypeOf(m_timer->period(m_ama.id));
    // The tile shows no countdown, so ticks that move only the remaining time are ignored and it
    // repaints when the type changes.
    connect(m_timer, &CoreChangeNotifier::changed, this, [this] {
        const AmaPeriodType type = amaTypeOf(m_timer->period(m_ama.id));
        if (type == m_shownType)
            return;
        m_shownType = type;
        update();
    });
    QTimer::singleShot(0, this, [this] {
        if (m_timer)
            m_timer->add(m_ama.endTime, m_ama.id, m_ama.startTime);
    });
}

void CmAmaCarouselTile::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_timer)
        m_timer->setSeen(this, true);
}

void CmAmaCarouselTile::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_timer)
        m_timer->setSeen(this, false);
}

// Paints the pill and the ring around the avatar; the child widgets are drawn on top afterwards.
void CmAmaCarouselTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(colors::kCardBorder), 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset centres the 1 px border on whole pixels, and a radius of 30 on a height
    // of 60 gives round ends.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 30, 30);
    const AmaPeriodType type = m_shownType;
    // Shares its centre with the 40 px avatar and reaches 2 px beyond it on each side.
    const QRectF ring(6, 8, 44, 44);
    // A running AMA gets a filled disc. The avatar covers its middle, so a solid 2 px rim remains
    // visible.
    if (type == AmaPeriodType::ongoing) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(colors::kAmaOngoingTop));
        painter.drawEllipse(ring);
        return;
    }
    const auto [top, bottom] = amaGradient(type);
    QLinearGradient gradient(ring.topLeft(), ring.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    // The pen is centred on the circle of radius 22, so the line runs from 20.75 to 23.25 and
    // leaves a thin gap around the avatar.
    painter.setPen(QPen(QBrush(gradient), 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
}

// Connects before asking for the list, so no state change is missed, then draws the state the bloc
// has now. The bloc and the timer are held by reference and must outlive the carousel.
CmAmaCarousel::CmAmaCarousel(CmAmaListBloc &bloc, CmAmaTimer &timer, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_timer(timer)
{
    setObjectName(QStringLiteral("CmAmaCarousel"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, &CmAmaCarousel::render);
    m_bloc.add(CmGetAmaListEvent{true});
    render();
}

void CmAmaCarousel::render()
{
    // The whole content is rebuilt on a state change. The tiles are destroyed along with their
    // strip, and the timer drops them from its seen views through their destroyed signal.
    while (QLayoutItem *item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const CmAmaListState &state = m_bloc.state();
    const bool loading = state.status == DataLoadStatus::loading;
    const bool loaded = state.status == DataLoadStatus::success && !state.amas.isEmpty();
    // The initial state, a failure and an empty result all hide the carousel. A failed state may
    // still carry earlier AMAs, but they are not shown.
    setVisible(loading || loaded);
    if (!loading && !loaded)
        return;
    auto *strip = new QScrollArea(this);
    strip->setFrameShape(QFrame::NoFrame);
    // The 60 px tiles plus margins of 14 px above and below make exactly 88 px.
    strip->setFixedHeight(88);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *row = new QWidget();
    auto *tiles = new QHBoxLayout(row);
    tiles->setContentsMargins(12, 14, 12, 14);
    tiles->setSpacing(18);
    // Placeholders take the place of any earlier AMAs the loading state still holds. They have the
    // size and corner radius of a real tile, so the strip keeps its height when the list arrives.
    if (loading) {
        for (int i = 0; i < 3; ++i)
            tiles->addWidget(
                new BoxSkeleton({.width = 245, .height = 60, .cornerRadius = 30}, row));
    } else {
        for (const CmCarouselAma &ama : state.amas)
            tiles->addWidget(new CmAmaCarouselTile(ama, m_timer, row));
    }
    tiles->addStretch(1);
    // The scroll area takes ownership of the row, which was created without a parent.
    strip->setWidget(row);
    strip->setWidgetResizable(true);
    layout()->addWidget(strip);
    layout()->addWidget(new CmPostDivider(this));
}

} // namespace tovra::community
