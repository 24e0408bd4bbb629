/*
 * Paints a message box that sits over the bottom of its parent window and works out its own
 * geometry from the window's size and the wrapped text. An event filter on the window repeats that
 * calculation on a resize.
 */
#include "features/watch_list_v2/ui/add_watch_list_failure.h"

#include "shared/layout/size_config.h"
#include "widgets/theme/theme_model.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace tovra::watch_list_v2 {

namespace {

constexpr int kBottomGap = 10;
constexpr int kPadding = 12;
constexpr double kRadius = 8;

} // namespace

AddWatchListFailure::AddWatchListFailure(QString message, QWidget *window)
    : QWidget(window), m_message(std::move(message))
{
    setObjectName(QStringLiteral("AddWatchListFailure"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(ThemeModel::current().bodyMedium.font());
    // The window is dereferenced here and in place(), so it must not be null.
    window->installEventFilter(this);
    place();
}

// The height follows from the wrapped text. With a window of 400 by 800 and a side padding of 16,
// the box is 368 wide and the text wraps at 344; text 20 high gives a box 44 high, with its top at
// 800 - 10 - 44 = 746.
void AddWatchListFailure::place()
{
    const QWidget *window = parentWidget();
    const int side = int(SizeConfig::horizontalPadding());
    const int width = window->width() - 2 * side;
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, width - 2 * kPadding, 1000),
                                                  Qt::TextWordWrap, m_message);
    const int height = text.height() + 2 * kPadding;
    setGeometry(side, window->height() - kBottomGap - height, width, height);
}

bool AddWatchListFailure::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    // The event is only observed; the base class returns false, so the window still handles its
    // own resize.
    return QWidget::eventFilter(watched, event);
}

void AddWatchListFailure::paintEvent(QPaintEvent *)
{
    const QColor red = ThemeModel::current().errorColor;
    QColor pale = red;
    pale.setAlphaF(0.08);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Half a pixel inwards keeps the one-pixel outline, which is centred on the path, inside the
    // widget.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    // Pale red over the page colour, so that the page below does not show through.
    painter.fillPath(box, ThemeModel::current().scaffoldBackgroundColor);
    painter.fillPath(box, pale);
    painter.setPen(QPen(red, 1));
    painter.drawPath(box);
    painter.setPen(red);
    painter.drawText(rect().adjusted(kPadding, kPadding, -kPadding, -kPadding),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, m_message);
}

} // namespace tovra::watch_list_v2
