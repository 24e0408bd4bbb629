/*
 * Picks the translation key for a renew method and returns its i18n text; NoRenew breaks out to
 * the last return, which also covers unlisted values.
 */
#include "features/saving_product/domain/saving_enums.h"

#include "core/i18n.h"

namespace tovra::saving_product {

QString svRenewText(SvRenew renew)
{
    switch (renew) {
    case SvRenew::RenewTotal:
        return i18n(QStringLiteral("sv_renew_total"));
    case SvRenew::RenewPrincipal:
        return i18n(QStringLiteral("sv_renew_principal"));
    case SvRenew::NoRenew:
        break;
    }
    return i18n(QStringLiteral("sv_no_renew"));
}

} // namespace tovra::saving_product
