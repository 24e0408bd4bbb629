/*
 * Runs a group of actions that unfolds above an anchor over a dimmed page. One animation drives
 * the expansion, which sets the actions' height, turn and opacity, and a second one drives the
 * dimming. `toggle` animates between the states and delays the hand-over on closing, while
 * `setOpen` stops everything and jumps to the end state. `layoutControls` and `render` then push
 * the shared state to the child buttons. The host must call `place` for the layer to cover its
 * parent.
 */
#include "screens/main_tab_bar/floating_menu.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "screens/main_tab_bar/floating_menu_action.h"
#include "screens/main_tab_bar/floating_menu_toggle.h"
#include "widgets/animation/motion_curves.h"
#include "widgets/theme/palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace tovra::screens {

namespace {

constexpr int kAnchorMargin = 16;
constexpr int kActionOffset = 4;
constexpr double kDimAlpha = 0.5;

struct ActionIcon
{
    const char *titleKey;
    const char *icon;
};

// Each action's icon, under assets/.
constexpr ActionIcon kActionIcons[] = {
    {"home_menu_support", "feedback_center/button.png"},
    {"home_menu_post", "icons/home/home_create_post.svg"},
    {"home_menu_deposit", "icons/home/deposit.svg"},
    {"home_menu_trade", "icons/home/trading.svg"},
    {"support_menu_chat", "images/ic_cs.png"},
    {"support_menu_email", "feedback_center/mail.svg"},
    {"support_menu_hotline", "feedback_center/phone.png"},
    {"support_menu_messenger", "feedback_center/message.png"},
    {"support_menu_feedback", "feedback_center/star_active.svg"},
};

// The key must match a table entry exactly; an unknown one gives an empty path.
QString actionIconPath(const QString &titleKey)
{
    for (const ActionIcon &entry : kActionIcons)
        if (titleKey == QLatin1String(entry.titleKey))
            return assetsDir() + QLatin1Char('/') + QLatin1String(entry.icon);
    return {};
}

} // namespace

FloatingMenu::FloatingMenu(std::vector<Action> actions, Buttons buttons,
                           std::function<void()> onClosed, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_onClosed(std::move(onClosed))
    , m_expansion(new QVariantAnimation(this))
    , m_dim(new QVariantAnimation(this))
{
    // The buttons keep the order of the actions, and a button's index later decides how high it
    // rises.
    for (const Action &action : m_actions) {
        auto *button = new FloatingMenuAction(
            i18n(action.titleKey), actionIconPath(action.titleKey), action.onPressed, this);
        button->setObjectName(QStringLiteral("FloatingMenuAction_") + action.titleKey);
        m_actionButtons.push_back(button);
    }
    // Created after the actions, so it is stacked above them where they fold behind it.
    m_toggle = new FloatingMenuToggle({buttons.openIcon, buttons.openFill},
                                      {buttons.closeIcon, buttons.closeFill}, this);
    connect(m_toggle, &QAbstractButton::clicked, this, [this] { toggle(); });

    m_expansion->setDuration(kDurationMs);
    connect(m_expansion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setExpansion(value.toDouble()); });
    connect(m_expansion, &QVariantAnimation::finished, this, [this] {
        // Only an opening run to its end shows the labels; a stopped one never finishes.
        if (m_open && m_progress >= 1) {
            m_labels = true;
            render();
        }
    });
    m_dim->setDuration(kDurationMs);
    m_dim->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_dim, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_dimOpacity = value.toDouble();
        update();
    });
    // Action buttons start fully shown with their labels, so this first call puts them in the
    // closed state.
    render();
}

void FloatingMenu::setOpen(bool open)
{
    // While a close is waiting, `m_open` is already false, yet the call must go through to cancel
    // the wait and fold at once.
    if (open == m_open && !m_closing)
        return;
    m_closing = false;
    m_closedTimer.cancel();
    m_open = open;
    m_labels = open;
    // Both are stopped before the values are set, or a running animation would overwrite them on
    // its next tick.
    m_expansion->stop();
    m_dim->stop();
    m_dimOpacity = open ? 1 : 0;
    m_toggle->setOpen(open, false);
    setExpansion(open ? 1 : 0);
}

void FloatingMenu::toggle()
{
    if (m_closing)
        return;
    m_open = !m_open;
    m_dim->stop();
    // Starting from the present opacity lets a reversal halfway go on without a flash.
    m_dim->setStartValue(m_dimOpacity);
    m_dim->setEndValue(m_open ? 1.0 : 0.0);
    m_dim->start();
    m_toggle->setOpen(m_open, true);
    if (m_open) {
        m_expansion->stop();
        m_expansion->setEasingCurve(fastOutSlowIn());
        m_expansion->setStartValue(m_progress);
        m_expansion->setEndValue(1.0);
        m_expansion->start();
        render();
        return;
    }
    // The labels go at once; the host takes over before the actions fold back.
    m_labels = false;
    // Until the timer fires, further toggles are ignored and the layer keeps taking presses, so
    // they do not reach the page beneath. An opening still under way runs on until then.
    m_closing = true;
    render();
    m_closedTimer = clock().singleShot(std::chrono::milliseconds(kClosedDelayMs), [this] {
        // Cleared before the callback, so that a host answering with `setOpen(false)` hits the
        // early return and the fold below can still play.
        m_closing = false;
        if (m_onClosed)
            m_onClosed();
        m_expansion->stop();
        // Running back, a quadratic ease-out of the falling value is an ease-in of the run.
        m_expansion->setEasingCurve(QEasingCurve::InQuad);
        // From a full expansion, halfway through the run the curve gives 0.25 and the progress is
        // 0.75.
        m_expansion->setStartValue(m_progress);
        m_expansion->setEndValue(0.0);
        m_expansion->start();
    });
}

// Nothing here follows the parent's size, so this has to be called again when the parent or the
// inset changes. Without a parent the layer keeps its own geometry.
void FloatingMenu::place(int bottomInset)
{
    m_bottomInset = bottomInset;
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    layoutControls();
}

QStringList FloatingMenu::titles() const
{
    QStringList texts;
    for (const Action &action : m_actions)
        texts << i18n(action.titleKey);
    return texts;
}

void FloatingMenu::paintEvent(QPaintEvent *)
{
    if (m_dimOpacity <= 0)
        return;
    QPainter painter(this);
    QColor dim(palette::kBlack);
    // Half black at most: an opacity of 0.5 midway gives an alpha of 0.25.
    dim.setAlphaF(float(kDimAlpha * m_dimOpacity));
    painter.fillRect(rect(), dim);
}

void FloatingMenu::mousePressEvent(QMouseEvent *event)
{
    // A tap on the dim layer closes the group; while closed it reaches nothing.
    if (m_open)
        toggle();
    event->accept();
}

void FloatingMenu::setExpansion(double value)
{
    // The animation hands over its value through its curve already.
    m_progress = value;
    layoutControls();
    render();
}

void FloatingMenu::layoutControls()
{
    const int right = kAnchorMargin;
    const int bottom = kAnchorMargin + m_bottomInset;
    m_toggle->move(width() - right - FloatingMenuToggle::kSize,
                   height() - bottom - FloatingMenuToggle::kSize);
    for (std::size_t i = 0; i < m_actionButtons.size(); ++i) {
        FloatingMenuAction *button = m_actionButtons[i];
        button->resize(button->sizeHint());
        // Folded, every action sits 4 above the anchor's bottom line. Fully open, the first rises
        // to 4 + 60 = 64 and the second to 124.
        const double rise = kActionOffset + m_progress * kDistance * double(i + 1);
        // The action's circle stands over the anchor's centre.
        const int actionRight =
            right + (FloatingMenuToggle::kSize - FloatingMenuAction::kCircle) / 2;
        // Widths differ with the labels, so the right edge is what gets aligned.
        button->move(width() - actionRight - button->width(),
                     qRound(height() - bottom - rise - button->height()));
    }
}

// Applies the state to the children and decides who takes the mouse. An action takes taps from
// half expansion on, while the group is open. When it is closed and no close is pending, the whole
// layer lets the mouse through; in Qt this covers its children too, the toggle included.
void FloatingMenu::render()
{
    for (FloatingMenuAction *button : m_actionButtons) {
        button->setProgress(m_progress);
        button->setLabelShown(m_labels);
        // A folded action takes no taps.
        button->setAttribute(Qt::WA_TransparentForMouseEvents, m_progress < 0.5 || !m_open);
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_open && !m_closing);
    update();
}

} // namespace tovra::screens
