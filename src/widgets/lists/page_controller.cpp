/*
 * Forwards page requests to the attached view, or stores the requested page as the start page
 * while there is none. The view sets m_view in its constructor, and the QPointer turns null when
 * the view is destroyed.
 */
#include "widgets/lists/page_controller.h"

#include "widgets/lists/page_view.h"

namespace tovra {

PageController::PageController(int initialPage, QObject *parent)
    : QObject(parent), m_initialPage(initialPage)
{}

int PageController::page() const
{
    return m_view ? m_view->currentPage() : m_initialPage;
}

void PageController::jumpToPage(int page)
{
    if (m_view)
        m_view->jumpToPage(page);
    else
        m_initialPage = page;
}

void PageController::animateToPage(int page, int durationMs, QEasingCurve curve)
{
    if (m_view)
        m_view->animateToPosition(m_view->positionForPage(page), durationMs, curve);
    else
        m_initialPage = page;
}

// A relative step needs a position to start from, so without a view it does nothing.
void PageController::nextPage(int durationMs, QEasingCurve curve)
{
    if (m_view)
        m_view->animateToPosition(m_view->position() + 1, durationMs, curve);
}

void PageController::previousPage(int durationMs, QEasingCurve curve)
{
    if (m_view)
        m_view->animateToPosition(m_view->position() - 1, durationMs, curve);
}

} // namespace tovra
