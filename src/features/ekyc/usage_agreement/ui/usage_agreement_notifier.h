#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/account/data/user_backend.h"
#include "features/account/data/user_info_v2.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

class EkycConfirmCompleteUseCase;
class EkycCurrentUserBackendUseCase;
class EkycGetUserBackendUseCase;
class EkycSignContractUseCase;
class GetUserInfoUseCase;
class UsageAgreementNavigator;

/// State of the usage agreement: downloads the contract preview, then signs the final contract,
/// confirms the verification and reloads both records. Agreeing needs the preview on screen,
/// and the flow goes on only after the signature succeeded.
class UsageAgreementNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        UsageAgreementNavigator &navigator;
        NavigationServiceType &navigation;
        std::shared_ptr<EkycConfirmCompleteUseCase> confirmComplete;
        std::shared_ptr<EkycCurrentUserBackendUseCase> currentUserBackend;
        std::shared_ptr<EkycGetUserBackendUseCase> getUserBackend;
        std::shared_ptr<GetUserInfoUseCase> getUserInfo;
        std::shared_ptr<EkycSignContractUseCase> signContract;
        /// Stores the refreshed user information in the application state.
        std::function<void(account::UserInfoV2)> setUserInfo;
        /// The local path of the downloaded contract preview.
        std::function<QCoro::Task<QString>()> previewFile;
    };

    /// Starts the preview download.
    explicit UsageAgreementNotifier(Deps deps, QObject *parent = nullptr);
    ~UsageAgreementNotifier() override;

    /// None until the download finished.
    [[nodiscard]] const std::optional<QString> &filePath() const { return m_filePath; }
    [[nodiscard]] bool isPreviewFailed() const { return m_previewFailed; }
    /// Set by the screen once the document is displayed; "I agree" is enabled from then on.
    [[nodiscard]] bool isPreviewShown() const { return m_previewShown; }
    void setPreviewShown(bool shown);
    /// The preview could not be downloaded or displayed.
    void onPreviewFailed();
    void retryPreview();
    [[nodiscard]] bool canAgree() const { return m_previewShown && !m_busy; }
    [[nodiscard]] const std::optional<account::UserBackend> &userBackend() const
    {
        return m_userBackend;
    }

    /// The agree button: signs (once), then confirms; a failure keeps the user on the page.
    void onFinished();

private:
    void getPreviewLink();
    [[nodiscard]] QCoro::Task<> signAndConfirm();
    [[nodiscard]] QCoro::Task<> confirmCompleteEkyc(bool loadingShown);
    void showConfirmFailure(std::exception_ptr error);

    Deps m_deps;
    std::optional<account::UserBackend> m_userBackend;
    std::optional<QString> m_filePath;
    bool m_previewFailed = false;
    bool m_previewShown = false;
    bool m_signed = false;
    bool m_busy = false;
};

/// The preview contract's download address, fetched to a local file; any failure is reported
/// as "Error parsing asset file!".
[[nodiscard]] QCoro::Task<QString> createFileOfPdfUrl();

} // namespace tovra::ekyc
