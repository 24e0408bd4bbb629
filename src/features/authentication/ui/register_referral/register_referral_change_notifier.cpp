/*
 * Holds the typed referral code and decides how the user leaves the step. Skipping and a
 * successful check both lead to onboarding, while a failed check keeps the user here and shows a
 * snack bar.
 */
#include "features/authentication/ui/register_referral/register_referral_change_notifier.h"

#include "core/i18n.h"
#include "features/authentication/data/authentication_user_repository.h"
#include "features/authentication/navigation/register_referral_navigator.h"
#include "platform/api/api_exception.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QIcon>

namespace tovra::authentication {

RegisterReferralChangeNotifier::RegisterReferralChangeNotifier(Deps deps, QString code,
                                                               QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps)), m_code(std::move(code))
{}

// The screen also calls dispose() before it deletes this object, so dispose() must tolerate a
// second call.
RegisterReferralChangeNotifier::~RegisterReferralChangeNotifier()
{
    dispose();
}

void RegisterReferralChangeNotifier::setCode(const QString &code)
{
    // Notifies even for an unchanged code; the screen does not write the text back into its field,
    // so no loop arises.
    m_code = code;
    notifyListeners();
}

void RegisterReferralChangeNotifier::skip()
{
    m_deps.navigator->toOnboarding();
}

void RegisterReferralChangeNotifier::verifyReferralCode()
{
    // Shown before the request starts; both outcomes hide it again before doing anything else.
    m_deps.navigation->showLoading();
    runFuture<QString>(
        m_deps.repository->verifyReferral(m_code),
        [this](QString) {
            m_deps.navigation->hideLoading();
            m_deps.navigator->toOnboarding();
        },
        [this](std::exception_ptr error) {
            m_deps.navigation->hideLoading();
            QString message = i18n(QStringLiteral("error description"));
            try {
                // Rethrowing is the way to learn the type behind an exception_ptr. An ApiException
                // supplies its own message; any other error keeps the general text set above.
                std::rethrow_exception(error);
            } catch (const ApiException &apiError) {
                message = apiError.message();
            } catch (...) {
            }
            m_deps.navigation->showSnackBar(
                message, QColor(palette::kSoftRed), std::chrono::seconds(1),
                QIcon(assetsDir() + QStringLiteral("/register/error_outline.svg")));
        });
}

} // namespace tovra::authentication
