/*
 * Shows one e-mail field and a send button and ties both to the notifier the page owns. Typed text
 * goes to the notifier, whose change signal leads to render(), which updates the button. The
 * request can start from the Enter key or from the button, and both paths launch the same notifier
 * call. The page disposes the notifier when it closes, so a late answer is dropped.
 */
#include "features/authentication/ui/forgot_password/forgot_password_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/authentication/ui/forgot_password/forgot_password_change_notifier.h"
#include "shared/layout/size_config.h"
#include "shared/text/validator.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/inputs/rounded_text_form_field.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tovra::authentication {

ForgotPasswordScreen::ForgotPasswordScreen(std::unique_ptr<ForgotPasswordChangeNotifier> notifier,
                                           std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("ForgotPasswordScreen"));
    fillBackground(*this, Qt::white);
    const auto &theme = ThemeModel::current();

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new TovraAppBar({.title = i18n("forgot password"), .onBack = std::move(onBack)}, this));

    auto *body = new QVBoxLayout();
    const int side = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding());
    body->setContentsMargins(side, vertical, side, vertical);
    body->setSpacing(16);

    auto *explanation = new QLabel(i18n("dont worry forgot password"), this);
    explanation->setObjectName(QStringLiteral("forgotPasswordExplanation"));
    explanation->setWordWrap(true);
    explanation->setFont(theme.titleSmall.font());
    // Works on a copy of the label's palette, so just the text colour differs and the other roles
    // stay as they were.
    QPalette grey = explanation->palette();
    grey.setColor(QPalette::WindowText, theme.unselectedWidgetColor);
    explanation->setPalette(grey);
    body->addWidget(explanation);

    RoundedTextFormField::Args field;
    field.header = i18n("email");
    field.hint = i18n("email placeholder");
    field.errorText = i18n("email validator messager");
    field.prefixIcon = QIcon(assetsDir() + QStringLiteral("/login/email.svg"));
    field.keyboardType = RoundedTextFormField::KeyboardType::emailAddress;
    field.inputAction = RoundedTextFormField::InputAction::done;
    field.autofocus = true;
    // The notifier is a member of the page and the field its child widget, so capturing this is
    // enough here.
    field.onChanged = [this](const QString &text) { m_notifier->setEmailText(text); };
    field.onSubmitted = [this](const QString &) {
        // Enter does not pass through the button, so the disabled state has to be tested here too;
        // otherwise an empty or invalid address could be sent.
        if (!m_notifier->isDisabledButton())
            launch(this, m_notifier->sendPasswordResetEmail());
    };
    // Uses the same check as the notifier's setEmailText(), so the field's error and the button's
    // state agree on what a valid address is.
    field.validator = [](const QString &text) { return Validator::isValidEmail(text); };
    m_email = new RoundedTextFormField(std::move(field), this);
    m_email->setObjectName(QStringLiteral("forgotPasswordEmail"));
    body->addWidget(m_email);
    body->addStretch(1);

    // Starts disabled to match the notifier's initial flag: render() first runs on a change, so
    // nothing would correct a different value before the first keystroke.
    m_send = new RoundedTovraButton(
        {.title = i18n("send"), .onPressed = [this] { send(); }, .disabled = true}, this);
    m_send->setObjectName(QStringLiteral("forgotPasswordSend"));
    body->addWidget(m_send);
    // The stretch lets the body fill the page below the app bar, and the stretch inside it pushes
    // the button to the bottom.
    page->addLayout(body, 1);

    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
}

ForgotPasswordScreen::~ForgotPasswordScreen()
{
    // Runs before the member pointer frees the notifier. A request still waiting finds its guard
    // cleared afterwards and returns without showing its dialog.
    if (m_notifier)
        m_notifier->dispose();
}

void ForgotPasswordScreen::render()
{
    RoundedTovraButton::Args args = m_send->args();
    // The notifier signals each keystroke, but the button is given new arguments only when the
    // flag flips. Typing on in an address that stays invalid, for example, compares true with true
    // and ends here.
    if (args.disabled == m_notifier->isDisabledButton())
        return;
    args.disabled = m_notifier->isDisabledButton();
    m_send->setArgs(std::move(args));
}

void ForgotPasswordScreen::send()
{
    // Ends the editing in the field before the request starts; the Enter path in the constructor
    // goes straight to the request.
    if (m_email->lineEdit()->hasFocus())
        m_email->lineEdit()->clearFocus();
    // No check of the disabled flag as in the Enter path, since this runs from the button, which
    // carries that flag itself.
    launch(this, m_notifier->sendPasswordResetEmail());
}

} // namespace tovra::authentication
