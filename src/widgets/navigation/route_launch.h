#pragma once

#include <QCoroTask>

#include <any>

class QObject;

namespace tovra {

/// Runs a push (or any route task) without waiting for the route's result, for callers that
/// only navigate. A failure, such as a wrong route argument, is recorded under `context`.
void launchRoute(const QObject *context, QCoro::Task<std::any> task);

} // namespace tovra
