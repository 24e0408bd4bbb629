/*
 * Builds a fixed sheet in its constructor: a title bar, a centred explanation and a button that
 * leads to adding an account. Nothing is redrawn later, and the action behind the button is the
 * caller's callback.
 */
#include "features/deposit_withdraw/ui/withdraw_condition_sheet.h"

#include "core/i18n.h"
#include "features/deposit_withdraw/domain/withdraw_tracking.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

WithdrawConditionBottomSheet::WithdrawConditionBottomSheet(std::function<void()> onAddAccount,
                                                           QWidget *parent)
    : QWidget(parent)
{
    // Reported from the constructor, so one sheet counts as one view.
    WithdrawTracking::trackConditionView();
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    column->addWidget(new BottomSheetAppBar(i18n(QStringLiteral("dw_withdraw_condition")),
                                            std::nullopt, nullptr, true, this));
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(16, 16, 16, 0);
    column->addLayout(inner);
    auto *text = dwLabel(i18n(QStringLiteral("dw_withdraw_condition_text")),
                         theme.titleSmall.withWeight(400), Qt::black, this);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    inner->addWidget(text);
    inner->addSpacing(32);
    inner->addWidget(makeAddWithdrawAccountButton(
        [onAddAccount = std::move(onAddAccount)] {
            // The click is reported before the callback runs, since that callback may close this
            // sheet. It must not be empty: calling an empty std::function throws
            // std::bad_function_call.
            WithdrawTracking::trackConditionCtaClick();
            onAddAccount();
        },
        true, this));
}

} // namespace tovra::deposit_withdraw
