/*
 * Keeps the refresh and load-more states of one list and emits a signal when either changes.
 * Requests are checked against both states, so neither kind of work is requested while the other
 * runs; the answers set their state without checking what came before.
 */
#include "widgets/lists/refresh_controller.h"

namespace tovra {

RefreshController::RefreshController(QObject *parent) : QObject(parent) {}

void RefreshController::setHeader(RefreshStatus status)
{
    // Setting the same status again emits nothing.
    if (m_header == status)
        return;
    m_header = status;
    Q_EMIT headerStatusChanged(status);
}

void RefreshController::setFooter(LoadStatus status)
{
    if (m_footer == status)
        return;
    m_footer = status;
    Q_EMIT footerStatusChanged(status);
}

void RefreshController::requestRefresh()
{
    if (m_header == RefreshStatus::refreshing || m_footer == LoadStatus::loading)
        return;
    // The state changes before the request goes out: a directly connected slot may answer at once,
    // and its answer must be the last status written.
    setHeader(RefreshStatus::refreshing);
    Q_EMIT refreshRequested();
}

void RefreshController::requestLoading()
{
    if (m_footer != LoadStatus::idle && m_footer != LoadStatus::failed)
        return;
    if (m_header == RefreshStatus::refreshing)
        return;
    setFooter(LoadStatus::loading);
    Q_EMIT loadRequested();
}

void RefreshController::refreshCompleted(bool resetFooterState)
{
    setHeader(RefreshStatus::completed);
    if (resetFooterState)
        resetNoData();
}

void RefreshController::refreshFailed()
{
    setHeader(RefreshStatus::failed);
}

void RefreshController::refreshToIdle()
{
    setHeader(RefreshStatus::idle);
}

void RefreshController::loadComplete()
{
    setFooter(LoadStatus::idle);
}

void RefreshController::loadFailed()
{
    setFooter(LoadStatus::failed);
}

void RefreshController::loadNoData()
{
    setFooter(LoadStatus::noMore);
}

void RefreshController::resetNoData()
{
    // A footer that is loading or failed keeps its status.
    if (m_footer == LoadStatus::noMore)
        setFooter(LoadStatus::idle);
}

} // namespace tovra
