#include "features/totp/ui/screen/email_confirm_totp_page.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/totp/ui/notifier/email_confirm_totp_notifier.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_wrapper.h"

#include <QScrollArea>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::totp {

EmailConfirmTotpPage::EmailConfirmTotpPage(std::unique_ptr<EmailConfirmTotpNotifier> model,
                                           QWidget *sheet, std::function<void()> onBack,
                                           QWidget *parent)
    : QWidget(parent), m_model(std::move(model))
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 32, 16, 16);
    column->setSpacing(16);
    auto *image = new QSvgWidget(assetsDir() + QStringLiteral("/totp/email_totp.svg"));
    image->setFixedSize(140, 140);
    column->addWidget(image, 0, Qt::AlignHCenter);
    if (sheet)
        column->addWidget(sheet);
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(
        new TotpAppBar(QStringLiteral("Xác thực cài đặt"), false, std::move(onBack)), scroll));
    launch(this, m_model->enrol());
}

EmailConfirmTotpPage::~EmailConfirmTotpPage()
{
    if (m_model)
        m_model->dispose();
}

} // namespace tovra::totp
