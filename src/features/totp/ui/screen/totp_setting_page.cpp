/*
 * Collects a new PIN in two steps and keeps the widgets in line with a notifier that holds the
 * text, step, loading flag and error. Typed text goes to the notifier; once that reports the entry
 * as active, a 150 ms timer calls its confirm. Results come back as signals: changed redraws
 * through rebuild, shakeRequested shakes the cells and pinCleared empties them. The page owns the
 * notifier and disposes of it in its destructor.
 */
#include "features/totp/ui/screen/totp_setting_page.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "features/totp/ui/notifier/totp_notifier.h"
#include "features/totp/ui/totp_tracking.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_style.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "widgets/inputs/otp_input_view.h"
#include "widgets/states/activity_indicator.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::totp {

TotpSettingPage::TotpSettingPage(bool isChangePassword, std::unique_ptr<TotpNotifier> model,
                                 std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_isChangePassword(isChangePassword), m_model(std::move(model))
{
    TotpTracking::trackingTotpSetupPinCodeScreen();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const int padding = totpPadding();
    column->setContentsMargins(padding, 32, padding, padding);
    column->setSpacing(16);
    m_heading = new QLabel;
    m_heading->setObjectName(QStringLiteral("totpSettingHeading"));
    m_heading->setAlignment(Qt::AlignCenter);
    applyTotpStyle(*m_heading, totpTextStyle(18));
    column->addWidget(m_heading);
    m_input = new OtpInputView;
    m_loading = new ActivityIndicator;
    m_loading->setFixedSize(30, 30);
    m_loading->hide();
    column->addWidget(m_input);
    column->addWidget(m_loading, 0, Qt::AlignCenter);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("totpSettingError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    applyTotpStyle(*m_error, totpTextStyle(14, 400, ThemeModel::current().errorColor));
    column->addWidget(m_error);
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(
        new TotpAppBar(i18n(QStringLiteral("totp_setting_title")), false, std::move(onBack)),
        content));

    // A plain pointer for the connections and the lambda below; ownership stays with m_model.
    TotpNotifier *notifier = m_model.get();
    connect(notifier, &TotpNotifier::changed, this, &TotpSettingPage::rebuild);
    connect(notifier, &TotpNotifier::shakeRequested, m_input, &OtpInputView::shake);
    // A wrong PIN or the next step: the cells are empty and typing goes on into them.
    connect(notifier, &TotpNotifier::pinCleared, this, [this] {
        m_input->clear();
        // Takes the keyboard focus only while the page is showing, so a hidden page does not claim
        // it.
        if (isVisible())
            m_input->focusInput();
    });
    connect(m_input, &OtpInputView::textChanged, this, [this, notifier](const QString &text) {
        // Stops echoes: a change that matches what the notifier already holds is not written back
        // and starts no timer.
        if (text == notifier->pinText())
            return;
        notifier->setPinText(text);
        // An entry the notifier does not yet count as active is stored, but nothing is submitted.
        if (!notifier->isSettingActive())
            return;
        // The page may be destroyed during the delay, so the callback holds a guarded pointer that
        // turns null instead of dangling.
        QPointer<TotpSettingPage> self(this);
        // The handle has to outlive this handler, so it sits in a shared holder that the callback
        // also captures and empties once it has run.
        auto timer = std::make_shared<std::optional<TimerHandle>>();
        *timer = clock().singleShot(std::chrono::milliseconds(150), [self, timer] {
            // Checked again because the text can change within the 150 ms; deleting a digit, for
            // example, may make the entry inactive.
            if (self && self->m_model->isSettingActive()) {
                // Focus is dropped only when the second entry is submitted; after the first,
                // typing goes on.
                if (self->m_model->isConfirmStep())
                    self->m_input->clearFocusInput();
                launch(self, self->m_model->confirm(self->m_isChangePassword));
            }
            timer->reset();
        });
    });
    // The signals report later changes only, so the first heading and visibility are set by hand.
    rebuild();
    m_input->shake();
    m_input->focusInput();
}

TotpSettingPage::~TotpSettingPage()
{
    // Runs in the destructor body, while the widgets and the notifier still exist; the unique_ptr
    // deletes the notifier afterwards.
    if (m_model)
        m_model->dispose();
}

QString TotpSettingPage::headingText() const
{
    return m_heading->text();
}

void TotpSettingPage::rebuild()
{
    // The confirm step is tested first, so repeating the PIN shows the same heading in enrolment
    // and in a PIN change.
    if (m_model->isConfirmStep())
        m_heading->setText(i18n(QStringLiteral("totp_setting_confirm_step")));
    else if (m_isChangePassword)
        m_heading->setText(i18n(QStringLiteral("totp_setting_new_pin")));
    else
        m_heading->setText(i18n(QStringLiteral("totp_setting_six_digits")));
    const bool loading = m_model->isLoading();
    // The cells and the indicator swap places: exactly one of them is set visible.
    m_input->setVisible(!loading);
    m_loading->setVisible(loading);
    const auto &error = m_model->errorText();
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
}

} // namespace tovra::totp
