/*
 * Builds and paints one notification card as a button. The constructor lays out the texts and adds
 * a veil that covers the whole card without being part of the layout. setRead then switches
 * between the two looks: dot shown and veil hidden, or the reverse. Background and focus ring are
 * painted by the card itself, underneath its child widgets.
 */
#include "features/notification_in_app/ui/in_app_notification_card.h"

#include "core/i18n.h"
#include "features/notification_in_app/domain/notification_time_label.h"
#include "features/notification_in_app/ui/notification_colors.h"
#include "widgets/controls/clamped_label.h"
#include "widgets/controls/control_style.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::notification_in_app {

namespace {

constexpr int kCardRadius = 12;
constexpr int kCardPadding = 12;
constexpr int kCardIcon = 28;
constexpr int kCardDot = 8;

// The type `other` leaves the switch and shares the final return, which also serves a value
// outside the enum.
QString cardIconAsset(NotificationType type)
{
    switch (type) {
    case NotificationType::transaction:
        return QStringLiteral("/notification/ic_card_transaction.svg");
    case NotificationType::balance:
        return QStringLiteral("/notification/ic_card_balance.svg");
    case NotificationType::community:
        return QStringLiteral("/notification/ic_card_community.svg");
    case NotificationType::other:
        break;
    }
    return QStringLiteral("/notification/ic_card_other.svg");
}

// Plain text format makes markup in a notification's text appear as typed instead of being
// rendered. The palette is copied, changed and set back, so the label's other colours stay as they
// were.
QLabel *cardText(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

class CardDot final : public QWidget
{
public:
    explicit CardDot(QWidget *parent) : QWidget(parent) { setFixedSize(kCardDot, kCardDot); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kNotificationUnreadDot);
        painter.drawEllipse(rect());
    }
};

// A translucent layer over the card's contents, with the same corner radius as the background so
// that it does not show outside the rounded corners.
class CardVeil final : public QWidget
{
public:
    explicit CardVeil(QWidget *parent) : QWidget(parent)
    {
        // The veil lies on top of the whole card, so without this it would take the clicks meant
        // for the button and a read card could not be tapped.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kNotificationReadVeil);
        painter.drawRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    }
};

} // namespace

// Takes the notification by value and keeps its own copy, which the texts below are read from. The
// texts are set once here; later only setRead changes what the card shows.
InAppNotificationCard::InAppNotificationCard(InAppNotification notification, bool read,
                                             QWidget *parent)
    : QAbstractButton(parent), m_notification(std::move(notification))
{
    setObjectName(QStringLiteral("InAppNotificationCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(m_notification.title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    column->setSpacing(6);

    auto *header = new QHBoxLayout();
    header->setSpacing(8);
    auto *icon = new QLabel(this);
    icon->setFixedSize(kCardIcon, kCardIcon);
    icon->setPixmap(QIcon(assetsDir() + cardIconAsset(m_notification.type))
                        .pixmap(kCardIcon, kCardIcon, QIcon::Normal, QIcon::On));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto *title = cardText(m_notification.title, ctl::font(15, 700), ctl::textColor(), this);
    title->setObjectName(QStringLiteral("NotificationCardTitle"));
    header->addWidget(title, 1);
    m_unreadDot = new CardDot(this);
    header->addWidget(m_unreadDot, 0, Qt::AlignTop);
    column->addLayout(header);

    auto *divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dividerPalette = divider->palette();
    dividerPalette.setColor(QPalette::Window, ctl::dividerColor());
    divider->setPalette(dividerPalette);
    column->addWidget(divider);

    // An empty sub-title gets no label at all, so it leaves neither a blank line nor extra
    // spacing.
    if (!m_notification.subTitle.isEmpty()) {
        auto *subTitle = new ClampedLabel(m_notification.subTitle, 2, this);
        subTitle->setFont(ctl::font(14, 700));
        column->addWidget(subTitle);
    }
    auto *message = new ClampedLabel(m_notification.message, 3, this);
    message->setObjectName(QStringLiteral("NotificationCardMessage"));
    message->setFont(ctl::font(14, 400));
    QPalette muted = message->palette();
    muted.setColor(QPalette::WindowText, kNotificationMutedText);
    message->setPalette(muted);
    column->addWidget(message);
    // The label is worked out against the clock at this moment, and the card does not renew it as
    // time passes; timeLabel() gives access to the label.
    m_time = cardText(getFormattedTimeString(m_notification.createdAt), ctl::font(12, 400),
                      kNotificationMutedText, this);
    m_time->setObjectName(QStringLiteral("NotificationCardTime"));
    column->addWidget(m_time);

    m_veil = new CardVeil(this);
    // Must come after the dot and the veil are made, because setRead uses both pointers without a
    // check.
    setRead(read);
}

// Hiding the dot also frees its place in the header, so the title can use that width.
void InAppNotificationCard::setRead(bool read)
{
    m_read = read;
    m_unreadDot->setVisible(!read);
    m_veil->setVisible(read);
    // Keeps the veil above its sibling widgets, so that it dims all of the card's contents.
    m_veil->raise();
}

void InAppNotificationCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNotificationCardBackground);
    painter.drawRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    if (hasFocus()) {
        painter.setPen(QPen(ctl::primaryColor(), 1));
        painter.setBrush(Qt::NoBrush);
        // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole ring
        // inside the widget: at a width of 100 the path runs from 0.5 to 99.5 and the stroke
        // covers 0 to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius,
                                kCardRadius);
    }
}

void InAppNotificationCard::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // No layout manages the veil, so it has to be fitted to the card by hand at each new size.
    m_veil->setGeometry(rect());
}

} // namespace tovra::notification_in_app
