/*
 * Lays out an action sheet as two cards at the bottom, one for the actions and one for cancel,
 * both built by buildCard(). A click on any entry goes through press(), which closes the sheet
 * first and starts the entry's action after a delay.
 */
#include "widgets/dialogs/alert_action_sheet_dailog.h"

#include "widgets/dialogs/dialog_card.h"
#include "widgets/navigation/modal_barrier.h"
#include "widgets/theme/frame_metrics.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace tovra {

AlertActionSheetDailog::AlertActionSheetDailog(std::vector<AlerActionSheetAction> actions,
                                               AlerActionSheetAction cancelAction, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions)), m_cancel(std::move(cancelAction))
{
    auto *layout = new QVBoxLayout(this);
    const int side = int(frameHorizontalPadding(parent));
    layout->setContentsMargins(side, 0, side, 24);
    layout->setSpacing(8);
    // The stretch takes the spare height and pushes both cards to the bottom.
    layout->addStretch(1);
    // Built from the members, as the parameters have been moved from. The cancel card must come
    // second, because buttons() promises the cancel button last.
    layout->addWidget(buildCard(m_actions));
    layout->addWidget(buildCard({m_cancel}));
}

QWidget *AlertActionSheetDailog::buildCard(const std::vector<AlerActionSheetAction> &entries)
{
    const ThemeData &theme = ThemeModel::current();
    auto *card = new DialogCard(8, this);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AlerActionSheetAction &entry = entries[i];
        // Dividers go only between entries: three entries get two, a lone cancel entry none.
        if (i > 0) {
            auto *divider = new QFrame(card);
            divider->setFixedHeight(1);
            divider->setStyleSheet(
                QStringLiteral("background: %1;").arg(theme.dividerColor.name()));
            column->addWidget(divider);
        }
        // The two flags are independent, so an entry with both is heavier and in the error colour.
        const TextStyle style{18, entry.isDefaultAction ? 500 : 400, 24,
                              entry.isDestructiveAction ? theme.errorColor : theme.primaryColor};
        auto *button = new QPushButton(entry.title, card);
        button->setFixedHeight(56);
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; border: none; %1 }"
                           "QPushButton:pressed { background: %2; }")
                .arg(style.styleSheet(), palette::css(palette::kPressed)));
        column->addWidget(button);
        m_buttons.push_back(button);
        // The entry is captured by value: for the cancel card the vector is a temporary that is
        // gone once buildCard() returns, and a reference would dangle by the time of the click.
        connect(button, &QPushButton::clicked, this, [this, entry] { press(entry); });
    }
    return card;
}

void AlertActionSheetDailog::press(const AlerActionSheetAction &entry)
{
    // Copied before closing, so the delayed call does not depend on the entry held by the button's
    // connection. If no enclosing route was closed, the sheet just hides itself.
    const auto action = entry.action;
    if (!ModalBarrier::closeEnclosingRoute(this))
        hide();
    // The action may show the next overlay; it waits until the sheet is gone.
    runAfterDelay(std::chrono::milliseconds(200), action);
}

} // namespace tovra
