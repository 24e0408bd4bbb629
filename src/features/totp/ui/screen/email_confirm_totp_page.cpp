/*
 * Places the given code entry under a picture and starts the enrolment during construction. From
 * then on the model's coroutine drives the flow, and the page only keeps the model alive.
 */
#include "features/totp/ui/screen/email_confirm_totp_page.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/totp/ui/notifier/email_confirm_totp_notifier.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_style.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "widgets/lists/scroll_page.h"

#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::totp {

EmailConfirmTotpPage::EmailConfirmTotpPage(std::unique_ptr<EmailConfirmTotpNotifier> model,
                                           QWidget *sheet, std::function<void()> onBack,
                                           QWidget *parent)
    : QWidget(parent), m_model(std::move(model))
{
    const int padding = totpPadding();
    auto *scroll =
        new ScrollPage({.margins = QMargins(padding, 32, padding, padding), .spacing = 16});
    QVBoxLayout *column = scroll->column();
    auto *image = new QSvgWidget(assetsDir() + QStringLiteral("/totp/email_totp.svg"));
    image->setFixedSize(140, 140);
    column->addWidget(image, 0, Qt::AlignHCenter);
    // Without a sheet the page shows the picture alone; with one, the layout makes it a child
    // widget that is deleted with the page.
    if (sheet)
        column->addWidget(sheet);
    column->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(
        new TotpAppBar(i18n(QStringLiteral("totp_verify_title")), false, std::move(onBack)),
        scroll));
    // Started last, when the widgets are in place, because enrol() asks for the e-mail code right
    // away.
    launch(this, m_model->enrol());
}

EmailConfirmTotpPage::~EmailConfirmTotpPage()
{
    // Runs while the model still exists; the unique_ptr deletes it after this body.
    if (m_model)
        m_model->dispose();
}

} // namespace tovra::totp
