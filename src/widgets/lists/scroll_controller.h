#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

#include <chrono>

class QAbstractScrollArea;
class QVariantAnimation;

namespace tovra {

/// Lets a holder outside a page move that page's vertical scroll: the page attaches its scroll
/// area, the holder animates it. An area that goes away detaches itself.
class ScrollController final : public QObject
{
    Q_OBJECT

public:
    explicit ScrollController(QObject *parent = nullptr);
    ~ScrollController() override;

    void attach(QAbstractScrollArea *area);
    [[nodiscard]] QAbstractScrollArea *area() const;
    [[nodiscard]] bool hasClients() const;
    /// The vertical offset; 0 without an area.
    [[nodiscard]] int offset() const;
    [[nodiscard]] bool isAnimating() const;

    /// Nothing without an area.
    void animateTo(int offset, std::chrono::milliseconds duration, const QEasingCurve &curve);

    /// The ease curve: a cubic Bézier through (0.25, 0.1) and (0.25, 1).
    [[nodiscard]] static QEasingCurve ease();

private:
    QPointer<QAbstractScrollArea> m_area;
    QVariantAnimation *m_animation = nullptr;
};

} // namespace tovra
