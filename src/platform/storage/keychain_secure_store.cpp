#include "platform/storage/keychain_secure_store.h"

#include "platform/storage/file_secure_store.h"

#include <QCoroSignal>
#include <QDBusConnection>
#include <QFileInfo>
#include <QPointer>

#include <qt6keychain/keychain.h>

#include <stdexcept>

namespace tovra {

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw std::runtime_error(job->errorString().toStdString());
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError)
        throw std::runtime_error(job->errorString().toStdString());
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw std::runtime_error(job->errorString().toStdString());
}

KeyringAnswer keyringAnswer(int keychainError, const QString &message)
{
    switch (keychainError) {
    case QKeychain::NoError:
    case QKeychain::EntryNotFound:
    case QKeychain::AccessDenied: // locked, or the unlock was refused: it is there all the same
    case QKeychain::AccessDeniedByUser:
        return KeyringAnswer::exists;
    default:
        break;
    }
    // The bus gave up waiting for a keyring that is there but busy.
    if (message.contains(QLatin1String("timeout"), Qt::CaseInsensitive) ||
        message.contains(QLatin1String("timed out"), Qt::CaseInsensitive) ||
        message.contains(QLatin1String("NoReply"), Qt::CaseInsensitive))
        return KeyringAnswer::noAnswerYet;
    return KeyringAnswer::absent;
}

QCoro::Task<bool> KeychainSecureStore::probe(QString service)
{
    // Keyrings answer on the session bus. Without one a keychain job never finishes (it waits
    // for a bus to be started for it), so there is no keyring to wait for.
    if (!QDBusConnection::sessionBus().isConnected())
        co_return false;
    for (;;) {
        // The job deletes itself (later) once it has finished.
        auto *job = new QKeychain::ReadPasswordJob(service);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(QStringLiteral("tovra-keyring-probe"));
        QPointer<QKeychain::ReadPasswordJob> guard(job);
        job->start();
        co_await qCoro(job, &QKeychain::Job::finished);
        if (!guard)
            co_return false;
        const KeyringAnswer answer = keyringAnswer(guard->error(), guard->errorString());
        if (answer != KeyringAnswer::noAnswerYet)
            co_return answer == KeyringAnswer::exists;
    }
}

QCoro::Task<std::shared_ptr<SecureStore>> createSecureStore(QString folder, KeyringProbe probe)
{
    if (!probe)
        probe = &KeychainSecureStore::probe;
    // A folder whose secrets are kept in a file already keeps them there: no keyring probe
    // before the first frame, and a keyring that appears later does not hide them.
    if (QFileInfo::exists(FileSecureStore::keyFileIn(folder)))
        co_return std::make_shared<FileSecureStore>(folder);
    // GCC 12 miscompiles a co_await inside an if condition: await into a local first.
    const bool keyringExists = co_await probe(QStringLiteral("tovra"));
    if (keyringExists)
        co_return std::make_shared<KeychainSecureStore>();
    co_return std::make_shared<FileSecureStore>(folder);
}

} // namespace tovra
