/*
 * Builds the account page: a scrolling column with the banner, the menu rows and a tappable
 * footer, plus a chat button that floats over it when the support hook allows it. The view model
 * holds the data. Its change notification leads to render(), which rebuilds the rows from menu
 * group 1, while a banner tap runs the entry in group 0. Pulling to refresh calls initData(true),
 * and userInfoReloaded passes the news on to the banner.
 */
#include "features/account_tab/ui/account_view.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "features/account_tab/ui/account_banner.h"
#include "features/account_tab/ui/account_rows.h"
#include "features/account_tab/ui/account_view_model.h"
#include "widgets/animation/ripple_anim_widget.h"
#include "widgets/controls/tap_area.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::account_tab {

AccountView::AccountView(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                         QWidget *parent)
    : QWidget(parent)
    , m_viewModel(new AccountViewModel(hooks, navigation, this))
    , m_page(new ScrollPage({.margins = QMargins(0, 0, 0, 24), .spacing = 0}, this))
    , m_banner(nullptr)
    , m_rows(nullptr)
{
    setObjectName(QStringLiteral("accountView"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    new SmartRefresher(m_page, m_viewModel->refreshController());
    connect(&m_viewModel->refreshController(), &RefreshController::refreshRequested, this,
            [this] { m_viewModel->initData(true); });
    // The banner's badge follows the user information a refresh read.
    connect(m_viewModel, &AccountViewModel::userInfoReloaded, this, [this] {
        // This connection is made before the banner is created further down, so the pointer can
        // still be null here.
        if (m_banner)
            m_banner->notifier().listenUser();
    });

    // The list paints its own background: the support chat's rings, which repaint many times
    // a second, then only repaint the list beneath them, not every layer down to this view.
    fillBackground(*m_page->content(), theme.scaffoldBackgroundColor);
    QVBoxLayout *column = m_page->column();
    m_banner = new AccountBanner(
        hooks, navigation,
        [this] {
            // The groups are looked up at tap time because generateMenuList() replaces them on
            // each run, and they are empty until initData() has run.
            const auto &groups = m_viewModel->menuGroups();
            if (!groups.isEmpty() && !groups.front().isEmpty() && groups.front().front().onTap)
                groups.front().front().onTap();
        },
        m_page->content());
    column->addWidget(m_banner);
    column->addWidget(makeAccountBand(8, m_page->content()));
    m_rows = new QWidget(m_page->content());
    m_rows->setObjectName(QStringLiteral("accountMenu"));
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    column->addWidget(m_rows);
    column->addSpacing(24);
    auto *footer = new TapArea([this] { m_viewModel->copyUserId(); }, m_page->content());
    footer->setObjectName(QStringLiteral("accountFooter"));
    auto *footerLine = new QVBoxLayout(footer);
    footerLine->setContentsMargins(16, 8, 16, 8);
    // Read once while building; render() later touches the menu rows only.
    auto *footerText = new QLabel(m_viewModel->footerText());
    footerText->setObjectName(QStringLiteral("accountFooterText"));
    footerText->setAlignment(Qt::AlignCenter);
    footerText->setFont(theme.bodyMedium.font());
    QPalette ink = footerText->palette();
    ink.setColor(QPalette::WindowText, theme.unselectedWidgetColor);
    footerText->setPalette(ink);
    footerLine->addWidget(footerText);
    column->addWidget(footer);
    column->addStretch(1);

    // The hook itself may be unset. When there is no chat, m_chat stays null, which placeChat()
    // checks.
    if (hooks.support.supportChatEnabled && hooks.support.supportChatEnabled()) {
        auto *icon = new QLabel;
        icon->setPixmap(QIcon(assetsDir() + QStringLiteral("/images/ic_cs.png")).pixmap(40, 40));
        auto *tap = new TapArea(hooks.support.openSupportChat);
        auto *tapLayout = new QVBoxLayout(tap);
        tapLayout->setContentsMargins(0, 0, 0, 0);
        tapLayout->addWidget(icon);
        // The parent is this view and not the scroll content, so the button keeps its place while
        // the list scrolls. It stands in no layout, hence the raise() and placeChat() below.
        m_chat = new RippleAnimWidget(tap, theme.primaryColor, 3000, this);
        m_chat->setObjectName(QStringLiteral("accountSupportChat"));
        // Room for the first rings around the 40-point button; the outer ones fade beyond it.
        m_chat->setFixedSize(80, 80);
        m_chat->raise();
        placeChat();
    }
    // Connected before initData(), which notifies during the call itself; the other way round the
    // first menu would not be drawn.
    connect(m_viewModel, &CoreChangeNotifier::changed, this, [this] { render(); });
    m_viewModel->initData();
}

AccountView::~AccountView()
{
    // The model is a child, so it is still whole here and is deleted later by the base class
    // destructor.
    m_viewModel->dispose();
}

// Throws away the menu rows and builds them anew from the model. The banner and the footer stay as
// they are.
void AccountView::render()
{
    QLayout *rows = m_rows->layout();
    // A row may be the sender of the tap that rebuilds them: it goes once its event is done.
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            // Hidden at once, since the old row exists until the event loop deletes it and would
            // otherwise show beside the new ones.
            row->hide();
            row->deleteLater();
        }
        // takeAt() hands over the layout item, which does not own the row widget, so the two are
        // freed separately.
        delete item;
    }
    const auto &groups = m_viewModel->menuGroups();
    // Group 0 is the banner entry and group 1 the rows; with fewer groups there is nothing to
    // draw.
    if (groups.size() < 2)
        return;
    const QList<MenuModel> &menu = groups.at(1);
    // The last row gets no divider: with 7 rows, i = 6 gives 7 < 7, which is false.
    for (qsizetype i = 0; i < menu.size(); ++i)
        rows->addWidget(makeAccountMenuRow(menu.at(i), i + 1 < menu.size(), m_rows));
}

void AccountView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChat();
}

// In a 400 by 800 view the 80-point widget moves to x = 400 - 36 - 40 = 324 and y = 800 - 36 - 40
// = 724. Its centre is then at (364, 764), and its last 4 points on the right and at the bottom
// lie outside the view and are clipped.
void AccountView::placeChat()
{
    // The button's centre stands 16 + 20 points from the right and bottom edges.
    if (m_chat)
        m_chat->move(width() - 36 - m_chat->width() / 2, height() - 36 - m_chat->height() / 2);
}

} // namespace tovra::account_tab
