/*
 * Shows a short message as a child widget of a top-level window and removes it by itself. The
 * constructor places the widget, fades it in and starts m_stay; its timeout fades the opacity back
 * to 0, and the end of that fade deletes the toast. The window owns it meanwhile, and an event
 * filter keeps it in place when the window is resized.
 */
#include "widgets/lists/toast.h"

#include "widgets/controls/control_style.h"
#include "widgets/theme/theme_model.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

namespace tovra {

namespace {
constexpr int kToastFadeMs = 150;
constexpr int kToastBottom = 96;
constexpr int kToastPadH = 16;
constexpr int kToastPadV = 10;
constexpr int kToastMaxWidth = 300;
} // namespace

Toast *Toast::show(QWidget *window, const QString &text, int durationMs)
{
    QWidget *top = window->window();
    // Only direct children are searched, so toasts in separate child windows stay. Deletion waits
    // for the event loop, so the old toast may briefly lie under the new one.
    for (auto *old : top->findChildren<Toast *>(Qt::FindDirectChildrenOnly))
        old->deleteLater();
    return new Toast(top, text, durationMs);
}

Toast::Toast(QWidget *window, QString text, int durationMs)
    : QWidget(window)
    , m_text(std::move(text))
    , m_stay(new QTimer(this))
    , m_fade(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade->setDuration(kToastFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toDouble();
        update();
    });
    // Both fades end here; after the fade-in the opacity is 1 and the toast lives on.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (m_opacity <= 0)
            deleteLater();
    });
    m_stay->setSingleShot(true);
    connect(m_stay, &QTimer::timeout, this, [this] { fadeTo(0); });
    window->installEventFilter(this);
    place();
    // The qualified name is needed because the static Toast::show hides the inherited one.
    QWidget::show();
    raise();
    fadeTo(1);
    // The fade-in is added to the stay: with the default 2000 the fade-out starts after 2150 ms.
    m_stay->start(kToastFadeMs + durationMs);
}

QSize Toast::sizeHint() const
{
    // Text wraps at 300 - 2 * 16 = 268 pixels; the height of 1000 is only room for measuring.
    const QFontMetrics metrics(ctl::bodyMedium());
    const QRect text = metrics.boundingRect(QRect(0, 0, kToastMaxWidth - 2 * kToastPadH, 1000),
                                            Qt::TextWordWrap | Qt::AlignCenter, m_text);
    return {text.width() + 2 * kToastPadH, text.height() + 2 * kToastPadV};
}

void Toast::place()
{
    const QSize size = sizeHint();
    const QWidget *window = parentWidget();
    setGeometry((window->width() - size.width()) / 2,
                window->height() - kToastBottom - size.height(), size.width(), size.height());
}

void Toast::fadeTo(double opacity)
{
    m_fade->stop();
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(opacity);
    m_fade->start();
}

bool Toast::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void Toast::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeModel::current().snackBarBackgroundColor);
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0 > 20 ? 12 : height() / 2.0,
                            height() / 2.0 > 20 ? 12 : height() / 2.0);
    painter.setFont(ctl::bodyMedium());
    painter.setPen(ctl::scaffoldBackgroundColor());
    painter.drawText(rect().adjusted(kToastPadH, kToastPadV, -kToastPadH, -kToastPadV),
                     Qt::TextWordWrap | Qt::AlignCenter, m_text);
}

} // namespace tovra
