/*
 * Lays out the login page and ties its widgets to the notifier that holds the typed text, the
 * button state and the biometric kind. Taps and submissions go to the notifier as launched
 * coroutines or navigator calls; its changes come back through the changed signal, on which
 * render() copies the state into the widgets. Form submission and the log-in button both end in
 * the same login() call with loginPageSuccess.
 */
#include "features/authentication/ui/login/login_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "features/authentication/navigation/login_navigator.h"
#include "features/authentication/ui/login/login_change_notifier.h"
#include "features/authentication/ui/login/sign_in_text_form_field.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::authentication {

namespace {

// Builds the flat, link-like button used for both links and the biometric row. The font and colour
// are read from the current theme once, so a button already built keeps them if the theme changes
// later.
QPushButton *loginTextButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = ThemeModel::current().titleSmall.font();
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 0; }")
                              .arg(ThemeModel::current().primaryColor.name()));
    return button;
}

} // namespace

LoginScreen::LoginScreen(std::unique_ptr<LoginChangeNotifier> notifier, QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("LoginScreen"));
    fillBackground(*this, Qt::white);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_appBar = new TovraAppBar(
        {.title = i18n("log in"), .onBack = [this] { m_notifier->navigator().navigation().pop(); }},
        this);
    // Hidden until showEvent() has asked the navigation whether there is a page to return to.
    m_appBar->setBackVisible(false);
    page->addWidget(m_appBar);

    const int side = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding());
    auto *scroll =
        new ScrollPage({.margins = QMargins(side, vertical, side, vertical), .spacing = 12}, this);
    QWidget *content = scroll->content();
    QVBoxLayout *column = scroll->column();

    // This callback calls login() without a check of its own, because the fields test both values
    // before they invoke it; pressLogin() does its own check.
    m_fields = new SignInTextFormField(
        *m_notifier, [this] { launch(this, m_notifier->login(loginPageSuccess)); }, content);
    column->addWidget(m_fields);

    auto *links = new QHBoxLayout();
    auto *registerButton =
        loginTextButton(i18n("register"), QStringLiteral("loginRegister"), content);
    auto *forgotButton = loginTextButton(i18n("forgot password") + QStringLiteral("?"),
                                         QStringLiteral("loginForgotPassword"), content);
    connect(registerButton, &QPushButton::clicked, this,
            [this] { m_notifier->navigator().toRegister(); });
    connect(forgotButton, &QPushButton::clicked, this,
            [this] { m_notifier->navigator().toForgotPassword(); });
    links->addWidget(registerButton);
    // The stretch takes the free width, pushing registration to the left edge and the password
    // link to the right.
    links->addStretch(1);
    links->addWidget(forgotButton);
    column->addLayout(links);

    // Starts without text or icon and hidden, since the biometric kind may not be known yet;
    // render() fills and shows it. The argument true tells the notifier that the request comes
    // from the user.
    m_biometricRow = loginTextButton(QString(), QStringLiteral("loginBiometricRow"), content);
    connect(m_biometricRow, &QPushButton::clicked, this,
            [this] { launch(this, m_notifier->requestLoginWithBiometric(true)); });
    m_biometricRow->hide();
    column->addWidget(m_biometricRow);

    column->addSpacing(8);
    // Starts disabled like the notifier's own initial state, so render() has to touch the button
    // only when that state differs.
    m_loginButton = new RoundedTovraButton(
        {.title = i18n("log in"), .onPressed = [this] { pressLogin(); }, .disabled = true},
        content);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    column->addWidget(m_loginButton);
    column->addStretch(1);

    page->addWidget(scroll, 1);

    // Comes last because render() uses the fields, the button and the biometric row, which are
    // null until built. The direct call picks up whatever the notifier already held before the
    // signal was connected.
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

LoginScreen::~LoginScreen()
{
    // The destructor body runs before the members are destroyed, so dispose() still reaches a live
    // notifier, which the unique_ptr then deletes.
    if (m_notifier)
        m_notifier->dispose();
}

void LoginScreen::render()
{
    // Passed on every render; the fields ignore an address they were already given, so typed text
    // is not reset by unrelated changes.
    m_fields->setCachedEmail(m_notifier->cachedEmail());
    // Works on a copy of the full arguments so that the title and the press handler survive when
    // only the disabled flag changes.
    RoundedTovraButton::Args args = m_loginButton->args();
    if (args.disabled != m_notifier->isDisabledButton()) {
        args.disabled = m_notifier->isDisabledButton();
        m_loginButton->setArgs(std::move(args));
    }
    // An empty optional equals neither kind, so the row stays hidden until a face or fingerprint
    // reader is reported.
    const auto type = m_notifier->biometricType();
    const bool shown = type == BiometricType::face || type == BiometricType::fingerprint;
    m_biometricRow->setVisible(shown);
    if (shown) {
        const bool face = type == BiometricType::face;
        const int size = int(SizeConfig::calculateHorizontal(20));
        m_biometricRow->setIcon(
            QIcon(assetsDir() + (face ? QStringLiteral("/login/face_id.svg")
                                      : QStringLiteral("/login/touch_id.svg"))));
        m_biometricRow->setIconSize(QSize(size, size));
        m_biometricRow->setText(QStringLiteral(" ") +
                                (face ? i18n("login_face_id") : i18n("login_touch_id")));
    }
    NotificationCenter::post(QStringLiteral("did_finish_load_first_widget"));
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Opened over the walkthrough the arrow returns to it; as the only page it has none. The
    // routes below are settled only once the push that opened this page has finished.
    const QPointer<LoginScreen> self(this);
    // A zero delay runs the lambda on a later pass of the event loop, after the current call stack
    // has unwound. The check is repeated each time the page is shown.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_appBar->setBackVisible(self->m_notifier->navigator().navigation().canPop());
    });
    NotificationCenter::post(QStringLiteral("did_finish_load_first_widget"));
}

// A press that no child widget took lands here, so tapping the empty area ends text entry.
void LoginScreen::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

// Ends text entry first, then signs in only if the notifier finds all fields valid; otherwise
// nothing more happens.
void LoginScreen::pressLogin()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    if (m_notifier->isAllFieldValid())
        launch(this, m_notifier->login(loginPageSuccess));
}

} // namespace tovra::authentication
