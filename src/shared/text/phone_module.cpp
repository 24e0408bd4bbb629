// The phone module: libphonenumber (with protobuf and abseil) loaded at the first number read.
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <QString>

#include <stdexcept>
#include <string>

// C linkage keeps the exported name unmangled, so a lookup by the plain text "tovraFormatPhone"
// finds it.
extern "C" Q_DECL_EXPORT QString tovraFormatPhone(const QString &phone)
{
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil *util = PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    // "VN" is only the default region, for texts written without an international prefix.
    if (util->Parse(phone.toStdString(), "VN", &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        throw std::invalid_argument("The phone number could not be parsed.");
    std::string national;
    // The national significant number leaves out the leading trunk 0, which must not follow "+84".
    util->GetNationalSignificantNumber(number, &national);
    return QStringLiteral("+84") +
           QString::fromStdString(national).trimmed().remove(QLatin1Char(' '));
}
