/*
 * Runs an early withdrawal in two stages: withdraw() shows the warning dialog, and the dialog's
 * second button asks for a Smart OTP token that starts withdrawWithToken(). The tap guard covers
 * the dialog and m_sending covers the request, and listeners are notified as either changes. The
 * screen, and this object with it, can go away during an await, so code after one goes through a
 * QPointer or through locals taken beforehand.
 */
#include "features/saving_product/ui/bloc/fixed/saving_withdraw_change_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "features/saving_product/domain/saving_helper.h"
#include "features/saving_product/domain/saving_neighbours.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "features/saving_product/ui/bloc/saving_failure.h"
#include "widgets/dialogs/image_modal_dialog.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

#include <QPointer>

namespace tovra::saving_product {

SavingWithdrawChangeNotifier::SavingWithdrawChangeNotifier(
    SavingWithdrawParam param, std::unique_ptr<SavingWithdrawEarlyUseCase> withdrawing,
    NavigationServiceType &navigation, std::shared_ptr<SavingSmartOtp> smartOtp)
    : m_param(std::move(param))
    , m_withdraw(std::move(withdrawing))
    , m_navigation(navigation)
    , m_smartOtp(std::move(smartOtp))
{}

SavingWithdrawChangeNotifier::~SavingWithdrawChangeNotifier() = default;

qint64 SavingWithdrawChangeNotifier::getWithdrawInterestAmount() const
{
    const SavingFixedProfile &contract = *m_param.profile;
    // A contract of zero days yields 0; from then on a result that comes out as 0 is raised to 1.
    const int days = contract.registeredDays();
    if (days == 0)
        return 0;
    const qint64 value = SavingHelper::instance().calcInterestValueByRate(
        days, m_param.currentValue, contract.savingsPlan.withdrawRateInt());
    return std::max<qint64>(value, 1);
}

QString SavingWithdrawChangeNotifier::warningDescription(qint64 profit)
{
    return i18n(QStringLiteral("sv_withdraw_warning_description"),
                {{QStringLiteral("profit"), QString::number(profit)}});
}

QCoro::Task<> SavingWithdrawChangeNotifier::withdraw()
{
    if (!m_guard.begin())
        co_return;
    QPointer<SavingWithdrawChangeNotifier> self(this);
    // Held as a local because the dialog's callbacks use it without going through this object.
    NavigationServiceType &navigation = m_navigation;
    notifyListeners();
    // The wait counts from the guarded tap, so the second click of a double click cannot land on a
    // dialog button.
    auto waiting = waitOutDoubleClick(m_guard.started());
    co_await std::move(waiting);
    if (!self)
        co_return;
    // The button roles are swapped: confirm keeps the contract and returns to its detail, while
    // cancel goes on with the withdrawal.
    auto *dialog = new ImageModalDialog({
        .axis = Qt::Vertical,
        .svgPath = QStringLiteral("assets/sv_product/saving_warning.svg"),
        .title = i18n(QStringLiteral("sv_withdraw_warning_title")),
        .description = warningDescription(getWithdrawInterestAmount()),
        .confirmTitle = i18n(QStringLiteral("sv_withdraw_cancel")),
        .cancelTitle = i18n(QStringLiteral("sv_withdraw")),
        .onConfirm =
            [&navigation] { navigation.popToPath(QLatin1String(routes::kSavingFixedDetail)); },
        .onCancel =
            [self] {
                // The token may arrive after the screen has closed, so self is tested both before
                // asking and when the answer comes.
                if (self && self->m_smartOtp)
                    self->m_smartOtp->confirm([self](QString token) {
                        if (self)
                            launch(self, self->withdrawWithToken(std::move(token)));
                    });
            },
    });
    auto showing = navigation.showDialogPage(dialog);
    co_await std::move(showing);
    if (!self)
        co_return;
    // The guard ends with the dialog, not with the withdrawal; from the token on, m_sending keeps
    // the control disabled.
    m_guard.end();
    notifyListeners();
}

QCoro::Task<> SavingWithdrawChangeNotifier::withdrawWithToken(QString token)
{
    if (m_sending)
        co_return;
    m_sending = true;
    notifyListeners();
    NavigationServiceType &navigation = m_navigation;
    // The pop below takes this holder with its screen.
    const std::shared_ptr<SavingWithdrawEarlyUseCase> withdrawing = m_withdraw;
    QPointer<SavingWithdrawChangeNotifier> self(this);
    // Built before the first await, while the members are certain to exist; the use case then owns
    // the token, id and amount.
    SavingWithdrawEarlyUseCase::SavingWithdrawParam request{
        std::move(token), contract().id, m_param.currentValue, m_requestId.take()};
    navigation.showLoading();
    std::exception_ptr failure;
    try {
        auto sending = withdrawing->call(std::move(request));
        co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        // Runs on both outcomes; a null failure tells the request id that the withdrawal
        // succeeded.
        self->m_requestId.settle(failure);
        self->m_sending = false;
        self->notifyListeners();
    }
    if (failure) {
        navigation.hideLoading();
        showSavingFailure(navigation, failure);
        co_return;
    }
    // An open savings home reloads on this notice, so the page that the pop returns to gets fresh
    // figures.
    NotificationCenter::post(QStringLiteral("savingDidChangeProfile"));
    navigation.hideLoading();
    navigation.popToPath(QLatin1String(routes::kSavingMain));
    navigation.showSnackBar(i18n(QStringLiteral("sv_withdraw_success")));
}

} // namespace tovra::saving_product
