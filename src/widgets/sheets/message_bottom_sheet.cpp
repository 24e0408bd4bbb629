/*
 * Shows a titled message with a single button under it. Pressing the button closes the enclosing
 * route, or hides the sheet if there is none to close, and then schedules the caller's action. The
 * close button in the title bar is separate and does not run that action.
 */
#include "widgets/sheets/message_bottom_sheet.h"

#include "core/i18n.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/navigation/modal_barrier.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/frame_metrics.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

#include <chrono>

namespace tovra {

MessageBottomSheet::MessageBottomSheet(const QString &message, const std::optional<QString> &title,
                                       std::function<void()> onPressed,
                                       const std::optional<QString> &titleButton, QWidget *parent)
    : QWidget(parent), m_onPressed(std::move(onPressed))
{
    const ThemeData &theme = ThemeModel::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The null leading control makes the app bar create its own close button, and the true flag
    // gives it a divider.
    m_appBar = new BottomSheetAppBar(title.value_or(i18n(QStringLiteral("notification"))),
                                     std::nullopt, nullptr, true, this);
    layout->addWidget(m_appBar);

    auto *body = new QVBoxLayout;
    const int side = int(frameHorizontalPadding(parent));
    body->setContentsMargins(side, 24, side, 24);
    body->setSpacing(24);
    auto *messageLabel = new QLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("message"));
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setStyleSheet(theme.titleSmall.withWeight(400).styleSheet());
    body->addWidget(messageLabel);
    m_button = makeDialogRoundedButton(
        titleButton.value_or(i18n(QStringLiteral("know"))),
        [this] {
            // The action is copied to a local because closing the route may destroy this sheet and
            // m_onPressed with it.
            const auto action = m_onPressed;
            // A false result means no route was closed, so the sheet takes itself off the screen.
            // Members are not touched after this step.
            if (!ModalBarrier::closeEnclosingRoute(this))
                hide();
            // An empty action starts no timer.
            if (action)
                runAfterDelay(std::chrono::milliseconds(200), action);
        },
        this);
    body->addWidget(m_button);
    layout->addLayout(body);
}

} // namespace tovra
