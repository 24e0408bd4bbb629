/*
 * Collects the PIN and starts the check by itself once all digits are in; there is no confirm
 * button. Typed text goes from the input to the model, a short timer then launches validPinCode(),
 * and the model answers through signals that shake, clear or unfocus the input. Its general change
 * signal leads to rebuild(), which switches between the cells and the loading indicator and shows
 * the error.
 */
#include "features/totp/ui/screen/totp_confirm_page.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "features/totp/ui/notifier/totp_success_notifier.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_style.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "widgets/inputs/otp_input_view.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/theme/theme_model.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::totp {

TotpConfirmPage::TotpConfirmPage(TotpConfirmArguments arguments,
                                 std::unique_ptr<TotpSuccessNotifier> model,
                                 std::function<void()> onBack, std::function<void()> onForgotPin,
                                 QWidget *parent)
    : QWidget(parent), m_arguments(std::move(arguments)), m_model(std::move(model))
{
    const ThemeData &theme = ThemeModel::current();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const int padding = totpPadding();
    column->setContentsMargins(padding, 32, padding, padding);
    column->setSpacing(16);
    column->addWidget(
        totpLabel(i18n(m_arguments.isChangePassword ? QStringLiteral("totp_confirm_current")
                                                    : QStringLiteral("totp_confirm_enter")),
                  totpTextStyle(18), Qt::AlignCenter));

    auto *cells = new QWidget;
    auto *stack = new QVBoxLayout(cells);
    stack->setContentsMargins(0, 0, 0, 0);
    m_input = new OtpInputView;
    m_loading = new ActivityIndicator;
    m_loading->setFixedSize(30, 30);
    // The indicator shares a container with the cells and stays hidden until a check runs.
    m_loading->hide();
    stack->addWidget(m_input);
    stack->addWidget(m_loading, 0, Qt::AlignCenter);
    column->addWidget(cells);

    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("totpConfirmError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    applyTotpStyle(*m_error, totpTextStyle(16, 400, theme.errorColor));
    column->addWidget(m_error);

    // The link is left out during a PIN change.
    if (!m_arguments.isChangePassword) {
        auto *forgot = new QPushButton(i18n(QStringLiteral("totp_forgot_pin")));
        forgot->setObjectName(QStringLiteral("totpForgotPin"));
        forgot->setCursor(Qt::PointingHandCursor);
        forgot->setFlat(true);
        forgot->setFont(totpTextStyle(14, 700).font());
        QPalette link = forgot->palette();
        link.setColor(QPalette::ButtonText, theme.primaryColor);
        forgot->setPalette(link);
        connect(forgot, &QPushButton::clicked, this, [onForgotPin] {
            // The callback may be empty, and calling an empty std::function throws.
            if (onForgotPin)
                onForgotPin();
        });
        column->addWidget(forgot, 0, Qt::AlignCenter);
    }
    m_note = totpLabel(i18n(QStringLiteral("totp_lock_note")),
                       totpTextStyle(14, 400, kTotpWarningColor), Qt::AlignCenter);
    column->addWidget(m_note);
    column->addStretch(1);

    // A plain pointer for the connections below; the page stays the owner.
    TotpSuccessNotifier *notifier = m_model.get();
    auto *bar =
        new TotpAppBar(i18n(QStringLiteral("totp_confirm_title")), false, std::move(onBack));
    auto *wrapper = new TotpWrapper(bar, content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrapper);

    connect(notifier, &TotpSuccessNotifier::changed, this, &TotpConfirmPage::rebuild);
    connect(notifier, &TotpSuccessNotifier::shakeRequested, m_input, &OtpInputView::shake);
    // A wrong PIN or the next step: the cells are empty and typing goes on into them.
    connect(notifier, &TotpSuccessNotifier::pinCleared, this, [this] {
        m_input->clear();
        // After an accepted PIN this page may already be hidden, and it should not take the focus
        // then.
        if (isVisible())
            m_input->focusInput();
    });
    connect(notifier, &TotpSuccessNotifier::focusCleared, this,
            [this] { m_input->clearFocusInput(); });
    connect(m_input, &OtpInputView::textChanged, this, [this, notifier](const QString &text) {
        // The model empties its PIN before it emits pinCleared, so if clearing the cells reports a
        // text change, both sides are equal and it ends here.
        if (text == notifier->pinText())
            return;
        notifier->setPinText(text);
        if (!notifier->isSettingActive())
            return;
        QPointer<TotpConfirmPage> self(this);
        // The callback shares ownership of the handle, because a local one would be gone when this
        // handler returns. The reset at the end releases the handle again.
        auto timer = std::make_shared<std::optional<TimerHandle>>();
        *timer = clock().singleShot(std::chrono::milliseconds(150), [self, timer] {
            // Both conditions are tested again because 150 ms have passed. If the user deletes a
            // digit after 100 ms, five are left and no check starts.
            if (self && self->m_model->isSettingActive())
                launch(self, self->m_model->validPinCode(self->m_arguments.completion,
                                                         self->m_arguments.isChangePassword));
            timer->reset();
        });
    });
    // Brings the widgets to the model's first state, which hides the empty error line and the lock
    // note.
    rebuild();
    m_input->shake();
    m_input->focusInput();
}

TotpConfirmPage::~TotpConfirmPage()
{
    // The model is still alive here, as members are destroyed after the destructor body.
    if (m_model)
        m_model->dispose();
}

void TotpConfirmPage::rebuild()
{
    const bool loading = m_model->isLoading();
    // Cells and indicator take turns, so no digits can be typed into the cells while a check is
    // running.
    m_input->setVisible(!loading);
    m_loading->setVisible(loading);
    const auto &error = m_model->errorText();
    m_error->setText(error.value_or(QString()));
    // The lock note follows the same condition as the error, so it first appears after a refused
    // PIN. Both stay through the next check, since the model resets the error only when a PIN is
    // accepted.
    m_error->setVisible(error && !error->isEmpty());
    m_note->setVisible(error && !error->isEmpty());
}

} // namespace tovra::totp
