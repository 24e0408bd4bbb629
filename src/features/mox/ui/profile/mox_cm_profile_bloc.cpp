/*
 * Loads the contest data shown on one profile and keeps it in a single state. The contestant and
 * the holdings are requested on construction, while pages of orders are fetched when the history
 * tab opens or more are asked for. Each handler copies the current state, changes its own fields
 * and emits the copy. The loaders are coroutines that may resume after the bloc is gone, so they
 * test a guarded pointer before they touch it again.
 */
#include "features/mox/ui/profile/mox_cm_profile_bloc.h"

#include "features/mox/data/mox_service.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::mox {

MoxCmProfileBloc::MoxCmProfileBloc(NavigationServiceType &navigation, community::CmProfile profile,
                                   std::unique_ptr<MoxService> service, QObject *parent)
    : CoreBloc(MoxCmProfileState{.profile = std::move(profile)}, parent)
    , m_navigation(navigation)
    , m_service(std::move(service))
{
    on<MoxGetContestantEvent>([this](MoxGetContestantEvent, Emitter emit) {
        return onMoxGetContestantDataEvent(std::move(emit));
    });
    on<MoxGetPortfolioEvent>(
        [this](MoxGetPortfolioEvent, Emitter emit) {
            return onMoxGetPortfolioEvent(std::move(emit));
        },
        EventMode::Droppable);
    // Dropping matters here: a second run started before the first ends would read the same last
    // order id and append the same page twice.
    on<MoxGetHistoryEvent>(
        [this](MoxGetHistoryEvent event, Emitter emit) {
            return onMoxGetHistoryEvent(std::move(event), std::move(emit));
        },
        EventMode::Droppable);
    onSync<MoxChangeTabEvent>([this](const MoxChangeTabEvent &event, const Emitter &emit) {
        onMoxChangeTabEvent(event, emit);
    });
    // These come after the registrations above, so that both events find their handlers.
    add(MoxGetContestantEvent{});
    add(MoxGetPortfolioEvent{});
}

// Defined here, where MoxService is a complete type, because the unique_ptr has to delete it and
// the header only forward-declares it.
MoxCmProfileBloc::~MoxCmProfileBloc() = default;

QCoro::Task<> MoxCmProfileBloc::onMoxGetContestantDataEvent(Emitter emit)
{
    const QPointer<MoxCmProfileBloc> self(this);
    MoxService &service = *m_service;
    const QString uid = emit.state().profile.id;
    MoxCmProfileState loading = emit.state();
    loading.contestantState = MoxContestantState::loading;
    emit(loading);
    std::exception_ptr failure;
    try {
        auto request = service.getContestant(uid);
        const MoxContestant contestant = co_await std::move(request);
        if (!self)
            co_return;
        // The state is read again after the wait: a tab change or another load may have been
        // emitted meanwhile, and building on `loading` would undo it.
        MoxCmProfileState next = emit.state();
        next.contestantState = MoxContestantState::success;
        next.contestant = contestant;
        emit(next);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    MoxCmProfileState failed = emit.state();
    failed.contestantState = MoxContestantState::failure;
    emit(failed);
    trackError(failure);
}

QCoro::Task<> MoxCmProfileBloc::onMoxGetPortfolioEvent(Emitter emit)
{
    const QPointer<MoxCmProfileBloc> self(this);
    MoxService &service = *m_service;
    // Held as a local reference because the failure path below does not test `self`: the dialog is
    // reached without going through the bloc.
    NavigationServiceType &navigation = m_navigation;
    const QString uid = emit.state().profile.id;
    std::exception_ptr failure;
    try {
        auto request = service.getPortfolio(uid);
        const market::Portfolio portfolio = co_await std::move(request);
        if (!self)
            co_return;
        MoxCmProfileState next = emit.state();
        next.portfolio = portfolio.holdings;
        emit(next);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    navigation.showExceptionDialog(failure);
}

QCoro::Task<> MoxCmProfileBloc::onMoxGetHistoryEvent(MoxGetHistoryEvent event, Emitter emit)
{
    const QPointer<MoxCmProfileBloc> self(this);
    MoxService &service = *m_service;
    const MoxCmProfileState start = emit.state();
    // No id asks for the first page; later the id of the last order held marks where to go on.
    std::optional<qint64> lastId;
    if (!start.history.isEmpty())
        lastId = start.history.last().eventOrderId;
    std::exception_ptr failure;
    try {
        auto request = service.getOrderHistory(lastId, start.profile.id);
        const QList<buysell::Order> page = co_await std::move(request);
        if (!self)
            co_return;
        MoxCmProfileState next = emit.state();
        next.history = next.history + page;
        // Only an empty page ends the history: pages of 20, 5 and 0 orders give true, true and
        // false.
        next.historyHasMore = !page.isEmpty();
        emit(next);
        // Called after the emit, because the tab's callback reads historyHasMore from the new
        // state.
        if (event.onDone)
            event.onDone(true);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    trackError(failure);
    if (event.onDone)
        event.onDone(false);
}

void MoxCmProfileBloc::onMoxChangeTabEvent(const MoxChangeTabEvent &event, const Emitter &emit)
{
    if (event.tab == emit.state().tab)
        return;
    MoxCmProfileState next = emit.state();
    next.tab = event.tab;
    emit(next);
    // As long as the history is empty, each switch to its tab asks again, so coming back retries a
    // failed first load.
    if (event.tab == MoxProfileTab::history && next.history.isEmpty())
        add(MoxGetHistoryEvent{});
}

} // namespace tovra::mox
