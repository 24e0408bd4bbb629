/*
 * Wraps the shared meaning layout in a dialog card, with 16 pixels around the content and a button
 * that closes the card itself.
 */
#include "features/market/ui/stock_detail_v2/help/indicator_meaning.h"

#include "features/market/ui/stock_detail_v2/help/meaning_dialog_parts.h"
#include "widgets/theme/theme_model.h"

namespace tovra::market {

IndicatorMeaning::IndicatorMeaning(const QString &text, QWidget *parent)
    : DialogCard(8, parent, ThemeModel::current().scaffoldBackgroundColor)
{
    fillMeaningDialog(this, text, QMargins(16, 16, 16, 16), QMargins(0, 0, 0, 0), 16,
                      [this] { closeDialog(); });
}

} // namespace tovra::market
