// The bcrypt module: libxcrypt, loaded at the first PIN hash.
#include <QByteArray>
#include <QString>

#include <crypt.h>

#include <stdexcept>
#include <string.h>

// C linkage keeps the plain name by which totp_crypto.cpp looks this up. The signature must match
// the cast there, since nothing checks it.
extern "C" Q_DECL_EXPORT QString tovraBcryptSalt(const QByteArray &random)
{
    char output[CRYPT_GENSALT_OUTPUT_SIZE];
    // The prefix and cost 10 must agree with the pattern in looksLikeBcryptHash.
    if (!crypt_gensalt_rn("$2b$", 10, random.constData(), int(random.size()), output,
                          int(sizeof output)))
        throw std::runtime_error("bcrypt salt could not be made");
    return QString::fromLatin1(output);
}

extern "C" Q_DECL_EXPORT QString tovraBcryptHash(const QString &pin, const QString &salt)
{
    struct crypt_data data = {};
    const QByteArray phrase = pin.toUtf8();
    const QByteArray setting = salt.toLatin1();
    const char *result = crypt_rn(phrase.constData(), setting.constData(), &data, int(sizeof data));
    if (!result || result[0] == '*')
        throw std::runtime_error("bcrypt refused the salt");
    // The result points into data, so it is copied before data is wiped.
    const QString hash = QString::fromLatin1(result);
    explicit_bzero(&data, sizeof data);
    return hash;
}
