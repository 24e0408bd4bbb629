#include "shared/text/phone_number_helper.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <QString>

#include <stdexcept>
#include <string>

namespace tovra {

QString PhoneNumberHelper::formatPhone(const QString &phone)
{
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil *util = PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    if (util->Parse(phone.toStdString(), "VN", &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        throw std::invalid_argument("The phone number could not be parsed.");
    std::string national;
    util->GetNationalSignificantNumber(number, &national);
    return QStringLiteral("+84") +
           QString::fromStdString(national).trimmed().remove(QLatin1Char(' '));
}

} // namespace tovra
