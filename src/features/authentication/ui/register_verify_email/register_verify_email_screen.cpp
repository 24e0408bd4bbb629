#include "features/authentication/ui/register_verify_email/register_verify_email_screen.h"

#include "core/tracking_service.h"
#include "features/authentication/ui/register_verify_email/register_verify_email_change_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/inputs/otp_input_view.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::authentication {

namespace {

void verifyEmailTrackTwice(const char *name)
{
    const QString event = QString::fromLatin1(name);
    TrackingService::shared().trackFirebaseEvent(event, QVariantMap());
    TrackingService::shared().trackFirebaseEvent(event + QStringLiteral("_v1"), QVariantMap());
}

QPushButton *verifyEmailLink(const QString &text, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; font-weight: 400; color: %1; }")
            .arg(color.name()));
    return button;
}

} // namespace

RegisterVerifyEmailScreen::RegisterVerifyEmailScreen(RegisterVerifyEmailChangeNotifier *notifier,
                                                     QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    notifier->setParent(this);
    setObjectName(QStringLiteral("RegisterVerifyEmailScreen"));
    verifyEmailTrackTwice("kyc_mail_otp_view");
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);

    auto *column = new QVBoxLayout(this);
    const int side = int(SizeConfig::horizontalPadding());
    const int gap = int(SizeConfig::verticalPadding());
    column->setContentsMargins(side, 0, side, gap);
    column->setSpacing(0);

    auto *appBar = new QHBoxLayout;
    appBar->addStretch();
    auto *changeEmail = verifyEmailLink(QStringLiteral("Đổi email"), theme.primaryColor, this);
    changeEmail->setObjectName(QStringLiteral("changeEmail"));
    appBar->addWidget(changeEmail);
    column->addLayout(appBar);

    auto *title = new QLabel(QStringLiteral("Mã xác thực"), this);
    title->setFont(theme.headlineSmall.font());
    column->addWidget(title);
    auto *instruction =
        new QLabel(QStringLiteral("Nhập mã số gửi tới địa chỉ email của bạn"), this);
    instruction->setFont(theme.bodyMedium.font());
    instruction->setStyleSheet(
        QStringLiteral("color: %1;").arg(theme.unselectedWidgetColor.name(QColor::HexArgb)));
    column->addWidget(instruction);
    m_email = new QLabel(this);
    m_email->setFont(theme.bodyLarge.font());
    column->addWidget(m_email);
    column->addSpacing(int(SizeConfig::calculateHeight(24)));

    m_code = new OtpInputView(this);
    m_code->setObjectName(QStringLiteral("code"));
    column->addWidget(m_code);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("error"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setFont(theme.bodyMedium.font());
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(theme.errorColor.name()));
    column->addWidget(m_error);
    column->addSpacing(gap);
    m_timer = new QLabel(this);
    m_timer->setObjectName(QStringLiteral("countdown"));
    m_timer->setAlignment(Qt::AlignCenter);
    m_timer->setFont(theme.titleSmall.font());
    m_timer->setStyleSheet(QStringLiteral("color: %1;").arg(theme.errorColor.name()));
    column->addWidget(m_timer);
    column->addSpacing(gap);
    m_resend = verifyEmailLink(QStringLiteral("Gửi lại mã"), theme.primaryColor, this);
    m_resend->setObjectName(QStringLiteral("resend"));
    column->addWidget(m_resend, 0, Qt::AlignHCenter);
    column->addStretch();
    m_confirm = new RoundedTovraButton({.title = QStringLiteral("Xác nhận"),
                                        .onPressed =
                                            [this] {
                                                if (m_notifier)
                                                    m_notifier->onConfirm();
                                            },
                                        .disabled = true},
                                       this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    column->addWidget(m_confirm);

    connect(changeEmail, &QPushButton::clicked, this, [this] {
        if (m_notifier)
            m_notifier->showChangeEmailBottomSheet();
    });
    connect(m_resend, &QPushButton::clicked, this, [this] {
        if (!m_notifier)
            return;
        m_notifier->resendOtp();
        verifyEmailTrackTwice("kyc_mail_otp_resend_click");
    });
    connect(m_code, &OtpInputView::textChanged, this, [this](const QString &text) {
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
    m_code->focusInput();
    refresh();
}

RegisterVerifyEmailScreen::~RegisterVerifyEmailScreen()
{
    if (m_notifier)
        m_notifier->dispose();
}

void RegisterVerifyEmailScreen::mousePressEvent(QMouseEvent *event)
{
    m_code->clearFocusInput();
    QWidget::mousePressEvent(event);
}

void RegisterVerifyEmailScreen::refresh()
{
    if (!m_notifier)
        return;
    const RegisterVerifyEmailChangeNotifier &state = *m_notifier;
    m_email->setText(state.shownEmail());
    if (m_code->text() != state.code())
        m_code->setText(state.code());
    m_error->setText(state.errorText().value_or(QString()));
    const auto timer = state.textTimer();
    QFont timerFont = ThemeModel::current().titleSmall.font();
    if (!timer)
        timerFont.setWeight(QFont::Normal);
    m_timer->setFont(timerFont);
    m_timer->setText(timer.value_or(QStringLiteral("OTP hết hạn")));
    RoundedTovraButton::Args args = m_confirm->args();
    args.disabled = state.isDisabledButton();
    m_confirm->setArgs(std::move(args));
}

} // namespace tovra::authentication
