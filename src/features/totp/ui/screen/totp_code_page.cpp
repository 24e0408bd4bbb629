#include "features/totp/ui/screen/totp_code_page.h"

#include "core/launch.h"
#include "features/totp/ui/notifier/totp_generate_notifier.h"
#include "features/totp/ui/totp_tracking.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_progress_bar.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::totp {

TotpCodePage::TotpCodePage(TotpCodeArguments arguments, std::unique_ptr<TotpGenerateNotifier> model,
                           std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_arguments(std::move(arguments)), m_model(std::move(model))
{
    if (m_arguments.completion)
        TotpTracking::trackingTotpToOrderSuccess();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 24, 16, 16);
    column->setSpacing(16);

    auto *cardBody = new QWidget;
    auto *card = new QVBoxLayout(cardBody);
    card->setSpacing(16);
    auto *bar = new TotpProgressBar;
    m_bar = bar;
    card->addWidget(bar);
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("totpCount"));
    m_count->setTextFormat(Qt::RichText);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setStyleSheet(QStringLiteral("font-size:16px;color:black;"));
    card->addWidget(m_count);
    m_code = new QLabel;
    m_code->setObjectName(QStringLiteral("totpCode"));
    m_code->setAlignment(Qt::AlignCenter);
    m_code->setStyleSheet(QStringLiteral("font-size:48px;font-weight:600;color:black;"));
    card->addWidget(m_code);
    auto *warning = new QLabel(
        QStringLiteral("Vui lòng không cung cấp mã OTP cho bất cứ ai trong bất kỳ trường hợp nào"));
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignCenter);
    warning->setStyleSheet(QStringLiteral(
        "font-size:16px;color:#0D47A1;background:#E3F2FD;border-radius:8px;padding:12px;"));
    card->addWidget(warning);
    column->addWidget(
        new ShadowDefaultCard({.child = cardBody, .padding = QMargins(16, 16, 16, 16)}));

    if (m_arguments.completion) {
        auto *hint =
            new QLabel(QStringLiteral("Chọn “Xác nhận giao dịch” mã OTP sẽ được điền tự động"));
        hint->setAlignment(Qt::AlignCenter);
        hint->setStyleSheet(QStringLiteral("font-size:12px;color:grey;"));
        column->addWidget(hint);
        auto *button = new RoundedTovraButton(
            {.title = QStringLiteral("Xác nhận giao dịch"), .onPressed = [this] { confirm(); }});
        button->setObjectName(QStringLiteral("totpConfirmTransaction"));
        button->setFixedHeight(48);
        column->addWidget(button);
    }
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(
        new TotpAppBar(QStringLiteral("Smart OTP"), false, std::move(onBack)), content));

    connect(m_model.get(), &TotpGenerateNotifier::changed, this, &TotpCodePage::rebuild);
    m_model->start();
    rebuild();
}

TotpCodePage::~TotpCodePage()
{
    if (m_model)
        m_model->dispose();
}

QString TotpCodePage::countText() const
{
    return QStringLiteral("Mã OTP sẽ tự động cập nhật sau ") +
           QString::number(m_model->remainingSeconds()) + QStringLiteral(" giây");
}

QString TotpCodePage::codeText() const
{
    return m_code->text();
}

void TotpCodePage::confirm()
{
    launch(this, m_model->verifySmartOtp(m_arguments.completion));
}

void TotpCodePage::rebuild()
{
    m_count->setText(
        QStringLiteral(
            "Mã OTP sẽ tự động cập nhật sau <span style=\"color:#F57C00;font-weight:600\">") +
        QString::number(m_model->remainingSeconds()) + QStringLiteral("</span> giây"));
    m_code->setText(m_model->code());
    static_cast<TotpProgressBar *>(m_bar)->animateTo(
        m_model->percent(), m_model->animationSeconds(), m_model->isRefreshed());
}

} // namespace tovra::totp
