/*
 * Offers one e-mail field and a confirm button, and hands the address to a callback given by the
 * creator. Each edit is stored in m_email and then refresh() enables the button if that address is
 * valid. The widget neither sends the address nor closes itself; both are left to whoever supplied
 * the callback.
 */
#include "features/authentication/ui/register_verify_email/register_change_email.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "shared/text/validator.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/inputs/rounded_text_form_field.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::authentication {

RegisterChangeEmail::RegisterChangeEmail(std::function<void(QString)> onConfirm, QWidget *parent)
    : QWidget(parent), m_onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("RegisterChangeEmail"));
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    const int side = int(SizeConfig::horizontalPadding());
    const int gap = int(SizeConfig::verticalPadding());
    column->setContentsMargins(side, gap, side, int(SizeConfig::calculateHeight(24)));
    column->setSpacing(gap);

    auto *text = new QLabel(i18n(QStringLiteral("register_change_email_instruction")), this);
    text->setWordWrap(true);
    QFont font = theme.bodyMedium.font();
    font.setPixelSize(14);
    text->setFont(font);
    column->addWidget(text);

    RoundedTextFormField::Args args;
    args.errorText = i18n(QStringLiteral("email validator messager"));
    args.keyboardType = RoundedTextFormField::KeyboardType::emailAddress;
    // Stores the text before calling refresh(), which judges m_email and not the field's own
    // content.
    args.onChanged = [this](const QString &typed) {
        m_email = typed;
        refresh();
    };
    args.hint = i18n(QStringLiteral("email placeholder"));
    args.prefixIcon = QIcon(assetsDir() + QStringLiteral("/register/padlock.svg"));
    args.inputAction = RoundedTextFormField::InputAction::done;
    // Ignores its argument and tests m_email, the same value refresh() tests for the button.
    args.validator = [this](const QString &) { return Validator::isValidEmail(m_email); };
    args.autocorrect = false;
    m_field = new RoundedTextFormField(std::move(args), this);
    column->addWidget(m_field);

    // Starts disabled because m_email is empty and the constructor does not call refresh(). The
    // handler does not validate again: it passes on m_email as last stored.
    m_confirm = new RoundedTovraButton({.title = i18n(QStringLiteral("confirm")),
                                        .onPressed =
                                            [this] {
                                                if (m_onConfirm)
                                                    m_onConfirm(m_email);
                                            },
                                        .disabled = true},
                                       this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    column->addWidget(m_confirm);

    // Focus is set 100 ms later, from the event loop, once the constructor has returned. With this
    // as its context, the timer does not fire after the widget is destroyed.
    QPointer<RegisterChangeEmail> self(this);
    QTimer::singleShot(100, this, [self] {
        if (self)
            self->m_field->lineEdit()->setFocus();
    });
}

void RegisterChangeEmail::refresh()
{
    // The whole argument set is written back, so it has to start from the current one to keep the
    // title and the handler.
    RoundedTovraButton::Args args = m_confirm->args();
    args.disabled = !Validator::isValidEmail(m_email);
    m_confirm->setArgs(std::move(args));
}

} // namespace tovra::authentication
