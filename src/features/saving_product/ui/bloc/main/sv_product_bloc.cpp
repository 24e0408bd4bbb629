/*
 * Holds the state of the flexible savings account: loading it, activating it, switching its
 * status, and mirroring the balance visibility and wallet cash. Streams and public methods mostly
 * add events, and handlers answer by copying the current state, changing a few fields and emitting
 * the copy. After an await the state is read afresh, so changes made meanwhile survive. Two guards
 * keep an activation or a status switch from running twice at once. Stream mirroring begins with
 * listenDataStream() and ends with dispose().
 */
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/saving_product/domain/saving_request_id.h"
#include "features/saving_product/domain/sv_product_tracking.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "platform/api/api_exception.h"
#include "platform/api/may_have_gone_through.h"
#include "shared/datetime/datetime_helper.h"

#include <QPointer>

namespace tovra::saving_product {

namespace {

constexpr auto kCommunityDelay = std::chrono::seconds(3);

} // namespace

SvProductBloc::SvProductBloc(std::unique_ptr<SvProductNavigator> navigator,
                             std::unique_ptr<SvGetAccountUseCase> getAccount,
                             std::unique_ptr<SvProductActionAccountUseCase> actionAccount,
                             std::unique_ptr<SvProductActivatedAccountUseCase> activatedAccount,
                             std::unique_ptr<SvGetTotalAccountUseCase> totalAccount,
                             std::unique_ptr<SvTimeCheckingUseCase> timeChecking,
                             SvProductBlocHooks hooks)
    : CoreBloc(SvProductState{})
    , m_navigator(std::move(navigator))
    , m_getAccount(std::move(getAccount))
    , m_actionAccount(std::move(actionAccount))
    , m_activatedAccount(std::move(activatedAccount))
    , m_totalAccount(std::move(totalAccount))
    , m_timeCheckingUseCase(std::move(timeChecking))
    , m_hooks(std::move(hooks))
{
    on<GetAccountEvent>([this](GetAccountEvent, Emitter emit) { return onGetAccount(emit); });
    on<SvProductCreateAccount>(
        [this](SvProductCreateAccount, Emitter emit) { return onCreateAccount(emit); });
    onSync<SvProductChangeAppBarEvent>(
        [](const SvProductChangeAppBarEvent &event, const Emitter &emit) {
            SvProductState next = emit.state();
            next.showAppBar = event.value;
            emit(next);
        });
    on<SvProductActionAccount>([this](SvProductActionAccount event, Emitter emit) {
        return onActionAccount(std::move(event), emit);
    });
    onSync<SvProductHiddenBalanceEvent>(
        [](const SvProductHiddenBalanceEvent &, const Emitter &emit) {
            // The event carries no value and simply flips the flag, so it must be added only when
            // the source and the state differ, as listenDataStream() does.
            SvProductState next = emit.state();
            next.isHiddenBalance = !next.isHiddenBalance;
            emit(next);
        });
    onSync<UpdateWalletChangeEvent>([this](const UpdateWalletChangeEvent &, const Emitter &emit) {
        // The amount comes from m_lastWalletCash, not from the event, so after several quick
        // changes each handler emits the latest one.
        SvProductState next = emit.state();
        if (m_lastWalletCash)
            next.walletCash = m_lastWalletCash;
        emit(next);
    });
    onSync<UpdateShowAppBar>([](const UpdateShowAppBar &, const Emitter &emit) {
        SvProductState next = emit.state();
        next.showAppBar = false;
        emit(next);
    });
    on<LoadTotalAccount>(
        [this](LoadTotalAccount, Emitter emit) { return onLoadTotalAccount(emit); });
}

SvProductBloc::~SvProductBloc() = default;

void SvProductBloc::listenDataStream()
{
    // Cancelling first makes a repeated call replace the subscriptions; otherwise one visibility
    // change could add two flips that undo each other.
    m_hiddenSub.cancel();
    if (m_hooks.visibility)
        m_hiddenSub = m_hooks.visibility->hidden().listen([this](const bool &hidden) {
            if (hidden != state().isHiddenBalance)
                add(SvProductHiddenBalanceEvent{});
        });
    m_walletSub.cancel();
    if (m_hooks.cash)
        m_walletSub = m_hooks.cash->walletCash().listen([this](const qint64 &cash) {
            // Stored before the event is added, because the handler reads it from here.
            m_lastWalletCash = cash;
            add(UpdateWalletChangeEvent{});
        });
}

void SvProductBloc::dispose()
{
    m_hiddenSub.cancel();
    m_walletSub.cancel();
}

// Writes to the shared source only; the state follows when the stream reports the new value.
void SvProductBloc::update(bool hidden)
{
    if (m_hooks.visibility)
        m_hooks.visibility->setHidden(hidden);
}

QCoro::Task<> SvProductBloc::loadCheckingTime()
{
    try {
        auto reading = m_timeCheckingUseCase->call();
        SvProductTimeChecking window = co_await std::move(reading);
        m_timeChecking = window;
    } catch (...) {
        // The previous window, if any, stays.
    }
}

bool SvProductBloc::timeValid() const
{
    // False until a window has been read, so closing an account stays blocked while the times are
    // unknown.
    return m_timeChecking && m_timeChecking->timeValid();
}

void SvProductBloc::initSavingProduct()
{
    add(GetAccountEvent{});
    launch(this, loadCheckingTime());
    // Checks three seconds after the start whether a profile is present, so a load that is still
    // running or has failed also counts as no account.
    m_startTimer = clock().singleShot(kCommunityDelay, [this] {
        if (!state().profile && m_hooks.feedback)
            m_hooks.feedback->noAccountAfterStart();
    });
}

QCoro::Task<> SvProductBloc::onGetAccount(Emitter emit)
{
    SvProductState loading = emit.state();
    loading.isLoading = true;
    emit(loading);
    try {
        auto reading = m_getAccount->call();
        SvProductProfile profile = co_await std::move(reading);
        // Read again after the await: reusing the copy from before would undo an app bar,
        // visibility or wallet change made during the load.
        SvProductState next = emit.state();
        next.profile = std::move(profile);
        next.isLoading = false;
        next.loadFailed = false;
        emit(next);
    } catch (const ApiException &refused) {
        // The backend knows no flexible account for this user.
        emit(SvProductState{.loadFailed = refused.statusCode() != 404});
    } catch (...) {
        // Errors other than an ApiException land here and always set loadFailed. An ApiException
        // sets it too unless its status is 404, which means there is no account and not that
        // loading failed.
        emit(SvProductState{.loadFailed = true});
    }
}

QCoro::Task<> SvProductBloc::onCreateAccount(Emitter emit)
{
    // A second tap during an activation ends here, before it takes a request id or shows an
    // overlay.
    if (!m_activation.begin())
        co_return;
    m_hooks.feedback->loading(true);
    std::exception_ptr failure;
    try {
        // The id taken here is settled with the outcome further down: null on success, the
        // exception on failure.
        auto activating = m_activatedAccount->call(SavingType::Normal, m_activationId.take());
        SvProductProfile profile = co_await std::move(activating);
        m_activationId.settle(nullptr);
        SvProductState next = emit.state();
        next.profile = std::move(profile);
        emit(next);
        m_hooks.feedback->loading(false);
        m_activation.end();
        // The second click of the confirming double click must not close it.
        launch(this, [](QPointer<SvProductBloc> self, QElapsedTimer tapped) -> QCoro::Task<> {
            // Both values are parameters, so the coroutine frame keeps them after the temporary
            // lambda is gone. The tap time is a copy, which a later begin() of the guard cannot
            // alter.
            auto waiting = waitOutDoubleClick(tapped);
            co_await std::move(waiting);
            if (!self)
                co_return;
            auto showing = self->m_navigator->showActiveSuccessDialog();
            co_await std::move(showing);
        }(QPointer<SvProductBloc>(this), m_activation.started()));
        SvProductTracking::trackingKeySvpCreateSuccess();
        signSavingContract();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // The id learns of the failure before the guard opens, so the next attempt's take() comes
    // after this one is settled.
    m_activationId.settle(failure);
    m_activation.end();
    m_hooks.feedback->loading(false);
    m_hooks.feedback->showError(failure, i18n(QStringLiteral("sv_activate_error")));
    SvProductTracking::trackingKeySvpCreateFailure();
    // The account may exist already: what the backend holds decides.
    if (mayHaveGoneThrough(failure))
        add(GetAccountEvent{});
}

void SvProductBloc::signSavingContract()
{
    // The records hook is optional; without it, without a stored code or without a signer no
    // contract is signed and the activation stands.
    const std::optional<QString> code =
        m_hooks.records ? m_hooks.records->lastSignContractCode() : std::nullopt;
    if (!code || !m_hooks.signContract)
        return;
    const QString date = datetime_helper::getVNTimeNow().toUTC().toString(Qt::ISODateWithMs);
    // A user who signed the savings version already (the terms update signs it while an
    // account exists) signs that one again; doubling the suffix names no contract.
    const QString suffix = QStringLiteral("_saving");
    // A code "abc" becomes "abc_saving", while "abc_saving" is sent as it is.
    const QString savingCode = code->endsWith(suffix) ? *code : *code + suffix;
    // Not awaited: a failed signature does not undo the activation, but it is said.
    launch(this,
           [](QPointer<SvProductBloc> self, QString savingCode, QString date) -> QCoro::Task<> {
               std::exception_ptr failure;
               try {
                   // The body runs straight through to this await, so the bloc is still there;
                   // once it resumes, self has to be tested before use.
                   auto signing = self->m_hooks.signContract->sign(savingCode, date);
                   co_await std::move(signing);
               } catch (...) {
                   failure = std::current_exception();
               }
               if (failure && self)
                   self->m_hooks.feedback->showError(
                       failure, i18n(QStringLiteral("sv_sign_contract_error")));
           }(QPointer<SvProductBloc>(this), savingCode, date));
}

QCoro::Task<> SvProductBloc::onActionAccount(SvProductActionAccount event, Emitter emit)
{
    // Turning the account off or leaving it is bound to the time window; activation passes at any
    // hour. Outside the window the event is dropped without a message.
    const bool closing =
        event.status == SvProductStatus::Deactivate || event.status == SvProductStatus::Unsubscribe;
    if (closing && !timeValid())
        co_return;
    // One switch at a time: a second tap while one is sent is dropped.
    if (!m_action.begin())
        co_return;
    m_hooks.feedback->loading(true);
    std::exception_ptr failure;
    try {
        auto acting = m_actionAccount->call(event.id, event.status);
        co_await std::move(acting);
    } catch (...) {
        failure = std::current_exception();
    }
    // Released before the outcome is examined, so a failed switch can be tried again just as a
    // successful one can be followed by another.
    m_action.end();
    m_hooks.feedback->loading(false);
    if (failure) {
        m_hooks.feedback->showError(failure, i18n(QStringLiteral("sv_action_error")));
        co_return;
    }
    // Leaving the plan goes to the home page and shows no snack bar; the other statuses stay on
    // the page and report on or off.
    if (event.status == SvProductStatus::Unsubscribe) {
        m_navigator->toHome();
        SvProductTracking::trackingKeySvUnsubscribeAction();
    } else {
        const bool on = event.status == SvProductStatus::Activate;
        on ? SvProductTracking::trackingKeySvActivateAction()
           : SvProductTracking::trackingKeySvDeactivateAction();
        m_hooks.feedback->snackBar(on ? i18n(QStringLiteral("sv_switch_on_success"))
                                      : i18n(QStringLiteral("sv_switch_off_success")),
                                   false);
    }
    // The new status is put into the local profile without another load; with no profile the state
    // is emitted unchanged.
    SvProductState next = emit.state();
    if (next.profile)
        next.profile = next.profile->copyWith(event.status);
    emit(next);
}

QCoro::Task<> SvProductBloc::onLoadTotalAccount(Emitter emit)
{
    try {
        auto reading = m_totalAccount->call();
        const SvProductAccount account = co_await std::move(reading);
        SvProductState next = emit.state();
        next.totalAccountActive = account.acceptsNewAccounts();
        emit(next);
    } catch (...) {
        // The flag keeps its value.
    }
}

} // namespace tovra::saving_product
