/*
 * Shows a paged list of orders from which one is picked. Pull gestures arrive as signals of the
 * bloc's refresh controller and become bloc events; each state change then leads to `render`,
 * which rebuilds the whole list from the state. The choice is kept as an order id outside the
 * cards, so it survives the rebuilds. Done reads that order again by its id, closes the screen and
 * passes the fresh order to `m_onPicked`.
 */
#include "features/community/editor/ui/create_post/cm_transaction_history_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/buysell/kit/order_simple_card.h"
#include "features/buysell/kit/transaction_simple_card.h"
#include "features/community/community_injector.h"
#include "features/community/editor/cm_create_post_hooks.h"
#include "features/community/editor/ui/create_post/cm_create_post_pickers.h"
#include "features/community/editor/ui/create_post/cm_order_history_bloc.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "widgets/controls/tap_area.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"
#include "widgets/theme/community_create_post_palette.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace editor_colors = palette::community_create_post;

// Enough placeholders to fill the window while the first page loads.
constexpr int kSkeletons = 6;
constexpr int kCheckSize = 20;
// The check mark's column beside each card, and the skeletons' room in its place.
constexpr int kCheckColumn = 36;

} // namespace

// The inner card and the area around it both get `onTap`, so a tap on the card or on the check
// column chooses the order. The base takes a copy, which is why the body may still move it.
CmOrderHistoryCard::CmOrderHistoryCard(const buysell::Order &order, bool selected,
                                       std::function<void()> onTap, QWidget *parent)
    : TapArea(onTap, parent), m_selected(selected)
{
    setObjectName(QStringLiteral("CmOrderHistoryCard"));
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    buysell::OrderSimpleCard::Args card{.order = order, .onTap = std::move(onTap)};
    if (selected)
        card.borderColor = QColor(palette::kPrimary);
    row->addWidget(new buysell::OrderSimpleCard(std::move(card), this), 1);
    auto *check = new QWidget(this);
    check->setObjectName(QStringLiteral("CmOrderHistoryCheck"));
    check->setFixedWidth(kCheckColumn);
    auto *mark = cmSvg(selected ? QStringLiteral("checkbox_active.svg")
                                : QStringLiteral("checkbox_inactive.svg"),
                       QSize(kCheckSize, kCheckSize), check);
    // Leaves taps on the mark to the widgets beneath it.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *centre = new QVBoxLayout(check);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(mark, 0, Qt::AlignCenter);
    row->addWidget(check);
}

CmTransactionHistoryScreen::CmTransactionHistoryScreen(
    std::function<void(const buysell::Order &)> onPicked, NavigationServiceType &navigation,
    QWidget *parent)
    : QWidget(parent)
    , m_onPicked(std::move(onPicked))
    , m_navigation(navigation)
    , m_bloc(communityInjector().create<OrderHistoryBloc>())
{
    setObjectName(QStringLiteral("CmTransactionHistoryScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmTransactionHistoryScreen { background: %1; }")
                      .arg(QColor(editor_colors::kPage).name()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setFixedHeight(48);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 8, 0);
    auto *close = new TapArea([this] { m_navigation.pop(); }, bar);
    close->setObjectName(QStringLiteral("CmTransactionClose"));
    close->setFixedSize(36, 36);
    close->setCursor(Qt::PointingHandCursor);
    auto *icon = cmSvg(QStringLiteral("ic_close.svg"), QSize(20, 20), close);
    icon->move(8, 8);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    barRow->addWidget(close);
    auto *title = pickerLabel(i18n(QStringLiteral("cm_editor_pick_transaction")),
                              TextStyle{16, 700, 24, QColor(editor_colors::kTitle)}, bar);
    title->setAlignment(Qt::AlignCenter);
    barRow->addWidget(title, 1);
    m_done = new TapArea([this] { launch(this, finish()); }, bar);
    m_done->setObjectName(QStringLiteral("CmTransactionDone"));
    m_done->setCursor(Qt::PointingHandCursor);
    auto *doneRow = new QHBoxLayout(m_done);
    doneRow->setContentsMargins(8, 8, 8, 8);
    doneRow->addWidget(pickerLabel(i18n(QStringLiteral("cm_editor_done")),
                                   TextStyle{14, 400, 20, QColor(editor_colors::kActive)}, m_done));
    barRow->addWidget(m_done);
    column->addWidget(bar);

    m_list = new ScrollPage({}, this);
    m_list->setObjectName(QStringLiteral("CmTransactionList"));
    column->addWidget(m_list, 1);
    RefreshController &controller = m_bloc->refreshController();
    // Pulling down stays off until `render` finds a loaded list.
    m_refresher = new SmartRefresher(m_list, controller, {.enablePullDown = false});
    connect(&controller, &RefreshController::refreshRequested, this, [this] { refresh(); });
    connect(&controller, &RefreshController::loadRequested, this, [this] { loadMore(); });
    connect(m_bloc.get(), &CoreBlocBase::stateChanged, this, [this] { render(); });
    // Draws the placeholders from the still empty state. `render` uses both the list and the
    // refresher, so they have to exist by now, and the state signal is connected before the first
    // load is asked for.
    render();
    m_bloc->add(OrderHistoryLoadingEvent{});
}

// The order matters. The signal is cut first, so that closing the bloc cannot call `render` on a
// screen being destroyed. The refresher goes next because it was given the bloc's controller:
// members are destroyed before child widgets, so it could otherwise outlive the controller.
CmTransactionHistoryScreen::~CmTransactionHistoryScreen()
{
    disconnect(m_bloc.get(), nullptr, this, nullptr);
    delete m_refresher;
    m_bloc->close();
}

void CmTransactionHistoryScreen::refresh()
{
    // Paging starts over with the list, so the next pull at the end asks for page 2 again.
    m_page = 1;
    m_bloc->add(OrderHistoryRefreshEvent{});
}

void CmTransactionHistoryScreen::loadMore()
{
    // Answers the pull at once, without a request, so that the controller does not go on waiting
    // for a page.
    if (!m_bloc->state().hasMore) {
        m_bloc->refreshController().loadNoData();
        return;
    }
    ++m_page;
    m_bloc->add(OrderHistoryLoadMoreEvent{m_page});
}

void CmTransactionHistoryScreen::select(const QString &id)
{
    m_selected = id;
    // The tapped card goes with the render; draw once its tap has returned.
    const QPointer<CmTransactionHistoryScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->render();
    });
}

// Does nothing without a choice or without a hook to read the order. If the reading brings no
// order, the screen stays open with the choice kept.
QCoro::Task<> CmTransactionHistoryScreen::finish()
{
    if (!m_selected || m_selected->isEmpty())
        co_return;
    const auto &hook = cmCreatePostHooks().orderDetail;
    if (!hook)
        co_return;
    const QPointer<CmTransactionHistoryScreen> self(this);
    // Copied because another card may be chosen, or the screen may go, while the reading is under
    // way.
    const QString id = *m_selected;
    auto reading = runWithLoadingValue(m_navigation, [hook, id] { return hook(id); });
    const std::optional<buysell::Order> order = co_await std::move(reading);
    // The screen may have been deleted during the wait, so `self` is checked before any member is
    // touched.
    if (!self || !order)
        co_return;
    // Copied out first because `pop` may destroy the screen and `m_onPicked` with it. Nothing
    // after the `pop` uses a member.
    const auto onPicked = m_onPicked;
    m_navigation.pop();
    onPicked(*order);
}

// Replaces the list's content as a whole. No list yet means placeholders, an empty list means the
// notice that there is nothing to pick, and otherwise there is a card for each order.
void CmTransactionHistoryScreen::render()
{
    // These pointers belong to the content about to be replaced, so they are dropped before the
    // new cards are added.
    m_rows.clear();
    auto *content = new QWidget();
    auto *rows = new QVBoxLayout(content);
    // No margin on the right: the check column fills that side, and the placeholder rows leave the
    // same 36 pixels free, so the cards do not shift when the orders arrive.
    rows->setContentsMargins(16, 16, 0, 16);
    rows->setSpacing(8);
    const std::optional<QList<buysell::Order>> &orders = m_bloc->state().data;
    if (!orders) {
        for (int i = 0; i < kSkeletons; ++i) {
            auto *line = new QHBoxLayout();
            line->setContentsMargins(0, 0, kCheckColumn, 0);
            line->addWidget(new buysell::TransactionSimpleCardSkeleton(content));
            rows->addLayout(line);
        }
    } else if (orders->isEmpty()) {
        auto *empty = pickerLabel(i18n(QStringLiteral("cm_editor_no_transaction")),
                                  TextStyle{14, 400, 20, QColor(editor_colors::kMuted)}, content);
        empty->setObjectName(QStringLiteral("CmTransactionEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        rows->addSpacing(48);
        rows->addWidget(empty);
    } else {
        for (const buysell::Order &order : *orders) {
            const QString id = order.id;
            // Compared by id, so the chosen order is marked again after a reload or a further
            // page.
            auto *card = new CmOrderHistoryCard(
                order, m_selected && *m_selected == id, [this, id] { select(id); }, content);
            m_rows.append(card);
            rows->addWidget(card);
        }
    }
    // Takes up the spare height, so a short list stays at the top with its cards unstretched.
    rows->addStretch(1);
    m_list->setContent(content);
    // Pulling is offered once the list is there; more only while pages remain.
    m_refresher->setEnablePullDown(orders.has_value());
    m_refresher->setEnablePullUp(orders && !orders->isEmpty() && m_bloc->state().hasMore);
}

} // namespace tovra::community
