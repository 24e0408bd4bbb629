/*
 * Draws the reaction control of a post and turns mouse input into reactions. A short press toggles
 * through the notifier's tap; holding opens a stripe of six icons on the window, and the slide
 * that follows is sent to the notifier, which picks the highlighted icon. The notifier's changed
 * signal drives both sides: the button rebuilds its face and places the stripe, the stripe
 * animates its icon sizes. The post wrapper adds a gate asked at each press and hands the choice
 * to the reaction bloc.
 */
#include "features/community/feed/ui/newsfeed/reaction/cm_reaction_button.h"

#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/newsfeed/reaction/cm_reaction_notifier2.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTimer>
#include <QVariantAnimation>

namespace tovra::community {

namespace colors = palette::community;

namespace {

constexpr int kLongPressMs = 450;

} // namespace

CmEmoji::CmEmoji(CmReactionType type, int size, QWidget *parent) : QWidget(parent)
{
    setFixedSize(size, size);
    if (type == CmReactionType::none)
        return;
    auto *svg = new QSvgWidget(reactionAsset(type), this);
    svg->setGeometry(0, 0, size, size);
}

// The action is copied to the base, not moved, because the last line still tests it.
CmBaseButton::CmBaseButton(const QString &label, const QString &asset, std::function<void()> onTap,
                           QWidget *parent)
    : TapArea(onTap, parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *icon = new QSvgWidget(asset, this);
    icon->setFixedSize(24, 24);
    row->addWidget(icon);
    auto *text = new QLabel(label, this);
    text->setStyleSheet(TextStyle{13, 600, 18, QColor(colors::kMuted)}.styleSheet());
    row->addWidget(text);
    // Without an action it is only a label: presses go to what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !onTap);
}

CmReactionStripe2::CmReactionStripe2(CmReactionNotifier2 &notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_row(new QWidget(this))
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("CmReactionStripe2"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // 316 by 118: 60 for the label, then the pill from 64 to 114 with its shadow 2 lower. The row,
    // inset by 8, has no painting of its own; it is there to be measured.
    setFixedSize(316, kLabelSpace + 58);
    m_row->setGeometry(8, kLabelSpace, 300, 50);
    m_from.fill(CmReactionNotifier2::kIconAtRest);
    m_to = m_from;
    m_shown = m_from;
    m_animation->setDuration(200);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double t = value.toDouble();
        for (std::size_t i = 0; i < m_shown.size(); ++i)
            m_shown[i] = m_from[i] + (m_to[i] - m_from[i]) * t;
        update();
    });
    connect(&m_notifier, &CmReactionNotifier2::changed, this, &CmReactionStripe2::retarget);
    notifier.setStripeElement(m_row);
}

void CmReactionStripe2::retarget()
{
    const int current = m_notifier.indices().current;
    std::array<double, 6> next{};
    for (int i = 0; i < 6; ++i)
        next[std::size_t(i)] = current == -1  ? CmReactionNotifier2::kIconAtRest
                               : current == i ? CmReactionNotifier2::kIconLarge
                                              : CmReactionNotifier2::kIconSmall;
    // The signal comes with each pointer move; restarting for unchanged targets would hold the
    // animation at its start.
    if (next == m_to)
        return;
    // Starts from the sizes on screen, so a change of highlight in mid-animation does not jump.
    // The stop is needed because start does nothing on a running animation.
    m_from = m_shown;
    m_to = next;
    m_animation->stop();
    m_animation->start();
}

void CmReactionStripe2::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill(0, kLabelSpace + 4, 316, 50);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(palette::kShadowSoft));
    painter.drawRoundedRect(pill.translated(0, 2), 25, 25);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(pill, 25, 25);

    const CmReactionIndices indices = m_notifier.indices();
    double x = 8;
    for (int i = 0; i < 6; ++i) {
        const double side = m_shown[std::size_t(i)];
        const CmReactionType type = reactionAt(i);
        QSvgRenderer renderer(reactionAsset(type));
        // The bottom edge stays at 110 and the icon grows upwards: a side of 75 puts its top at
        // 35, and the label bubble then runs from 9 to 33, or from 5 to 29 for index 3.
        const QRectF box(x, kLabelSpace + 50 - side, side, side);
        renderer.render(&painter, box.adjusted(3, 3, -3, -3));
        if (indices.current == i) {
            const QString label = reactionLabel(type);
            QFont font = TextStyle{14, 700, 18, Qt::white}.font();
            painter.setFont(font);
            const int w = painter.fontMetrics().horizontalAdvance(label);
            const double top = kLabelSpace + 50 - side + (i == 3 ? -30 : -26);
            const QRectF bubble(x + side / 2 - (w / 2.0 + 8), top, w + 16, 24);
            painter.setBrush(QColor::fromRgba(colors::kLabelBubble));
            painter.drawRoundedRect(bubble, 12, 12);
            painter.setPen(Qt::white);
            painter.drawText(bubble, Qt::AlignCenter, label);
            painter.setPen(Qt::NoPen);
        }
        x += side;
    }
}

CmReactionButton2::CmReactionButton2(CmReactionType value,
                                     std::function<void(CmReactionType)> onChange, Builder builder,
                                     int stripeOffset, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new CmReactionNotifier2(value, std::move(onChange), this))
    , m_builder(std::move(builder))
    , m_stripeOffset(stripeOffset)
    , m_longPress(new QTimer(this))
{
    setObjectName(QStringLiteral("CmReactionButton2"));
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &QTimer::timeout, this, &CmReactionButton2::beginLongPress);
    connect(m_notifier, &CmReactionNotifier2::changed, this, &CmReactionButton2::render);
    render();
}

// The stripe is a child of the window, so it would outlive this control if not deleted here.
// Closing the layer emits no signal, so that step renders nothing during destruction.
CmReactionButton2::~CmReactionButton2()
{
    m_notifier->toggleOverlay(false);
    if (m_stripe)
        m_stripe->deleteLater();
}

void CmReactionButton2::render()
{
    // Gesture moves end up here too, so the face is rebuilt only when the value differs.
    if (!m_shown || m_shownValue != m_notifier->value()) {
        delete m_shown;
        m_shownValue = m_notifier->value();
        m_shown = m_builder(m_shownValue, this);
        m_shown->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout()->addWidget(m_shown);
    }
    if (m_notifier->stripeVisible()) {
        // Made on first use, because at construction the control may not be in its final window
        // yet. The stripe's constructor hands the notifier the row to measure against.
        if (!m_stripe)
            m_stripe = new CmReactionStripe2(*m_notifier, window());
        placeStripe();
        m_stripe->show();
        m_stripe->raise();
    } else if (m_stripe) {
        m_stripe->hide();
    }
}

void CmReactionButton2::placeStripe()
{
    // Puts the stripe's row, not its corner, at the offset: the row is 50 high and starts 55 above
    // the control, which leaves a gap of 5. With an offset of 12 the stripe lands at x 4, y -115
    // from the control.
    const QPoint origin = mapTo(window(), QPoint(m_stripeOffset, -55));
    m_stripe->move(origin - QPoint(8, CmReactionStripe2::kLabelSpace));
}

void CmReactionButton2::beginLongPress()
{
    m_longPressed = true;
    // The slide that follows is this control's: a list or a page around it must not take the
    // moves for a scroll or a swipe. Filters run newest first, so this one goes before theirs.
    installEventFilter(this);
    // Keeps moves and the release coming here even when the pointer is over the stripe or outside
    // the control.
    grabMouse();
    m_notifier->toggleStripeVisible(true);
}

bool CmReactionButton2::eventFilter(QObject *watched, QEvent *event)
{
    // The filter stays installed after the first long press, so the flag limits it to a running
    // slide. Returning true ends the delivery, hence the direct call.
    if (watched == this && m_longPressed && event->type() == QEvent::MouseMove) {
        mouseMoveEvent(static_cast<QMouseEvent *>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CmReactionButton2::closeStripe()
{
    // Also stops a hold still being timed, which would otherwise open the stripe for a hidden
    // control.
    m_longPress->stop();
    m_longPressed = false;
    if (mouseGrabber() == this)
        releaseMouse();
    if (m_notifier->route())
        m_notifier->toggleOverlay(false);
    if (m_notifier->stripeVisible())
        m_notifier->toggleStripeVisible(false);
}

void CmReactionButton2::hideEvent(QHideEvent *event)
{
    // Spontaneous hides, such as minimising the window, come from the window system and leave the
    // stripe open.
    QWidget::hideEvent(event);
    // The stripe lies on the window: it goes with the screen that showed this control.
    if (!event->spontaneous())
        closeStripe();
}

void CmReactionButton2::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_longPressed = false;
    // Without a gate each press is allowed. The answer is kept for the release, so a refused press
    // does nothing there either.
    m_pressAllowed = !m_mayReact || m_mayReact();
    if (m_pressAllowed)
        m_longPress->start();
}

void CmReactionButton2::mouseMoveEvent(QMouseEvent *event)
{
    if (m_longPressed)
        m_notifier->updateGestureData({event->globalPosition(), GestureType::drag});
}

void CmReactionButton2::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressAllowed)
        return;
    m_longPress->stop();
    if (m_longPressed) {
        m_longPressed = false;
        // Let go before the notifier ends the gesture: without a highlighted icon it opens a layer
        // that needs the next presses itself.
        if (mouseGrabber() == this)
            releaseMouse();
        m_notifier->handleGestureEnd();
    } else if (rect().contains(event->position().toPoint())) {
        m_notifier->tap();
    }
}

namespace {

QWidget *reactionView(CmReactionType value, QWidget *parent)
{
    if (value == CmReactionType::none)
        return new CmBaseButton(reactionLabel(CmReactionType::bull),
                                cmAsset(QStringLiteral("bull_icon.svg")), {}, parent);
    auto *view = new QWidget(parent);
    auto *row = new QHBoxLayout(view);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new CmEmoji(value, 24, view));
    auto *label = new QLabel(reactionLabel(value), view);
    label->setStyleSheet(TextStyle{13, 600, 18, reactionColor(value)}.styleSheet());
    row->addWidget(label);
    return view;
}

} // namespace

CmPostReactionButton::CmPostReactionButton(const CmPost &post, bool inDetail, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The callback keeps its own copy of the post, so the event carries the post as it was when
    // this widget was built, along with the new reaction.
    m_button = new CmReactionButton2(
        post.currentReaction,
        [post](CmReactionType reaction) {
            cmFeedProviders().postReactionBloc().add(CmPostDetailReactionEvent{reaction, post});
        },
        &reactionView, inDetail ? 12 : 4, this);
    // Reacting takes part in the community, as posting and sharing do; once joined, the tap
    // that asked gives its like.
    const QPointer<CmReactionButton2> button(m_button);
    // True lets the press through. The paperwork may finish after the card is gone, hence the
    // guarded pointer.
    m_button->setGate([button] {
        return !cmUser().needPaperwork([button] {
            if (button)
                button->notifier().tap();
        });
    });
    row->addWidget(m_button);
    row->addStretch(1);
}

} // namespace tovra::community
