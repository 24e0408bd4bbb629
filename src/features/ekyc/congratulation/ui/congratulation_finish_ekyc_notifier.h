#pragma once

#include "core/bases/core_change_notifier.h"

#include <memory>

namespace tovra::ekyc {

class CongratulationFinishEkycNavigator;
class EkycCurrentUserBackendUseCase;
class EkycGetStreamUserBackendUseCase;

/// State of the finished screen: loading until the identity record is held.
class CongratulationFinishEkycNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    /// `stream`, when given, ends the loading once a record arrives later.
    CongratulationFinishEkycNotifier(
        CongratulationFinishEkycNavigator &navigator,
        std::shared_ptr<EkycCurrentUserBackendUseCase> currentUserBackend,
        std::shared_ptr<EkycGetStreamUserBackendUseCase> stream = {}, QObject *parent = nullptr);
    ~CongratulationFinishEkycNotifier() override;

    [[nodiscard]] bool isLoading() const { return m_loading; }
    /// Sets `isFromCongratulationFinish`, then opens the VN30 group.
    void onNext();
    /// Leaves the screen for the main tab bar: it is the only route, and shows no back button.
    void leave();

private:
    void initData();

    CongratulationFinishEkycNavigator &m_navigator;
    std::shared_ptr<EkycCurrentUserBackendUseCase> m_currentUserBackend;
    std::shared_ptr<EkycGetStreamUserBackendUseCase> m_stream;
    bool m_loading = true;
};

} // namespace tovra::ekyc
