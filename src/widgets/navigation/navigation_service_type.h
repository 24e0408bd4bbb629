#pragma once

#include "widgets/dialogs/alert_action_sheet_action.h"
#include "widgets/dialogs/error_description.h"
#include "widgets/navigation/route_key.h"
#include "widgets/theme/palette.h"

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QIcon>
#include <QStringList>
#include <QTime>

#include <any>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

class QWidget;

class QObject;

namespace tovra {

/// A dialog closed with a value of another type than the caller expects.
class RouteResultTypeError : public std::runtime_error
{
public:
    RouteResultTypeError() : std::runtime_error("type error: unexpected route result") {}
};

/// How state holders, use cases and feature navigators navigate and show the shared overlays.
/// Every awaited result arrives on a later turn of the event loop, after its route is gone.
class NavigationServiceType
{
public:
    virtual ~NavigationServiceType() = default;

    // By route key: the argument's type is the key's, checked when compiled.
    template<class Args>
    [[nodiscard]] QCoro::Task<std::any> push(const RouteKey<Args> &key,
                                             std::type_identity_t<Args> arguments)
    {
        return pushRoute(key.name(), std::any(std::move(arguments)));
    }
    [[nodiscard]] QCoro::Task<std::any> push(const RouteKey<void> &key)
    {
        return pushRoute(key.name(), {});
    }
    template<class T>
    [[nodiscard]] QCoro::Task<std::any> push(const RouteKey<std::optional<T>> &key)
    {
        return pushRoute(key.name(), std::any(std::optional<T>()));
    }

    template<class Args>
    [[nodiscard]] QCoro::Task<std::any> pushReplacement(const RouteKey<Args> &key,
                                                        std::type_identity_t<Args> arguments)
    {
        return pushReplacementRoute(key.name(), std::any(std::move(arguments)));
    }
    [[nodiscard]] QCoro::Task<std::any> pushReplacement(const RouteKey<void> &key)
    {
        return pushReplacementRoute(key.name(), {});
    }

    /// Without `routeEnd` the new route is left alone on the stack; when no route of that name
    /// lies below, the removal stops at the app's root.
    template<class Args>
    [[nodiscard]] QCoro::Task<std::any>
    pushAndRemoveUntil(const RouteKey<Args> &key, std::type_identity_t<Args> arguments,
                       std::optional<QString> routeEnd = std::nullopt)
    {
        return pushAndRemoveUntilRoute(key.name(), std::any(std::move(arguments)),
                                       std::move(routeEnd));
    }
    [[nodiscard]] QCoro::Task<std::any>
    pushAndRemoveUntil(const RouteKey<void> &key, std::optional<QString> routeEnd = std::nullopt)
    {
        return pushAndRemoveUntilRoute(key.name(), {}, std::move(routeEnd));
    }

    template<class Args>
    [[nodiscard]] QCoro::Task<std::any>
    pushAndRemoveUntilOrNull(const RouteKey<Args> &key, std::type_identity_t<Args> arguments,
                             QString endRouteName, QStringList routeNames)
    {
        return pushAndRemoveUntilOrNullRoute(key.name(), std::any(std::move(arguments)),
                                             std::move(endRouteName), std::move(routeNames));
    }

    /// A name that arrives at run time (a notification's link, the first route): a name without
    /// a page, or an argument its page does not take, shows the missing-route page.
    [[nodiscard]] virtual QCoro::Task<std::any> pushLink(QString name, std::any arguments = {})
    {
        return pushRoute(std::move(name), std::move(arguments));
    }

    // By page (the service takes ownership); these pages carry no name.
    [[nodiscard]] virtual QCoro::Task<std::any> pushPage(QWidget *page) = 0;
    /// A page built by the caller, pushed under a route name of its own (for pops by name).
    [[nodiscard]] virtual QCoro::Task<std::any> pushNamedPage(QWidget *page, QString name)
    {
        Q_UNUSED(name);
        return pushPage(page);
    }
    [[nodiscard]] virtual QCoro::Task<std::any> presentPage(QWidget *page) = 0;

    /// Whether a page lies below the top page, so that a back arrow has somewhere to go.
    [[nodiscard]] virtual bool canPop() const { return false; }
    /// Removes the top route, whatever it is, completing it with `result`.
    virtual void pop(std::any result = {}) = 0;
    virtual void popToRoot() = 0;
    virtual void popToPath(const QString &name) = 0;
    virtual void popToAnyPath(const QStringList &names) = 0;

    /// Each call shows one more loading overlay; hide closes the topmost one still shown.
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;

    virtual void showSnackBar(const QString &message,
                              const QColor &backgroundColor = QColor(palette::kSuccess),
                              std::chrono::milliseconds duration = std::chrono::seconds(1),
                              const QIcon &icon = QIcon()) = 0;

    virtual void showExceptionDialog(const ErrorValue &error,
                                     const std::optional<QString> &title = std::nullopt,
                                     const std::optional<QString> &titleButton = std::nullopt,
                                     std::function<void()> onPressed = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<bool>
    showConfirmDialog(QString title, std::optional<QString> description = std::nullopt,
                      std::optional<QString> confirmTitle = std::nullopt,
                      std::optional<QString> cancelTitle = std::nullopt,
                      std::optional<bool> isDestructiveConfirmAction = std::nullopt) = 0;
    virtual void showMessageDialog(const QString &message,
                                   const std::optional<QString> &titleButton = std::nullopt,
                                   std::function<void()> onPressed = {}) = 0;
    /// Not closed by a tap outside; the action must close it (through `pop`).
    virtual void showSimpleAlertDialog(const QString &title, const QString &content,
                                       const QString &buttonText, std::function<void()> action) = 0;
    /// False when closed without a value; a value of another type fails with RouteResultTypeError.
    [[nodiscard]] virtual QCoro::Task<bool> showDialogPage(QWidget *dialog) = 0;
    [[nodiscard]] virtual QCoro::Task<std::any> showWidgetDialogValue(QWidget *dialog) = 0;
    virtual void showAlertActionSheetDailog(std::vector<AlerActionSheetAction> actions,
                                            AlerActionSheetAction cancelAction) = 0;

    [[nodiscard]] virtual QCoro::Task<std::any> modalBottomPage(QWidget *content) = 0;
    [[nodiscard]] virtual QCoro::Task<> showSafeAppBottomSheet(QWidget *content) = 0;
    virtual void showMessageBottomSheet(const QString &message,
                                        const std::optional<QString> &title = std::nullopt,
                                        const std::optional<QString> &titleButton = std::nullopt,
                                        std::function<void()> onPressed = {}) = 0;

    /// None when cancelled. Without `minimumDate` the first date is 1 January, 100 years back.
    [[nodiscard]] virtual QCoro::Task<std::optional<QDate>>
    openDatePicker(QDate initialDate, QDate lastDate,
                   std::optional<QDate> minimumDate = std::nullopt) = 0;
    /// The earliest time is not used on the desktop.
    [[nodiscard]] virtual QCoro::Task<std::optional<QTime>> openTimePicker(QDateTime initialTime,
                                                                           QDateTime earliest) = 0;

    /// Runs `then` once no dialog, sheet or popup is on screen: at once when none is, else after
    /// the last of them has closed. Waiters run one at a time in the order they asked, and one
    /// that opens a dialog makes the others wait for it. A waiter whose `context` died (when one
    /// was given) is dropped.
    virtual void afterOverlays(QObject *context, std::function<void()> then)
    {
        (void)context;
        then();
    }

    /// The dialog's popped value as T; none when closed without one.
    template<class T> [[nodiscard]] QCoro::Task<std::optional<T>> showWidgetDialog(QWidget *dialog)
    {
        const std::any value = co_await showWidgetDialogValue(dialog);
        if (!value.has_value())
            co_return std::nullopt;
        if (const T *typed = std::any_cast<T>(&value))
            co_return *typed;
        throw RouteResultTypeError();
    }

protected:
    // The untyped forms behind the keys; a wrong argument type fails the task with
    // RouteArgumentError.
    [[nodiscard]] virtual QCoro::Task<std::any> pushRoute(QString name, std::any arguments) = 0;
    [[nodiscard]] virtual QCoro::Task<std::any> pushReplacementRoute(QString name,
                                                                     std::any arguments) = 0;
    [[nodiscard]] virtual QCoro::Task<std::any>
    pushAndRemoveUntilRoute(QString name, std::any arguments, std::optional<QString> routeEnd) = 0;
    [[nodiscard]] virtual QCoro::Task<std::any>
    pushAndRemoveUntilOrNullRoute(QString name, std::any arguments, QString endRouteName,
                                  QStringList routeNames) = 0;
};

} // namespace tovra
