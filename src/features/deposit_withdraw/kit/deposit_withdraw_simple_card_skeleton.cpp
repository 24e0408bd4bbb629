/*
 * Draws grey placeholder bars in the same three-line arrangement as a history card, inside the
 * same kind of shadow card. A small table gives the bar sizes of each line, and one loop turns
 * every row into a left bar, a gap and a right bar.
 */
#include "features/deposit_withdraw/kit/deposit_withdraw_simple_card_skeleton.h"

#include "shared/layout/size_config.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

DepositWithdrawSimpleCardSkeleton::DepositWithdrawSimpleCardSkeleton(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DepositWithdrawSimpleCardSkeleton"));
    const ThemeData &theme = ThemeModel::current();
    // Bars as wide as the card's texts usually run and as high as their fonts.
    struct Bars
    {
        int left;
        int leftHeight;
        int right;
        int rightHeight;
    };
    // Heights come from the theme's font sizes, so the placeholder follows a change of fonts. The
    // widths are fixed guesses at typical text lengths.
    const Bars rows[] = {
        {90, theme.titleSmall.size, 120, theme.bodyMedium.size},
        {55, theme.titleLarge.size, 55, theme.bodyMedium.size},
        {50, theme.bodyMedium.size, 60, theme.bodyLarge.size},
    };
    auto *body = new QWidget();
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const Bars &bars : rows) {
        auto *line = new QHBoxLayout();
        // Only the widths go through SizeConfig; the cast then drops any fraction of a pixel.
        line->addWidget(new BoxSkeleton({.width = int(SizeConfig::calculateWidth(bars.left)),
                                         .height = bars.leftHeight,
                                         .cornerRadius = 8},
                                        body));
        // The stretch takes all spare width, which pushes the two bars to opposite edges.
        line->addStretch(1);
        line->addWidget(new BoxSkeleton({.width = int(SizeConfig::calculateWidth(bars.right)),
                                         .height = bars.rightHeight,
                                         .cornerRadius = 8},
                                        body));
        column->addLayout(line);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ShadowDefaultCard({.child = body}, this));
}

} // namespace tovra::deposit_withdraw
