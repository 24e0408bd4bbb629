#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::quiz {

/// "/quiz": a new quiz page with a view model of its own.
void registerQuizPages(RouteTable &table);

} // namespace tovra::quiz
