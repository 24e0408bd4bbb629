/*
 * Builds the tappable cards for a deposit, a withdrawal and a dividend, and the placeholder shown
 * in their stead. The three record builders turn their record into ready strings and one colour,
 * and hand these to a single layout function, so the cards share one look and differ in text, sign
 * and colour. The status wording comes from the deposit_withdraw domain, while the colour is
 * picked here by a switch over the status or tone. Nothing is kept between calls: a card shows the
 * record as it was when built, so a changed record needs a new card.
 */
#include "features/account_activity/ui/history_cards.h"

#include "core/i18n.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tap_area.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QLabel>

namespace tovra::account_activity {

namespace {

using deposit_withdraw::DepositStatus;
using deposit_withdraw::DividendStatus;
using deposit_withdraw::WithdrawStatus;

// The label has no parent yet; the card's grid layout gives it one when it is added, and from then
// on the card owns it.
QLabel *cardLabel(const QString &text, const TextStyle &style, const QColor &color,
                  Qt::Alignment alignment)
{
    auto *label = new QLabel(text);
    label->setFont(style.font());
    QPalette ink = label->palette();
    ink.setColor(QPalette::WindowText, color);
    label->setPalette(ink);
    label->setAlignment(alignment);
    // Mouse events pass through the label to the card beneath, so a press on the text is not
    // swallowed by the label.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QString cardTime(const std::optional<QDateTime> &time)
{
    // The time is moved to the device's local zone before it is formatted, so five past nine on 3
    // March 2024 reads "09:05 03/03/2024". A missing time reads as two dashes.
    return time ? time->toLocalTime().toString(QStringLiteral("HH:mm dd/MM/yyyy"))
                : QStringLiteral("--");
}

QString money(qint64 amount, const QString &sign)
{
    // The sign comes from the caller and is not read from the amount, so callers pass the size of
    // the movement and choose the direction themselves.
    return sign + text_helper::decimalValue(amount) + QStringLiteral("đ");
}

/// Title and time at the left, amount and status at the right, on a white rounded card.
QWidget *moneyCard(const QString &objectName, const QString &title, const QString &time,
                   const QString &amount, const QString &status, const QColor &statusColor,
                   std::function<void()> onTap, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *card = new TapArea(std::move(onTap), parent);
    card->setObjectName(objectName);
    card->setCursor(Qt::PointingHandCursor);
    // Qt does not paint a style sheet background on a custom QWidget subclass by itself; this
    // attribute makes it do so.
    card->setAttribute(Qt::WA_StyledBackground);
    // The rule selects by object name, which keeps the border and background on the card instead
    // of repeating them on every label inside. The name in the selector must therefore equal the
    // one set above.
    card->setStyleSheet(
        QStringLiteral("QWidget#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }")
            .arg(objectName, QColor(palette::kWhite).name(), QColor(palette::kTileBorder).name()));
    auto *grid = new QGridLayout(card);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setVerticalSpacing(4);
    grid->addWidget(cardLabel(title, theme.titleSmall, theme.bodyLarge.color, Qt::AlignLeft), 0, 0);
    grid->addWidget(cardLabel(amount, theme.titleSmall, theme.bodyLarge.color, Qt::AlignRight), 0,
                    1);
    grid->addWidget(cardLabel(time, theme.bodySmall, QColor(palette::kTextMuted), Qt::AlignLeft), 1,
                    0);
    grid->addWidget(cardLabel(status, theme.bodySmall, statusColor, Qt::AlignRight), 1, 1);
    return card;
}

QColor depositColor(DepositStatus status)
{
    // There is no default branch, so the compiler can warn when the enum gains a value. Pending
    // and processing leave the switch and take the neutral colour below.
    switch (status) {
    case DepositStatus::success:
        return QColor(palette::kUp);
    case DepositStatus::failed:
    case DepositStatus::cancel:
        return QColor(palette::kLoss);
    case DepositStatus::pending:
    case DepositStatus::processing:
        break;
    }
    return QColor(palette::kReference);
}

// The same scheme as for deposits over a separate enum; change both together, or the same state
// will show in different colours on the two tabs.
QColor withdrawColor(WithdrawStatus status)
{
    switch (status) {
    case WithdrawStatus::success:
        return QColor(palette::kUp);
    case WithdrawStatus::failed:
    case WithdrawStatus::cancel:
        return QColor(palette::kLoss);
    case WithdrawStatus::pending:
    case WithdrawStatus::processing:
        break;
    }
    return QColor(palette::kReference);
}

// Works on the tone and not on a status, because a dividend's tone also depends on the current
// time that the caller passes in.
QColor dividendColor(deposit_withdraw::DividendTone tone)
{
    switch (tone) {
    case deposit_withdraw::DividendTone::done:
        return QColor(palette::kUp);
    case deposit_withdraw::DividendTone::expired:
        return QColor(palette::kLoss);
    case deposit_withdraw::DividendTone::waiting:
        break;
    }
    return QColor(palette::kReference);
}

} // namespace

QWidget *makeDepositCard(const deposit_withdraw::DepositDetail &order, std::function<void()> onTap,
                         QWidget *parent)
{
    // The id makes the object name distinct per order: id 42 gives "depositCard_42", which also
    // becomes the style sheet selector.
    return moneyCard(QStringLiteral("depositCard_") + QString::number(order.id),
                     QStringLiteral("Nạp tiền"), cardTime(order.createdAt),
                     money(order.amount, QStringLiteral("+")),
                     deposit_withdraw::depositStatusText(order.status), depositColor(order.status),
                     std::move(onTap), parent);
}

QWidget *makeWithdrawCard(const deposit_withdraw::WithdrawDetail &order,
                          std::function<void()> onTap, QWidget *parent)
{
    return moneyCard(QStringLiteral("withdrawCard_") + QString::number(order.id),
                     QStringLiteral("Rút tiền"), cardTime(order.createdAt),
                     money(order.amount, QStringLiteral("-")),
                     deposit_withdraw::withdrawStatusText(order.status),
                     withdrawColor(order.status), std::move(onTap), parent);
}

QWidget *makeDividendCard(const deposit_withdraw::Dividend &dividend, std::function<void()> onTap,
                          QWidget *parent)
{
    // The clock is read once and serves both the status text and its colour, so the two cannot
    // disagree when a deadline passes between the calls.
    const QDateTime vnNow = datetime_helper::getVNTimeNow();
    // The payment date is preferred and the creation time is the fallback. The amount is shown as
    // the record formats it, without the sign and currency mark that the other two cards add.
    return moneyCard(QStringLiteral("dividendCard_") + dividend.id,
                     dividend.stockSymbol + QStringLiteral(" · ") +
                         deposit_withdraw::dividendTypeName(dividend.dividendType),
                     cardTime(dividend.paymentDate ? dividend.paymentDate : dividend.createdAt),
                     dividend.finalAmount(), i18n(dividend.statusValue(vnNow)),
                     dividendColor(dividend.statusTone(vnNow)), std::move(onTap), parent);
}

QWidget *makeMoneyCardSkeleton(QWidget *parent)
{
    auto *skeleton = new BoxSkeleton(parent);
    skeleton->setFixedHeight(64);
    return skeleton;
}

} // namespace tovra::account_activity
