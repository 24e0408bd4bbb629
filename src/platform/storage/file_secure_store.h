#pragma once

#include "platform/storage/secure_store.h"

#include <QByteArray>
#include <QHash>

namespace tovra {

/// The secure store where no keyring exists: one file of encrypted values, keyed by a random
/// 32-byte master key kept in a file beside it. The folder is made 0700 and the files 0600, but
/// the key lies next to the values: this only obfuscates them against whoever can read the
/// user's files, and the store says so once in the log when it opens.
///
/// Qt has no block cipher, so each value is sealed with HMAC-SHA256 only (encrypt-then-MAC):
///   encKey = HMAC(master, "tovra-enc"), macKey = HMAC(master, "tovra-mac");
///   a fresh random 16-byte nonce per value;
///   keystream block i = HMAC(encKey, nonce || i as 4 bytes big-endian), XORed with the UTF-8 text;
///   tag = HMAC(macKey, name || 0x00 || nonce || ciphertext), so a value cannot be moved to
///   another name or altered unnoticed.
/// A value whose tag does not match reads as absent.
class FileSecureStore : public SecureStore
{
public:
    explicit FileSecureStore(QString folder);

    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;

    [[nodiscard]] std::optional<QString> readNow(const QString &key) const;
    void writeNow(const QString &key, const QString &value);
    void removeNow(const QString &key);

    [[nodiscard]] QString dataFile() const;
    [[nodiscard]] QString keyFile() const;
    /// The key file a store in `folder` keeps; it exists once a store was opened there.
    [[nodiscard]] static QString keyFileIn(const QString &folder);

private:
    void load();
    void save() const;
    [[nodiscard]] QByteArray seal(const QString &key, const QString &value) const;
    [[nodiscard]] std::optional<QString> open(const QString &key, const QByteArray &sealed) const;

    QString m_folder;
    QByteArray m_encKey;
    QByteArray m_macKey;
    QHash<QString, QByteArray> m_values;
};

} // namespace tovra
