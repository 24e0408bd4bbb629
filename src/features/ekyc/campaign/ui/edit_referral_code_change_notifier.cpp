/*
 * Keeps the referral code as it is typed, with the message that belongs to it, and sends it on
 * request. Typing goes through setReferralCode; submit reads the stored text and either leaves a
 * length message and stops, or sends it and, on success, runs the callback, pops the page and
 * shows a snack bar, in that order.
 */
#include "features/ekyc/campaign/ui/edit_referral_code_change_notifier.h"

#include "core/i18n.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"

namespace tovra::ekyc {

namespace {

constexpr int kMinCodeLength = 8;
constexpr int kMaxCodeLength = 16;

} // namespace

QString EditReferralCodeChangeNotifier::lengthError()
{
    return i18n(QStringLiteral("referral_code_length_error"));
}

EditReferralCodeChangeNotifier::EditReferralCodeChangeNotifier(QString currentCode,
                                                               std::function<void()> onSuccess,
                                                               UpdateReferralCodeUseCase &useCase,
                                                               NavigationServiceType &navigation,
                                                               QObject *parent)
    : CoreChangeNotifier(parent)
    , m_currentCode(std::move(currentCode))
    , m_useCase(useCase)
    , m_onSuccess(std::move(onSuccess))
    , m_navigation(navigation)
    , m_referralCode(m_currentCode)
{}

void EditReferralCodeChangeNotifier::setReferralCode(const QString &code)
{
    m_referralCode = code;
    m_errorText.clear();
    notifyListeners();
}

QCoro::Task<> EditReferralCodeChangeNotifier::submit()
{
    const qsizetype length = m_referralCode.size();
    // Both bounds pass: 8 and 16 characters are sent, 7 and 17 are refused. The text is not
    // trimmed, so spaces count.
    if (length < kMinCodeLength || length > kMaxCodeLength) {
        m_errorText = lengthError();
        notifyListeners();
        co_return;
    }
    // The steps after the co_await use these locals instead of members, so they do not need this
    // object to outlive the request.
    NavigationServiceType &navigation = m_navigation;
    const std::function<void()> onSuccess = m_onSuccess;
    auto updating =
        runWithLoading(navigation, [this, code = m_referralCode] { return m_useCase.call(code); });
    const bool updated = co_await std::move(updating);
    // After an unsuccessful update the page stays open with the typed code.
    if (!updated)
        co_return;
    // The reload the callback starts is not awaited: its failure does not reach this page.
    if (onSuccess)
        onSuccess();
    navigation.pop();
    // The wording was left open (the placeholder "title" was shown); this says what happened.
    navigation.showSnackBar(i18n(QStringLiteral("referral_code_updated")));
}

} // namespace tovra::ekyc
