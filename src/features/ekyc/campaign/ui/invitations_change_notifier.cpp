/*
 * Loads two lists of invitations, "new" and "successful", page by page, and lays locally kept
 * reminder counts over the rows. Construction starts a coroutine that reads those counts and sets
 * the default date range, then starts both loads. Sorting and filtering change the shared request
 * fields and reload both lists from page 1. Reminders raise the counts in memory and notify first,
 * then store them, then send the request. After a wait, a coroutine checks that the notifier still
 * exists before it touches a member.
 */
#include "features/ekyc/campaign/ui/invitations_change_notifier.h"

#include "core/launch.h"
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"
#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "widgets/lists/refresh_controller.h"

#include <QPointer>

namespace tovra::ekyc {

namespace {

QMap<QString, QString> invitationRange(const QDateTime &from, const QDateTime &to)
{
    return {{QStringLiteral("from"), getDateTimeString(from)},
            {QStringLiteral("to"), getDateTimeString(to)}};
}

QStringList invitationIds(const QList<Invitation> &invitations)
{
    QStringList ids;
    for (const Invitation &invitation : invitations)
        ids.append(invitation.userId);
    return ids;
}

} // namespace

InvitationsChangeNotifier::InvitationsChangeNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_deps(std::move(deps))
    , m_processingRefresh(new RefreshController(this))
    , m_successfulRefresh(new RefreshController(this))
{
    // A QCoro task starts running when it is called, so init() reads m_deps before this
    // constructor returns.
    launch(this, init());
}

QCoro::Task<> InvitationsChangeNotifier::init()
{
    const QPointer<InvitationsChangeNotifier> self(this);
    auto reading = m_deps.getUsersRemind();
    QMap<QString, qint64> reminds;
    // A failed read is tracked and leaves the map empty; both lists still load, with the
    // in-progress rows counted from 0.
    try {
        reminds = co_await std::move(reading);
    } catch (...) {
        if (self)
            trackError(std::current_exception());
    }
    if (!self)
        co_return;
    m_mapReminds = std::move(reminds);
    m_to = getEndDate(m_deps.now());
    m_from = m_to.addSecs(-kInvitationWindowSeconds);
    // Both loads copy m_ranges into their request, so the range has to be in place before they
    // start.
    m_ranges.append(invitationRange(m_from, m_to));
    loadProcessingInvitations();
    loadSuccessInvitations();
}

void InvitationsChangeNotifier::loadProcessingInvitations(bool refresh)
{
    launch(this, loadProcessing(refresh));
}

void InvitationsChangeNotifier::loadSuccessInvitations(bool refresh)
{
    launch(this, loadSuccessful(refresh));
}

QCoro::Task<> InvitationsChangeNotifier::loadProcessing(bool refresh)
{
    // The notifier can be destroyed while the coroutine waits; the QPointer then turns null, and
    // members must not be used after that.
    const QPointer<InvitationsChangeNotifier> self(this);
    const Deps deps = m_deps;
    std::exception_ptr error;
    try {
        if (refresh) {
            m_processingPage = 1;
            m_processing.clear();
            // A refresh reads the stored counts again before it asks for page 1, so the new rows
            // are matched with current numbers.
            auto reading = deps.getUsersRemind();
            QMap<QString, qint64> reminds = co_await std::move(reading);
            if (!self)
                co_return;
            m_mapReminds = std::move(reminds);
        }
        const int page = m_processingPage;
        GetInvitationsParams params{m_ranges, m_orderBy, m_order, page, QStringLiteral("new")};
        auto loading = deps.invitations.call(std::move(params));
        QList<Invitation> received = co_await std::move(loading);
        if (!self)
            co_return;
        for (Invitation &invitation : received) {
            // A friend missing from the map counts as 0. Rows of page 1 show the stored count
            // alone; later pages also add the remind-all presses, so a stored 1 after two presses
            // becomes 3, or kMaxReminders if that is lower.
            invitation.remindCount = m_mapReminds.value(invitation.userId, 0);
            if (m_remindAllCount > 0 && m_processingPage > 1)
                invitation.remindCount =
                    qMin(invitation.remindCount + m_remindAllCount, kMaxReminders);
        }
        if (!refresh && m_remindAllCount > 0) {
            auto caching = deps.cacheUserRemind(invitationIds(received));
            co_await std::move(caching);
            if (!self)
                co_return;
        }
        m_processingHasMore = !received.isEmpty();
        m_processing.append(received);
        // The page advances after a successful load only, so a failed one asks for the same page
        // next time.
        ++m_processingPage;
        notifyListeners();
    } catch (...) {
        // Kept for after the liveness check below, so showError is not called for a destroyed
        // notifier.
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (error)
        deps.showError(error);
    // Reached after a failure as well, so the controller hears that the load has ended in both
    // cases.
    refresh ? m_processingRefresh->refreshCompleted() : m_processingRefresh->loadComplete();
}

QCoro::Task<> InvitationsChangeNotifier::loadSuccessful(bool refresh)
{
    const QPointer<InvitationsChangeNotifier> self(this);
    const Deps deps = m_deps;
    std::exception_ptr error;
    try {
        if (refresh) {
            m_successfulPage = 1;
            m_successful.clear();
        }
        GetInvitationsParams params{m_ranges, m_orderBy, m_order, m_successfulPage,
                                    QStringLiteral("successful")};
        auto loading = deps.invitations.call(std::move(params));
        QList<Invitation> received = co_await std::move(loading);
        if (!self)
            co_return;
        if (m_remindAllCount > 0) {
            for (Invitation &invitation : received)
                invitation.remindCount += m_remindAllCount;
        }
        m_successful.append(received);
        m_successfulHasMore = !received.isEmpty();
        // An empty page leaves the number where it is, so the next load asks for that page again,
        // unlike the in-progress list, which advances regardless.
        if (m_successfulHasMore)
            ++m_successfulPage;
        notifyListeners();
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (error)
        deps.showError(error);
    refresh ? m_successfulRefresh->refreshCompleted() : m_successfulRefresh->loadComplete();
}

void InvitationsChangeNotifier::applySortKey(const QString &sortKey)
{
    // The key is kept for display, while generateOrder fills the two fields that the requests
    // send.
    m_sortKey = sortKey;
    (void)generateOrder(sortKey, m_orderBy, m_order);
}

void InvitationsChangeNotifier::setDefaultRange()
{
    // Returns to the window computed in init(); it is not moved forward to the current time.
    m_ranges = {invitationRange(m_from, m_to)};
}

void InvitationsChangeNotifier::updateOrderBy(const QString &sortKey)
{
    m_processingPage = 1;
    m_successfulPage = 1;
    // The order must be set before the loads start, since they copy it into their requests. The
    // date ranges stay as chosen.
    applySortKey(sortKey);
    loadProcessingInvitations(true);
    loadSuccessInvitations(true);
}

void InvitationsChangeNotifier::toFilter()
{
    const QPointer<InvitationsChangeNotifier> self(this);
    m_deps.navigator.toFilter(
        MonthFilterArgs{getEndDate(m_deps.now()), m_chosenMonths,
                        [self](QList<MonthRange> ranges, QString sortKey, QList<QDateTime> months) {
                            // The filter page may answer after this notifier is gone; the answer
                            // is then dropped.
                            if (self)
                                self->applyFilter(ranges, sortKey, months);
                        }});
}

void InvitationsChangeNotifier::applyFilter(const QList<MonthRange> &ranges, const QString &sortKey,
                                            const QList<QDateTime> &months)
{
    m_processingPage = 1;
    m_successfulPage = 1;
    applySortKey(sortKey);
    m_chosenMonths = months;
    // No chosen range means the default window, not an unlimited search. Otherwise each month
    // range becomes its own from/to pair.
    if (ranges.isEmpty()) {
        setDefaultRange();
    } else {
        m_ranges.clear();
        for (const MonthRange &range : ranges)
            m_ranges.append(invitationRange(range.from, range.to));
    }
    loadProcessingInvitations(true);
    loadSuccessInvitations(true);
}

void InvitationsChangeNotifier::remind(const QString &userId)
{
    launch(this, remindTask(userId));
}

QCoro::Task<> InvitationsChangeNotifier::remindTask(QString userId)
{
    // The id is looked up in both lists, and every matching row is raised, up to kMaxReminders.
    for (QList<Invitation> *list : {&m_processing, &m_successful}) {
        for (Invitation &invitation : *list) {
            if (invitation.userId == userId)
                invitation.remindCount = qMin(invitation.remindCount + 1, kMaxReminders);
        }
    }
    notifyListeners();
    const Deps deps = m_deps;
    if (deps.showReminded)
        deps.showReminded();
    // The count is stored, and the dialog shown, before the request goes; a failed request
    // is not reported.
    auto caching = deps.cacheUserRemind(QStringList{userId});
    co_await std::move(caching);
    // No owner is passed, and deps is the coroutine's own copy, so nothing here reads the notifier
    // after the wait.
    launch(nullptr, deps.remind.remindUser(userId));
}

void InvitationsChangeNotifier::remindAll()
{
    launch(this, remindAllTask());
}

QCoro::Task<> InvitationsChangeNotifier::remindAllTask()
{
    // Counted so that rows loaded later can be raised too; the loop below reaches just the
    // in-progress rows already in memory.
    ++m_remindAllCount;
    for (Invitation &invitation : m_processing)
        invitation.remindCount = qMin(invitation.remindCount + 1, kMaxReminders);
    notifyListeners();
    const Deps deps = m_deps;
    if (deps.showReminded)
        deps.showReminded();
    // The ids are collected before the wait, so rows that arrive during it are not part of this
    // write.
    auto caching = deps.cacheUserRemind(invitationIds(m_processing));
    co_await std::move(caching);
    launch(nullptr, deps.remind.remindAll());
}

void InvitationsChangeNotifier::showRemainDateDef()
{
    if (m_deps.showRemainDate)
        m_deps.showRemainDate();
}

void InvitationsChangeNotifier::toReward()
{
    m_deps.navigator.toReward(0);
}

} // namespace tovra::ekyc
