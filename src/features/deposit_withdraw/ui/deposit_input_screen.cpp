/*
 * Builds the deposit page: a centred amount field, a row of quick amounts and a button to go on.
 * Typed text reaches the notifier as the field's formatter, while a chip asks the notifier for a
 * value and writes it into the field. The notifier's change signal leads to render, which carries
 * the disabled state over to the button. Both the field's submit and the button end in next.
 */
#include "features/deposit_withdraw/ui/deposit_input_screen.h"

#include "core/i18n.h"
#include "features/deposit_withdraw/domain/deposit_tracking.h"
#include "features/deposit_withdraw/ui/deposit_input_change_notifier.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

DepositInputScreen::DepositInputScreen(DepositInputChangeNotifier &notifier,
                                       std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    DepositTracking::trackDepositView();
    const ThemeData &theme = ThemeModel::current();
    QVBoxLayout *outer =
        dwPage(*this, i18n(QStringLiteral("deposit_func")), false, std::move(onBack));
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 16);
    outer->addWidget(body, 1);
    column->addStretch();

    // The notifier is passed as the field's formatter, so typing updates the amount without a
    // separate text handler here.
    m_field = dwAmountField(
        QStringLiteral("depositAmountField"), m_notifier, [this] { next(); }, body);
    column->addWidget(m_field);
    column->addStretch();

    auto *quick = new QGridLayout;
    quick->setHorizontalSpacing(16);
    int index = 0;
    for (const qint64 amount : DepositInputChangeNotifier::quickAmounts()) {
        auto *chip = new QPushButton(dwAmount(amount), body);
        chip->setObjectName(QStringLiteral("quickAmount"));
        chip->setMinimumHeight(44);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFont(theme.bodyMedium.font());
        chip->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:1px solid %1;"
                                           "border-radius:8px;background:transparent;}")
                                .arg(theme.primaryColor.name()));
        connect(chip, &QPushButton::clicked, this, [this, amount] {
            DepositTracking::trackRecommendClick(amount);
            // The notifier takes the amount first and returns the matching text and caret. The
            // caret is set after the text because QLineEdit::setText moves the cursor to the end,
            // which would be behind the currency sign.
            const auto value = m_notifier.onSelectInputQuick(amount);
            m_field->setText(value.text);
            m_field->setCursorPosition(value.selectionExtent);
        });
        quick->addWidget(chip, 0, index++);
    }
    column->addLayout(quick);
    column->addSpacing(16);
    m_next = new RoundedTovraButton({.title = i18n(QStringLiteral("continue")),
                                     .onPressed = [this] { next(); },
                                     .disabled = true},
                                    body);
    m_next->setObjectName(QStringLiteral("depositNext"));
    column->addWidget(m_next);

    // The button starts out disabled; the render call that follows brings it in line with the
    // notifier, which may already hold an amount.
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
    // Focus waits for the next turn of the event loop, after construction has finished. With the
    // field as context object, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(); });
}

// The keyboard's submit goes on whatever the button shows; the backend judges the amount.
void DepositInputScreen::next()
{
    // The number comes from the notifier, so it is the parsed amount and not the formatted text.
    DepositTracking::trackMoneyInput(m_notifier.currentValue());
    DepositTracking::trackCtaClick();
    m_notifier.onNext();
}

void DepositInputScreen::render()
{
    // The arguments are copied, changed in one place and set again, which keeps the title and the
    // press handler.
    auto args = m_next->args();
    args.disabled = m_notifier.isDisabledNextButton();
    m_next->setArgs(std::move(args));
}

} // namespace tovra::deposit_withdraw
