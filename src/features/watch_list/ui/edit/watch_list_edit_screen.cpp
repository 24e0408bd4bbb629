/*
 * Builds the edit page of a list: a title bar, the member rows in sorting mode and a bottom bar
 * for select-all and delete. The selection is held here and mirrored into the member list, while
 * the edited order and removals are held by the notifier. Taps and drags come up from the member
 * list through callbacks; a change in the notifier goes back down through its changed signal,
 * which hands the edited symbols to the rows and redraws the labels. Deleting waits for a confirm
 * dialog in a coroutine.
 */
#include "features/watch_list/ui/edit/watch_list_edit_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/watch_list/kit/watch_list_icon.h"
#include "features/watch_list/navigation/watch_list_navigator.h"
#include "features/watch_list/ui/edit/watch_list_edit_change_notifier.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::watch_list {

namespace {

// The arguments are taken by value so that they live in the coroutine frame while the dialog is
// open; references could dangle after the first suspension.
QCoro::Task<> editConfirmThen(QCoro::Task<bool> asked, QPointer<WatchListEditScreen> screen,
                              QStringList symbols)
{
    const bool confirmed = co_await std::move(asked);
    // The page may have been closed while the question was open; the QPointer is null then and the
    // answer is dropped.
    if (confirmed && screen)
        screen->removeSymbols(symbols);
}

QPushButton *editBarButton(const QString &text, const QColor &color)
{
    auto *button = new QPushButton(text);
    button->setFlat(true);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; }").arg(color.name()));
    return button;
}

} // namespace

WatchListEditScreen::WatchListEditScreen(Services services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("WatchListEditScreen"));
    setAutoFillBackground(true);
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 4, 8, 4);
    auto *add = editBarButton(i18n(QStringLiteral("add")), theme.primaryColor);
    add->setObjectName(QStringLiteral("watchListEditAdd"));
    connect(add, &QPushButton::clicked, this,
            [this] { m_services.navigator.toAddStock(m_services.notifier->watchList()); });
    // Created without text; the render() at the end of the constructor fills in the name.
    m_title = editBarButton({}, palette().color(QPalette::WindowText));
    m_title->setObjectName(QStringLiteral("watchListEditTitle"));
    m_title->setFont(theme.titleMedium.font());
    connect(m_title, &QPushButton::clicked, this,
            [this] { m_services.notifier->requestUpdateWatchList(); });
    auto *done = editBarButton(i18n(QStringLiteral("watch_list_done")), theme.primaryColor);
    done->setObjectName(QStringLiteral("watchListEditDone"));
    connect(done, &QPushButton::clicked, this, [this] { m_services.notifier->updateWatchList(); });
    bar->addWidget(add);
    bar->addWidget(m_title, 1);
    bar->addWidget(done);
    column->addLayout(bar);

    const WatchList &list = m_services.notifier->watchList();
    m_members = m_services.memberList(
        list.copyWith({.symbols = m_services.notifier->symbols()}),
        {.insets = QMargins(16, 8, 16, 8),
         .mode = market::WatchStockMode::sorting,
         .selectedSymbols = m_selection,
         .listedSymbols = {},
         .onSelectionChanged =
             [this](const QStringList &selection) {
                 // The member list has already changed its own marks, so the new selection is just
                 // copied here and not pushed back.
                 m_selection = selection;
                 render();
             },
         .onReorder = [this](const QStringList &order) { m_services.notifier->setSymbols(order); },
         .openStock = {}});
    column->addWidget(m_members, 1);

    auto *bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("watchListEditBottom"));
    bottom->setStyleSheet(
        QStringLiteral("#watchListEditBottom { background: %1;"
                       " border-top: 1px solid %2; }")
            .arg(theme.scaffoldBackgroundColor.name(), theme.dividerColor.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(16, 12, 16, 16);
    auto *selectAll = new QPushButton;
    selectAll->setObjectName(QStringLiteral("watchListSelectAll"));
    selectAll->setFlat(true);
    auto *selectAllRow = new QHBoxLayout(selectAll);
    selectAllRow->setContentsMargins(0, 0, 0, 0);
    m_selectAllMark = new QLabel;
    m_selectAllText = new QLabel;
    selectAllRow->addWidget(m_selectAllMark);
    selectAllRow->addWidget(m_selectAllText);
    selectAll->setMinimumSize(160, 32);
    connect(selectAll, &QPushButton::clicked, this, &WatchListEditScreen::toggleSelectAll);
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("watchListEditDelete"));
    remove->setText(i18n(QStringLiteral("delete")));
    remove->setIcon(watchListIcon(QStringLiteral("icons/watch_list/ic_trash_primary.svg")));
    remove->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    remove->setAutoRaise(true);
    remove->setStyleSheet(QStringLiteral("color: %1;").arg(theme.primaryColor.name()));
    connect(remove, &QToolButton::clicked, this, &WatchListEditScreen::deleteSelected);
    row->addWidget(selectAll);
    row->addStretch(1);
    row->addWidget(remove);
    column->addWidget(bottom);

    // Runs for reorders as well as removals. The member list compares the edited symbols with its
    // rows and decides between trimming and a new fetch.
    connect(m_services.notifier.get(), &CoreChangeNotifier::changed, this, [this] {
        const WatchList &shown = m_services.notifier->watchList();
        m_members->setWatchList(shown.copyWith({.symbols = m_services.notifier->symbols()}),
                                m_selection);
        render();
    });
    render();
}

WatchListEditScreen::~WatchListEditScreen()
{
    // Cut the signal before disposing: the lambda above uses m_members and the labels, and this
    // object's own connections would otherwise last until the QObject base is destroyed, after
    // m_services is gone.
    disconnect(m_services.notifier.get(), nullptr, this, nullptr);
    m_services.notifier->dispose();
}

bool WatchListEditScreen::isAllSelected() const
{
    // Comparing counts is enough as long as the selection is a duplicate-free subset of the edited
    // symbols; the order of taps does not matter. With no symbols left it is 0 == 0, so the result
    // is true.
    return m_selection.size() == m_services.notifier->symbols().size();
}

void WatchListEditScreen::toggleSelectAll()
{
    m_selection = isAllSelected() ? QStringList() : m_services.notifier->symbols();
    // setSelection() does not call onSelectionChanged, so the select-all mark has to be redrawn
    // here.
    m_members->setSelection(m_selection);
    render();
}

void WatchListEditScreen::deleteSelected()
{
    if (m_selection.isEmpty()) {
        const ThemeData &theme = ThemeModel::current();
        m_services.navigation.showSnackBar(i18n(QStringLiteral("select_to_delete")),
                                           theme.errorColor);
        return;
    }
    auto asked =
        m_services.navigation.showConfirmDialog(i18n(QStringLiteral("delete_confirmation")));
    // The coroutine gets its own copy of the selection, so the symbols removed are those selected
    // when the question was asked.
    launch(this,
           editConfirmThen(std::move(asked), QPointer<WatchListEditScreen>(this), m_selection));
}

// The argument must not be m_selection itself: it is a reference, and the clear() below would
// empty it before the notifier sees it. The coroutine passes its own copy.
void WatchListEditScreen::removeSymbols(const QStringList &symbols)
{
    // Cleared before remove(), because the changed handler passes m_selection on to the member
    // list and would otherwise bring the removed symbols back as selected.
    m_selection.clear();
    m_members->setSelection({});
    m_services.notifier->remove(symbols);
}

// Redraws the title and the select-all control; the rows are drawn by the member list itself.
void WatchListEditScreen::render()
{
    const ThemeData &theme = ThemeModel::current();
    m_title->setText(i18n(QStringLiteral("watch_list_edit_title"),
                          {{QStringLiteral("name"), m_services.notifier->watchList().name}}));
    const bool all = isAllSelected();
    if (all) {
        m_selectAllMark->setPixmap(
            QPixmap(assetsDir() + QStringLiteral("/icons/watch_list/ic_checked.png"))
                .scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // Drops the ring left by the other branch, which would otherwise surround the check mark.
        m_selectAllMark->setStyleSheet({});
    } else {
        // With the image removed, the label draws an empty ring by its border alone: a radius of
        // 11 is half of the 22 pixel side, which makes the square a circle. The fixed size keeps
        // the label from shrinking without content.
        m_selectAllMark->setPixmap({});
        m_selectAllMark->setFixedSize(22, 22);
        m_selectAllMark->setStyleSheet(
            QStringLiteral("border: 1.5px solid %1; border-radius: 11px;")
                .arg(theme.unselectedWidgetColor.name(QColor::HexArgb)));
    }
    m_selectAllText->setText(
        i18n(all ? QStringLiteral("un_select_all") : QStringLiteral("select all")));
}

} // namespace tovra::watch_list
