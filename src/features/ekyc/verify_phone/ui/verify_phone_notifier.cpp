/*
 * Keeps the page index and tells listeners when it is set. nextPage() and backPage() check the
 * bounds and then go through setCurrentPage(), which itself takes any value and notifies even if
 * the page stays the same.
 */
#include "features/ekyc/verify_phone/ui/verify_phone_notifier.h"

#include "features/ekyc/domain/ekyc_use_cases.h"

namespace tovra::ekyc {

VerifyPhoneNotifier::VerifyPhoneNotifier(
    VerifyPhoneNavigator &navigator, std::function<void()> completion,
    std::shared_ptr<EkycCurrentUserBackendUseCase> currentUserBackend, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(navigator)
    , m_completion(std::move(completion))
    , m_currentUserBackend(std::move(currentUserBackend))
{
    // Without a use case or a record the number stays empty.
    if (m_currentUserBackend) {
        if (const auto record = m_currentUserBackend->call())
            m_phoneNumber = record->phone.trimmed();
    }
    notifyListeners();
}

VerifyPhoneNotifier::~VerifyPhoneNotifier()
{
    dispose();
}

void VerifyPhoneNotifier::setCurrentPage(int page)
{
    m_currentPage = page;
    notifyListeners();
}

void VerifyPhoneNotifier::nextPage()
{
    // With two pages, page 0 moves on to 1, while page 1 stays and notifies nobody.
    if (m_currentPage >= kPageCount - 1)
        return;
    setCurrentPage(m_currentPage + 1);
}

void VerifyPhoneNotifier::backPage()
{
    if (m_currentPage <= 0)
        return;
    setCurrentPage(m_currentPage - 1);
}

} // namespace tovra::ekyc
