/*
 * Asks the user to confirm a transfer and reports the answer as a bool through one callback. The
 * amount is used only to build the text and is not stored. The cross, the "no" button and the
 * "agree" button all end in that callback, and only "agree" passes true. The widget does not hide
 * or delete itself, so taking it off the screen is up to the callback.
 */
#include "features/mox/ui/transfer/mox_transfer_confirm_dialog.h"

#include "core/i18n.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tovra::mox {

namespace c = palette::contest;

// The callback must not be empty: the handlers call it without a check, and an empty std::function
// throws when called. It runs once per click, so it can be called again if the widget stays up
// after an answer.
MoxTransferConfirmDialog::MoxTransferConfirmDialog(qint64 amount, std::function<void(bool)> close,
                                                   QWidget *parent)
    : QWidget(parent), m_close(std::move(close))
{
    setObjectName(QStringLiteral("MoxTransferConfirmDialog"));
    setFixedWidth(320);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(12);
    auto *cross = new QPushButton(QStringLiteral("✕"), this);
    cross->setObjectName(QStringLiteral("moxConfirmClose"));
    cross->setFlat(true);
    cross->setFixedSize(28, 28);
    // Dismissing with the cross counts as a refusal, the same as "no".
    connect(cross, &QPushButton::clicked, this, [this] { m_close(false); });
    column->addWidget(cross, 0, Qt::AlignRight);
    column->addWidget(moxIcon(QStringLiteral("transfer.svg"), 96, this), 0, Qt::AlignHCenter);
    auto *text = new QLabel(this);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(ctl::font(15, 400));
    // The label reads rich text, so both translated parts are escaped and only the literals here
    // add tags. The space after the amount sits inside the bold tag; none is added before it, so
    // the first part must end with its own.
    text->setText(i18n(QStringLiteral("mox_confirm_transfer_a")).toHtmlEscaped() +
                  QStringLiteral("<b>") + text_helper::formatBalance(amount) +
                  QStringLiteral("đ </b>") +
                  i18n(QStringLiteral("mox_confirm_transfer_b")).toHtmlEscaped());
    column->addWidget(text);
    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    // The two flags are independent: answer sets the object name and the value sent to the
    // callback, while primary only picks the filled or the outlined style.
    const auto button = [this](const QString &key, bool primary, bool answer) {
        auto *choice = new QPushButton(i18n(key), this);
        choice->setObjectName(answer ? QStringLiteral("moxConfirmYes")
                                     : QStringLiteral("moxConfirmNo"));
        choice->setMinimumHeight(44);
        choice->setCursor(Qt::PointingHandCursor);
        // In the outlined style %1 appears twice, so the single argument colours both the text and
        // the border.
        choice->setStyleSheet(
            primary ? QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                     "border-radius:8px;font-weight:700;font-size:15px;}")
                          .arg(palette::css(c::kBlue))
                    : QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %1;"
                                     "border-radius:8px;font-weight:700;font-size:15px;}")
                          .arg(palette::css(c::kBlue)));
        connect(choice, &QPushButton::clicked, this, [this, answer] { m_close(answer); });
        return choice;
    };
    buttons->addWidget(button(QStringLiteral("mox_no"), false, false), 1);
    buttons->addWidget(button(QStringLiteral("mox_agree_button"), true, true), 1);
    column->addLayout(buttons);
}

// Paints the card's white background by hand, without an outline. The corners beyond the 12 pixel
// radius are left unpainted here.
void MoxTransferConfirmDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

} // namespace tovra::mox
