#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

namespace tovra {

class PageView;

/// Drives a `PageView` from outside: the page in view, jumps and animated moves.
class PageController final : public QObject
{
    Q_OBJECT

public:
    explicit PageController(int initialPage = 0, QObject *parent = nullptr);

    [[nodiscard]] int initialPage() const { return m_initialPage; }
    /// The page in view (for a looping view, the index within the pages); the initial page
    /// until a view is attached.
    [[nodiscard]] int page() const;
    void jumpToPage(int page);
    void animateToPage(int page, int durationMs = 300, QEasingCurve curve = QEasingCurve::OutCubic);
    void nextPage(int durationMs = 300, QEasingCurve curve = QEasingCurve::OutCubic);
    void previousPage(int durationMs = 300, QEasingCurve curve = QEasingCurve::OutCubic);

private:
    friend class PageView;
    int m_initialPage;
    QPointer<PageView> m_view;
};

} // namespace tovra
