/*
 * Fills a dialog card with a single explanation through the shared `fillMeaningDialog` helper,
 * handing it the text and a callback that closes this dialog.
 */
#include "features/market/ui/stock_detail_v2/help/stock_indicator_meaning_dialog.h"

#include "features/market/ui/stock_detail_v2/help/meaning_dialog_parts.h"

namespace tovra::market {

StockIndicatorMeaningDialog::StockIndicatorMeaningDialog(const QString &data, QWidget *parent)
    : DialogCard(8, parent)
{
    fillMeaningDialog(this, data, QMargins(16, 16, 16, 16), QMargins(0, 0, 0, 0), 24,
                      [this] { closeDialog(); });
}

} // namespace tovra::market
