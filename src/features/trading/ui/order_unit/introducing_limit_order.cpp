/*
 * Builds the whole content of a bottom sheet in its constructor: an app bar across the full width,
 * then a padded column with a picture, a heading, a wrapped text and one button. The widget keeps
 * no state of its own; both callbacks live on in the button's closure, and pressing that button is
 * what runs them.
 */
#include "features/trading/ui/order_unit/introducing_limit_order.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace tovra::trading {

IntroducingLimitOrder::IntroducingLimitOrder(std::function<void()> onClose,
                                             std::function<void()> onTrade, QWidget *parent)
    : QWidget(parent)
{
    // A plain child widget lets its parent show through; the white Window colour set below is
    // painted only with auto-fill on.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    const auto &theme = ThemeModel::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    // Its close button closes the sheet's route; the picker stays open.
    layout->addWidget(new BottomSheetAppBar(i18n(QStringLiteral("trading_limit_intro_title")),
                                            std::nullopt, nullptr, true, this));
    auto *body = new QVBoxLayout;
    const int side = int(SizeConfig::horizontalPadding());
    body->setContentsMargins(side, 8, side, 0);
    auto *picture = new QLabel(this);
    picture->setPixmap(
        QPixmap(assetsDir() + QStringLiteral("/images/buysell/introducing_limit_order.png"))
            .scaledToWidth(300, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignCenter);
    body->addWidget(picture);
    auto *heading = new QLabel(i18n(QStringLiteral("trading_limit_order_lo")), this);
    heading->setFont(theme.titleMedium.font());
    body->addWidget(heading);
    auto *text = new QLabel(i18n(QStringLiteral("trading_limit_order_text")), this);
    text->setWordWrap(true);
    text->setFont(theme.bodyMedium.font());
    body->addWidget(text);
    body->addSpacing(48);
    RoundedTovraButton::Args trade;
    trade.title = i18n(QStringLiteral("totp_trade_now"));
    trade.fillColor = theme.primaryColor;
    // Close runs before trade, so that whatever onTrade opens does not land on a sheet that is
    // still up. An empty callback is skipped.
    trade.onPressed = [onClose, onTrade = std::move(onTrade)] {
        if (onClose)
            onClose();
        if (onTrade)
            onTrade();
    };
    body->addWidget(new RoundedTovraButton(std::move(trade), this));
    layout->addLayout(body);
}

} // namespace tovra::trading
