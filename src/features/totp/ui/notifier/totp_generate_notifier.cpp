/*
 * Keeps a code and its count-down in line with the clock. start() works out what is left of the
 * current step, then a one-second timer counts down and takes a new code from the service at zero.
 * Listeners are notified on ticks but not by start(), so a page reads the first values itself.
 */
#include "features/totp/ui/notifier/totp_generate_notifier.h"

#include "features/totp/data/totp_service.h"
#include "features/totp/domain/totp_use_cases.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"

#include <QPointer>

#include <nlohmann/json.hpp>

namespace tovra::totp {

TotpGenerateNotifier::TotpGenerateNotifier(std::shared_ptr<TotpNavigator> navigator,
                                           TotpService &service,
                                           std::shared_ptr<TotpVerifyUseCase> verify,
                                           QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(std::move(navigator))
    , m_service(service)
    , m_verify(std::move(verify))
{}

void TotpGenerateNotifier::start()
{
    getCurrentTime();
    genCode();
    countDown();
}

QString TotpGenerateNotifier::code() const
{
    // With "123456" the result is "123  456".
    return m_code.left(3) + QStringLiteral("  ") + m_code.mid(3);
}

void TotpGenerateNotifier::getCurrentTime()
{
    const int second = datetime_helper::getVNTimeNow().toUTC().time().second();
    // At second 47, 47 % 30 is 17, so 13 seconds are left and the percentage is 13 / 30, about
    // 0.43.
    m_remainingSeconds = kStepSeconds - (second % kStepSeconds);
    m_percent = double(m_remainingSeconds) / kStepSeconds;
    m_animationSeconds = m_remainingSeconds;
}

void TotpGenerateNotifier::genCode()
{
    m_code = m_service.genCode();
}

void TotpGenerateNotifier::countDown()
{
    if (m_timer) {
        m_timer.reset();
        resetTimer();
    }
    m_timer.emplace(clock().periodic(std::chrono::seconds(1), [this] { tick(); }));
}

void TotpGenerateNotifier::tick()
{
    m_remainingSeconds -= 1;
    // A count of 1 drops to 0 and is set back to 30 before listeners are notified, so they don't
    // see 0.
    if (m_remainingSeconds <= 0) {
        m_isRefreshed = true;
        genCode();
        resetTimer();
    } else {
        m_isRefreshed = false;
        // Zero is the end point the bar runs towards; TotpCodePage passes it to animateTo().
        m_percent = 0;
    }
    notifyListeners();
}

void TotpGenerateNotifier::resetTimer()
{
    m_remainingSeconds = kStepSeconds;
    m_percent = 1.0;
    m_animationSeconds = kStepSeconds;
}

QCoro::Task<> TotpGenerateNotifier::verifySmartOtp(std::optional<TokenCompletion> completion)
{
    QPointer<TotpGenerateNotifier> self(this);
    // Kept alive for the request even when the page closes meanwhile.
    const auto navigator = m_navigator;
    const auto verify = m_verify;
    // Copied because tick() may replace m_code while the request is running.
    const QString code = m_code;
    NavigationServiceType &navigation = navigator->navigationService();
    // The call is made outside the await: GCC 12 destroys captures of a temporary twice there.
    auto verifying = runWithLoadingValue(navigation, [verify, code] { return verify->call(code); });
    const std::optional<nlohmann::ordered_json> answer = co_await std::move(verifying);
    if (!answer || !self)
        co_return;
    // An answer that is not a string still reaches the completion, as an empty token; with no
    // answer at all it is not called.
    if (completion && *completion)
        (*completion)(answer->is_string() ? QString::fromStdString(answer->get<std::string>())
                                          : QString());
}

void TotpGenerateNotifier::dispose()
{
    // The timer callback captures this, so the timer goes first.
    m_timer.reset();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::totp
