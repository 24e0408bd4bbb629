/*
 * Keeps named secrets sealed in memory and mirrors them to a JSON file, next to a file with the
 * random master key. The constructor narrows the permissions, reads or creates the master key,
 * derives the two working keys and then loads the values. Writing seals one value and saves the
 * whole map; reading checks and decrypts a value on demand. The coroutine methods wrap readNow(),
 * writeNow() and removeNow() and finish without suspending.
 */
#include "platform/storage/file_secure_store.h"

#include "core/debug_log.h"
#include "core/secure_compare.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QtEndian>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tovra {

namespace {

// A sealed value is nonce, cipher text and tag in that order, so even an empty text takes 16 + 0 +
// 32 = 48 bytes.
constexpr int kSecureNonceSize = 16;
constexpr int kSecureTagSize = 32;
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner |
                                                    QFileDevice::WriteOwner |
                                                    QFileDevice::ReadUser | QFileDevice::WriteUser;
constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    kOwnerOnlyFile | QFileDevice::ExeOwner | QFileDevice::ExeUser;

// The size must be a multiple of 4, because the generator fills whole 32-bit words: 16 bytes are 4
// words.
QByteArray secureRandomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(bytes.data()),
                                         reinterpret_cast<quint32 *>(bytes.data()) + size / 4);
    return bytes;
}

QByteArray secureHmac(const QByteArray &key, const QByteArray &message)
{
    // QMessageAuthenticationCode::hash() wants the message first and the key second, the reverse
    // of this helper.
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// Runs HMAC as a counter-mode generator: each 32-byte block is the HMAC of the nonce followed by
// the counter as four big-endian bytes. A length of 70 takes three blocks, 96 bytes, cut back to
// 70. The same key and nonce repeat the same stream, so a nonce must not serve two values.
QByteArray secureKeystream(const QByteArray &encKey, const QByteArray &nonce, qsizetype length)
{
    QByteArray stream;
    stream.reserve(length + 32);
    for (quint32 counter = 0; stream.size() < length; ++counter) {
        QByteArray block = nonce;
        block.append(4, '\0');
        qToBigEndian(counter, block.data() + nonce.size());
        stream += secureHmac(encKey, block);
    }
    stream.truncate(length);
    return stream;
}

} // namespace

FileSecureStore::FileSecureStore(QString folder) : m_folder(std::move(folder))
{
    QDir().mkpath(m_folder);
    // Only the user may list the folder or read its files (also those an older version wrote).
    QFile::setPermissions(m_folder, kOwnerOnlyFolder);
    for (const QString &file : {keyFile(), dataFile()}) {
        if (QFileInfo::exists(file))
            QFile::setPermissions(file, kOwnerOnlyFile);
    }
    debugLog(QStringLiteral("WARNING: No system keyring: secrets are kept in %1 only obfuscated; "
                            "whoever can read the user's files can read them.")
                 .arg(m_folder));
    QFile keyFileHandle(keyFile());
    QByteArray master;
    if (keyFileHandle.open(QIODevice::ReadOnly)) {
        master = keyFileHandle.readAll();
        keyFileHandle.close();
    }
    // Anything but exactly 32 bytes, a file that could not be opened included, leads to a new key
    // and the removal of the data file.
    if (master.size() != 32) {
        master = secureRandomBytes(32);
        QSaveFile out(keyFile());
        if (!out.open(QIODevice::WriteOnly))
            throw std::runtime_error("The secure store's key file cannot be written");
        // Narrowed before the key is written, so the bytes go into a file that already has the
        // owner's permissions.
        out.setPermissions(kOwnerOnlyFile);
        out.write(master);
        if (!out.commit())
            throw std::runtime_error("The secure store's key file cannot be written");
        QFile::setPermissions(keyFile(), kOwnerOnlyFile);
        // A new key cannot open the old values.
        QFile::remove(dataFile());
    }
    // The two labels give separate keys for encryption and for the tag. Changing either text makes
    // the values already stored unreadable.
    m_encKey = secureHmac(master, "tovra-enc");
    m_macKey = secureHmac(master, "tovra-mac");
    load();
}

QString FileSecureStore::dataFile() const
{
    return m_folder + QStringLiteral("/secure_store.dat");
}

QString FileSecureStore::keyFile() const
{
    return keyFileIn(m_folder);
}

QString FileSecureStore::keyFileIn(const QString &folder)
{
    return folder + QStringLiteral("/secure_store.key");
}

// A missing file or one that is not a JSON object leaves the store empty, and entries that are not
// strings are skipped. Tags are not checked here but in open(), when a value is read.
void FileSecureStore::load()
{
    QFile file(dataFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto document = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    if (!document.is_object())
        return;
    for (const auto &[name, value] : document.items()) {
        if (value.is_string())
            m_values.insert(
                QString::fromStdString(name),
                QByteArray::fromBase64(QByteArray::fromStdString(value.get<std::string>())));
    }
}

// Rewrites the whole map each time. Base64 is needed because sealed bytes are binary and JSON
// strings must be UTF-8. QSaveFile replaces the old file only on commit(), so a failed write
// leaves the former content in place.
void FileSecureStore::save() const
{
    nlohmann::json document = nlohmann::json::object();
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        document[it.key().toStdString()] = it.value().toBase64().toStdString();
    QSaveFile out(dataFile());
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("The secure store cannot be written");
    out.setPermissions(kOwnerOnlyFile);
    out.write(QByteArray::fromStdString(document.dump()));
    if (!out.commit())
        throw std::runtime_error("The secure store cannot be written");
}

QByteArray FileSecureStore::seal(const QString &key, const QString &value) const
{
    // Drawn anew for each call, so sealing the same text twice gives different bytes.
    const QByteArray nonce = secureRandomBytes(kSecureNonceSize);
    const QByteArray plain = value.toUtf8();
    const QByteArray stream = secureKeystream(m_encKey, nonce, plain.size());
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < plain.size(); ++i)
        cipher[i] = char(plain[i] ^ stream[i]);
    // The tag covers the key's name too, so a sealed value copied under another name does not
    // open. The zero byte marks where the name ends.
    const QByteArray tag = secureHmac(m_macKey, key.toUtf8() + '\0' + nonce + cipher);
    return nonce + cipher + tag;
}

std::optional<QString> FileSecureStore::open(const QString &key, const QByteArray &sealed) const
{
    // Shorter input would make the cipher length below negative; 53 bytes leave 53 - 16 - 32 = 5
    // for the text.
    if (sealed.size() < kSecureNonceSize + kSecureTagSize)
        return std::nullopt;
    const QByteArray nonce = sealed.left(kSecureNonceSize);
    const QByteArray cipher =
        sealed.mid(kSecureNonceSize, sealed.size() - kSecureNonceSize - kSecureTagSize);
    const QByteArray tag = sealed.right(kSecureTagSize);
    // Checked before decrypting: altered bytes, another name or another master key give no value
    // instead of garbled text.
    if (!secureEquals(tag, secureHmac(m_macKey, key.toUtf8() + '\0' + nonce + cipher)))
        return std::nullopt;
    // XOR with the stream that seal() used restores the text, which is why the nonce is stored
    // with it.
    const QByteArray stream = secureKeystream(m_encKey, nonce, cipher.size());
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < cipher.size(); ++i)
        plain[i] = char(cipher[i] ^ stream[i]);
    return QString::fromUtf8(plain);
}

// An unknown key and a value that fails its check both give nullopt, so callers cannot tell them
// apart.
std::optional<QString> FileSecureStore::readNow(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return open(key, it.value());
}

void FileSecureStore::writeNow(const QString &key, const QString &value)
{
    m_values.insert(key, seal(key, value));
    save();
}

void FileSecureStore::removeNow(const QString &key)
{
    // Removing an unknown key changes nothing, so the file is not rewritten.
    if (m_values.remove(key) > 0)
        save();
}

QCoro::Task<std::optional<QString>> FileSecureStore::read(QString key)
{
    co_return readNow(key);
}

QCoro::Task<> FileSecureStore::write(QString key, QString value)
{
    // An exception from save() is kept in the task and reaches the caller when it is awaited.
    writeNow(key, value);
    co_return;
}

QCoro::Task<> FileSecureStore::remove(QString key)
{
    removeNow(key);
    co_return;
}

} // namespace tovra
