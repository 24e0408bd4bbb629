#pragma once

#include "core/rx/subscription.h"
#include "core/tracking_service.h"

#include <QCoroTask>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tovra {

/// Observable state holder: `changed()` is its listeners' signal. Work started through
/// `runFuture` is dropped once the holder is disposed; subscriptions kept through
/// `listenStream` are cancelled at dispose.
class CoreChangeNotifier : public QObject
{
    Q_OBJECT

public:
    using SnackBarPresenter = std::function<void(const QString &message, int durationMs)>;

    explicit CoreChangeNotifier(QObject *parent = nullptr);
    ~CoreChangeNotifier() override;

    /// Runs `task`; `onValue` (or `onError`, else the error tracker) is called with its outcome
    /// unless the holder was disposed meanwhile.
    template<class T>
    void runFuture(QCoro::Task<T> task, std::function<void(T)> onValue,
                   std::function<void(std::exception_ptr)> onError = {})
    {
        auto operation = keep();
        [[maybe_unused]] auto detached =
            run(std::move(task), operation, std::move(onValue), std::move(onError));
    }
    void runFuture(QCoro::Task<> task, std::function<void()> onDone = {},
                   std::function<void(std::exception_ptr)> onError = {});

    void listenStream(rx::Subscription subscription);
    /// Cancels every kept subscription; new ones can be kept afterwards.
    void cancelAllStream();
    void trackError(std::exception_ptr error);
    /// Puts `text` on the clipboard, then shows the "copy_title" snack bar for one second.
    [[nodiscard]] QCoro::Task<> copy(QString title, QString text);

    /// Writes "[DISPOSE]: ", cancels kept operations and subscriptions. Idempotent.
    virtual void dispose();
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

    /// How `copy` shows its confirmation; installed by the navigation layer.
    static void setSnackBarPresenter(SnackBarPresenter presenter);

Q_SIGNALS:
    void changed();

protected:
    void notifyListeners();
    [[nodiscard]] int keptOperationCount() const { return int(m_operations.size()); }

private:
    struct Operation
    {
        bool cancelled = false;
        bool finished = false;
    };

    std::shared_ptr<Operation> keep();
    void forgetFinished();

    template<class T>
    static QCoro::Task<> run(QCoro::Task<T> task, std::shared_ptr<Operation> operation,
                             std::function<void(T)> onValue,
                             std::function<void(std::exception_ptr)> onError)
    {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        operation->finished = true;
        if (operation->cancelled)
            co_return;
        if (error)
            onError ? onError(error) : TrackingService::shared().recordError(error);
        else if (onValue)
            onValue(std::move(*value));
    }
    static QCoro::Task<> runVoid(QCoro::Task<> task, std::shared_ptr<Operation> operation,
                                 std::function<void()> onDone,
                                 std::function<void(std::exception_ptr)> onError);

    std::vector<std::shared_ptr<Operation>> m_operations;
    rx::CompositeSubscription m_subscriptions;
    bool m_disposed = false;
    bool m_disposing = false;
};

} // namespace tovra
