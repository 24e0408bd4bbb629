#include "platform/storage/keychain_secure_store.h"

#include "platform/storage/file_secure_store.h"

#include <QCoroSignal>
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

QCoro::Task<bool> KeychainSecureStore::probe(QString service, int timeoutMs)
{
    // A keyring that does not answer in time is treated as absent; the job deletes itself
    // whenever it finishes.
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(QStringLiteral("tovra-keyring-probe"));
    QPointer<QKeychain::ReadPasswordJob> guard(job);
    job->start();
    const auto finished =
        co_await qCoro(job, &QKeychain::Job::finished, std::chrono::milliseconds(timeoutMs));
    if (!finished || !guard)
        co_return false;
    const auto error = guard->error();
    co_return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

QCoro::Task<std::shared_ptr<SecureStore>> createSecureStore(QString folder)
{
    // A folder whose secrets are kept in a file already keeps them there: no keyring probe
    // before the first frame, and a keyring that appears later does not hide them.
    if (QFileInfo::exists(FileSecureStore::keyFileIn(folder)))
        co_return std::make_shared<FileSecureStore>(folder);
    // GCC 12 miscompiles a co_await inside an if condition: await into a local first.
    const bool keyringAnswers = co_await KeychainSecureStore::probe(QStringLiteral("tovra"), 2000);
    if (keyringAnswers)
        co_return std::make_shared<KeychainSecureStore>();
    co_return std::make_shared<FileSecureStore>(folder);
}

} // namespace tovra
