#pragma once

#include <QObject>

namespace tovra {
class ScrollController;
}

namespace tovra::screens {

/// Scroll-to-top of the home and market lists; the pages attach their lists, a tap on their
/// already selected tab scrolls them back.
class BottomNavController final : public QObject
{
    Q_OBJECT

public:
    explicit BottomNavController(QObject *parent = nullptr);
    ~BottomNavController() override;

    [[nodiscard]] ScrollController &homeScrollController() const { return *m_homeScrollController; }
    [[nodiscard]] ScrollController &marketTabController() const { return *m_marketTabController; }

    void homeTabToggle();
    void marketTabToggle();

private:
    ScrollController *m_homeScrollController;
    ScrollController *m_marketTabController;
};

} // namespace tovra::screens
