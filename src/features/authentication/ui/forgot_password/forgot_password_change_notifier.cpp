/*
 * Keeps the address typed on the password-reset page and sends the reset request for it. Each text
 * change works out whether the send button is disabled and notifies the page. The request copies
 * what it needs before it waits, because the page and this object can go away meanwhile.
 */
#include "features/authentication/ui/forgot_password/forgot_password_change_notifier.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/forgot_password_navigator.h"
#include "platform/cache/cache_service.h"
#include "platform/repositories/user_repository.h"
#include "shared/text/validator.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"

namespace tovra::authentication {

ForgotPasswordChangeNotifier::ForgotPasswordChangeNotifier(
    std::shared_ptr<UserRepository> userRepository, ForgotPasswordNavigator &navigator,
    QObject *parent)
    : CoreChangeNotifier(parent)
    , m_userRepository(std::move(userRepository))
    , m_navigator(navigator)
{}

std::unique_ptr<ForgotPasswordChangeNotifier> ForgotPasswordChangeNotifier::create()
{
    return std::make_unique<ForgotPasswordChangeNotifier>(
        std::shared_ptr<UserRepository>(locator().create<UserRepository>()),
        authenticationInjector().get<ForgotPasswordNavigator>());
}

void ForgotPasswordChangeNotifier::setEmailText(const QString &text)
{
    m_emailText = text;
    // Notifies on every call, even if the flag stays the same; the screen's render() filters out
    // the repeats.
    m_isDisabledButton = text.isEmpty() || !Validator::isValidEmail(text);
    notifyListeners();
}

QCoro::Task<> ForgotPasswordChangeNotifier::sendPasswordResetEmail()
{
    // Taken before the wait: afterwards self tells whether this object still exists, and it must
    // be tested ahead of isDisposed(), which reads a member.
    const QPointer<ForgotPasswordChangeNotifier> self(this);
    NavigationServiceType &nav = m_navigator.navigation();
    const auto repository = m_userRepository;
    // The copy fixes the address of this request, whatever is typed while it runs.
    const QString email = m_emailText;

    // The call is made outside the await: GCC 12 destroys captures of a temporary twice there.
    auto sending = runWithLoading(
        nav, [repository, email] { return repository->sendPasswordResetEmail(email); });
    const bool sent = co_await std::move(sending);
    // The request belongs to the page: its answer is dropped once the page is gone.
    if (!sent || !self || isDisposed())
        co_return;
    // The dialog's action uses the navigation service and not this object, so it still works if
    // the page closes first.
    nav.showMessageDialog(i18n("message_reset_password_send_to_email"), std::nullopt,
                          [&nav] { nav.pop(); });
    // Reached only after a sent mail, so a failed request leaves the remembered password in place.
    co_await CacheService::shared().clearPasswordSecure();
}

} // namespace tovra::authentication
