/*
 * Converts a verification status to its prefixed text, and a bare name back to the status,
 * throwing on an unknown name rather than choosing a default.
 */
#include "features/account/data/ekyc_status.h"

#include "core/json/json_reader.h"

namespace tovra::account {

QString ekycStatusText(EkycStatus status)
{
    return QStringLiteral("EkycStatus.") + enumText(status);
}

EkycStatus ekycStatusFromName(QStringView name)
{
    const auto status = enumOrNullFromString<EkycStatus>(name);
    if (!status)
        throw json::JsonFormatError("unknown verification status: " +
                                    name.toString().toStdString());
    return *status;
}

} // namespace tovra::account
