#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::watch_list {
struct QuizResult;
}

namespace tovra::quiz {

/// "/quiz": a new quiz page with a view model of its own.
void registerQuizPages(RouteTable &table);
/// The result of a quiz taken before, whose suggested list is already saved.
void openStoredQuizResult(const watch_list::QuizResult &result);

} // namespace tovra::quiz
