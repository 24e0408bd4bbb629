/*
 * Resolves a contract code to the download address of its PDF. Each public getter reads the user
 * information, decides from it whether the document has to be generated, and hands both to
 * contractFetch, which awaits the generation before asking the storage for the address. User
 * information, repository and storage come through one shared set of replaceable sources.
 */
#include "features/ekyc/domain/contract_preview_helper.h"

#include "core/registry/container.h"
#include "features/account/domain/signed_in_user.h"
#include "features/ekyc/data/ekyc_user_repository.h"
#include "features/ekyc/ekyc_injector.h"
#include "platform/services/firebase_storage_service.h"

#include <stdexcept>

namespace tovra::ekyc {

namespace {

// One set for the whole process, created empty on first use; an empty function means the default
// is taken.
ContractPreviewHelper::Sources &contractSources()
{
    static ContractPreviewHelper::Sources sources;
    return sources;
}

// Throws logic_error when there is no user information. The getters are coroutines, so the caller
// meets it on awaiting their task.
account::UserInfoV2 contractUserInfo()
{
    const auto &source = contractSources().userInfo;
    auto info = source ? source() : account::signedInUser().userInfo();
    if (!info)
        throw std::logic_error("The user information is read before it was set");
    return std::move(*info);
}

std::unique_ptr<EkycUserRepository> contractRepository()
{
    const auto &source = contractSources().repository;
    return source ? source() : ekycInjector().create<EkycUserRepository>();
}

QCoro::Task<QString> contractDownloadUrl(QString path)
{
    // Copied, not referenced: the function must stay alive while its task is suspended, even if
    // setSources replaces the shared one meanwhile.
    const auto source = contractSources().downloadUrl;
    if (source)
        co_return co_await source(path);
    co_return co_await locator().get<FirebaseStorageService>().getDownloadURL(path);
}

/// Generates the document first when `generate` holds, then asks the storage for its address.
QCoro::Task<QString> contractFetch(QString contractCode, bool generate,
                                   std::optional<QString> savingNumber, QString userId)
{
    if (generate) {
        // Owned by this block, so the repository lives until the generation has finished. If that
        // throws, no address is requested.
        const std::unique_ptr<EkycUserRepository> repository = contractRepository();
        // Only the stored file is shown; the address of this answer is not used.
        (void)co_await repository->genContractPreview(contractCode, savingNumber);
    }
    co_return co_await contractDownloadUrl(
        ContractPreviewHelper::storagePath(userId, contractCode));
}

// A missing contract and one with an empty address both count as not generated.
bool contractFinalMissing(const account::UserInfoV2 &info)
{
    return !info.lastSignContract || info.lastSignContract->url.isEmpty();
}

} // namespace

// User "42" with code "contract_code_final" gives public/contracts/42/contract_code_final.pdf.
QString ContractPreviewHelper::storagePath(const QString &userId, const QString &contractCode)
{
    return QStringLiteral("public/contracts/") + userId + QLatin1Char('/') + contractCode +
           QStringLiteral(".pdf");
}

void ContractPreviewHelper::setSources(Sources sources)
{
    contractSources() = std::move(sources);
}

QCoro::Task<QString> ContractPreviewHelper::getContractPreview()
{
    const account::UserInfoV2 info = contractUserInfo();
    co_return co_await contractFetch(QStringLiteral("contract_code_preview"),
                                     info.previewContractUrl.isEmpty(), std::nullopt, info.id);
}

// The date travels in the savingNumber argument and is used only when the document is generated.
QCoro::Task<QString> ContractPreviewHelper::getContractPreviewSaving(QString date)
{
    const account::UserInfoV2 info = contractUserInfo();
    co_return co_await contractFetch(QStringLiteral("contract_code_preview_saving"),
                                     info.previewSavingContract.isEmpty(), std::move(date),
                                     info.id);
}

QCoro::Task<QString> ContractPreviewHelper::getContractRegistrationSaving(QString date)
{
    const account::UserInfoV2 info = contractUserInfo();
    co_return co_await contractFetch(QStringLiteral("contract_code_registration_saving"),
                                     info.previewRegistrationSavingContract.isEmpty(),
                                     std::move(date), info.id);
}

QCoro::Task<QString> ContractPreviewHelper::getContractCodeFinal()
{
    const account::UserInfoV2 info = contractUserInfo();
    co_return co_await contractFetch(QStringLiteral("contract_code_final"),
                                     contractFinalMissing(info), std::nullopt, info.id);
}

// Decides by the same lastSignContract as getContractCodeFinal; only the contract code differs.
QCoro::Task<QString> ContractPreviewHelper::getContractCodeFinalSaving()
{
    const account::UserInfoV2 info = contractUserInfo();
    co_return co_await contractFetch(QStringLiteral("contract_code_final_saving"),
                                     contractFinalMissing(info), std::nullopt, info.id);
}

} // namespace tovra::ekyc
