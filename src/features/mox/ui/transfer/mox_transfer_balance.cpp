/*
 * Shows the form for moving cash, and leaves amounts, validity and sending to the notifier it
 * owns. Keystrokes go through onEdited, which asks the notifier for the formatted text and writes
 * it back to the field. Whenever the notifier signals a change, render rebuilds the balance, the
 * shortfall notice and the button from its current values. The input field is created once and is
 * not touched by render, so a redraw does not disturb typing.
 */
#include "features/mox/ui/transfer/mox_transfer_balance.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/register/mox_register_parts.h"
#include "features/mox/ui/state/mox_transfer_balance_notifier.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"
#include "widgets/theme/palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::mox {

MoxTransferBalance::MoxTransferBalance(std::unique_ptr<MoxTransferBalanceNotifier> notifier,
                                       QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("MoxTransferBalance"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 32, 16, 24);
    column->setSpacing(12);
    column->addWidget(moxLabel(i18n(QStringLiteral("mox_transfer_title")), 20, 800,
                               QColor::fromRgba(palette::kTextStrong), this));
    m_cash = new QLabel(this);
    m_cash->setTextFormat(Qt::RichText);
    m_cash->setFont(ctl::font(14, 400));
    column->addWidget(m_cash);
    // An empty layout holds the place of the balance in the column, so render can swap the widget
    // without knowing its index. The shortfall slot works the same way.
    m_balanceSlot = new QVBoxLayout();
    column->addLayout(m_balanceSlot);
    column->addWidget(moxLabel(i18n(QStringLiteral("mox_transfer_field")), 13, 500,
                               QColor::fromRgba(palette::kTextGrey), this));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("moxTransferField"));
    m_field->setFont(ctl::font(18, 700));
    m_field->setMinimumHeight(48);
    m_field->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid %1;border-radius:8px;"
                                          "padding:0 12px;background:white;}")
                               .arg(palette::css(palette::kBorder)));
    // Takes the notifier's current value as the starting point, so the first keystroke already has
    // a previous value to be formatted against.
    m_shown = m_notifier->controller();
    m_field->setText(m_shown.text);
    m_field->setCursorPosition(m_shown.cursor);
    // Qt emits textEdited for user edits only, not for setText, so the write-back in onEdited does
    // not call itself again.
    connect(m_field, &QLineEdit::textEdited, this, &MoxTransferBalance::onEdited);
    column->addWidget(m_field);
    m_error = moxLabel({}, 12, 400, QColor::fromRgba(palette::kNoteRed), this);
    m_error->setObjectName(QStringLiteral("moxTransferError"));
    column->addWidget(m_error);
    m_shortfallSlot = new QVBoxLayout();
    column->addLayout(m_shortfallSlot);
    // This first button gives render something to replace; the call at the end of the constructor
    // already swaps it for one that reflects the notifier's state.
    m_button = new MoxWideButton(
        i18n(QStringLiteral("mox_transfer")), false,
        [this] {
            m_field->clearFocus();
            launch(m_notifier.get(), m_notifier->submit());
        },
        this);
    column->addWidget(m_button);
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

MoxTransferBalance::~MoxTransferBalance()
{
    // Runs while the notifier still exists: members are destroyed only after this body ends.
    m_notifier->dispose();
}

void MoxTransferBalance::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The zero timer moves the focus request to the next event loop pass, after the show event has
    // been handled. With the field as context, the call is dropped if the field is gone by then.
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(); });
}

// Digits only; the notifier formats the amount and places the cursor before "đ".
void MoxTransferBalance::onEdited(const QString &raw)
{
    QString digits;
    int cursor = 0;
    // Turns the cursor position in the raw text into a count of the digits before it. For
    // "1.2345đ" with the cursor at 6, the digits are "12345" and the cursor becomes 5, since the
    // dot is skipped.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (!raw[i].isDigit())
            continue;
        digits.append(raw[i]);
        if (i < m_field->cursorPosition())
            ++cursor;
    }
    // m_shown must still hold the value from before this keystroke here, so it is updated only
    // after the call.
    const MoxAmountFieldValue next =
        m_notifier->formatInput(m_shown, {.text = digits, .cursor = cursor});
    m_shown = next;
    m_field->setText(next.text);
    // setText puts the cursor at the end, so the position has to be set after it.
    m_field->setCursorPosition(next.cursor);
}

void MoxTransferBalance::render()
{
    MoxTransferBalanceNotifier &notifier = *m_notifier;
    const QString cash =
        notifier.balanceLoaded()
            ? text_helper::formatBalance(notifier.mainAmount()) + QStringLiteral("đ")
            : QStringLiteral("--");
    m_cash->setText(i18n(QStringLiteral("mox_transfer_cash")).toHtmlEscaped() +
                    QStringLiteral("<b>") + cash + QStringLiteral("</b>"));
    if (m_balance)
        retireMoxWidget(m_balance);
    // An empty optional stands for a balance that is not loaded yet, just as the cash line shows
    // "--" until then.
    m_balance = new TovraBalance(
        notifier.balanceLoaded() ? std::optional(notifier.availableBalance()) : std::nullopt, this);
    m_balanceSlot->addWidget(m_balance);
    m_error->setVisible(notifier.errorText().has_value());
    m_error->setText(notifier.errorText().value_or(QString()));
    if (m_shortfall)
        retireMoxWidget(m_shortfall);
    // Cleared so that neither shortfall() nor the next render sees the retired widget when the
    // price is enough.
    m_shortfall = nullptr;
    if (!notifier.enoughPriceValid()) {
        m_shortfall = new NotEnoughPrice(
            notifier.enoughPrice(), [&notifier] { notifier.toDeposit(); }, this);
        m_shortfallSlot->addWidget(m_shortfall);
    }
    // Validity is fixed when a button is constructed, so each render makes a new one. Its handler
    // goes through m_button rather than the local pointer, because a change signalled during
    // submit can run render and put another button in place before the last line.
    auto *button = new MoxWideButton(
        i18n(QStringLiteral("mox_transfer")), notifier.priceValid(),
        [this] {
            m_button->setEnabled(false);
            m_field->clearFocus();
            launch(m_notifier.get(), m_notifier->submit());
            m_button->setEnabled(!m_notifier->isSending());
        },
        this);
    button->setEnabled(!notifier.isSending());
    // Keeps the button's place in the column. It needs the old button still in the layout, so
    // retiring it and moving m_button on come afterwards.
    layout()->replaceWidget(m_button, button);
    retireMoxWidget(m_button);
    m_button = button;
}

} // namespace tovra::mox
