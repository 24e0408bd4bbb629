/*
 * Builds the bar at the top of the contestant screen: a back button, a summary of wallet value and
 * profit, and a menu with two entries. Changes in the portfolio or the leaderboard rebuild the
 * summary's content, while the scroll offset decides whether it is visible and whether the bar has
 * a background. The two paths are independent, so the content is current by the time scrolling
 * reveals it. Taps are passed on through the actions given at construction.
 */
#include "features/mox/ui/contestant/mox_contestant_app_bar.h"

#include "core/i18n.h"
#include "features/mox/domain/mox_text.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "features/mox/ui/state/mox_portfolio_notifier.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/default_popup_menu.h"
#include "widgets/controls/popup_menu_builder.h"
#include "widgets/controls/popup_menu_route.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

constexpr int kScrolledOffset = 100;

// Three white dots standing one above the other.
class MenuDots final : public TapArea
{
public:
    MenuDots(std::function<void()> onTap, QWidget *parent) : TapArea(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("moxContestantMenu"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // In the fixed 40-pixel height the centres fall at 14, 20 and 26; with a radius of 2 that
        // leaves 2 pixels between neighbouring dots.
        for (int i = -1; i <= 1; ++i)
            painter.drawEllipse(QPointF(width() / 2.0, height() / 2.0 + i * 6), 2, 2);
    }
};

// The key does double duty as object name and translation key, so changing it affects both the
// lookup of the widget and its text.
QWidget *menuItem(const QString &icon, const QString &key, std::function<void()> onTap,
                  QWidget *parent)
{
    auto *item = new TapArea(std::move(onTap), parent);
    item->setObjectName(key);
    item->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(item);
    row->setContentsMargins(12, 10, 16, 10);
    row->setSpacing(8);
    row->addWidget(moxIcon(icon, 18, item));
    row->addWidget(moxLabel(i18n(key), 14, 500, QColor::fromRgba(palette::kTextStrong), item));
    return item;
}

} // namespace

MoxContestantAppBar::MoxContestantAppBar(MoxPortfolioNotifier &portfolio,
                                         MoxLeaderboardBloc &leaderboard, Actions actions,
                                         QWidget *parent)
    : QWidget(parent)
    , m_portfolio(portfolio)
    , m_leaderboard(leaderboard)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("MoxContestantAppBar"));
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    auto *back = new AppBarBackButton(Qt::white, this);
    connect(back, &QAbstractButton::clicked, this, [this] {
        // The action is read at the time of the click, and an empty one makes the button do
        // nothing.
        if (m_actions.back)
            m_actions.back();
    });
    row->addWidget(back);
    // This stretch and the equal one after the summary share the free width, which keeps the
    // summary in the middle between the two buttons.
    row->addStretch(1);
    m_summary = new QWidget(this);
    m_summaryRow = new QHBoxLayout(m_summary);
    m_summaryRow->setContentsMargins(0, 0, 0, 0);
    m_summaryRow->setSpacing(8);
    // The summary stays hidden until toggle() shows it, but renderSummary() fills it all the same.
    m_summary->hide();
    row->addWidget(m_summary);
    row->addStretch(1);
    auto *menu = new PopupMenuBuilder(
        {.anchorBuilder = [](const QVariant &, std::function<void()> open, QWidget *parent)
             -> QWidget * { return new MenuDots(std::move(open), parent); },
         .menuBuilder = [this](const QVariant &, std::function<void(const QVariant &)> select,
                               QWidget *parent) -> QWidget * {
             // The menu closes first; the action follows once it is gone.
             const auto choose = [this, select](int option) {
                 select(option);
                 // The bar is the timer's context object, so the action is dropped if the bar is
                 // destroyed before the event loop gets to it. The option is captured by value
                 // because the menu and its callbacks may be gone by then.
                 QTimer::singleShot(0, this, [this, option] {
                     const auto &action = option == 0 ? m_actions.rules : m_actions.stop;
                     if (action)
                         action();
                 });
             };
             // Option 0 is the rules entry and 1 the stop entry; the numbers must match the choice
             // made in the lambda above. Each item holds its own copy of that lambda, since the
             // local one ends with this function.
             QList<QWidget *> items{
                 menuItem(
                     QStringLiteral("ic_rule.svg"), QStringLiteral("mox_menu_rules"),
                     [choose] { choose(0); }, nullptr),
                 menuItem(
                     QStringLiteral("ic_out.svg"), QStringLiteral("mox_menu_stop"),
                     [choose] { choose(1); }, nullptr)};
             return new DefaultPopupMenu(items, QColor::fromRgba(palette::kBorder), parent);
         },
         .initialValue = {},
         .screenPadding = {},
         .gap = 0},
        this);
    row->addWidget(menu);
    // Having the bar as receiver ends both connections when it is destroyed, so neither source can
    // call into a dead widget.
    connect(&m_portfolio, &CoreChangeNotifier::changed, this, [this] { renderSummary(); });
    connect(&m_leaderboard, &CoreBlocBase::stateChanged, this, [this] { renderSummary(); });
    // The signals report only later changes, so the state that exists now has to be drawn by hand.
    renderSummary();
}

void MoxContestantAppBar::onScroll(int offset)
{
    // The limit itself still counts as unscrolled: an offset of 100 hides the summary, 101 shows
    // it.
    toggle(offset > kScrolledOffset);
}

void MoxContestantAppBar::toggle(bool scrolled)
{
    // Scrolling can report many offsets in a row; only crossing the limit changes visibility and
    // costs a repaint.
    if (scrolled == m_scrolled)
        return;
    m_scrolled = scrolled;
    m_summary->setVisible(scrolled);
    // The background depends on m_scrolled, so the bar itself must be repainted and not just the
    // summary.
    update();
}

void MoxContestantAppBar::renderSummary()
{
    // takeAt() hands the layout item over to the caller, and deleting the item doesn't delete its
    // widget, so both are deleted here. Otherwise old labels would pile up with each change.
    while (QLayoutItem *item = m_summaryRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Reset before the early return below, so a contestant who no longer has a profit figure
    // doesn't keep the old direction.
    m_arrow = 0;
    // Wallet and profit are independent: either can be missing and the other is still shown.
    if (const auto &wallet = m_portfolio.wallet())
        m_summaryRow->addWidget(
            moxLabel(text_helper::formatBalance(wallet->getTotalValue()) + QStringLiteral("đ"), 15,
                     800, Qt::white, m_summary));
    const auto &me = m_leaderboard.state().me;
    if (!me || !me->pnl)
        return;
    const double pnl = *me->pnl;
    // The direction is 1 for a gain, -1 for a loss and 0 for neither: 0.05 reads "▲ +5.000%",
    // -0.05 reads "▼ -5.000%", and 0 reads "0.000%" without an arrow.
    m_arrow = pnl == 0 ? 0 : pnl > 0 ? 1 : -1;
    auto *box = new QLabel(m_summary);
    box->setObjectName(QStringLiteral("moxSummaryPnl"));
    const QString arrow = m_arrow > 0   ? QStringLiteral("▲ ")
                          : m_arrow < 0 ? QStringLiteral("▼ ")
                                        : QString();
    box->setText(arrow + getPnlString(pnl));
    box->setStyleSheet(QStringLiteral("QLabel{color:white;border:1px solid %1;border-radius:4px;"
                                      "padding:1px 6px;font-size:12px;font-weight:700;}")
                           .arg(palette::css(c::kCardBorder)));
    m_summaryRow->addWidget(box);
}

void MoxContestantAppBar::paintEvent(QPaintEvent *)
{
    // Near the top the bar paints nothing, so whatever lies behind it shows through.
    if (!m_scrolled)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(c::kDarkBlue));
}

} // namespace tovra::mox
