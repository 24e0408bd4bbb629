/*
 * Builds the SMS code page and keeps it in step with its state holder. Typing, Return, resend and
 * confirm are passed to the holder, and its changed signal leads back to refresh(), which copies
 * the state into the widgets. The holder becomes a child of the page; the destructor cuts its
 * signals and disposes it while the child widgets still exist.
 */
#include "features/ekyc/verify_phone/ui/verify_phone_code_view.h"

#include "core/i18n.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "features/ekyc/verify_phone/ui/verify_phone_code_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/inputs/boxed_code_field.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::ekyc {

VerifyPhoneCodeView::VerifyPhoneCodeView(VerifyPhoneCodeNotifier *notifier,
                                         std::function<void()> completion, QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_completion(std::move(completion))
{
    // Makes the page the owner: the holder is deleted with the page's other children, after the
    // destructor body has run. It must not be null, as this constructor uses it unchecked.
    notifier->setParent(this);
    EkycTracking::trackPhoneOTPView();
    const ThemeData &theme = ThemeModel::current();
    const int margin = int(SizeConfig::horizontalPadding());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(margin, 24, margin, margin);
    column->setSpacing(8);

    auto *title = new QLabel(i18n("verify_code"), this);
    title->setWordWrap(true);
    title->setStyleSheet(TextStyle{20, 700, 28, Qt::black}.styleSheet());
    column->addWidget(title);

    m_subtitle = new QLabel(this);
    m_subtitle->setWordWrap(true);
    m_subtitle->setTextFormat(Qt::RichText);
    // The four-argument arg() fills the markers by number in one pass: the colours go to %1 and
    // %2, the texts to %3 and %4. A percent sign inside a text is thus not taken for a marker, and
    // escaping keeps the texts from being read as HTML tags.
    m_subtitle->setText(
        QStringLiteral("<span style=\"color:%1; font-size:14px;\">%3 </span>"
                       "<span style=\"color:%2; font-size:16px; font-weight:600;\">%4</span>")
            .arg(palette::css(palette::kTextGrey), palette::css(palette::kBlack),
                 i18n("enter_otp_phone").toHtmlEscaped(), notifier->phoneNumber().toHtmlEscaped()));
    column->addWidget(m_subtitle);
    column->addSpacing(16);

    m_codeField = new BoxedCodeField(this);
    m_codeField->setObjectName(QStringLiteral("code"));
    column->addWidget(m_codeField);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("error"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(TextStyle{14, 400, 20, theme.errorColor}.styleSheet());
    column->addWidget(m_error);

    m_timer = new QLabel(this);
    m_timer->setObjectName(QStringLiteral("countdown"));
    m_timer->setAlignment(Qt::AlignCenter);
    column->addWidget(m_timer);

    m_resend = new QPushButton(i18n("resent_otp"), this);
    m_resend->setObjectName(QStringLiteral("resend"));
    m_resend->setFlat(true);
    m_resend->setCursor(Qt::PointingHandCursor);
    m_resend->setStyleSheet(
        QStringLiteral(
            "QPushButton { border: none; font-size: 14px; font-weight: 600; color: %1; }")
            .arg(theme.primaryColor.name(QColor::HexArgb)));
    column->addWidget(m_resend, 0, Qt::AlignHCenter);
    column->addStretch();

    m_confirm =
        new RoundedTovraButton({.title = i18n("confirm"), .onPressed = [this] { submit(); }}, this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setMinimumHeight(48);
    column->addWidget(m_confirm);

    connect(m_codeField, &BoxedCodeField::textChanged, this, [this](const QString &text) {
        if (m_notifier)
            m_notifier->setCode(text);
    });
    connect(m_codeField->field(), &QLineEdit::returnPressed, this, &VerifyPhoneCodeView::submit);
    connect(m_resend, &QPushButton::clicked, this, [this] {
        EkycTracking::trackPhoneOTPResendClick();
        if (m_notifier)
            m_notifier->resendSms();
    });
    connect(notifier, &VerifyPhoneCodeNotifier::changed, this, &VerifyPhoneCodeView::refresh);
    connect(notifier, &VerifyPhoneCodeNotifier::focusRequested, this,
            [this] { m_codeField->focusInput(); });
    connect(notifier, &VerifyPhoneCodeNotifier::unfocusRequested, this,
            [this] { m_codeField->clearFocusInput(); });
    // Whatever the holder notified while it was being built came before the connects above, so the
    // state is pulled once by hand.
    refresh();
}

VerifyPhoneCodeView::~VerifyPhoneCodeView()
{
    // Disconnecting comes first, so a signal raised by dispose() cannot run refresh() or the focus
    // handlers on a page being torn down. The pointer is null if the holder was deleted earlier.
    if (m_notifier) {
        m_notifier->disconnect(this);
        m_notifier->dispose();
    }
}

void VerifyPhoneCodeView::mousePressEvent(QMouseEvent *event)
{
    // A press that no child accepts ends up here, so tapping an empty area takes the focus from
    // the code field.
    m_codeField->clearFocusInput();
    QWidget::mousePressEvent(event);
}

void VerifyPhoneCodeView::submit()
{
    // Hands over a copy of the completion, so another try after a failed one still has it.
    if (m_notifier)
        m_notifier->onSubmit(m_completion);
}

void VerifyPhoneCodeView::refresh()
{
    if (!m_notifier)
        return;
    const ThemeData &theme = ThemeModel::current();
    const VerifyPhoneCodeNotifier &state = *m_notifier;
    // An edit in the field can come back here through setCode(); text that already matches is not
    // set again, which leaves the cursor where it is.
    if (m_codeField->text() != state.code())
        m_codeField->setText(state.code());
    m_codeField->setError(state.errorText().has_value());
    m_error->setText(state.errorText().value_or(QString()));
    // No timer text means the count-down has ended: the label shows the expired text and goes from
    // weight 600 to 400, in the same colour.
    const auto timer = state.textTimer();
    m_timer->setText(timer.value_or(i18n("otp_expired")));
    m_timer->setStyleSheet(TextStyle{14, timer ? 600 : 400, 20, theme.errorColor}.styleSheet());
    auto args = m_confirm->args();
    // Count-down notifications run this method too, so new args are set only when the disabled
    // flag has changed.
    if (args.disabled != state.isDisabledButton()) {
        args.disabled = state.isDisabledButton();
        m_confirm->setArgs(std::move(args));
    }
}

} // namespace tovra::ekyc
