/*
 * Ends the finished screen's loading and passes its two exits to the navigator. The constructor
 * first asks for a record already held; failing that it listens to the stream, and the first
 * record to arrive ends the loading. Once false, `m_loading` is not set back.
 */
#include "features/ekyc/congratulation/ui/congratulation_finish_ekyc_notifier.h"

#include "features/ekyc/congratulation/navigation/congratulation_finish_ekyc_navigator.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_flag.h"
#include "features/ekyc/domain/ekyc_use_cases.h"

namespace tovra::ekyc {

CongratulationFinishEkycNotifier::CongratulationFinishEkycNotifier(
    CongratulationFinishEkycNavigator &navigator,
    std::shared_ptr<EkycCurrentUserBackendUseCase> currentUserBackend,
    std::shared_ptr<EkycGetStreamUserBackendUseCase> stream, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(navigator)
    , m_currentUserBackend(std::move(currentUserBackend))
    , m_stream(std::move(stream))
{
    initData();
}

CongratulationFinishEkycNotifier::~CongratulationFinishEkycNotifier()
{
    dispose();
}

void CongratulationFinishEkycNotifier::initData()
{
    if (m_currentUserBackend && m_currentUserBackend->call()) {
        m_loading = false;
        // No screen is connected yet while the constructor runs; the screen reads `isLoading` in
        // its own first refresh.
        notifyListeners();
        return;
    }
    if (!m_stream)
        return;
    listenStream(m_stream->call().listen(
        [this](const account::UserBackend &) {
            if (!m_loading)
                return;
            m_loading = false;
            notifyListeners();
        },
        [](std::exception_ptr) {}));
}

void CongratulationFinishEkycNotifier::onNext()
{
    // Set before navigating, so that whatever `toVN30` opens already reads true.
    setIsFromCongratulationFinish(true);
    m_navigator.toVN30();
}

void CongratulationFinishEkycNotifier::leave()
{
    m_navigator.toMainTabBar();
}

} // namespace tovra::ekyc
