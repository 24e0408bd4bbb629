/*
 * Shows the flexible and the fixed transactions as two tabs that can be tapped or swiped. A pull
 * in a tab goes through that tab's RefreshController to the model, and the model's changed signal
 * leads to render(), which builds new cards for both tabs and hands them to display(). The tab bar
 * and the page view follow each other through a pair of connections. The screen owns the model,
 * and the tab pages refer to the model's controllers, so the pages have to be destroyed first.
 */
#include "features/saving_product/ui/sv_product_history/sv_product_history.h"

#include "core/i18n.h"
#include "features/saving_product/ui/screen/fixed/fixed_transaction_card.h"
#include "features/saving_product/ui/screen/main/sv_product_history_overview.h"
#include "features/saving_product/ui/sv_product_history/saving_transaction_change_notifier.h"
#include "features/saving_product/ui/widget/sv_card_shadow.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "features/saving_product/ui/widget/sv_product_app_bar.h"
#include "features/saving_product/ui/widget/sv_product_card_empty.h"
#include "features/saving_product/ui/widget/sv_product_wrapper.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/page_controller.h"
#include "widgets/lists/page_view.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

/// The interest card's placeholder while a tab's first page loads.
QWidget *historyCardSkeleton()
{
    // Uses the padding, corner radius and bottom gap of SvProductHistoryCard, so the page shifts
    // little when the real rows replace it.
    auto *row = new QWidget();
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout();
    left->setSpacing(0);
    left->addWidget(new BoxSkeleton({.width = 100, .height = 21}));
    left->addStretch();
    left->addWidget(new BoxSkeleton({.width = 70, .height = 18}));
    line->addLayout(left);
    line->addStretch();
    // Aligned to the bottom because the date stands at the right of the card's second line.
    line->addWidget(new BoxSkeleton({.width = 70, .height = 18}), 0, Qt::AlignBottom);
    return new SvCardShadow({.child = row,
                             .margin = QMargins(0, 0, 0, 8),
                             .padding = QMargins(16, 12, 16, 12),
                             .cornerRadius = 16});
}

/// One tab: placeholders, the empty card, or the list with its pull-to-refresh.
class HistoryPage final : public QWidget
{
public:
    HistoryPage(RefreshController &controller, std::function<void()> refresh,
                std::function<void()> more, QWidget *parent)
        : QWidget(parent), m_controller(controller), m_column(new QVBoxLayout(this))
    {
        // SvProductHistory keeps plain pointers to both pages and calls display() on each of them
        // whichever tab is showing, so a page has to survive being off screen.
        setProperty(PageView::kKeepAlive, true);
        hide();
        m_column->setContentsMargins(0, 0, 0, 0);
        // With this page as the context object, Qt drops the connection when the page is
        // destroyed, even though the controller lives on in the model.
        connect(&controller, &RefreshController::refreshRequested, this,
                [refresh = std::move(refresh)] { refresh(); });
        connect(&controller, &RefreshController::loadRequested, this,
                [more = std::move(more)] { more(); });
    }

    // Replaces the whole body on each call. The cards come without a parent and are adopted only
    // in the list branch, so a caller that passes loading as true should pass no cards.
    void display(bool loading, const QList<QWidget *> &cards, bool canLoadMore)
    {
        // The old body is hidden at once but deleted later from the event loop, so a handler of
        // one of its widgets that is still running can finish. Both pointers are cleared because
        // the loading and empty branches create no refresher.
        if (m_body) {
            m_column->removeWidget(m_body);
            m_body->hide();
            m_body->deleteLater();
            m_body = nullptr;
            m_refresher = nullptr;
        }
        const int margin = 16;
        if (loading) {
            auto *placeholders = new QWidget();
            auto *column = new QVBoxLayout(placeholders);
            column->setContentsMargins(margin, margin, margin, margin);
            for (int i = 0; i < 4; ++i)
                column->addWidget(historyCardSkeleton());
            column->addStretch();
            m_body = placeholders;
        } else if (cards.isEmpty()) {
            auto *empty = new QWidget();
            auto *column = new QVBoxLayout(empty);
            column->addStretch();
            column->addWidget(new SvProductCardEmpty());
            column->addStretch(2);
            empty->setObjectName(QStringLiteral("history_empty"));
            m_body = empty;
        } else {
            auto *scroll =
                new ScrollPage({.margins = QMargins(margin, margin, margin, margin), .spacing = 8});
            scroll->column()->addWidget(
                svLabel(i18n(QStringLiteral("sv_latest")), 16, 600, Qt::black, scroll->content()));
            for (QWidget *card : cards)
                scroll->column()->addWidget(card);
            // Takes up the spare height, so a short list stays at the top.
            scroll->column()->addStretch();
            // The refresher is created anew with each list, which is how a changed canLoadMore
            // takes effect: once the model has received an empty page, pulling up is switched off.
            m_refresher = new SmartRefresher(scroll, m_controller,
                                             {.enablePullDown = true, .enablePullUp = canLoadMore});
            m_body = scroll;
        }
        m_column->addWidget(m_body);
    }

private:
    RefreshController &m_controller;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    SmartRefresher *m_refresher = nullptr;
};

} // namespace

// The starting tab is forced into 0 to 1: no value gives 0, -1 gives 0 and 5 gives 1.
SvProductHistory::SvProductHistory(std::unique_ptr<SavingTransactionChangeNotifier> model,
                                   std::optional<int> initialTab, NavigationServiceType &navigation,
                                   QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_navigation(navigation)
    , m_tabs(new TovraTabBar({i18n(QStringLiteral("sv_history_tab_daily")),
                              i18n(QStringLiteral("sv_history_tab_two_months"))}))
    , m_pageController(new PageController(std::clamp(initialTab.value_or(0), 0, 1), this))
    , m_pages(new PageView(*m_pageController))
{
    setObjectName(QStringLiteral("sv_product_history"));
    auto *content = new QWidget();
    auto *page = new QVBoxLayout(content);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto *back = new AppBarBackButton(Qt::white);
    connect(back, &QAbstractButton::clicked, this, [this] { m_navigation.pop(); });
    page->addWidget(new SvProductAppBar(back, i18n(QStringLiteral("sv_history_title"))));
    auto *body = new QWidget();
    body->setObjectName(QStringLiteral("sv_history_body"));
    body->setStyleSheet(QStringLiteral("#sv_history_body { background: %1; }")
                            .arg(palette::css(palette::kSavingPage)));
    body->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabs->setAccent(QColor::fromRgba(palette::kOrange));
    column->addWidget(m_tabs);
    column->addWidget(m_pages, 1);
    page->addWidget(body, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new SvProductWrapper(content));

    // The lambdas below refer to the model object itself, not to this local name, so they stay
    // valid after the constructor returns, for as long as m_model keeps the same object.
    SavingTransactionChangeNotifier &m = *m_model;
    m_history[0] = new HistoryPage(
        *m.flexiRefreshController, [&m] { m.refreshFlexiTransaction(); },
        [&m] { m.getMoreFlexiTransaction(); }, m_pages);
    m_history[1] = new HistoryPage(
        *m.fixedRefreshController, [&m] { m.refreshFixedTransaction(); },
        [&m] { m.getMoreFixedTransaction(); }, m_pages);
    // The page view gets the two existing pages by index and creates none, which lets render()
    // reach the same widgets.
    m_pages->setPages(int(m_history.size()),
                      [this](int index, QWidget *) { return m_history[size_t(index)]; });
    // Set before currentChanged is connected, so opening on the second tab starts no animation.
    m_tabs->setCurrentIndex(m_pageController->initialPage());
    connect(m_tabs, &TovraTabBar::currentChanged, this, [this](int index) {
        // Stops the two connections from chasing each other. After a swipe the page view moves the
        // tab bar, which reports an index that is already the current page, so no new animation
        // begins.
        if (index != m_pages->currentPage())
            m_pageController->animateToPage(index, kPageMs);
    });
    connect(m_pages, &PageView::pageChanged, m_tabs, &TovraTabBar::setCurrentIndex);
    connect(m_model.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    // The model began loading in its own constructor, before this screen was connected, so the
    // first draw reads whatever it holds now, normally the placeholders.
    render();
}

SvProductHistory::~SvProductHistory()
{
    // m_model is a member and is destroyed after this body, so the controllers that the pages
    // refer to still exist while the pages are deleted.
    m_model->dispose();
    // The pages go before the controller that drives them.
    delete m_pages;
}

int SvProductHistory::currentTab() const
{
    return m_pages->currentPage();
}

// Builds both tabs again whichever one changed, so the work grows with all the rows loaded so far.
// The cards have no parent until display() puts them into a list.
void SvProductHistory::render()
{
    const SavingTransactionChangeNotifier &m = *m_model;
    QList<QWidget *> flexi;
    for (const SvProductTransaction &item : m.flexiTransactions)
        flexi << SvProductHistoryCard::fromTransaction(item, nullptr);
    // The cast holds because the constructor puts nothing but HistoryPage objects into m_history;
    // a different page type there would break it without a compile error.
    static_cast<HistoryPage *>(m_history[0])->display(m.isLoadingFlexi, flexi, m.canLoadMoreFlexi);
    QList<QWidget *> fixed;
    for (const SavingFixedTransaction &item : m.fixedTransactions)
        fixed << new FixedTransactionCard(item);
    static_cast<HistoryPage *>(m_history[1])->display(m.isLoadingFixed, fixed, m.canLoadMoreFixed);
}

} // namespace tovra::saving_product
