/*
 * Puts the identity client, the document client, the questionnaire store and the picture storage
 * behind one repository. Most methods hand their arguments to the identity client and return its
 * task as it is. Document and answer calls first pass through documents() or answers(), which turn
 * a null collaborator into an exception. Picture upload and the answer calls also need
 * requireUserId(), which runs before any of their data is sent. The picture storage is not a
 * member: it comes from a provider shared by the whole process, which setEkycImageStorage() has to
 * install before the first upload.
 */
#include "features/ekyc/data/ekyc_user_repository.h"

#include "features/ekyc/question/data/ekyc_firestore_data_source.h"
#include "platform/identity/identity_exception.h"
#include "platform/services/authentication_service.h"
#include "platform/storage_client/storage_client.h"

#include <QFile>
#include <QUuid>

#include <stdexcept>

namespace tovra::ekyc {

namespace {

// Gives a reference to one function-local static, so the setter and the uploads see the same
// provider, and it is built on first use whatever the order of static initialisation.
std::function<StorageClient &()> &ekycImageStorage()
{
    static std::function<StorageClient &()> provider;
    return provider;
}

} // namespace

// A later call replaces the provider, and an empty function takes the storage away again. The
// provider is kept rather than the client, so the client is looked up at each upload.
void setEkycImageStorage(std::function<StorageClient &()> provider)
{
    ekycImageStorage() = std::move(provider);
}

QCoro::Task<QString> EkycUserRepository::uploadImage(QString, QString)
{
    throw std::logic_error("this repository stores no pictures");
    // Never reached, but it makes this function a coroutine: the exception then arrives when the
    // task is awaited instead of escaping from the call.
    co_return QString();
}

// Checks the user, then the storage, then the file, so each of these failures comes before the
// upload starts.
QCoro::Task<QString> EkycUserRepositoryImpl::uploadImage(QString localPath, QString kind)
{
    const QString userId = requireUserId();
    const std::function<StorageClient &()> storage = ekycImageStorage();
    if (!storage)
        throw std::logic_error("no file storage for identity pictures");
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the picture cannot be read");
    // Reads the whole picture into memory; the upload works on these bytes and not on the open
    // file.
    const QByteArray bytes = file.readAll();
    // Only our own names go into the path: the user's id and a fresh random one.
    const QString name = QStringLiteral("users/") + userId + QStringLiteral("/ekyc/") + kind +
                         QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128) +
                         QStringLiteral(".jpg");
    // For user "u1" and kind "front" the name is "users/u1/ekyc/front_" plus 32 hex digits and
    // ".jpg". The random part gives each upload its own name, so a retaken picture does not
    // replace the earlier one.
    auto uploading = storage().upload(name, bytes, QStringLiteral("image/jpeg"));
    const StorageMetadata stored = co_await std::move(uploading);
    // Returns the name the storage reports, not the one built above.
    co_return stored.name;
}

// Only the identity client is compulsory; the three pointers may be null, and a null one matters
// only once a method needs it.
EkycUserRepositoryImpl::EkycUserRepositoryImpl(account::EkycUserBackendApiService &api,
                                               AuthenticationService *auth,
                                               EkycDocumentApiService *documents,
                                               EkycFirestoreDataSource *answers)
    : m_api(api), m_auth(auth), m_documents(documents), m_answers(answers)
{}

QString EkycUserRepositoryImpl::requireUserId() const
{
    // A null authentication service is treated like a signed-out user and ends in the same
    // "no-current-user" error.
    const auto user = m_auth ? m_auth->currentUser() : std::nullopt;
    if (!user)
        throw IdentityException(QStringLiteral("no-current-user"),
                                QStringLiteral("No user is signed in"));
    return user->uid;
}

EkycDocumentApiService &EkycUserRepositoryImpl::documents() const
{
    if (!m_documents)
        throw std::logic_error("No document client is registered");
    return *m_documents;
}

EkycFirestoreDataSource &EkycUserRepositoryImpl::answers() const
{
    if (!m_answers)
        throw std::logic_error("No questionnaire data source is registered");
    return *m_answers;
}

// Not a coroutine: the client's task goes straight to the caller, as in the other forwarding
// methods below.
QCoro::Task<account::UserBackend> EkycUserRepositoryImpl::getUserBackend()
{
    return m_api.getUserBackend();
}

rx::Stream<account::UserBackend> EkycUserRepositoryImpl::getUserBackendStream()
{
    return m_api.getUserBackendStream();
}

std::optional<account::UserBackend> EkycUserRepositoryImpl::currentUserBackend() const
{
    return m_api.currentUserBackend();
}

QCoro::Task<account::UserInfoV2> EkycUserRepositoryImpl::getUserInfo()
{
    return m_api.getUserInfo();
}

QCoro::Task<> EkycUserRepositoryImpl::updateUserBackend(account::UserBackend record)
{
    return m_api.updateUserBackend(std::move(record));
}

QCoro::Task<> EkycUserRepositoryImpl::confirmCompleteEkyc()
{
    return m_api.confirmCompleteEkyc();
}

QCoro::Task<nlohmann::ordered_json>
EkycUserRepositoryImpl::signContract(QString contractCode, std::optional<QString> savingNumber)
{
    return m_api.signContract(std::move(contractCode), std::move(savingNumber));
}

QCoro::Task<QString> EkycUserRepositoryImpl::genContractPreview(QString contractCode,
                                                                std::optional<QString> savingNumber)
{
    return m_api.genContractPreview(std::move(contractCode), std::move(savingNumber));
}

QCoro::Task<account::AppConfigurations> EkycUserRepositoryImpl::getAppConfiguration()
{
    return m_api.getConfigurations();
}

QCoro::Task<> EkycUserRepositoryImpl::changeEmail(QString email)
{
    return m_api.changeEmail(std::move(email));
}

QCoro::Task<account::RequestOTPResponse>
EkycUserRepositoryImpl::requestEmailOTPForEkyc(std::optional<bool> flag)
{
    return m_api.requestEmailOTPForEkyc(flag);
}

QCoro::Task<QString> EkycUserRepositoryImpl::verifyEmailOTPForEkyc(QString otp, QString uniqueKey)
{
    return m_api.verifyEmailOTPForEkyc(std::move(otp), std::move(uniqueKey));
}

QCoro::Task<account::RequestOTPResponse>
EkycUserRepositoryImpl::sendEmailOtp(std::optional<account::RequestOtpParams> params)
{
    return m_api.sendEmailOtp(std::move(params));
}

QCoro::Task<QString>
EkycUserRepositoryImpl::verifyEmailOtp(std::optional<account::VerifyEmailOtpDto> dto)
{
    return m_api.verifyEmailOtp(std::move(dto));
}

QCoro::Task<> EkycUserRepositoryImpl::deactivateAccount()
{
    return m_api.deactivateAccount();
}

QCoro::Task<> EkycUserRepositoryImpl::deleteAccount(QString reason)
{
    return m_api.deleteAccount(std::move(reason));
}

QCoro::Task<QString> EkycUserRepositoryImpl::signInWithProvider(QString provider,
                                                                QString providerToken,
                                                                std::optional<QString> rawNonce)
{
    return m_api.signInWithProvider(std::move(provider), std::move(providerToken),
                                    std::move(rawNonce));
}

// As this is no coroutine, a missing document client throws from the call itself, before there is
// a task to await; extractBack() and detectFace() behave the same.
QCoro::Task<DocumentExtractFront> EkycUserRepositoryImpl::extractFront()
{
    return documents().extractFront();
}

QCoro::Task<DocumentExtractBack>
EkycUserRepositoryImpl::extractBack(account::DocumentType documentType)
{
    return documents().extractBack(documentType);
}

QCoro::Task<nlohmann::ordered_json> EkycUserRepositoryImpl::detectFace(QString facePhoto)
{
    return documents().detectFace(std::move(facePhoto));
}

QCoro::Task<QList<EkycAnswer>>
EkycUserRepositoryImpl::creatListEkycAnswer(QList<EkycAnswer> answers)
{
    // The user is checked before the data source, so when both are missing the caller sees the
    // sign-in error.
    const QString userId = requireUserId();
    // The parameter `answers` hides the member function of that name, hence the explicit `this->`.
    EkycFirestoreDataSource &source = this->answers();
    co_return co_await source.creatListEkycAnswer(std::move(answers), userId);
}

QCoro::Task<QList<EkycAnswer>> EkycUserRepositoryImpl::getListEkycAnswerIdentify()
{
    // The id is kept as a local of the coroutine, so it stays alive until the awaited read has
    // finished.
    const QString userId = requireUserId();
    EkycFirestoreDataSource &source = answers();
    co_return co_await source.getListEkycAnswerIdentify(userId);
}

} // namespace tovra::ekyc
