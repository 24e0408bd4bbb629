/*
 * Assembles the flexible plan's page and connects it to a bloc that it uses but does not own.
 * Opening the page, pulling to refresh and the retry button all send the same GetAccountEvent. The
 * answer comes back through stateChanged, which ends the refresh indicator and calls render() to
 * choose between the content and the failure view and to pass the state to the card and the
 * history.
 */
#include "features/saving_product/ui/screen/main/sv_product_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "features/saving_product/ui/screen/main/sv_over_view_card.h"
#include "features/saving_product/ui/screen/main/sv_product_history_overview.h"
#include "features/saving_product/ui/widget/sv_dialogs.h"
#include "features/saving_product/ui/widget/sv_product_overview.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/theme/palette.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::saving_product {

SvProductScreen::SvProductScreen(SvProductBloc &bloc, NavigationServiceType &navigation,
                                 QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_navigation(navigation)
    , m_refresh(new RefreshController(this))
    , m_card(new SvOverViewCard(
          bloc, [this] { launch(this, m_navigation.showDialogPage(new SvTutorialDialog())); }))
    , m_history(new SvProductHistoryOverview(bloc.navigator()))
    , m_unsubscribe(new QPushButton(i18n(QStringLiteral("sv_unsubscribe"))))
{
    auto *body = new QWidget();
    body->setObjectName(QStringLiteral("sv_product_body"));
    // The rule is tied to the object name, so the background is not inherited by the widgets
    // inside.
    body->setStyleSheet(QStringLiteral("#sv_product_body { background: %1; }")
                            .arg(palette::css(palette::kPageTint)));
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_content = new QWidget();
    // The content and the failure view share this column with equal stretch. A hidden widget takes
    // no room in a layout, so whichever one is visible fills the page.
    outer->addWidget(m_content, 1);
    m_failure = new ErrorRetryNormal([this] { m_bloc.add(GetAccountEvent{}); },
                                     QStringLiteral("sv_load_failed"));
    m_failure->hide();
    outer->addWidget(m_failure, 1);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The card stays outside the scroll page, so only the history below it moves.
    column->addWidget(m_card);
    auto *scroll = new ScrollPage({.margins = QMargins(16, 16, 16, 16)});
    scroll->column()->addWidget(m_history);
    scroll->column()->addStretch();
    column->addWidget(scroll, 1);
    // Pulling up is off because the history here is a short excerpt with no further pages to load.
    new SmartRefresher(scroll, *m_refresh, {.enablePullDown = true, .enablePullUp = false});
    connect(m_refresh, &RefreshController::refreshRequested, this,
            [this] { m_bloc.add(GetAccountEvent{}); });

    m_unsubscribe->setObjectName(QStringLiteral("sv_unsubscribe_open"));
    m_unsubscribe->setMinimumHeight(48);
    m_unsubscribe->setCursor(Qt::PointingHandCursor);
    m_unsubscribe->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border: none; border-radius: 8px; "
                       "font-size: 14px; font-weight: 700;")
            .arg(palette::css(palette::kChipFill), palette::css(palette::kTextMuted)));
    connect(m_unsubscribe, &QPushButton::clicked, this, [this] { unsubscribe(); });
    auto *bottom = new QVBoxLayout();
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addWidget(m_unsubscribe);
    column->addLayout(bottom);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new SvProductOverview(body, true, [this] { m_navigation.pop(); }));

    // Any state that is no longer loading ends the refresh indicator, whatever caused the change,
    // so a pull needs no bookkeeping of its own.
    connect(&m_bloc, &SvProductBloc::stateChanged, this, [this] {
        if (!m_bloc.state().isLoading)
            m_refresh->refreshCompleted();
        render();
    });
    // Sent after the connection above, so that state changes these calls cause reach the page. The
    // render() at the end draws the current state even if no signal has come yet.
    m_bloc.add(GetAccountEvent{});
    m_bloc.listenDataStream();
    render();
}

SvProductScreen::~SvProductScreen()
{
    // The bloc is held by reference, so it must still be alive here; the page calls dispose() but
    // does not delete it.
    m_bloc.dispose();
}

void SvProductScreen::render()
{
    // A failed load offers to try again instead of the card's empty figures.
    m_content->setVisible(!m_bloc.state().loadFailed);
    m_failure->setVisible(m_bloc.state().loadFailed);
    // The card and the history are updated even while hidden, so they are current as soon as the
    // content shows again.
    m_card->render(m_bloc.state());
    m_history->render(m_bloc.state().profile);
}

void SvProductScreen::unsubscribe()
{
    // The time window is checked at the moment of the click, and it decides between the
    // confirmation and the failure dialog. The cast gives both branches the common type QWidget *,
    // which the conditional operator needs.
    QWidget *dialog = m_bloc.timeValid() ? static_cast<QWidget *>(new SvUnSubScribeConfirm(m_bloc))
                                         : new SvUnsubscribeFailure();
    launch(this, m_navigation.showDialogPage(dialog));
}

} // namespace tovra::saving_product
