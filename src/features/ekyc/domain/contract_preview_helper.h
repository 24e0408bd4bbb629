#pragma once

#include "features/account/data/user_info_v2.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::ekyc {

class EkycUserRepository;

/// Download addresses of the user's contract documents, generated first by the backend when the
/// user information says they do not exist yet.
class ContractPreviewHelper
{
public:
    /// What one call reads; the defaults take the signed-in user's information, the
    /// identity registry's repository and the file storage of the global registry.
    struct Sources
    {
        std::function<std::optional<account::UserInfoV2>()> userInfo;
        std::function<std::unique_ptr<EkycUserRepository>()> repository;
        std::function<QCoro::Task<QString>(QString path)> downloadUrl;
    };

    [[nodiscard]] static QCoro::Task<QString> getContractPreview();
    [[nodiscard]] static QCoro::Task<QString> getContractPreviewSaving(QString date);
    [[nodiscard]] static QCoro::Task<QString> getContractRegistrationSaving(QString date);
    [[nodiscard]] static QCoro::Task<QString> getContractCodeFinal();
    [[nodiscard]] static QCoro::Task<QString> getContractCodeFinalSaving();

    /// "public/contracts/" + user id + "/" + contract code + ".pdf".
    [[nodiscard]] static QString storagePath(const QString &userId, const QString &contractCode);

    /// Replaces the sources (tests); a source left empty keeps its default.
    static void setSources(Sources sources);
};

} // namespace tovra::ekyc
