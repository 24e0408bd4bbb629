/*
 * Builds the registration page: an app bar above a scrolling column that holds the form, the
 * register button, the social sign-up buttons and the legal links. Taps go out to the
 * RegisterChangeNotifier or its navigators, and the notifier's changed signal comes back into
 * refresh(), which recomputes whether the register button is disabled. The notifier becomes a
 * child of the screen, so the destructor can still dispose it before Qt deletes the children.
 * Callbacks that reach the notifier go through a QPointer and do nothing once it is gone.
 */
#include "features/authentication/ui/register/register_screen.h"

#include "core/i18n.h"
#include "features/authentication/navigation/register_navigator.h"
#include "features/authentication/ui/register/components/register_text_form_field.h"
#include "features/authentication/ui/register/register_change_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/list_social_button.h"
#include "widgets/controls/or_divider.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::authentication {

// The notifier must not be null: the body dereferences it at once, and the QPointer checks only
// cover its later destruction.
RegisterScreen::RegisterScreen(RegisterChangeNotifier *notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    // Hands ownership to the screen; ~QWidget deletes the notifier after the body of
    // ~RegisterScreen has run.
    notifier->setParent(this);
    setObjectName(QStringLiteral("RegisterScreen"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Registration is always opened over the walkthrough or the login page: back returns there.
    QPointer<RegisterChangeNotifier> back(notifier);
    // navigation() is asked for at tap time and may be null, in which case the back button does
    // nothing.
    outer->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("register")),
                                      .onBack =
                                          [back] {
                                              if (back && back->navigation())
                                                  back->navigation()->pop();
                                          }},
                                     this));

    // int() drops any fraction, so a padding of 15.9 becomes 15 pixels.
    const int side = int(SizeConfig::horizontalPadding());
    auto *scroll =
        new ScrollPage({.margins = QMargins(side, 0, side, int(SizeConfig::verticalPadding())),
                        .spacing = int(SizeConfig::verticalPadding())},
                       this);
    outer->addWidget(scroll);
    QWidget *body = scroll->content();
    QVBoxLayout *column = scroll->column();

    auto *intro = new QLabel(i18n(QStringLiteral("register_referral_intro")), body);
    intro->setAlignment(Qt::AlignCenter);
    intro->setWordWrap(true);
    intro->setFont(theme.bodyMedium.font());
    intro->setStyleSheet(QStringLiteral("color: %1;").arg(theme.primaryColor.name()));
    column->addWidget(intro);

    m_fields = new RegisterTextFormField(notifier, body);
    column->addWidget(m_fields);

    // Starts disabled and gets its real state from refresh() at the end of the constructor.
    // Clearing the focus comes first in onPressed so that focus-out handling in the fields runs
    // before isAllFieldValid() is asked. That check is made again on the press and does not rely
    // on the disabled flag.
    m_register = new RoundedTovraButton({.title = i18n(QStringLiteral("register")),
                                         .onPressed =
                                             [this] {
                                                 if (QWidget *focused = focusWidget())
                                                     focused->clearFocus();
                                                 if (m_notifier && m_notifier->isAllFieldValid())
                                                     m_notifier->registerAccount();
                                             },
                                         .disabled = true},
                                        body);
    m_register->setObjectName(QStringLiteral("registerButton"));
    column->addWidget(m_register);
    column->addWidget(new OrDivider(body));

    auto *connect = new QLabel(i18n(QStringLiteral("connect_with")), body);
    connect->setAlignment(Qt::AlignCenter);
    QFont connectFont = theme.headlineSmall.font();
    // Sets a fixed 14 pixels in place of the theme's headline size; family and weight stay the
    // theme's.
    connectFont.setPixelSize(14);
    connect->setFont(connectFont);
    column->addWidget(connect);

    QPointer<RegisterChangeNotifier> holder(notifier);
    auto social = new ListSocialButton(
        [holder] {
            if (holder)
                holder->signUpWithFacebook();
        },
        [holder] {
            if (holder)
                holder->signUpWithGoogle();
        },
        {}, // Sign in with Apple exists only on iOS.
        [holder] {
            if (holder)
                holder->signUpWithPhoneNumber();
        },
        body);
    column->addWidget(social);
    column->addSpacing(int(SizeConfig::calculateHeight(40)));

    // %1 is the href, %2 the colour and %3 the visible text. The three-argument arg() below fills
    // them in one pass, so a percent sign followed by a digit inside a translation is left alone.
    const QString link =
        QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none;\">%3</a>");
    const QString primary = theme.primaryColor.name();
    auto *terms = new QLabel(body);
    terms->setObjectName(QStringLiteral("terms"));
    terms->setWordWrap(true);
    terms->setAlignment(Qt::AlignCenter);
    terms->setFont(theme.bodyMedium.font());
    // HexArgb keeps the alpha channel of the colour, which plain name() would drop.
    terms->setStyleSheet(
        QStringLiteral("color: %1;").arg(theme.unselectedWidgetColor.name(QColor::HexArgb)));
    terms->setTextFormat(Qt::RichText);
    // The label is rich text, so each translated piece is escaped; an ampersand or angle bracket
    // in a translation would otherwise be read as markup.
    terms->setText(i18n(QStringLiteral("create account agree")).toHtmlEscaped() + u' ' +
                   link.arg(QStringLiteral("terms"), primary,
                            i18n(QStringLiteral("term of use")).toHtmlEscaped()) +
                   u' ' + i18n(QStringLiteral("and")).toHtmlEscaped() + u' ' +
                   link.arg(QStringLiteral("privacy"), primary,
                            i18n(QStringLiteral("privacy")).toHtmlEscaped()) +
                   u' ' + i18n(QStringLiteral("of tovra")).toHtmlEscaped());
    // The href is a tag and not an address: "terms" opens the terms of use and any other value
    // opens the privacy policy, so a third link needs its own branch here. The navigator is taken
    // once, at construction.
    QObject::connect(terms, &QLabel::linkActivated, this,
                     [navigator = notifier->navigator()](const QString &href) {
                         if (!navigator)
                             return;
                         if (href == QLatin1String("terms"))
                             navigator->toTermOfUse();
                         else
                             navigator->toPrivacyPolicy();
                     });
    column->addWidget(terms);
    column->addStretch();

    QObject::connect(notifier, &RegisterChangeNotifier::changed, this, &RegisterScreen::refresh);
    refresh();
}

// The notifier is still alive here unless something else deleted it, since children are destroyed
// later, in the base destructor.
RegisterScreen::~RegisterScreen()
{
    if (m_notifier)
        m_notifier->dispose();
}

// A press that no child accepts arrives here, so clicking beside the fields ends editing.
void RegisterScreen::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

void RegisterScreen::refresh()
{
    if (!m_notifier)
        return;
    // Copies the current arguments and changes one of them, so the title and the press handler
    // survive setArgs().
    RoundedTovraButton::Args args = m_register->args();
    args.disabled = m_notifier->isDisabledButton();
    m_register->setArgs(std::move(args));
}

} // namespace tovra::authentication
