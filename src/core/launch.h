#pragma once

#include <QCoroTask>

class QObject;

namespace tovra {

/// Starts a top-level task from a Qt callback. Nothing escapes: an exception that ends the task
/// is logged and recorded under the class name of `context`.
void launch(const QObject *context, QCoro::Task<> task);

} // namespace tovra
