#pragma once

#include <exception>
#include <functional>

class QObject;

namespace tovra {

/// Shows a launched task's failure to the user where it can (the navigation installs it with its
/// window); `context` is the launching object, alive. True when it showed (and recorded) it.
using LaunchFailurePresenter =
    std::function<bool(const QObject &context, const std::exception_ptr &failure)>;

/// Installs the presenter under `owner`, replacing any other.
void setLaunchFailurePresenter(const void *owner, LaunchFailurePresenter presenter);
/// Removes the presenter when `owner` installed it.
void clearLaunchFailurePresenter(const void *owner);

} // namespace tovra
