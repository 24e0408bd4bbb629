/*
 * Drives the agreement from preview to finished screen. Construction starts the preview download;
 * the screen reports back when the document is displayed, which unlocks agreeing. Agreeing signs
 * the contract, confirms the verification, reloads both records and then navigates on. The steps
 * are coroutines that may outlive this object, so after a wait they check that it still exists and
 * is not disposed before touching members.
 */
#include "features/ekyc/usage_agreement/ui/usage_agreement_notifier.h"

#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/tracking_service.h"
#include "features/ekyc/domain/contract_preview_helper.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/usage_agreement/navigation/usage_agreement_navigator.h"
#include "platform/downloads/document_downloads.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

#include <stdexcept>

namespace tovra::ekyc {

QCoro::Task<QString> createFileOfPdfUrl()
{
    std::exception_ptr failure;
    QString path;
    try {
        const QString url = co_await ContractPreviewHelper::getContractPreview();
        DocumentDownloads downloads;
        path = co_await downloads.download(url);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed address lookup and a failed download both end here: the log keeps the real cause,
    // while the caller sees a single uniform message.
    if (failure) {
        debugLog(QStringLiteral("usage agreement: preview failed: ") + exceptionText(failure));
        throw std::runtime_error("Error parsing asset file!");
    }
    co_return path;
}

UsageAgreementNotifier::UsageAgreementNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{
    if (m_deps.currentUserBackend)
        m_userBackend = m_deps.currentUserBackend->call();
    getPreviewLink();
}

UsageAgreementNotifier::~UsageAgreementNotifier()
{
    dispose();
}

void UsageAgreementNotifier::getPreviewLink()
{
    m_previewFailed = false;
    // Without a download function the page goes straight to the failed state instead of loading
    // forever.
    if (!m_deps.previewFile) {
        onPreviewFailed();
        return;
    }
    runFuture<QString>(
        m_deps.previewFile(),
        [this](QString path) {
            m_filePath = path;
            notifyListeners();
        },
        [this](std::exception_ptr error) {
            trackError(error);
            onPreviewFailed();
        });
}

void UsageAgreementNotifier::setPreviewShown(bool shown)
{
    if (m_previewShown == shown)
        return;
    m_previewShown = shown;
    notifyListeners();
}

void UsageAgreementNotifier::onPreviewFailed()
{
    m_previewFailed = true;
    // Withdraws the permission to agree as well, since canAgree() depends on this flag.
    m_previewShown = false;
    notifyListeners();
}

void UsageAgreementNotifier::retryPreview()
{
    // Dropping the old path makes the screen show its loading state again. The notification comes
    // last because getPreviewLink() clears the failure flag without announcing it.
    m_filePath.reset();
    getPreviewLink();
    notifyListeners();
}

void UsageAgreementNotifier::onFinished()
{
    // Nobody agrees to a contract they were never shown.
    if (!canAgree())
        return;
    launch(this, signAndConfirm());
}

QCoro::Task<> UsageAgreementNotifier::signAndConfirm()
{
    // The guard tells after each wait whether this object survived. The navigation reference is
    // copied into the coroutine frame so the loading indicator can be hidden even when the object
    // is gone.
    const QPointer<UsageAgreementNotifier> self(this);
    NavigationServiceType &navigation = m_deps.navigation;
    m_busy = true;
    notifyListeners();
    navigation.showLoading();
    // A signature that succeeded is remembered. If the later confirmation fails and the user
    // presses agree again, this block is skipped and the contract is not signed twice.
    if (!m_signed) {
        std::exception_ptr signError;
        try {
            [[maybe_unused]] const auto answer =
                co_await m_deps.signContract->call(QStringLiteral("contract_code_final"));
        } catch (...) {
            signError = std::current_exception();
        }
        // Checked before the error is looked at, because success and failure alike may arrive
        // after the page was closed.
        if (!self || isDisposed()) {
            navigation.hideLoading();
            co_return;
        }
        if (signError) {
            navigation.hideLoading();
            m_busy = false;
            notifyListeners();
            navigation.showExceptionDialog(signError);
            co_return;
        }
        m_signed = true;
    }
    co_await confirmCompleteEkyc(true);
}

// With `loadingShown` true the caller has already set the busy flag and shown the indicator; the
// retry passes false because both were reset before its dialog appeared.
QCoro::Task<> UsageAgreementNotifier::confirmCompleteEkyc(bool loadingShown)
{
    const QPointer<UsageAgreementNotifier> self(this);
    NavigationServiceType &navigation = m_deps.navigation;
    if (!loadingShown) {
        m_busy = true;
        notifyListeners();
        navigation.showLoading();
    }
    std::exception_ptr error;
    std::optional<account::UserBackend> record;
    std::optional<account::UserInfoV2> info;
    try {
        co_await m_deps.confirmComplete->call();
    } catch (...) {
        error = std::current_exception();
    }
    // The records are reloaded only after a successful confirmation.
    if (!error && self && !isDisposed()) {
        // Both reads run together; each is awaited so that neither failure is lost.
        auto recordTask = m_deps.getUserBackend->call();
        auto infoTask = m_deps.getUserInfo->call();
        try {
            record = co_await std::move(recordTask);
        } catch (...) {
            error = std::current_exception();
        }
        try {
            info = co_await std::move(infoTask);
        } catch (...) {
            // If both reads fail, the first error is the one shown.
            if (!error)
                error = std::current_exception();
        }
    }
    if (!self || isDisposed()) {
        navigation.hideLoading();
        co_return;
    }
    // No error means both reads returned, so `info` holds a value here. An exception while storing
    // it is handled like a failed confirmation and offers the retry.
    if (!error) {
        m_userBackend = record;
        try {
            if (m_deps.setUserInfo)
                m_deps.setUserInfo(*info);
            EkycTracking::trackSuccessView();
        } catch (...) {
            error = std::current_exception();
        }
    }
    // Loading ends and the button is released before either the error dialog or the next screen
    // appears.
    navigation.hideLoading();
    m_busy = false;
    notifyListeners();
    if (error) {
        showConfirmFailure(error);
        co_return;
    }
    m_deps.navigator.toCongratulationFinish();
}

void UsageAgreementNotifier::showConfirmFailure(std::exception_ptr error)
{
    const QPointer<UsageAgreementNotifier> self(this);
    // The retry repeats the confirmation and the reloads, never the signature.
    m_deps.navigation.showExceptionDialog(error, std::nullopt, i18n("Try again"), [self] {
        if (self && !self->isDisposed())
            launch(self, self->confirmCompleteEkyc(false));
    });
}

} // namespace tovra::ekyc
