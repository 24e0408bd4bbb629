/*
 * Separates the moves between quiz pages from the navigation service that carries them out,
 * through an interface and one implementation.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/watch_list/data/model/watch_list.h"

namespace tovra {
class NavigationServiceType;
}

namespace tovra::quiz {

using watch_list::QuizResult;

/// The quiz's pages.
class QuizNavigator
{
public:
    virtual ~QuizNavigator() = default;
    [[nodiscard]] virtual NavigationServiceType &navigation() = 0;
    /// Pushes "/quiz".
    virtual void start() = 0;
    // Default arguments of virtual methods follow the static type of the call, so the override
    // repeats this `false`; change both together.
    virtual void toQuizResult(const QuizResult &result, bool isWatchListSaved = false) = 0;
    virtual void toQuizWatchList(const watch_list::WatchList &watchList, bool isWatchListSaved) = 0;
};

PerRequest registryKind(const QuizNavigator *);

class QuizNavigatorImpl final : public QuizNavigator
{
public:
    explicit QuizNavigatorImpl(NavigationServiceType &navigation);

    [[nodiscard]] NavigationServiceType &navigation() override { return m_navigation; }
    void start() override;
    void toQuizResult(const QuizResult &result, bool isWatchListSaved = false) override;
    void toQuizWatchList(const watch_list::WatchList &watchList, bool isWatchListSaved) override;

private:
    // Not owned; the service must outlive the navigator and the pages opened through it.
    NavigationServiceType &m_navigation;
};

} // namespace tovra::quiz
