#include "features/totp/ui/screen/totp_confirm_page.h"

#include "core/clock.h"
#include "core/launch.h"
#include "features/totp/ui/notifier/totp_success_notifier.h"
#include "features/totp/ui/widget/totp_app_bar.h"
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
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 32, 16, 16);
    column->setSpacing(16);
    auto *heading = new QLabel(m_arguments.isChangePassword
                                   ? QStringLiteral("Nhập mật khẩu Smart OTP hiện tại")
                                   : QStringLiteral("Vui lòng nhập mật khẩu Smart OTP"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size:18px;color:black;"));
    column->addWidget(heading);

    auto *cells = new QWidget;
    auto *stack = new QVBoxLayout(cells);
    stack->setContentsMargins(0, 0, 0, 0);
    m_input = new OtpInputView;
    m_loading = new ActivityIndicator;
    m_loading->setFixedSize(30, 30);
    m_loading->hide();
    stack->addWidget(m_input);
    stack->addWidget(m_loading, 0, Qt::AlignCenter);
    column->addWidget(cells);

    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("totpConfirmError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color:#E53935;font-size:16px;"));
    column->addWidget(m_error);

    if (!m_arguments.isChangePassword) {
        auto *forgot = new QPushButton(QStringLiteral("Quên mật khẩu?"));
        forgot->setObjectName(QStringLiteral("totpForgotPin"));
        forgot->setCursor(Qt::PointingHandCursor);
        forgot->setStyleSheet(
            QStringLiteral(
                "QPushButton{border:none;background:transparent;color:%1;font-weight:bold;}")
                .arg(ThemeModel::current().primaryColor.name()));
        connect(forgot, &QPushButton::clicked, this, [onForgotPin] {
            if (onForgotPin)
                onForgotPin();
        });
        column->addWidget(forgot, 0, Qt::AlignCenter);
    }
    m_note = new QLabel(QStringLiteral(
        "Lưu ý: Tovra-Smart OTP sẽ bị khóa nếu bạn nhập sai mật khẩu 5 lần liên tiếp."));
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setStyleSheet(QStringLiteral("color:#F57C00;font-size:14px;"));
    column->addWidget(m_note);
    column->addStretch(1);

    TotpSuccessNotifier *notifier = m_model.get();
    auto *bar = new TotpAppBar(QStringLiteral("Mật khẩu Smart OTP"), false, std::move(onBack));
    auto *wrapper = new TotpWrapper(bar, content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrapper);

    connect(notifier, &TotpSuccessNotifier::changed, this, &TotpConfirmPage::rebuild);
    connect(notifier, &TotpSuccessNotifier::shakeRequested, m_input, &OtpInputView::shake);
    connect(notifier, &TotpSuccessNotifier::pinCleared, this, [this] { m_input->clear(); });
    connect(notifier, &TotpSuccessNotifier::focusCleared, this,
            [this] { m_input->clearFocusInput(); });
    connect(m_input, &OtpInputView::textChanged, this, [this, notifier](const QString &text) {
        if (text == notifier->pinText())
            return;
        notifier->setPinText(text);
        if (!notifier->isSettingActive())
            return;
        QPointer<TotpConfirmPage> self(this);
        auto timer = std::make_shared<std::optional<TimerHandle>>();
        *timer = clock().singleShot(std::chrono::milliseconds(150), [self, timer] {
            if (self && self->m_model->isSettingActive())
                launch(self, self->m_model->validPinCode(self->m_arguments.completion,
                                                         self->m_arguments.isChangePassword));
            timer->reset();
        });
    });
    rebuild();
    m_input->shake();
    m_input->focusInput();
}

TotpConfirmPage::~TotpConfirmPage()
{
    if (m_model)
        m_model->dispose();
}

void TotpConfirmPage::rebuild()
{
    const bool loading = m_model->isLoading();
    m_input->setVisible(!loading);
    m_loading->setVisible(loading);
    const auto &error = m_model->errorText();
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error && !error->isEmpty());
    m_note->setVisible(error && !error->isEmpty());
}

} // namespace tovra::totp
