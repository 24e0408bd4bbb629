#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>

class QAbstractAnimation;
class QWidget;

namespace tovra {

/// Keeps a double click to one thing in the navigator's window. While a route moves in or out,
/// presses, releases and keys reach nothing; a press at the place of a click that changed the
/// routes, within a double click's time, reaches nothing either (it would land on what the click
/// opened or uncovered); and a release whose press came before the routes changed goes nowhere.
class InputGuard final : public QObject
{
    Q_OBJECT

public:
    explicit InputGuard(QObject *parent = nullptr);
    ~InputGuard() override;

    void setWindowOf(QWidget *host);
    /// A page or overlay was pushed or removed.
    void routesChanged();
    /// Holds the input until `animation` finishes or goes.
    void holdDuring(QAbstractAnimation *animation);

    [[nodiscard]] bool isMoving() const { return !m_moving.isEmpty(); }
    /// Whether a press at `globalPos` now would be swallowed.
    [[nodiscard]] bool swallowsPressAt(QPointF globalPos) const;
    /// The same asked of the guard of `window`'s navigator; false when it has none. A person
    /// waits for the screen to settle before tapping again: the test hands ask this.
    [[nodiscard]] static bool swallowsPressIn(const QWidget &window, QPointF globalPos);
    /// Whether keys sent to `window` now would be swallowed: a route of its navigator moves.
    [[nodiscard]] static bool swallowsKeysIn(const QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] bool watches(QObject *watched) const;
    void release(QObject *animation);

    QPointer<QWidget> m_host;
    QSet<QObject *> m_moving;
    quint64 m_generation = 0;
    // The press now held down.
    quint64 m_pressGeneration = 0;
    bool m_pressSwallowed = false;
    // The last release that reached the window.
    QElapsedTimer m_sinceRelease;
    QPointF m_releasePos;
    quint64 m_releaseGeneration = 0;
};

} // namespace tovra
