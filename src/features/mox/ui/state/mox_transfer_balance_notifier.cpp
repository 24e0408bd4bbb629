/*
 * Runs a money transfer from typed amount to answer. The typed digits become an amount that is
 * checked against the configured minimum and the balance; submit asks for agreement and confirm
 * sends. The sending flag and the stored attempt link the two: the flag keeps a second tap out,
 * and the attempt keeps one request id for an amount whose outcome is unclear. The coroutines may
 * outlive the object, so they test a QPointer before touching members after an await.
 */
#include "features/mox/ui/state/mox_transfer_balance_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "features/market/domain/model/wallet.h"
#include "features/mox/data/mox_service.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/domain/mox_messages.h"
#include "features/mox/domain/mox_tracking.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/state/mox_free_balance.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "platform/api/may_have_gone_through.h"
#include "platform/api/request_id.h"
#include "shared/text/text_helper.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::mox {

MoxTransferBalanceNotifier::MoxTransferBalanceNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{
    launch(this, readBalance());
    // Only the shown text is set; m_enteredAmount stays empty, and inputPrice falls back to the
    // same minimum, so field and amount agree from the start.
    m_controller = createTextEditingValue(m_deps.config->transferMinimum());
    NotificationCenter::subscribe(kDidRecieveDeposit, this,
                                  [this](const QVariant &) { launch(this, readBalance()); });
}

MoxTransferBalanceNotifier::~MoxTransferBalanceNotifier()
{
    NotificationCenter::unsubscribe(kDidRecieveDeposit, this);
}

QString MoxTransferBalanceNotifier::displayIntValue(qint64 amount)
{
    return text_helper::formatDong(amount);
}

MoxAmountFieldValue MoxTransferBalanceNotifier::createTextEditingValue(qint64 amount)
{
    const QString text = displayIntValue(amount);
    // "1.000.000đ" has 10 characters, so the cursor stands at 9 and the next digit lands before
    // the currency sign.
    return {.text = text, .cursor = int(text.size()) - 1};
}

qint64 MoxTransferBalanceNotifier::inputPrice() const
{
    return m_enteredAmount.value_or(m_deps.config->transferMinimum());
}

bool MoxTransferBalanceNotifier::priceValid() const
{
    // With a minimum of 1000000 and 3000000 available, 2000000 passes, 500000 fails the first test
    // and 4000000 the second.
    return inputPrice() >= m_deps.config->transferMinimum() && enoughPriceValid();
}

bool MoxTransferBalanceNotifier::enoughPriceValid() const
{
    return m_availableBalance >= inputPrice();
}

qint64 MoxTransferBalanceNotifier::enoughPrice() const
{
    // Positive only when money is lacking: 5000000 typed against 3000000 available gives 2000000,
    // while 2000000 typed gives -1000000. Check enoughPriceValid before showing it.
    return inputPrice() - m_availableBalance;
}

void MoxTransferBalanceNotifier::setInputPrice(qint64 amount)
{
    m_enteredAmount = amount;
    notifyListeners();
}

void MoxTransferBalanceNotifier::setErrorInput(bool valid)
{
    // True clears the error, whatever the method's name suggests.
    if (valid)
        m_errorText.reset();
    else
        m_errorText = i18n(QStringLiteral("mox_transfer_minimum_error"),
                           QHash<QString, QString>{
                               {QStringLiteral("amount"),
                                text_helper::formatBalance(m_deps.config->transferMinimum())}});
    notifyListeners();
}

MoxAmountFieldValue MoxTransferBalanceNotifier::formatInput(const MoxAmountFieldValue &oldValue,
                                                            const MoxAmountFieldValue &newValue)
{
    // No leading zero.
    if (oldValue.text.isEmpty() && newValue.text == QLatin1String("0"))
        return oldValue;
    // An emptied field stays empty; the amount stays the last one typed.
    if (newValue.cursor == 0)
        return newValue;
    bool ok = false;
    const qint64 value = newValue.text.toLongLong(&ok);
    // A number beyond whole đồng in 64 bits: the keystroke is refused.
    if (!ok)
        return oldValue;
    // An amount below the minimum is still stored, so the user can go on typing towards a valid
    // one; the error text shows and priceValid holds submit back.
    setErrorInput(value >= m_deps.config->transferMinimum());
    setInputPrice(value);
    m_controller = createTextEditingValue(value);
    return m_controller;
}

QCoro::Task<> MoxTransferBalanceNotifier::readBalance()
{
    const QPointer<MoxTransferBalanceNotifier> self(this);
    portfolio::GetBalanceOverviewUseCase &useCase = *m_deps.balance;
    NavigationServiceType &navigation = m_deps.navigator->navigation();
    try {
        const auto result = co_await useCase.call();
        // A disposed notifier may still exist as an object, so both conditions are needed before
        // members change and listeners are called.
        if (!self || isDisposed())
            co_return;
        // 5000000 free with 2000000 of contest buying power leaves 3000000 to move; 1000000 free
        // with the same buying power would be negative and is held at 0.
        const auto &balance = result.data();
        // The main balance holds the contest money too; it cannot be moved again.
        m_availableBalance =
            std::max<qint64>(0, moxFreeBalance(balance) - portfolio::moxWallet().buyingPower);
        m_mainAmount = balance ? balance->amount.value_or(0) : 0;
        m_balanceLoaded = true;
        notifyListeners();
    } catch (...) {
        // The earlier amounts stay; if no read has succeeded yet, balanceLoaded remains false.
        navigation.showExceptionDialog(std::current_exception());
    }
}

QCoro::Task<bool> MoxTransferBalanceNotifier::confirmDialog()
{
    // A copy in the coroutine keeps the callable alive while its dialog is open. With no dialog
    // set the answer is false, so submit sends nothing unagreed.
    const auto dialog = m_deps.confirmDialog;
    const qint64 amount = inputPrice();
    if (!dialog)
        co_return false;
    auto task = dialog(amount);
    const bool agreed = co_await std::move(task);
    co_return agreed;
}

void MoxTransferBalanceNotifier::setSending(bool sending)
{
    if (sending == m_sending)
        return;
    m_sending = sending;
    notifyListeners();
}

QCoro::Task<> MoxTransferBalanceNotifier::confirm()
{
    const QPointer<MoxTransferBalanceNotifier> self(this);
    MoxService &service = *m_deps.service;
    NavigationServiceType &navigation = m_deps.navigator->navigation();
    const qint64 amount = inputPrice();
    // A retry of 2000000 after an unclear answer finds its attempt and repeats the same request
    // id; changing the amount to 3000000 makes a new attempt with a new id.
    if (!m_attempt || m_attempt->amount != amount)
        m_attempt = Attempt{.amount = amount, .requestId = newRequestId()};
    // Copied, since the attempt can be reset or destroyed with the object before the request ends.
    const QString requestId = m_attempt->requestId;
    setSending(true);
    navigation.showLoading();
    std::exception_ptr failure;
    try {
        auto sending = service.transferBalance(amount, requestId);
        co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    navigation.hideLoading();
    const bool unconfirmed = mayHaveGoneThrough(failure);
    if (self) {
        // A clear answer ends the attempt, so a later transfer of the same amount gets its own id
        // and asks again. An unclear one leaves it for confirm and submit to find.
        if (!unconfirmed)
            m_attempt.reset();
        setSending(false);
    }
    if (!failure) {
        // Closes the sheet.
        navigation.pop();
        NotificationCenter::post(kDidChangePortfolios);
        NotificationCenter::post(kDidMoxTransferBalance);
        co_return;
    }
    if (!unconfirmed) {
        navigation.showExceptionDialog(failure);
    } else {
        // The contest wallet may hold the money already: it and the balance are read again.
        NotificationCenter::post(kDidChangePortfolios);
        navigation.showExceptionDialog(QStringLiteral("mox_transfer_unconfirmed"),
                                       i18n(QStringLiteral("money_request_unconfirmed_title")),
                                       i18n(QStringLiteral("Try again")), [self] {
                                           // The sheet's own button may have started the retry
                                           // while this dialog was open; the flag prevents a
                                           // second send. Calling confirm directly skips the
                                           // question and the tracking event.
                                           if (self && !self->isSending())
                                               launch(self, self->confirm());
                                       });
    }
    // Success has returned above, so this follows failures only.
    if (self)
        launch(this, readBalance());
}

QCoro::Task<> MoxTransferBalanceNotifier::submit()
{
    if (m_sending || !priceValid())
        co_return;
    const QPointer<MoxTransferBalanceNotifier> self(this);
    const qint64 amount = inputPrice();
    const QString from = m_deps.from;
    // The same test as in confirm: an attempt kept for this amount means the user has already
    // agreed to it.
    if (!m_attempt || m_attempt->amount != amount) {
        // Raised while the dialog is open so that another tap returns at the first check; confirm
        // raises it again for the request.
        setSending(true);
        const bool agreed = co_await confirmDialog();
        if (!self)
            co_return;
        setSending(false);
        if (!agreed)
            co_return;
    }
    co_await confirm();
    // Uses only locals, as the object may be gone by now. confirm catches a failed request itself,
    // so this line is reached then too.
    MoxTracking::actionTransfer(amount, from);
}

void MoxTransferBalanceNotifier::toDeposit()
{
    m_deps.navigator->toDeposit();
}

void MoxTransferBalanceNotifier::dispose()
{
    // Repeated in the destructor, which also covers an object destroyed without dispose.
    NotificationCenter::unsubscribe(kDidRecieveDeposit, this);
    CoreChangeNotifier::dispose();
}

} // namespace tovra::mox
