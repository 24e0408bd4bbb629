/*
 * Shows the suggested stocks and, if the list is not stored yet, a button that saves it. The stock
 * view comes from a hook, with a plain label in its place when there is none. Pressing the button
 * creates a view model for that one save and launches its coroutine.
 */
#include "features/quiz/ui/result/quiz_watch_list_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "features/quiz/navigation/quiz_navigator.h"
#include "features/quiz/quiz_injector.h"
#include "features/quiz/ui/result/quiz_watch_list_view_model.h"
#include "features/quiz/ui/shared/quiz_screen_wrapper.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::quiz {

QuizWatchListScreen::QuizWatchListScreen(watch_list::WatchList watchList, bool isWatchListSaved,
                                         QuizNavigator &navigator, QWidget *parent)
    : QWidget(parent), m_watchList(std::move(watchList))
{
    setObjectName(QStringLiteral("QuizWatchListScreen"));
    // The hook may be unset or may return null; either way the symbols are shown as text, such as
    // "AAA, BBB".
    QWidget *stocks = quizHooks().stockView ? quizHooks().stockView(m_watchList) : nullptr;
    if (!stocks)
        stocks = new QLabel(m_watchList.stocks.join(QStringLiteral(", ")));
    stocks->setObjectName(QStringLiteral("quizStockView"));
    // For a stored list m_save stays null, and the wrapper below is given that null as its button.
    if (!isWatchListSaved) {
        m_save = new RoundedTovraButton({.title = i18n(QStringLiteral("add_into_stock_list")),
                                         .onPressed = [this] { save(); }});
        m_save->setObjectName(QStringLiteral("quizSaveWatchList"));
    }
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new QuizScreenWrapper(
        {.title = i18n(QStringLiteral("stock_list")), .body = stocks, .bottomButton = m_save},
        navigator.navigation(), this));
}

// Defined here because destroying the unique_ptr needs the complete view model type, which the
// header only declares.
QuizWatchListScreen::~QuizWatchListScreen() = default;

void QuizWatchListScreen::save()
{
    ekyc::EkycTracking::trackNewOnboardingQuizSave();
    // Kept in a member so that it outlives this call; another press replaces it, and the coroutine
    // already running relies on its own local copies.
    m_saving = quizInjector().create<QuizWatchListViewModel>();
    launch(this, m_saving->saveWatchList(m_watchList));
}

} // namespace tovra::quiz
