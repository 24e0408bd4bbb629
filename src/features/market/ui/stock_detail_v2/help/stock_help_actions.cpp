/*
 * Opens the stock page's help sheets, dialogs and routes through the navigation service. Most
 * methods build a widget or route arguments, pass them to navigation and hand the resulting task
 * to launch together with the notifier, so the caller does not wait. Both members are references,
 * so the notifier and the navigation service must outlive this object.
 */
#include "features/market/ui/stock_detail_v2/help/stock_help_actions.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/market/ui/market_ui_routes.h"
#include "features/market/ui/stock_detail_v2/colors/stock_color_picker_args.h"
#include "features/market/ui/stock_detail_v2/help/cw_indicator_meaning.h"
#include "features/market/ui/stock_detail_v2/help/indicator_meaning.h"
#include "features/market/ui/stock_detail_v2/help/stock_indicator_meaning_bottom_sheet.h"
#include "features/market/ui/stock_detail_v2/help/stock_indicator_meaning_dialog.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "features/premium/premium_routes.h"
#include "widgets/dialogs/image_modal_dialog.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace tovra::market {

StockHelpActions::StockHelpActions(StockChangeNotifier &notifier, NavigationServiceType &navigation)
    : m_notifier(notifier), m_navigation(navigation)
{}

void StockHelpActions::colorPatternPicker()
{
    // The picker's callback may run after the notifier is gone. QPointer then reads as null and
    // the choice is dropped, where a plain reference would dangle.
    const QPointer<StockChangeNotifier> notifier(&m_notifier);
    StockColorPickerArgs args{.pattern = m_notifier.colorPattern(),
                              .onChanged = [notifier](ColorPattern pattern) {
                                  if (notifier)
                                      notifier->setColorPattern(pattern);
                              }};
    launch(&m_notifier, m_navigation.push(market::kColorPatternPickerRoute, std::move(args)));
}

void StockHelpActions::showStockIndicatorDialog(const QString &text)
{
    // The dialog is created without a parent and handed straight to navigation; this class keeps
    // no pointer to it.
    launch(&m_notifier, m_navigation.showDialogPage(new StockIndicatorMeaningDialog(text)));
}

void StockHelpActions::showStockIndicatorBottomSheet()
{
    launch(&m_notifier, m_navigation.modalBottomPage(new StockIndicatorMeaningBottomSheet));
}

void StockHelpActions::showCWIndicators()
{
    launch(&m_notifier, m_navigation.modalBottomPage(new CWIndicatorMeaning(
                            cwIndicatorsHtml(), i18n(QStringLiteral("stock_help_legend")))));
}

void StockHelpActions::showCWDescription()
{
    launch(&m_notifier,
           m_navigation.modalBottomPage(new CWIndicatorMeaning(
               cwDescriptionHtml(), i18n(QStringLiteral("stock_help_covered_warrant")))));
}

void StockHelpActions::toIndicatorMeaning(const QString &text)
{
    launch(&m_notifier, m_navigation.showDialogPage(new IndicatorMeaning(text)));
}

void StockHelpActions::goSubscription()
{
    // Capturing this local reference binds the callback to the navigation service itself, not to
    // this object, so confirming does not depend on the StockHelpActions still existing. The
    // service must still be alive at that moment.
    NavigationServiceType &navigation = m_navigation;
    auto *dialog = new ImageModalDialog(
        {.axis = Qt::Horizontal,
         .imagePath = QStringLiteral("assets/icons/stock/tovravip.png"),
         .title = i18n(QStringLiteral("confirm_register_vip")),
         .description = i18n(QStringLiteral("confirm_register_vip_des")),
         .confirmTitle = i18n(QStringLiteral("stock_help_explore")),
         .cancelTitle = i18n(QStringLiteral("cancel")),
         .onConfirm = [&navigation] {
             // Passes nullptr instead of the notifier, so the callback reaches for nothing that
             // belongs to the page.
             launch(nullptr, navigation.push(premium::kPremiumCurrentPlanRoute));
         }});
    launch(&m_notifier, m_navigation.showWidgetDialogValue(dialog));
}

// Takes the text by value so that the coroutine owns its copy. The body awaits nothing: the
// clipboard is set first, then the snack bar is asked for.
QCoro::Task<> StockHelpActions::copy(QString text)
{
    QGuiApplication::clipboard()->setText(text);
    m_navigation.showSnackBar(i18n(QStringLiteral("copied")));
    co_return;
}

} // namespace tovra::market
