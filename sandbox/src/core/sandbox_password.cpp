/*
 * Hashes passwords with libcrypt's bcrypt and checks them by hashing again with the stored salt.
 * Failure to hash gives an empty text, which the check refuses for any password.
 */
#include "sandbox_password.h"

#include <QByteArray>

#include <crypt.h>

#include <cstring>

namespace tovra::sandbox {

namespace {
// Low enough that a sign-up does not stall the event loop noticeably, high enough to be real
// bcrypt.
constexpr unsigned long kBcryptCost = 10;
} // namespace

QString hashPassword(const QString &password)
{
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    // No random bytes are passed in, so libcrypt draws the salt from the system itself.
    if (!crypt_gensalt_rn("$2b$", kBcryptCost, nullptr, 0, salt, sizeof salt))
        return {};
    crypt_data data;
    // libcrypt expects its work area zeroed before first use.
    std::memset(&data, 0, sizeof data);
    const char *hash = crypt_rn(password.toUtf8().constData(), salt, &data, sizeof data);
    if (!hash || hash[0] == '*')
        return {};
    return QString::fromLatin1(hash);
}

bool checkPassword(const QString &password, const QString &hash)
{
    if (!hash.startsWith(QLatin1String("$2")))
        return false;
    crypt_data data;
    std::memset(&data, 0, sizeof data);
    const QByteArray stored = hash.toLatin1();
    // The stored hash serves as the setting, since it begins with the prefix, cost and salt.
    // Hashes made at another cost therefore still check.
    const char *computed =
        crypt_rn(password.toUtf8().constData(), stored.constData(), &data, sizeof data);
    if (!computed || computed[0] == '*')
        return false;
    const size_t length = std::strlen(computed);
    if (length != size_t(stored.size()))
        return false;
    // Differences are gathered over the full length, so the time taken does not tell where the
    // first one lies.
    unsigned char diff = 0;
    for (size_t i = 0; i < length; ++i)
        diff |= static_cast<unsigned char>(computed[i] ^ stored[qsizetype(i)]);
    return diff == 0;
}

} // namespace tovra::sandbox
