/*
 * Runs asynchronous work for a state holder and keeps the outcome away from a holder that is gone.
 * runFuture() records an Operation that the holder and the detached coroutine both own; dispose()
 * or the destructor marks it cancelled, and the coroutine reads that mark after its await, before
 * calling back. The task itself is not stopped: only its callbacks are dropped, errors included.
 * Stream subscriptions are kept apart from the operations and released in dispose().
 */
#include "core/bases/core_change_notifier.h"

#include "core/debug_log.h"
#include "core/i18n.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tovra {

namespace {

// One presenter serves all holders; it starts empty, and until one is set copy() shows no message.
CoreChangeNotifier::SnackBarPresenter &snackBarPresenter()
{
    static CoreChangeNotifier::SnackBarPresenter presenter;
    return presenter;
}

} // namespace

CoreChangeNotifier::CoreChangeNotifier(QObject *parent) : QObject(parent) {}

CoreChangeNotifier::~CoreChangeNotifier()
{
    for (const auto &operation : m_operations)
        operation->cancelled = true;
}

void CoreChangeNotifier::runFuture(QCoro::Task<> task, std::function<void()> onDone,
                                   std::function<void(std::exception_ptr)> onError)
{
    auto operation = keep();
    [[maybe_unused]] auto detached =
        runVoid(std::move(task), operation, std::move(onDone), std::move(onError));
}

// Static, and after the await it touches only the operation record and the callbacks, because the
// holder may be destroyed by then.
QCoro::Task<> CoreChangeNotifier::runVoid(QCoro::Task<> task, std::shared_ptr<Operation> operation,
                                          std::function<void()> onDone,
                                          std::function<void(std::exception_ptr)> onError)
{
    std::exception_ptr error;
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    operation->finished = true;
    if (operation->cancelled)
        co_return;
    if (error)
        onError ? onError(error) : TrackingService::shared().recordError(error);
    else if (onDone)
        onDone();
}

std::shared_ptr<CoreChangeNotifier::Operation> CoreChangeNotifier::keep()
{
    Q_ASSERT_X(!m_disposing, "runFuture", "operations must not change while disposing");
    // Finished records stay until the next call: with three finished and one running, the list
    // goes from four to two, the running one and the new one.
    forgetFinished();
    auto operation = std::make_shared<Operation>();
    // Work begun after dispose() starts out cancelled: the task runs, its callbacks don't.
    operation->cancelled = m_disposed;
    m_operations.push_back(operation);
    return operation;
}

void CoreChangeNotifier::forgetFinished()
{
    std::erase_if(m_operations, [](const auto &operation) { return operation->finished; });
}

void CoreChangeNotifier::listenStream(rx::Subscription subscription)
{
    m_subscriptions.add(std::move(subscription));
}

void CoreChangeNotifier::cancelAllStream()
{
    m_subscriptions.clear();
}

void CoreChangeNotifier::trackError(std::exception_ptr error)
{
    TrackingService::shared().recordError(error);
}

QCoro::Task<> CoreChangeNotifier::copy(QString title, QString text)
{
    QGuiApplication::clipboard()->setText(text);
    if (const auto &presenter = snackBarPresenter())
        presenter(i18n(QStringLiteral("copy_title"), {{QStringLiteral("title"), title}}), 1000);
    co_return;
}

void CoreChangeNotifier::dispose()
{
    if (m_disposed)
        return;
    debugLog(QStringLiteral("[DISPOSE]: ") + QString::fromLatin1(metaObject()->className()));
    m_disposing = true;
    for (const auto &operation : m_operations)
        operation->cancelled = true;
    // Coroutines still running hold their own reference, so the cancelled mark outlives this list.
    m_operations.clear();
    m_disposing = false;
    m_subscriptions.dispose();
    m_disposed = true;
    disconnect(this, &CoreChangeNotifier::changed, nullptr, nullptr);
}

void CoreChangeNotifier::setSnackBarPresenter(SnackBarPresenter presenter)
{
    snackBarPresenter() = std::move(presenter);
}

void CoreChangeNotifier::notifyListeners()
{
    if (!m_disposed)
        Q_EMIT changed();
}

} // namespace tovra
