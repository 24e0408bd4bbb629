/*
 * Forwards phone formatting to a function looked up by name in a separate module.
 */
#include "shared/text/phone_number_helper.h"

#include "core/deferred_module.h"

#include <QString>

namespace tovra {

QString PhoneNumberHelper::formatPhone(const QString &phone)
{
    using Format = QString (*)(const QString &);
    // Resolved once, on the first call; the cast checks nothing, so Format must match the exported
    // signature.
    static const auto format = reinterpret_cast<Format>(
        deferredModuleEntry(QStringLiteral(TOVRA_PHONE_MODULE_PATH), "tovraFormatPhone"));
    return format(phone);
}

} // namespace tovra
