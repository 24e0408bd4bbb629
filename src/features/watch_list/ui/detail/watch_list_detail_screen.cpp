/*
 * Shows one list with a title bar, the live member list and a bottom button whose job depends on
 * where the list came from. The notifier's copy of the list is the current one: when it changes,
 * the member list gets it and render() refreshes the title and buttons, and the edit and add
 * actions read it at the moment they run. Whether the list can be edited is fixed at construction,
 * while the copied state can turn on later and then changes both the bottom button and the way
 * back.
 */
#include "features/watch_list/ui/detail/watch_list_detail_screen.h"

#include "core/i18n.h"
#include "features/watch_list/navigation/watch_list_navigator.h"
#include "features/watch_list/ui/detail/watch_list_detail_change_notifier.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/theme/theme_model.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tovra::watch_list {

// m_editable and m_copied read m_args, not the moved-from parameter, so m_args has to stay
// declared before them.
WatchListDetailScreen::WatchListDetailScreen(Args args, Services services, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_services(std::move(services))
    , m_editable(!m_args.watchList.quizResult)
    , m_copied(m_args.isCopied)
{
    setObjectName(QStringLiteral("WatchListDetailScreen"));
    setAutoFillBackground(true);
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_bar = new TovraAppBar({.title = m_args.watchList.name, .onBack = [this] { back(); }});
    auto *edit = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("watch_list_edit")),
         .onPressed = [this] { m_services.navigator.toEdit(m_services.notifier->watchList()); },
         .fillColor = QColor(Qt::transparent),
         .textStyle = theme.titleSmall.font(),
         .textColor = theme.primaryColor});
    edit->setObjectName(QStringLiteral("watchListEditAction"));
    m_edit = edit;
    m_bar->addAction(edit);
    column->addWidget(m_bar);

    m_members = m_services.memberList(
        m_services.notifier->watchList(),
        {.insets = QMargins(16, 8, 16, 8),
         .mode = market::WatchStockMode::live_price,
         .selectedSymbols = {},
         .listedSymbols = {},
         .onSelectionChanged = {},
         .onReorder = {},
         .openStock = [this](const QString &symbol,
                             const std::optional<market::CWDetail> &cwDetail) {
             m_services.navigator.toStockDetail(symbol, cwDetail);
         }});
    column->addWidget(m_members, 1);

    m_bottom = new RoundedTovraButton({.title = {}, .onPressed = [this] { bottomAction(); }});
    m_bottom->setObjectName(QStringLiteral("watchListBottomAction"));
    m_bottom->setMinimumHeight(60);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addWidget(m_bottom);
    column->addLayout(bottom);
    // Set once, since m_editable is const: a list from a quiz result gets no bottom button.
    m_bottom->setVisible(m_editable);

    connect(m_services.notifier.get(), &CoreChangeNotifier::changed, this, [this] {
        m_members->setWatchList(m_services.notifier->watchList());
        render();
    });
    render();
    // The timer is tied to this screen, so destroying it within the 300 ms cancels the move to the
    // add screen.
    if (m_args.openAddStock)
        QTimer::singleShot(kOpenAddStockMs, this, [this] {
            m_services.navigator.toAddStock(m_services.notifier->watchList());
        });
}

WatchListDetailScreen::~WatchListDetailScreen()
{
    disconnect(m_services.notifier.get(), nullptr, this, nullptr);
    m_services.notifier->dispose();
}

void WatchListDetailScreen::render()
{
    const WatchList &list = m_services.notifier->watchList();
    m_bar->setTitle(list.name);
    // The edit action needs a list with at least one symbol; it is hidden for a quiz list and for
    // one that can be or was copied.
    m_edit->setVisible(!list.stocks.isEmpty() && m_editable && !m_args.onCopy && !m_copied);
    RoundedTovraButton::Args bottom = m_bottom->args();
    bottom.title = m_copied ? i18n(QStringLiteral("watch_list_back_to_community"))
                            : i18n(QStringLiteral("add"));
    m_bottom->setArgs(std::move(bottom));
}

void WatchListDetailScreen::bottomAction()
{
    // Tested first because onCopy stays set after a copy: a second press leads to the main tabs
    // and does not copy again.
    if (m_copied) {
        m_services.navigation.popToPath(QLatin1String(routes::kMainTabBar));
        return;
    }
    if (!m_args.onCopy) {
        m_services.navigator.toAddStock(m_services.notifier->watchList());
        return;
    }
    m_args.onCopy();
    // Set before render(), which takes the button's title and the edit action's visibility from
    // it.
    m_copied = true;
    render();
    m_services.navigation.showSnackBar(i18n(QStringLiteral("watch_list_copied")));
}

void WatchListDetailScreen::back()
{
    // After a copy, leaving goes back to the main tabs.
    if (m_copied)
        m_services.navigation.popToPath(QLatin1String(routes::kMainTabBar));
    else
        m_services.navigation.pop();
}

} // namespace tovra::watch_list
