/*
 * Shows the closing page of enrolment or of a PIN change: a picture with a sparkle, a title, a few
 * lines of text and two buttons. The isChangePassword flag is used only while building, to pick
 * the texts; layout and actions are the same in both cases. The trade, home and back callbacks are
 * moved into their widgets, so the page itself keeps nothing.
 */
#include "features/totp/ui/screen/totp_setting_success.h"

#include "core/i18n.h"
#include "features/totp/ui/widget/success_sparkle.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_style.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::totp {

TotpSettingSuccess::TotpSettingSuccess(bool isChangePassword, std::function<void()> onTrade,
                                       std::function<void()> onHome, std::function<void()> onBack,
                                       QWidget *parent)
    : QWidget(parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const int padding = totpPadding();
    column->setContentsMargins(padding, 24, padding, 24);
    column->setSpacing(12);
    // Works together with the stretch of 2 further down: a third of the spare height goes above
    // the picture and two thirds below the text. With 300 spare pixels that is 100 and 200.
    column->addStretch(1);
    auto *image = new QSvgWidget(assetsDir() + QStringLiteral("/totp/totp_success.svg"));
    // The picture is a square a quarter of the screen width, cut to whole pixels: a width of 390
    // gives 97. It is computed once, so a later resize does not change it.
    const int side = int(SizeConfig::screenWidth() / 4);
    image->setFixedSize(side, side);
    (new SuccessSparkle(image))->move(4, 4);
    column->addWidget(image, 0, Qt::AlignHCenter);
    // The title and the lines below test the same flag; a new variant has to be added in both
    // places.
    column->addWidget(totpLabel(i18n(isChangePassword ? QStringLiteral("totp_success_changed")
                                                      : QStringLiteral("totp_success_registered")),
                                theme.headlineMedium, Qt::AlignCenter,
                                QStringLiteral("totpSuccessTitle")));
    column->addWidget(
        totpLabel(i18n(isChangePassword ? QStringLiteral("totp_success_changed_lines")
                                        : QStringLiteral("totp_success_registered_lines")),
                  totpTextStyle(14, 400, theme.secondaryHeaderColor), Qt::AlignCenter));
    column->addStretch(2);
    auto *trade = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("totp_trade_now")), .onPressed = std::move(onTrade)});
    trade->setFixedHeight(48);
    column->addWidget(trade);
    // The transparent fill makes this look like a text link, secondary to the filled button above.
    // Only the font is taken from the text style, so the colour is passed separately.
    auto *home = new RoundedTovraButton({.title = i18n(QStringLiteral("totp_home")),
                                         .onPressed = std::move(onHome),
                                         .fillColor = QColor(Qt::transparent),
                                         .textStyle = totpTextStyle(14).font(),
                                         .textColor = theme.primaryColor});
    home->setObjectName(QStringLiteral("totpHome"));
    column->addWidget(home);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(
        new TotpAppBar(i18n(QStringLiteral("totp_success_title")), false, std::move(onBack)),
        content));
}

} // namespace tovra::totp
