#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace tovra {

class AppChangeNotifier;
class AppScope;
class NavigationService;

enum class AppLifecycleState : quint8 { resumed, inactive, paused, detached };

/// The root of the pages once start-up has finished: owns the app-wide holders, hosts the
/// navigator opened on the first route, applies the theme, recomputes the layout scaling at
/// every size change, sizes the window once and forwards the lifecycle to the app state.
class MyApp final : public QWidget
{
    Q_OBJECT

public:
    explicit MyApp(QString initialRoute, QWidget *parent = nullptr);
    ~MyApp() override;

    [[nodiscard]] const QString &initialRoute() const { return m_initialRoute; }
    [[nodiscard]] AppScope &scope() const { return *m_scope; }
    [[nodiscard]] NavigationService &navigation() const { return m_navigation; }
    [[nodiscard]] bool isWindowSized() const { return m_windowSized; }
    /// True once the first route was pushed (at the page wrapper's first run).
    [[nodiscard]] bool isStarted() const { return m_started; }

    void didChangeAppLifecycleState(AppLifecycleState state);

Q_SIGNALS:
    /// The first route's page is on the navigator.
    void started();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTheme();
    void runPageWrapper();
    void initWindowSize();
    void watchLifecycle();
    /// Tells `WindowSeen` whether the watched window can be seen.
    void reportWindowSeen();

    AppChangeNotifier &m_appState;
    NavigationService &m_navigation;
    const std::unique_ptr<AppScope> m_scope;
    QString m_initialRoute;
    bool m_windowSized = false;
    bool m_started = false;
    bool m_paused = false;
    QWidget *m_watchedWindow = nullptr;
};

} // namespace tovra
