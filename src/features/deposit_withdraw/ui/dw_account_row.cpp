/*
 * Builds one bank account as a bordered strip that can be tapped anywhere: a TapArea carries a
 * horizontal layout with the bank's logo, its name, the number as hideAccountNumber() gives it,
 * and a chevron that the stretch pushes to the right edge.
 */
#include "features/deposit_withdraw/ui/dw_account_row.h"

#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tovra::deposit_withdraw {

QWidget *makeDwAccountRow(const AccountBackend &account, std::function<void()> onTap,
                          QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *row = new TapArea(std::move(onTap), parent);
    row->setObjectName(QStringLiteral("dwAccountRow"));
    // Qt paints a style sheet's border on a custom QWidget subclass only when this attribute is
    // set.
    row->setAttribute(Qt::WA_StyledBackground);
    // The selector names this object, so the border stays on the row and does not spread to the
    // widgets inside it.
    row->setStyleSheet(QStringLiteral("#dwAccountRow{border:1px solid %1;border-radius:8px;}")
                           .arg(QColor(palette::kDivider).name()));
    row->setMinimumHeight(44);
    row->setCursor(Qt::PointingHandCursor);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(16, 12, 16, 12);
    line->setSpacing(0);
    line->addWidget(new ImageCloudStorage({.path = account.bankLogo, .width = 30}, row));
    line->addSpacing(16);
    line->addWidget(dwLabel(account.bankName + QStringLiteral("   "),
                            theme.titleSmall.withWeight(400), Qt::black, row));
    line->addWidget(dwLabel(account.hideAccountNumber(), theme.titleSmall.withWeight(400),
                            theme.unselectedWidgetColor, row));
    line->addStretch();
    line->addWidget(dwLabel(QStringLiteral("›"), TextStyle{28, 400, 28}, theme.primaryColor, row));
    return row;
}

} // namespace tovra::deposit_withdraw
