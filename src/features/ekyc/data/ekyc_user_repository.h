/*
 * Declares the single interface through which identity data, document recognition, picture upload
 * and questionnaire answers are reached, together with its forwarding implementation. Callers hold
 * the interface; the implementation passes calls on to the clients given to its constructor.
 * Pictures are the exception, as their storage is installed separately through
 * setEkycImageStorage(). Operations that belong to the signed-in user take no user id: the
 * implementation asks the authentication service for it at each call.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/account/data/ekyc_user_backend_api_service.h"
#include "features/ekyc/data/ekyc_document_api_service.h"

#include <QList>

#include <functional>

namespace tovra {
// Forward declarations are enough because this header uses the two classes only through pointers
// and references.
class AuthenticationService;
class StorageClient;
} // namespace tovra

namespace tovra::ekyc {

class EkycFirestoreDataSource;
// Incomplete here, so code that handles the answer lists has to include the header that defines
// EkycAnswer.
struct EkycAnswer;

/// Every operation of the identity area: the identity client's, the document client's and the
/// questionnaire answers of the signed-in user.
class EkycUserRepository
{
public:
    virtual ~EkycUserRepository() = default;

    [[nodiscard]] virtual QCoro::Task<account::UserBackend> getUserBackend() = 0;
    [[nodiscard]] virtual rx::Stream<account::UserBackend> getUserBackendStream() = 0;
    // Answers at once, without a task; callers have to handle the case that there is no record.
    [[nodiscard]] virtual std::optional<account::UserBackend> currentUserBackend() const = 0;
    [[nodiscard]] virtual QCoro::Task<account::UserInfoV2> getUserInfo() = 0;
    [[nodiscard]] virtual QCoro::Task<> updateUserBackend(account::UserBackend record) = 0;
    [[nodiscard]] virtual QCoro::Task<> confirmCompleteEkyc() = 0;
    // The default for `savingNumber` exists only on the interface. Default arguments follow the
    // static type, so a call through EkycUserRepositoryImpl has to pass it explicitly; the same
    // holds for the other defaulted parameters.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json>
    signContract(QString contractCode, std::optional<QString> savingNumber = std::nullopt) = 0;
    [[nodiscard]] virtual QCoro::Task<QString>
    genContractPreview(QString contractCode,
                       std::optional<QString> savingNumber = std::nullopt) = 0;
    [[nodiscard]] virtual QCoro::Task<account::AppConfigurations> getAppConfiguration() = 0;
    [[nodiscard]] virtual QCoro::Task<> changeEmail(QString email) = 0;
    [[nodiscard]] virtual QCoro::Task<account::RequestOTPResponse>
    requestEmailOTPForEkyc(std::optional<bool> flag = std::nullopt) = 0;
    // Both arguments are plain texts, so the compiler does not notice if the code and the key are
    // swapped.
    [[nodiscard]] virtual QCoro::Task<QString> verifyEmailOTPForEkyc(QString otp,
                                                                     QString uniqueKey) = 0;
    [[nodiscard]] virtual QCoro::Task<account::RequestOTPResponse>
    sendEmailOtp(std::optional<account::RequestOtpParams> params) = 0;
    [[nodiscard]] virtual QCoro::Task<QString>
    verifyEmailOtp(std::optional<account::VerifyEmailOtpDto> dto) = 0;
    [[nodiscard]] virtual QCoro::Task<> deactivateAccount() = 0;
    [[nodiscard]] virtual QCoro::Task<> deleteAccount(QString reason) = 0;
    [[nodiscard]] virtual QCoro::Task<QString>
    signInWithProvider(QString provider, QString providerToken,
                       std::optional<QString> rawNonce = std::nullopt) = 0;

    // The type in the result is optional, while extractBack() demands one, so a caller has to
    // settle the type itself when the front did not yield it.
    [[nodiscard]] virtual QCoro::Task<DocumentExtractFront> extractFront() = 0;
    [[nodiscard]] virtual QCoro::Task<DocumentExtractBack>
    extractBack(account::DocumentType documentType) = 0;
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> detectFace(QString facePhoto) = 0;
    /// Stores the picture file in the user's folder of the file storage and gives its stored
    /// path; `kind` names the picture ("front", "back", "face"). Fails without a signed-in user
    /// or a storage.
    [[nodiscard]] virtual QCoro::Task<QString> uploadImage(QString localPath, QString kind);

    /// The signed-in user's questionnaire answers; fails when nobody is signed in.
    [[nodiscard]] virtual QCoro::Task<QList<EkycAnswer>>
    creatListEkycAnswer(QList<EkycAnswer> answers) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<EkycAnswer>> getListEkycAnswerIdentify() = 0;
};

// The parameter is unnamed because only its type counts: it selects this overload, and the return
// type PerRequest carries the answer.
PerRequest registryKind(const EkycUserRepository *);

/// Forwards to its collaborators, which the identity registry owns and which outlive it.
class EkycUserRepositoryImpl final : public EkycUserRepository
{
public:
    // Takes no ownership. `auth`, `documents` and `answers` may be null: construction still
    // succeeds, and the methods that need the absent one throw when called.
    EkycUserRepositoryImpl(account::EkycUserBackendApiService &api, AuthenticationService *auth,
                           EkycDocumentApiService *documents, EkycFirestoreDataSource *answers);

    [[nodiscard]] QCoro::Task<account::UserBackend> getUserBackend() override;
    [[nodiscard]] rx::Stream<account::UserBackend> getUserBackendStream() override;
    [[nodiscard]] std::optional<account::UserBackend> currentUserBackend() const override;
    [[nodiscard]] QCoro::Task<account::UserInfoV2> getUserInfo() override;
    [[nodiscard]] QCoro::Task<> updateUserBackend(account::UserBackend record) override;
    [[nodiscard]] QCoro::Task<> confirmCompleteEkyc() override;
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json>
    signContract(QString contractCode, std::optional<QString> savingNumber) override;
    [[nodiscard]] QCoro::Task<QString>
    genContractPreview(QString contractCode, std::optional<QString> savingNumber) override;
    [[nodiscard]] QCoro::Task<account::AppConfigurations> getAppConfiguration() override;
    [[nodiscard]] QCoro::Task<> changeEmail(QString email) override;
    [[nodiscard]] QCoro::Task<account::RequestOTPResponse>
    requestEmailOTPForEkyc(std::optional<bool> flag) override;
    [[nodiscard]] QCoro::Task<QString> verifyEmailOTPForEkyc(QString otp,
                                                             QString uniqueKey) override;
    [[nodiscard]] QCoro::Task<account::RequestOTPResponse>
    sendEmailOtp(std::optional<account::RequestOtpParams> params) override;
    [[nodiscard]] QCoro::Task<QString>
    verifyEmailOtp(std::optional<account::VerifyEmailOtpDto> dto) override;
    [[nodiscard]] QCoro::Task<> deactivateAccount() override;
    [[nodiscard]] QCoro::Task<> deleteAccount(QString reason) override;
    [[nodiscard]] QCoro::Task<QString> signInWithProvider(QString provider, QString providerToken,
                                                          std::optional<QString> rawNonce) override;
    [[nodiscard]] QCoro::Task<DocumentExtractFront> extractFront() override;
    [[nodiscard]] QCoro::Task<DocumentExtractBack>
    extractBack(account::DocumentType documentType) override;
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> detectFace(QString facePhoto) override;
    // Replaces the interface's default, which fails with std::logic_error for repositories that
    // store no pictures.
    [[nodiscard]] QCoro::Task<QString> uploadImage(QString localPath, QString kind) override;
    [[nodiscard]] QCoro::Task<QList<EkycAnswer>>
    creatListEkycAnswer(QList<EkycAnswer> answers) override;
    [[nodiscard]] QCoro::Task<QList<EkycAnswer>> getListEkycAnswerIdentify() override;

private:
    // Throws IdentityException with the code "no-current-user" when nobody is signed in or no
    // authentication service was given.
    [[nodiscard]] QString requireUserId() const;
    // Turns the nullable pointer into a reference, or throws std::logic_error; methods should go
    // through this and not touch m_documents directly.
    [[nodiscard]] EkycDocumentApiService &documents() const;
    // The same guard for m_answers. The answer methods call it after requireUserId().
    [[nodiscard]] EkycFirestoreDataSource &answers() const;

    // This is the client from the account namespace, not the class of the same name in
    // tovra::ekyc, which covers only the user information and the provider sign-in. Being a
    // reference, it cannot be null or rebound, so the repository cannot be assigned to.
    account::EkycUserBackendApiService &m_api;
    // Null reads as signed out, which makes uploads and answer calls fail while the plain
    // forwarding calls still work.
    AuthenticationService *m_auth;
    // Null makes the two extract calls and the face check throw; nothing else uses it.
    EkycDocumentApiService *m_documents;
    // Null makes only the two answer calls throw.
    EkycFirestoreDataSource *m_answers;
};

/// Where the identity pictures are stored; installed at start-up.
void setEkycImageStorage(std::function<StorageClient &()> provider);

} // namespace tovra::ekyc
