/*
 * Shows a message bar that slides down from the top edge of its host widget, and offers a helper
 * for error messages. The slide animations write m_shown and place() turns it into a geometry,
 * while m_pulseScale resizes the icon in paintEvent. The bar takes no mouse input itself, so an
 * application-wide event filter watches presses and releases and emits swipeDismissed. That signal
 * closes nothing here: a listener has to call slideOutAndDelete, after which the widget deletes
 * itself.
 */
#include "widgets/navigation/snack_bar.h"

#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include "widgets/theme/theme_model.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWindow>

namespace tovra {

namespace {

constexpr int kSnackIconSize = 24;
constexpr int kSnackSidePadding = 16;

} // namespace

// The host must not be null: it is dereferenced here for its event filter and in place() for its
// width.
SnackBar::SnackBar(const QString &message, const QColor &backgroundColor, const QIcon &icon,
                   QWidget *host)
    : QWidget(host)
    , m_background(backgroundColor)
    , m_icon(icon)
    , m_message(new QLabel(message, this))
{
    auto *row = new QHBoxLayout(this);
    // The left margin leaves room for the icon, which is painted and not a layout item: 16 + 24 +
    // 12 = 52, so the text starts 12 px right of the icon box.
    row->setContentsMargins(kSnackSidePadding + kSnackIconSize + 12, 14, kSnackSidePadding, 14);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(TextStyle{14, 500, 20, Qt::white}.styleSheet());
    row->addWidget(m_message, 1);
    host->installEventFilter(this);
    // Taps go through to what lies beneath (a button under the bar still takes its click); a
    // vertical swipe over the bar is watched for on the way.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A widget that is transparent for mouse events receives none, so the filter sits on the
    // application, where events bound for other widgets can be seen.
    qApp->installEventFilter(this);

    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(1.0);
    m_pulse->setKeyValueAt(0.5, 1.12);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(1000);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_pulseScale = value.toDouble();
        update();
    });
    place();
}

QString SnackBar::message() const
{
    return m_message->text();
}

void SnackBar::place()
{
    const QWidget *host = parentWidget();
    const int width = host->width();
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    // With a height of 48 and m_shown at 0.25, y is -36, which leaves the lower quarter of the bar
    // in view.
    setGeometry(0, int(-height * (1.0 - m_shown)), width, height);
}

void SnackBar::slideIn(bool animated)
{
    show();
    raise();
    if (!animated) {
        m_shown = 1.0;
        place();
        return;
    }
    m_pulse->start();
    m_slide = new QVariantAnimation(this);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    m_slide->setDuration(500);
    m_slide->setEasingCurve(QEasingCurve::OutCirc);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toDouble();
        place();
    });
    // Moved out of sight before the animation starts, so the first painted frame does not show the
    // bar at its resting place.
    m_shown = 0.0;
    place();
    m_slide->start();
}

void SnackBar::slideOutAndDelete(bool animated)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A slide-in still running would go on writing m_shown against the slide-out.
    if (m_slide)
        m_slide->stop();
    m_pulse->stop();
    if (!animated) {
        hide();
        deleteLater();
        return;
    }
    auto *out = new QVariantAnimation(this);
    // Starting from the current position avoids a jump when a slide-in is cut short.
    out->setStartValue(m_shown);
    out->setEndValue(0.0);
    out->setDuration(500);
    out->setEasingCurve(QEasingCurve::OutCirc);
    connect(out, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toDouble();
        place();
    });
    // The sender is a child of this widget, so deletion is left to the event loop instead of
    // destroying the animation while it emits.
    connect(out, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    out->start();
}

void SnackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(kSnackSidePadding, (height() - kSnackIconSize) / 2.0, kSnackIconSize,
                     kSnackIconSize);
    // The inset turns negative when the pulse is above 1 and so enlarges the box: at 1.12 it is
    // -1.44, giving an icon 26.88 px wide about the same centre.
    const double inset = kSnackIconSize * (1.0 - m_pulseScale) / 2.0;
    const QRectF icon = box.adjusted(inset, inset, -inset, -inset);
    if (!m_icon.isNull()) {
        m_icon.paint(&painter, icon.toRect());
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(icon);
    // A check mark 13 px wide in the bar's colour.
    const double s = 13.0 * m_pulseScale;
    const QPointF o = icon.center() - QPointF(s / 2.0, s / 2.0);
    QPainterPath check;
    check.moveTo(o + QPointF(s * 0.08, s * 0.52));
    check.lineTo(o + QPointF(s * 0.38, s * 0.80));
    check.lineTo(o + QPointF(s * 0.92, s * 0.22));
    painter.setPen(QPen(m_background, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);
}

// A click passes through the native QWindow before it reaches a widget, so both kinds of object
// are matched. Events of the application's other windows are left out.
bool SnackBar::isOfMyWindow(const QObject *watched) const
{
    if (watched->isWidgetType())
        return static_cast<const QWidget *>(watched)->window() == window();
    return watched == window()->windowHandle();
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if ((press || release) && isVisible() && isOfMyWindow(watched)) {
        // Seen by the window and by each widget it reaches: the first sight counts.
        const int y = int(static_cast<QMouseEvent *>(event)->globalPosition().y());
        // A swipe has to begin on the bar but may end outside it.
        if (press && QRect(mapToGlobal(QPoint(0, 0)), size())
                         .contains(static_cast<QMouseEvent *>(event)->globalPosition().toPoint()))
            m_pressY = y;
        if (release && m_pressY >= 0) {
            // Either direction counts: a press at y 20 released at y 5 moves 15 px and is a swipe,
            // while exactly 12 px is not.
            const bool swiped = qAbs(y - m_pressY) > 12;
            // Cleared before the signal, so further sightings of the same release do not emit it
            // again.
            m_pressY = -1;
            if (swiped)
                Q_EMIT swipeDismissed();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovra

namespace tovra {

namespace {

QIcon errorSnackBarMark()
{
    QPixmap mark(48, 48);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 4));
    // The 4 px pen is centred on the outline, so the ring covers 2 to 46 and is not clipped by the
    // 48 px pixmap.
    painter.drawEllipse(QRectF(4, 4, 40, 40));
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(24, 13), QPointF(24, 27));
    painter.drawPoint(QPointF(24, 35));
    return QIcon(mark);
}

} // namespace

void showErrorSnackBar(NavigationServiceType &navigation, const QString &message)
{
    // fromRgba keeps the alpha of the palette value, which the plain QColor constructor would
    // ignore.
    navigation.showSnackBar(message, QColor::fromRgba(palette::kLoss), kErrorSnackBarDuration,
                            errorSnackBarMark());
}

} // namespace tovra
