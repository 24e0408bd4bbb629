/*
 * Animates the home or the market list back to offset 0 over one second, through a separate scroll
 * controller for each, so that one list's run leaves the other alone.
 */
#include "screens/main_tab_bar/bottom_nav_controller.h"

#include "widgets/lists/scroll_controller.h"

namespace tovra::screens {

namespace {

constexpr auto kToTopDuration = std::chrono::seconds(1);

} // namespace

// Both controllers get this object as parent and are not deleted by hand.
BottomNavController::BottomNavController(QObject *parent)
    : QObject(parent)
    , m_homeScrollController(new ScrollController(this))
    , m_marketTabController(new ScrollController(this))
{}

BottomNavController::~BottomNavController() = default;

void BottomNavController::homeTabToggle()
{
    m_homeScrollController->animateTo(0, kToTopDuration, ScrollController::ease());
}

void BottomNavController::marketTabToggle()
{
    m_marketTabController->animateTo(0, kToTopDuration, ScrollController::ease());
}

} // namespace tovra::screens
