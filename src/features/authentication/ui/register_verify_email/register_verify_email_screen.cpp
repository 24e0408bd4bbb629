/*
 * Builds the page where the code sent by e-mail is typed in, and keeps its widgets in step with
 * the notifier that holds the state. Input goes one way: typing, the Return key and the buttons
 * call methods of the notifier. The way back is by signals: `changed` runs refresh(), which copies
 * the state into the labels, the code field and the confirm button, while two others move the
 * input focus. The signals are connected after the widgets exist, because their handlers use the
 * widget pointers without a null test. The back arrow is settled apart from this, each time the
 * page is shown.
 */
#include "features/authentication/ui/register_verify_email/register_verify_email_screen.h"

#include "core/i18n.h"
#include "core/tracking_service.h"
#include "features/authentication/ui/register_verify_email/register_verify_email_change_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/inputs/boxed_code_field.h"
#include "widgets/inputs/focus_once_shown.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::authentication {

namespace {

// Sends the event under its plain name and again with a suffix: "kyc_mail_otp_view" is followed by
// "kyc_mail_otp_view_v1". The name is read as Latin-1, so it has to stay within that character
// set.
void verifyEmailTrackTwice(const char *name)
{
    const QString event = QString::fromLatin1(name);
    TrackingService::shared().trackFirebaseEvent(event, QVariantMap());
    TrackingService::shared().trackFirebaseEvent(event + QStringLiteral("_v1"), QVariantMap());
}

// Makes a flat button that looks like a text link; the parent owns it. The side padding is the
// page's less 4, so 16 gives 12, and anything below 4 gives 0, as a style sheet padding can't be
// negative.
QPushButton *verifyEmailLink(const QString &text, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // The text keeps the page's side margin from the window's edge, as a text button's padding.
    const int padding = std::max(0, int(SizeConfig::horizontalPadding()) - 4);
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { border: none; font-weight: 400; color: %1; padding: 0 %2px; }")
            .arg(color.name())
            .arg(padding));
    return button;
}

} // namespace

RegisterVerifyEmailScreen::RegisterVerifyEmailScreen(RegisterVerifyEmailChangeNotifier *notifier,
                                                     QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    // From here the screen owns the notifier and deletes it with its other children. The notifier
    // is used directly in this constructor, while the handlers below go through the QPointer,
    // which turns null if it is deleted earlier.
    notifier->setParent(this);
    setObjectName(QStringLiteral("RegisterVerifyEmailScreen"));
    verifyEmailTrackTwice("kyc_mail_otp_view");
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_appBar = new TovraAppBar({.onBack =
                                    [this] {
                                        if (m_notifier && m_notifier->navigation())
                                            m_notifier->navigation()->pop();
                                    }},
                               this);
    // Hidden at first, since whether there is a page to go back to is asked later, in showEvent().
    m_appBar->setBackVisible(false);
    auto *changeEmail = verifyEmailLink(i18n(QStringLiteral("verify_email_change_email")),
                                        theme.primaryColor, this);
    changeEmail->setObjectName(QStringLiteral("changeEmail"));
    m_appBar->addAction(changeEmail);
    page->addWidget(m_appBar);

    const int side = int(SizeConfig::horizontalPadding());
    const int gap = int(SizeConfig::verticalPadding());
    auto *scroll = new ScrollPage({.margins = QMargins(side, 0, side, gap)}, this);
    page->addWidget(scroll, 1);
    QWidget *body = scroll->content();
    QVBoxLayout *column = scroll->column();

    auto *title = new QLabel(i18n(QStringLiteral("verify_email_title")), body);
    title->setFont(theme.headlineMedium.font());
    column->addWidget(title);
    auto *instruction = new QLabel(i18n(QStringLiteral("verify_email_instruction")), body);
    instruction->setWordWrap(true);
    instruction->setFont(theme.bodyMedium.font());
    // HexArgb keeps the colour's alpha, which the plain name() would drop: black at 60 % opacity
    // is written "#99000000".
    instruction->setStyleSheet(
        QStringLiteral("color: %1;").arg(theme.unselectedWidgetColor.name(QColor::HexArgb)));
    column->addWidget(instruction);
    m_email = new QLabel(body);
    m_email->setFont(theme.bodyLarge.font());
    column->addWidget(m_email);
    column->addSpacing(int(SizeConfig::calculateHeight(24)));

    m_code = new BoxedCodeField(body);
    m_code->setObjectName(QStringLiteral("code"));
    column->addWidget(m_code, 0, Qt::AlignHCenter);
    column->addSpacing(gap / 2);
    m_error = new QLabel(body);
    m_error->setObjectName(QStringLiteral("error"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setFont(theme.bodyMedium.font());
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(theme.errorColor.name()));
    column->addWidget(m_error);
    column->addSpacing(gap);
    m_timer = new QLabel(body);
    m_timer->setObjectName(QStringLiteral("countdown"));
    m_timer->setAlignment(Qt::AlignCenter);
    m_timer->setFont(theme.titleSmall.font());
    m_timer->setStyleSheet(QStringLiteral("color: %1;").arg(theme.errorColor.name()));
    column->addWidget(m_timer);
    column->addSpacing(gap);
    m_resend =
        verifyEmailLink(i18n(QStringLiteral("verify_email_resend")), theme.primaryColor, body);
    m_resend->setObjectName(QStringLiteral("resend"));
    column->addWidget(m_resend, 0, Qt::AlignHCenter);
    column->addStretch();
    column->addSpacing(gap);
    // Starts disabled; the refresh() at the end of the constructor replaces this with the
    // notifier's own answer.
    m_confirm = new RoundedTovraButton({.title = i18n(QStringLiteral("confirm")),
                                        .onPressed =
                                            [this] {
                                                if (m_notifier)
                                                    m_notifier->onConfirm();
                                            },
                                        .disabled = true},
                                       body);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    column->addWidget(m_confirm);

    connect(changeEmail, &QPushButton::clicked, this, [this] {
        if (m_notifier)
            m_notifier->showChangeEmailBottomSheet();
    });
    connect(m_resend, &QPushButton::clicked, this, [this] {
        if (!m_notifier)
            return;
        // The click is tracked whatever resendOtp() did with it, as its outcome isn't looked at
        // here.
        m_notifier->resendOtp();
        verifyEmailTrackTwice("kyc_mail_otp_resend_click");
    });
    connect(m_code, &BoxedCodeField::textChanged, this, [this](const QString &text) {
        if (m_notifier)
            m_notifier->setCode(text);
    });
    connect(m_code->field(), &QLineEdit::returnPressed, this, [this] {
        if (m_notifier)
            m_notifier->onConfirm();
    });
    connect(notifier, &RegisterVerifyEmailChangeNotifier::changed, this,
            &RegisterVerifyEmailScreen::refresh);
    connect(notifier, &RegisterVerifyEmailChangeNotifier::focusRequested, this,
            [this] { m_code->focusInput(); });
    connect(notifier, &RegisterVerifyEmailChangeNotifier::unfocusRequested, this,
            [this] { m_code->clearFocusInput(); });
    focusOnceShown(m_code);
    refresh();
}

// The body runs before the QObject base deletes the children, so the notifier is still alive here
// and can be disposed first. If it was deleted earlier, the pointer is null and there is nothing
// to dispose.
RegisterVerifyEmailScreen::~RegisterVerifyEmailScreen()
{
    if (m_notifier)
        m_notifier->dispose();
}

// Every show event asks again, so the arrow follows the route stack when the page reappears. The
// zero timer waits for the next turn of the event loop, and with `this` as its context it doesn't
// fire once the page is destroyed.
void RegisterVerifyEmailScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The routes below are settled only once the push that opened this page has finished.
    const QPointer<RegisterVerifyEmailScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_notifier && self->m_notifier->navigation())
            self->m_appBar->setBackVisible(self->m_notifier->navigation()->canPop());
    });
}

// A press that reaches the page itself, rather than being taken by a child, ends the code input.
void RegisterVerifyEmailScreen::mousePressEvent(QMouseEvent *event)
{
    m_code->clearFocusInput();
    QWidget::mousePressEvent(event);
}

// Copies the whole state each time instead of tracking what changed, so it may be called at any
// moment after construction. Without a notifier the widgets keep what they last showed.
void RegisterVerifyEmailScreen::refresh()
{
    if (!m_notifier)
        return;
    const RegisterVerifyEmailChangeNotifier &state = *m_notifier;
    m_email->setText(state.shownEmail());
    // Written only on a difference: the text often comes from this very field through setCode(),
    // and setting it again could disturb the typing or send textChanged round once more.
    if (m_code->text() != state.code())
        m_code->setText(state.code());
    m_error->setText(state.errorText().value_or(QString()));
    // A missing error and an empty one count the same: the label is blank and the field isn't
    // marked.
    m_code->setError(state.errorText().has_value() && !state.errorText()->isEmpty());
    const auto timer = state.textTimer();
    // Taken afresh from the theme each time, so the normal weight given to the expired text
    // doesn't stick when a new countdown starts.
    QFont timerFont = ThemeModel::current().titleSmall.font();
    if (!timer)
        timerFont.setWeight(QFont::Normal);
    m_timer->setFont(timerFont);
    m_timer->setText(timer.value_or(i18n(QStringLiteral("verify_email_expired"))));
    // The arguments are copied, changed and set as a whole, which keeps the title and the press
    // handler.
    RoundedTovraButton::Args args = m_confirm->args();
    args.disabled = state.isDisabledButton();
    m_confirm->setArgs(std::move(args));
}

} // namespace tovra::authentication
