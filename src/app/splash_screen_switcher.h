#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tovra {

/// Shows the splash until the start-up function's widget is ready, then shows that widget for
/// good. The function is called once, on the first turn of the event loop, so the splash is
/// painted before start-up work begins. A failed start-up leaves the splash in place.
class SplashScreenSwitcher final : public QWidget
{
    Q_OBJECT

public:
    using StartupFunction = std::function<QCoro::Task<std::unique_ptr<QWidget>>()>;

    explicit SplashScreenSwitcher(StartupFunction startup, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *child() const { return m_child; }
    /// True once the start-up widget replaced the splash.
    [[nodiscard]] bool isSwitched() const { return m_switched; }

Q_SIGNALS:
    void switched(QWidget *child);

private:
    [[nodiscard]] static QCoro::Task<> run(QPointer<SplashScreenSwitcher> self,
                                           StartupFunction startup);
    void setChild(QWidget *child);

    QPointer<QWidget> m_child;
    bool m_switched = false;
};

} // namespace tovra
