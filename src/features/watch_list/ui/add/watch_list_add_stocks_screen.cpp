/*
 * Lays out the market list in adding mode above a bottom panel with a chip for each chosen symbol
 * and a button that saves. The notifier holds the choice: a selection in the list or a click on a
 * chip's remove button goes to it, and its change signal then updates the list's selection and
 * rebuilds the panel. The panel's widgets must exist before the first render, and the destructor
 * cuts the signal before disposing the notifier.
 */
#include "features/watch_list/ui/add/watch_list_add_stocks_screen.h"

#include "core/i18n.h"
#include "features/watch_list/kit/watch_list_icon.h"
#include "features/watch_list/ui/add/watch_list_add_stock_change_notifier.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/lists/sideways_strip.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::watch_list {

WatchListAddStocksScreen::WatchListAddStocksScreen(Services services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("WatchListAddStocksScreen"));
    setAutoFillBackground(true);
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("add_symbol")),
                                       .onBack = [this] { m_services.navigation.pop(); }}));

    const WatchList &list = m_services.notifier->watchList();
    m_members = m_services.memberList(list, {.insets = QMargins(16, 8, 16, 0),
                                             .mode = market::WatchStockMode::adding,
                                             .selectedSymbols = m_services.notifier->symbols(),
                                             .listedSymbols = list.stocks,
                                             .onSelectionChanged =
                                                 [this](const QStringList &selection) {
                                                     m_services.notifier->setSymbols(selection);
                                                 },
                                             .onReorder = {},
                                             .openStock = {}});
    column->addWidget(m_members, 1);

    m_bottom = new QWidget;
    m_bottom->setObjectName(QStringLiteral("watchListAddBottom"));
    // The id selector keeps the background and border off the child widgets, and HexArgb keeps the
    // divider's alpha, which the plain name() drops.
    m_bottom->setStyleSheet(
        QStringLiteral("#watchListAddBottom { background: %1;"
                       " border-top: 1px solid %2; }")
            .arg(theme.scaffoldBackgroundColor.name(), theme.dividerColor.name(QColor::HexArgb)));
    auto *bottom = new QVBoxLayout(m_bottom);
    bottom->setContentsMargins(16, 12, 16, 16);
    // render() fills m_chips, so the strip has to be made first.
    bottom->addWidget(sidewaysStrip(38, m_chips, QMargins(), m_bottom));
    bottom->addSpacing(8);
    m_choose =
        new RoundedTovraButton({.title = {},
                                .onPressed = [this] { m_services.notifier->updateWatchList(); },
                                .textStyle = theme.bodySmall.font()});
    m_choose->setObjectName(QStringLiteral("watchListChoose"));
    m_choose->setMinimumHeight(60);
    bottom->addWidget(m_choose);
    column->addWidget(m_bottom);

    // The list is given the selection too, so that a symbol removed by its chip is no longer
    // selected there.
    connect(m_services.notifier.get(), &CoreChangeNotifier::changed, this, [this] {
        m_members->setSelection(m_services.notifier->symbols());
        render();
    });
    render();
}

WatchListAddStocksScreen::~WatchListAddStocksScreen()
{
    // From here on no change may reach render(), which would rebuild widgets of a screen being
    // destroyed.
    disconnect(m_services.notifier.get(), nullptr, this, nullptr);
    m_services.notifier->dispose();
}

QString WatchListAddStocksScreen::chooseText() const
{
    return m_choose->args().title;
}

void WatchListAddStocksScreen::render()
{
    const QStringList &chosen = m_services.notifier->symbols();
    // With nothing chosen the whole panel is hidden, and the save button with it.
    m_bottom->setVisible(!chosen.isEmpty());
    // Empties the strip, including the stretch added last time. takeAt hands over the layout item
    // but not its widget, so each is removed separately. deleteLater is needed because this can
    // run inside the clicked signal of a button on that very chip.
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    const ThemeData &theme = ThemeModel::current();
    for (const QString &symbol : chosen) {
        auto *chip = new QWidget;
        chip->setObjectName(QStringLiteral("watchListChosenChip"));
        // The 32 px image with 3 px above and below makes a height of 38, so a radius of 19 gives
        // round ends.
        chip->setStyleSheet(QStringLiteral("#watchListChosenChip { background: %1;"
                                           " border-radius: 19px; }")
                                .arg(theme.selectedRowColor.name()));
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(3, 3, 6, 3);
        row->addWidget(new ImageCircleCompany(symbol, 32));
        row->addWidget(new QLabel(symbol));
        auto *remove = new QToolButton;
        remove->setIcon(watchListIcon(QStringLiteral("icons/watch_list/ic_delete.svg")));
        remove->setAutoRaise(true);
        // The symbol is captured by value, as the list behind the loop variable changes when it is
        // removed.
        connect(remove, &QToolButton::clicked, this,
                [this, symbol] { m_services.notifier->removeSymbol(symbol); });
        row->addWidget(remove);
        m_chips->addWidget(chip);
    }
    m_chips->addStretch(1);
    // Changes the title on a copy of the current arguments, so the handler and text style stay.
    RoundedTovraButton::Args choose = m_choose->args();
    choose.title = i18n(QStringLiteral("watch_list_choose_count"),
                        {{QStringLiteral("count"), QString::number(chosen.size())}});
    m_choose->setArgs(std::move(choose));
}

} // namespace tovra::watch_list
