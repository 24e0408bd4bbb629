/*
 * Lays out the portfolio tab: a bar with share, title and eye, and below it either the two tab
 * pages or a load error. The constructor builds everything once and wires clicks, scrolling and
 * pulls to the notifier; render() reads the notifier back and switches the body, the title and the
 * eye. Scrolling the statistics page reports to the notifier, whose showTitleBalance() decides
 * whether the title is the word or the total. The last title state and eye state are remembered,
 * so that a render which changes neither starts no fade and loads no icon.
 */
#include "features/portfolio/ui/portfolio_screen_v2.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/portfolio/ui/portfolio_assets.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_investing_page.h"
#include "features/portfolio/ui/portfolio_profit_loss_v2.h"
#include "features/portfolio/ui/portfolio_render_when_seen.h"
#include "features/portfolio/ui/portfolio_sharing.h"
#include "features/portfolio/ui/portfolio_stock_distribution.h"
#include "features/portfolio/ui/portfolio_ui_parts.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tovra::portfolio {

namespace {

const QColor kBrandBlue(palette::kNavy);

constexpr int kAppBarIconSize = 22;

QIcon appBarIcon(const QString &asset)
{
    // The two parts are joined as they are, so the asset path has to begin with a slash.
    return QIcon(assetsDir() + asset);
}

QToolButton *appBarButton(const QString &asset, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIconSize(QSize(kAppBarIconSize, kAppBarIconSize));
    // An empty asset leaves the button without a picture. The eye is made this way, because its
    // picture depends on the hidden state and is set in render().
    if (!asset.isEmpty())
        button->setIcon(appBarIcon(asset));
    return button;
}

ShadowDefaultCard *card(QWidget *child, QWidget *parent)
{
    // The card adds no padding of its own, so the space around the content is up to the child's
    // margins.
    return new ShadowDefaultCard({.child = child, .padding = QMargins(0, 0, 0, 0)}, parent);
}

} // namespace

PortfolioScreenV2::PortfolioScreenV2(PortfolioChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    fillBackground(*this, ThemeModel::current().scaffoldBackgroundColor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QWidget(this);
    fillBackground(*bar, kBrandBlue);
    bar->setFixedHeight(56);
    auto *barRow = new QHBoxLayout(bar);
    auto *share = appBarButton(QStringLiteral("/icons/portfolio/ic_share.svg"), bar);
    share->setAccessibleName(i18n(QStringLiteral("portfolio_share")));
    share->setObjectName(QStringLiteral("portfolioShare"));
    // Without a wallet goSharing() returns at once, so a click before the first load does nothing.
    connect(share, &QToolButton::clicked, this, [this] { goSharing(m_notifier); });
    barRow->addWidget(share);
    m_titleBox = new QWidget(bar);
    m_titleBox->setObjectName(QStringLiteral("portfolioTitleBox"));
    auto *titleRow = new QHBoxLayout(m_titleBox);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(8);
    titleRow->addStretch();
    m_title = new QLabel(m_titleBox);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    m_title->setFont(ThemeModel::current().titleMedium.font());
    titleRow->addWidget(m_title);
    m_titlePercent = new QLabel(m_titleBox);
    m_titlePercent->setObjectName(QStringLiteral("portfolioTitlePercent"));
    m_titlePercent->setStyleSheet(QStringLiteral("color: white; border: 1px solid white;"
                                                 " border-radius: 6px; padding: 1px 6px;"));
    m_titlePercent->setFont(ThemeModel::current().bodySmall.font());
    titleRow->addWidget(m_titlePercent);
    titleRow->addStretch();
    barRow->addWidget(m_titleBox, 1);
    // The total and the word fade into each other as the page scrolls past the total.
    auto *fade = new QGraphicsOpacityEffect(m_titleBox);
    fade->setOpacity(1);
    // The effect sits on the box and not on a label, so the title and the percent beside it fade
    // as one. The box takes ownership of the effect.
    m_titleBox->setGraphicsEffect(fade);
    m_titleFade = new QPropertyAnimation(fade, "opacity", this);
    m_titleFade->setDuration(kTitleFadeMs);
    m_titleFade->setEasingCurve(QEasingCurve::OutCubic);
    // Each run goes from transparent to opaque. render() sets the new text right after starting
    // it, so it is the new text that fades in.
    m_titleFade->setStartValue(0.0);
    m_titleFade->setEndValue(1.0);
    m_eye = appBarButton({}, bar);
    m_eye->setObjectName(QStringLiteral("portfolioEye"));
    // The click changes the notifier alone; the picture follows in render(), which reads
    // isHidden().
    connect(m_eye, &QToolButton::clicked, this, [this] { m_notifier.updateHideValue(); });
    barRow->addWidget(m_eye);
    column->addWidget(bar);

    // A failed load takes the place of the tabs: figures it did not bring would read as zeros.
    m_body = new QStackedWidget(this);
    column->addWidget(m_body, 1);
    auto *loaded = new QWidget(m_body);
    auto *loadedColumn = new QVBoxLayout(loaded);
    loadedColumn->setContentsMargins(0, 0, 0, 0);
    loadedColumn->setSpacing(0);
    // This page has to be added first: render() reaches it as m_body->widget(0).
    m_body->addWidget(loaded);
    m_loadError = new ErrorRetryNormal([this] { launch(&m_notifier, m_notifier.refreshData()); },
                                       QStringLiteral("portfolio_load_failed"), m_body);
    m_loadError->setObjectName(QStringLiteral("portfolioLoadError"));
    m_body->addWidget(m_loadError);

    // The labels stand in the order in which the pages are added to m_pages below, 0 for
    // statistics and 1 for securities, since setCurrentTab() uses one index for both.
    m_tabs = new TovraTabBar({i18n(QStringLiteral("portfolio_tab_statistics")),
                              i18n(QStringLiteral("portfolio_tab_securities"))},
                             false, loaded);
    loadedColumn->addWidget(m_tabs);
    m_pages = new QStackedWidget(loaded);
    loadedColumn->addWidget(m_pages, 1);

    m_statistics = new ScrollPage({.margins = QMargins(16, 12, 16, 12), .spacing = 12}, m_pages);
    m_statistics->column()->addWidget(
        card(new PortfolioAssets(m_notifier), m_statistics->content()));
    m_statistics->column()->addWidget(
        card(new PortfolioProfitLossV2(m_notifier), m_statistics->content()));
    m_statistics->column()->addWidget(
        card(new PortfolioStockDistribution(m_notifier), m_statistics->content()));
    // The stretch takes the height left over, so that short content stays at the top.
    m_statistics->column()->addStretch();
    m_pages->addWidget(m_statistics);
    new SmartRefresher(m_statistics, m_notifier.statisticsRefreshController());
    // Of the two pages, this one alone reports its scroll position, so scrolling the securities
    // page does not reach the notifier from here.
    connect(m_statistics->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { m_notifier.onScrolled(value); });

    m_securities = new ScrollPage({.margins = QMargins(0, 0, 0, 0), .spacing = 0}, m_pages);
    m_investing = new PortfolioInvestingPage(m_notifier, m_securities->content());
    m_securities->column()->addWidget(m_investing);
    m_pages->addWidget(m_securities);
    new SmartRefresher(m_securities, m_notifier.investingRefreshController());

    // A pull on either page asks for the same refreshData() as the retry button of the error view.
    for (RefreshController *controller :
         {&m_notifier.statisticsRefreshController(), &m_notifier.investingRefreshController()})
        connect(controller, &RefreshController::refreshRequested, this,
                [this] { launch(&m_notifier, m_notifier.refreshData()); });

    connect(m_tabs, &TovraTabBar::currentChanged, this,
            [this](int index) { setCurrentTab(index); });
    new PortfolioRenderWhenSeen(*this, m_notifier, [this] { render(); });
    render();
}

void PortfolioScreenV2::setCurrentTab(int index)
{
    // Sets the bar as well as the pages, so they agree whether the call comes from a tap on the
    // bar or from other code.
    m_tabs->setCurrentIndex(index);
    m_pages->setCurrentIndex(index);
}

// Brings the body, the title and the eye in line with the notifier. It runs once from the
// constructor and then for changes passed on by PortfolioRenderWhenSeen.
void PortfolioScreenV2::render()
{
    const bool failed = m_notifier.loadFailed();
    m_body->setCurrentWidget(failed ? static_cast<QWidget *>(m_loadError) : m_body->widget(0));
    // A failed load forces the plain title even when the page was scrolled, since the figures are
    // then off the screen.
    const bool scrolled = m_notifier.showTitleBalance() && !failed;
    // On the first render the optional is empty, so the title appears without a fade. Later the
    // fade runs when the state turns, not on each price change.
    if (m_titleShowsBalance && *m_titleShowsBalance != scrolled) {
        // Starting an animation that is still running has no effect, so it is stopped first to
        // begin again from transparent.
        m_titleFade->stop();
        m_titleFade->start();
    }
    m_titleShowsBalance = scrolled;
    m_titlePercent->setVisible(scrolled);
    if (scrolled) {
        const double percent =
            m_notifier.wallet() ? m_notifier.wallet()->totalPercentProfitLoss() : 0;
        // The arrow carries the sign, which is why the absolute value is printed: -3.2 gives "▼ "
        // and the text of 3.2, while 0 gets no arrow.
        const QString arrow =
            percent > 0 ? QStringLiteral("▲ ") : (percent < 0 ? QStringLiteral("▼ ") : QString());
        m_title->setText(moneyText(double(m_notifier.totalAsset()), false));
        m_titlePercent->setText(arrow + percentText(std::abs(percent)));
    } else {
        m_title->setText(i18n(QStringLiteral("portfolio_title")));
    }
    // Crossed while the figures are hidden, as on the home's balance card.
    if (m_eyeCrossed != m_notifier.isHidden()) {
        // An empty optional differs from both true and false, so the first render gets here and
        // gives the eye its first picture.
        m_eyeCrossed = m_notifier.isHidden();
        m_eye->setIcon(appBarIcon(*m_eyeCrossed ? QStringLiteral("/icons/home/ic_eye_off.svg")
                                                : QStringLiteral("/icons/home/ic_eye.svg")));
    }
}

} // namespace tovra::portfolio
