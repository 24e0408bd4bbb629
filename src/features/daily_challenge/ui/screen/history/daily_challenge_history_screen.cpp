/*
 * Builds the prize history page: an app bar, two tab buttons and a stack with the daily and the
 * weekly page, both fed by the one history holder and the one detail holder created here. A tap on
 * a tab goes through selectTab(), which tells the history holder, switches the stack and restyles
 * the buttons. The pages listen to the history holder themselves, so loading starts only once they
 * exist.
 */
#include "features/daily_challenge/ui/screen/history/daily_challenge_history_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/daily_challenge/ui/bloc/challenge_history_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_history_detail_cubit.h"
#include "features/daily_challenge/ui/screen/history/daily_challenge_history_tab.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_background.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::daily_challenge {

DailyChallengeHistoryScreen::DailyChallengeHistoryScreen(Args args,
                                                         NavigationServiceType &navigation,
                                                         QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("DailyChallengeHistoryScreen"));
    m_history = new ChallengeHistoryCubit(m_args.repository, *m_args.publicWindow, this);
    m_detail = new ChallengeHistoryDetailCubit(m_args.repository, *m_history, this);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto *background = new DailyChallengeBackground(this);
    page->addWidget(background);
    auto *column = new QVBoxLayout(background);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("challenge_history_title")),
                                       .onBack = [&navigation] { navigation.pop(); }},
                                      background));
    auto *tabs = new QHBoxLayout;
    tabs->setContentsMargins(16, 0, 16, 0);
    const QStringList titles{i18n(QStringLiteral("challenge_history_daily")),
                             i18n(QStringLiteral("challenge_history_weekly"))};
    // Button i opens page i: 0 is daily and 1 is weekly, the order in which the pages are added to
    // the stack below.
    for (int i = 0; i < titles.size(); ++i) {
        auto *tab = new QPushButton(titles[i], background);
        tab->setObjectName(QStringLiteral("challengeHistoryTab"));
        tab->setFlat(true);
        tab->setCursor(Qt::PointingHandCursor);
        connect(tab, &QPushButton::clicked, this, [this, i] { selectTab(i); });
        m_tabs.append(tab);
        tabs->addWidget(tab, 1);
    }
    column->addLayout(tabs);
    m_pages = new QStackedWidget(background);
    const ChallengeViewer viewer{m_args.identityUid, m_args.fullName};
    m_pages->addWidget(new DailyChallengeHistoryTab(false, *m_history, *m_detail, viewer, m_pages));
    m_pages->addWidget(new DailyChallengeHistoryTab(true, *m_history, *m_detail, viewer, m_pages));
    column->addWidget(m_pages, 1);
    // Has to follow the filling of m_tabs and m_pages, since it uses both.
    selectTab(0);
    launch(this, m_history->init());
}

// The holders are children of the screen and are deleted by the base destructor after this body,
// so both are still alive here. The detail holder was given the history holder and is closed
// before it.
DailyChallengeHistoryScreen::~DailyChallengeHistoryScreen()
{
    m_detail->close();
    m_history->close();
}

void DailyChallengeHistoryScreen::push(NavigationServiceType &navigation, Args args)
{
    launchRoute(nullptr,
                navigation.pushPage(new DailyChallengeHistoryScreen(std::move(args), navigation)));
}

// Gives null for an index without a page, because widget() returns null there and the cast passes
// it on.
DailyChallengeHistoryTab *DailyChallengeHistoryScreen::tab(int index) const
{
    return qobject_cast<DailyChallengeHistoryTab *>(m_pages->widget(index));
}

void DailyChallengeHistoryScreen::selectTab(int index)
{
    m_history->changeTab(index);
    m_pages->setCurrentIndex(index);
    const ThemeData &theme = ThemeModel::current();
    for (int i = 0; i < m_tabs.size(); ++i) {
        const bool selected = i == index;
        // Unselected tabs keep a 2px border in a transparent colour, so the button's height does
        // not change with the selection.
        m_tabs[i]->setStyleSheet(
            QStringLiteral(
                "QPushButton { border: none; border-bottom: 2px solid %1; padding: 10px; "
                "color: %2; font-weight: %3; }")
                .arg(selected ? theme.primaryColor.name() : QStringLiteral("transparent"),
                     selected ? theme.primaryColor.name() : palette::css(palette::kTextMuted),
                     selected ? QStringLiteral("700") : QStringLiteral("400")));
    }
}

} // namespace tovra::daily_challenge
