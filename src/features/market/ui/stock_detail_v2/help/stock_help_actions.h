#pragma once

#include <QCoroTask>
#include <QString>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::market {

class StockChangeNotifier;

/// What the stock page's sections open to explain a figure, change the colour pattern, invite
/// to the VIP plan or copy a text. Lives as long as the page; every call returns at once.
class StockHelpActions
{
public:
    StockHelpActions(StockChangeNotifier &notifier, NavigationServiceType &navigation);

    /// The picker; a new choice applies to the page and is stored for every later stock page.
    void colorPatternPicker();
    /// `text` is the HTML description of one entry of the figure table.
    void showStockIndicatorDialog(const QString &text);
    void showStockIndicatorBottomSheet();
    void showCWIndicators();
    void showCWDescription();
    /// An explanation the caller composed (HTML).
    void toIndicatorMeaning(const QString &text);
    void goSubscription();
    /// Completes once the snack bar has been asked for.
    [[nodiscard]] QCoro::Task<> copy(QString text);

private:
    StockChangeNotifier &m_notifier;
    NavigationServiceType &m_navigation;
};

} // namespace tovra::market
