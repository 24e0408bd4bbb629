#pragma once

#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"
#include "widgets/theme/palette.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

namespace tovra {

class InputGuard;
class RouteResult;
class TimerHandle;
struct ModalStyle;

/// The application's navigator: a stack of routes inside the host widget (the main window's
/// content). Pages fill the host; dialogs, sheets, popups, the loading overlay and snack bars
/// are overlay layers above them. Every operation needs a host and throws std::logic_error
/// before one is installed.
class NavigationService final : public QObject, public NavigationServiceType
{
    Q_OBJECT

public:
    explicit NavigationService(QObject *parent = nullptr);
    ~NavigationService() override;

    /// Installs the widget the routes live in; the host must outlive the service's use. From then
    /// on a launched task that a page started and that fails shows the exception dialog.
    void setHost(QWidget *host);
    [[nodiscard]] QWidget *host() const { return m_host; }
    [[nodiscard]] RouteTable &routeTable() { return m_table; }

    /// Esc: closes the top sheet or dialog when a tap beside it would; false when none did.
    bool closeTopOverlay();
    /// The mouse's back button and Alt+Left: the top page's app-bar back, so a page that
    /// refuses back refuses here too; without one, `wayBackFromTopPage`. False when neither.
    bool backFromTopPage();
    /// The own way out of a top page that shows no back button but must not trap the person:
    /// its invokable `wayBack()`; Esc runs it too when no overlay is open. False without one.
    bool wayBackFromTopPage();
    /// Off in tests and screenshots: routes appear and vanish at once.
    void setAnimationsEnabled(bool enabled) { m_animated = enabled; }
    /// Installs this service as the presenter of the snack bar that `copy` shows.
    void installSnackBarPresenter();
    /// The name of the app's root page, asked when the window would be left without a page (the
    /// last page popped, or removed until a route that is not there). Without one, the last page
    /// stays.
    void setRootRoute(std::function<QString()> rootName) { m_rootRoute = std::move(rootName); }

    [[nodiscard]] QCoro::Task<std::any> pushLink(QString name, std::any arguments = {}) override;
    [[nodiscard]] QCoro::Task<std::any> pushPage(QWidget *page) override;
    [[nodiscard]] QCoro::Task<std::any> pushNamedPage(QWidget *page, QString name) override;
    [[nodiscard]] QCoro::Task<std::any> presentPage(QWidget *page) override;

    [[nodiscard]] bool canPop() const override;
    void pop(std::any result = {}) override;
    void popToRoot() override;
    void popToPath(const QString &name) override;
    void popToAnyPath(const QStringList &names) override;

    void showLoading() override;
    void hideLoading() override;

    void showSnackBar(const QString &message,
                      const QColor &backgroundColor = QColor(palette::kSuccess),
                      std::chrono::milliseconds duration = std::chrono::seconds(1),
                      const QIcon &icon = QIcon()) override;

    void showExceptionDialog(const ErrorValue &error,
                             const std::optional<QString> &title = std::nullopt,
                             const std::optional<QString> &titleButton = std::nullopt,
                             std::function<void()> onPressed = {}) override;
    [[nodiscard]] QCoro::Task<bool>
    showConfirmDialog(QString title, std::optional<QString> description = std::nullopt,
                      std::optional<QString> confirmTitle = std::nullopt,
                      std::optional<QString> cancelTitle = std::nullopt,
                      std::optional<bool> isDestructiveConfirmAction = std::nullopt) override;
    void showMessageDialog(const QString &message,
                           const std::optional<QString> &titleButton = std::nullopt,
                           std::function<void()> onPressed = {}) override;
    void showSimpleAlertDialog(const QString &title, const QString &content,
                               const QString &buttonText, std::function<void()> action) override;
    [[nodiscard]] QCoro::Task<bool> showDialogPage(QWidget *dialog) override;
    [[nodiscard]] QCoro::Task<std::any> showWidgetDialogValue(QWidget *dialog) override;
    void showAlertActionSheetDailog(std::vector<AlerActionSheetAction> actions,
                                    AlerActionSheetAction cancelAction) override;

    [[nodiscard]] QCoro::Task<std::any> modalBottomPage(QWidget *content) override;
    [[nodiscard]] QCoro::Task<> showSafeAppBottomSheet(QWidget *content) override;
    void showMessageBottomSheet(const QString &message,
                                const std::optional<QString> &title = std::nullopt,
                                const std::optional<QString> &titleButton = std::nullopt,
                                std::function<void()> onPressed = {}) override;

    [[nodiscard]] QCoro::Task<std::optional<QDate>>
    openDatePicker(QDate initialDate, QDate lastDate,
                   std::optional<QDate> minimumDate = std::nullopt) override;
    [[nodiscard]] QCoro::Task<std::optional<QTime>> openTimePicker(QDateTime initialTime,
                                                                   QDateTime earliest) override;

    void afterOverlays(QObject *context, std::function<void()> then) override;

    // What is on the stack, bottom first (for the start-up code and tests).
    [[nodiscard]] int routeCount() const { return int(m_routes.size()); }
    [[nodiscard]] std::optional<QString> routeName(int index) const;
    [[nodiscard]] RouteKind routeKind(int index) const;
    [[nodiscard]] QWidget *routeWidget(int index) const;
    /// The page widget, or the content of an overlay.
    [[nodiscard]] QWidget *routeContent(int index) const;
    [[nodiscard]] int loadingCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    [[nodiscard]] QCoro::Task<std::any> pushRoute(QString name, std::any arguments) override;
    [[nodiscard]] QCoro::Task<std::any> pushReplacementRoute(QString name,
                                                             std::any arguments) override;
    [[nodiscard]] QCoro::Task<std::any>
    pushAndRemoveUntilRoute(QString name, std::any arguments,
                            std::optional<QString> routeEnd) override;
    [[nodiscard]] QCoro::Task<std::any>
    pushAndRemoveUntilOrNullRoute(QString name, std::any arguments, QString endRouteName,
                                  QStringList routeNames) override;

private:
    struct Route
    {
        quint64 id = 0;
        RouteKind kind = RouteKind::Page;
        std::optional<RouteSettings> settings;
        QPointer<QWidget> widget;
        QWidget *content = nullptr;
        RouteTransition transition = RouteTransition::Plain;
        std::shared_ptr<RouteResult> result;
        std::shared_ptr<TimerHandle> timer;
        /// Dialogs, sheets and popups: where the keyboard was when they opened.
        QPointer<QWidget> focusBefore;
    };

    QWidget &requireHost() const;
    /// Shows a launched task's failure when a widget of the window (or what one owns) started it.
    bool showLaunchFailure(const QObject &context, const std::exception_ptr &failure);
    std::shared_ptr<RouteResult> pushPageRoute(QWidget *page, RouteTransition transition,
                                               std::optional<RouteSettings> settings);
    std::shared_ptr<RouteResult> pushNamed(const QString &name, std::any arguments);
    std::shared_ptr<RouteResult> pushOverlay(QWidget *content, RouteKind kind,
                                             const ModalStyle &style);
    void removeRouteAt(std::size_t index, std::any result);
    void removeRouteById(quint64 id, std::any result);
    void popUntil(const std::function<bool(const Route &)> &stop);
    void removeBelowTopUntil(const std::function<bool(const Route &)> &stop);
    /// Puts the root page at `index` of the stack; false without a root route.
    bool insertRoot(std::size_t index);
    [[nodiscard]] bool isRoot(const Route &route) const;
    [[nodiscard]] int pageCount() const;
    void updateVisibility();
    /// The page of the top route; null when an overlay is on top.
    [[nodiscard]] QWidget *topPage() const;
    /// Flies the heroes the two pages share (see hero.h); only while animations are on.
    void flyHeroes(QWidget *fromPage, QWidget *toPage);
    void animatePageIn(QWidget *page, RouteTransition transition);
    void animatePageOutAndDelete(QWidget *page, RouteTransition transition);
    [[nodiscard]] static bool hasName(const Route &route, const QString &name);
    /// A dialog, sheet or popup on the stack.
    [[nodiscard]] bool hasOverlay() const;
    /// The layer that holds the window's keyboard: the top route, the loading overlay and snack
    /// bars passed over, when it is a dialog, sheet or popup of a window that is shown.
    [[nodiscard]] QWidget *keyboardHolder() const;
    /// Gives the holder's first field the focus (the layer itself when it has none), unless the
    /// focus is inside it already.
    void keyboardToHolder() const;
    /// Whether a key sent to `target` is kept from it, because an open layer holds its window.
    [[nodiscard]] bool keepsKeyFrom(const QObject *target) const;
    /// On the next turn of the event loop, so that a closing dialog's successor can open first.
    void scheduleOverlayWaiters();
    void runOverlayWaiters();

    struct OverlayWaiter
    {
        QPointer<QObject> context;
        bool guarded = false;
        std::function<void()> then;
    };

    QPointer<QWidget> m_host;
    /// Told of every push and removal of a page or overlay and of their motion.
    InputGuard *m_guard = nullptr;
    RouteTable m_table;
    QList<QPointer<QObject>> m_desktopKeys;
    bool m_watchesMouseBack = false;
    std::vector<Route> m_routes;
    quint64 m_nextId = 1;
    /// Exception dialogs asked for before mounting (a failed start-up load), shown over the first
    /// page.
    std::vector<std::function<void()>> m_beforeFirstPage;
    bool m_animated = true;
    std::function<QString()> m_rootRoute;
    std::deque<OverlayWaiter> m_overlayWaiters;
    bool m_overlayWaitersScheduled = false;
};

} // namespace tovra
