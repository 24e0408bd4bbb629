/*
 * Puts the contest's overview page together: a scrolling column of banner, rules, terms card,
 * prizes and leaderboard, with an app bar floating above it and, depending on the contest and the
 * user, a fixed button below it. The contents and the button's action are chosen in the
 * constructor from MoxConfig and the user's registration. banner() stores the banner's height,
 * which onScroll() later uses to switch the bar between transparent and filled. A tap on the
 * button goes through onBottomAction(), and registration must first pass the verification hook.
 */
#include "features/mox/ui/overview/mox_overview_screen.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/domain/mox_tracking.h"
#include "features/mox/mox_injector.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/controls/mox_count_down_overview.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_cards.h"
#include "features/mox/ui/mox_ui_hooks.h"
#include "features/mox/ui/overview/mox_overview_parts.h"
#include "features/mox/ui/register/mox_register_parts.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// The built-in banner: the night stadium, the trophy and the contest's name.
class BannerArt final : public QWidget
{
public:
    explicit BannerArt(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("moxBannerArt"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintMoxStadium(painter, QRectF(rect()));
        const double w = width();
        const double h = height();
        // A cup on a stem and base, gold with a lighter rim.
        const QPointF centre(w / 2, h * 0.36);
        // Half the bowl's width, and the unit for the trophy's other offsets. On a 375 by 375
        // banner it is 56.25, around a centre at (187.5, 135).
        const double cup = w * 0.15;
        QLinearGradient gold(centre - QPointF(cup, 0), centre + QPointF(cup, 0));
        gold.setColorAt(0, QColor::fromRgba(c::kBronze));
        gold.setColorAt(0.5, QColor::fromRgba(c::kGoldLight));
        gold.setColorAt(1, QColor::fromRgba(c::kGold));
        QPainterPath bowl;
        // A flat rim from left to right, then two mirrored curves that meet at the bottom centre;
        // the second ends at the starting point and closes the outline.
        bowl.moveTo(centre.x() - cup, centre.y() - cup * 0.9);
        bowl.lineTo(centre.x() + cup, centre.y() - cup * 0.9);
        bowl.cubicTo(centre.x() + cup, centre.y() + cup * 0.5, centre.x() + cup * 0.3,
                     centre.y() + cup * 0.7, centre.x(), centre.y() + cup * 0.7);
        bowl.cubicTo(centre.x() - cup * 0.3, centre.y() + cup * 0.7, centre.x() - cup,
                     centre.y() + cup * 0.5, centre.x() - cup, centre.y() - cup * 0.9);
        painter.fillPath(bowl, gold);
        painter.setPen(QPen(QColor::fromRgba(c::kGold), cup * 0.12));
        painter.setBrush(Qt::NoBrush);
        // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock. Starting
        // at 90 degrees and spanning 180 gives the left half of the circle; the other handle
        // starts at -90 for the right half, so both bulge outwards.
        painter.drawArc(
            QRectF(centre.x() - cup * 1.45, centre.y() - cup * 0.8, cup * 0.8, cup * 0.8), 90 * 16,
            180 * 16);
        painter.drawArc(
            QRectF(centre.x() + cup * 0.65, centre.y() - cup * 0.8, cup * 0.8, cup * 0.8), -90 * 16,
            180 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gold);
        // The stem ends 1.2 cup below the centre and the base begins at 1.15, so they overlap and
        // no gap shows between them.
        painter.drawRect(
            QRectF(centre.x() - cup * 0.12, centre.y() + cup * 0.7, cup * 0.24, cup * 0.5));
        painter.drawRoundedRect(
            QRectF(centre.x() - cup * 0.55, centre.y() + cup * 1.15, cup * 1.1, cup * 0.32), 4, 4);
        painter.setPen(QColor::fromRgba(c::kPnlYellow));
        painter.setFont(ctl::font(int(w * 0.09), 900));
        // On a 375 by 375 banner the trophy's base ends near 218 and this band starts at 232.5, so
        // the name stays clear of it.
        painter.drawText(QRectF(0, h * 0.62, w, h * 0.12), Qt::AlignCenter,
                         QStringLiteral("TOVRA MOXCUP"));
        painter.setPen(Qt::white);
        painter.setFont(ctl::font(int(w * 0.04), 600));
        painter.drawText(QRectF(0, h * 0.73, w, h * 0.07), Qt::AlignCenter,
                         i18n(QStringLiteral("mox_arena_title")));
    }
};

} // namespace

MoxOverviewScreen::MoxOverviewScreen(MoxLeaderboardBloc &leaderboard,
                                     std::unique_ptr<MoxNavigator> navigator, QWidget *parent)
    : QWidget(parent), m_navigator(std::move(navigator))
{
    setObjectName(QStringLiteral("MoxOverviewScreen"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgba(palette::kPageGrey));
    setPalette(colours);
    const MoxConfig &config = moxInjector().get<MoxConfig>();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_scroll = new ScrollPage({}, this);
    column->addWidget(m_scroll, 1);
    auto *page = m_scroll->column();
    // Needs m_scroll to exist, since the banner is parented to its content, and sets
    // m_bannerHeight before onScroll() is connected.
    page->addWidget(banner());
    // Without configuration data the rules are empty and the prize table further down shows only
    // its heading row.
    page->addWidget(new MoxRuleView(config.data() ? config.data()->contestRuleContent : QString(),
                                    m_scroll->content()));
    page->addWidget(new RuleOverview(m_scroll->content()));
    page->addWidget(new MoxPrizeView(
        config.data() ? config.data()->prizes : QList<MoxPrizeConfig>{}, m_scroll->content()));
    // The leaderboard block gets a navigator of its own, as the screen keeps the one it was given.
    page->addWidget(new MoxLeaderboardRegister(leaderboard, moxInjector().create<MoxNavigator>(),
                                               m_scroll->content()));
    page->addSpacing(96);
    page->addStretch(1);

    // afterEvent() is tested first, so the results button appears whether or not the user has
    // registered. Otherwise only an unregistered user gets a button.
    if (config.afterEvent())
        m_action = BottomAction::results;
    else if (!moxUser().hasRegistered())
        m_action = BottomAction::register_;
    if (m_action != BottomAction::none) {
        auto *panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("moxOverviewBottom"));
        panel->setAutoFillBackground(true);
        auto *row = new QVBoxLayout(panel);
        row->setContentsMargins(16, 10, 16, 16);
        m_bottom = new MoxWideButton(
            i18n(m_action == BottomAction::results ? QStringLiteral("mox_see_results")
                                                   : QStringLiteral("mox_register_title")),
            true, [this] { onBottomAction(); }, panel);
        row->addWidget(m_bottom);
        // Added to the outer column and not to the page, so the button stays in place while the
        // page scrolls.
        column->addWidget(panel);
    }

    // Kept out of the layout so that the bar lies over the banner instead of pushing it down;
    // resizeEvent() gives it its geometry.
    m_appBar = new TovraAppBar({.title = {},
                                .onBack = [] { locator().get<NavigationServiceType>().pop(); },
                                .foregroundColor = QColor(Qt::white),
                                .titleStyle = TextStyle{18, 700, 24, Qt::white},
                                .backgroundColor = QColor(Qt::transparent)},
                               this);
    m_appBar->raise();
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &MoxOverviewScreen::onScroll);
}

// Defined here, where MoxNavigator is a complete type, as deleting it through a unique_ptr
// requires.
MoxOverviewScreen::~MoxOverviewScreen() = default;

QWidget *MoxOverviewScreen::banner()
{
    const double width = SizeConfig::screenWidth();
    // The block is taller than the square picture to make room for the countdown: a screen width
    // of 375 gives a height of 469.
    m_bannerHeight = int(width * 469 / 375);
    auto *block = new QWidget(m_scroll->content());
    block->setFixedHeight(m_bannerHeight);
    const MoxConfig &config = moxInjector().get<MoxConfig>();
    const QString url = config.data() ? config.data()->bannerUrl : QString();
    QWidget *picture =
        url.isEmpty() ? static_cast<QWidget *>(new BannerArt(block))
                      : new NetworkImageWithTovraHolder(url, ImageFit::cover, std::nullopt, block);
    picture->setGeometry(0, 0, int(width), int(width));
    auto *countdown = new MoxCountDownOverview(block);
    // Its top a side inset above the banner's lower edge.
    const int inset = 16;
    const int top = int(width) - inset;
    // At width 375 the countdown starts at 359, overlapping the picture by 16, and is 343 wide and
    // 469 - 359 - 4 = 106 high, which leaves 4 free below it.
    countdown->setGeometry(inset, top, int(width) - inset * 2, m_bannerHeight - top - 4);
    return block;
}

void MoxOverviewScreen::onScroll(int offset)
{
    // The title shows only once the banner has scrolled away under the bar.
    const bool collapsed = offset >= m_bannerHeight - TovraAppBar::kHeight;
    m_appBar->setTitle(collapsed ? i18n(QStringLiteral("mox_arena_title_case")) : QString());
    QPalette colours = m_appBar->palette();
    // The fill is what switches the bar's look. The palette colour is set in both states but this
    // background is painted only while the fill is on.
    m_appBar->setAutoFillBackground(collapsed);
    colours.setColor(QPalette::Window, QColor::fromRgba(c::kDarkBlue));
    m_appBar->setPalette(colours);
}

void MoxOverviewScreen::onBottomAction()
{
    if (m_action == BottomAction::results) {
        m_navigator->toLeaderboard();
        MoxTracking::actionTapViewLeaderboard(QStringLiteral("overview-screen-bottom-button"));
    } else if (m_action == BottomAction::register_) {
        // The tap is tracked whether or not the verification lets the user through to
        // registration.
        handleMoxRegister();
        MoxTracking::actionTapRegisterButton();
    }
}

void MoxOverviewScreen::handleMoxRegister()
{
    // An unset hook counts as a refusal, so registration does not open; the test also avoids
    // calling an empty std::function, which would throw.
    const auto &gate = moxUiHooks().navigation.passVerification;
    if (gate && gate(i18n(QStringLiteral("ekyc_incomplete_mesage"))))
        m_navigator->toRegister();
}

void MoxOverviewScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the bar, so without this it would not follow the screen's width.
    m_appBar->setGeometry(0, 0, width(), TovraAppBar::kHeight);
}

} // namespace tovra::mox
