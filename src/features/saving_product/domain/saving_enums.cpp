#include "features/saving_product/domain/saving_enums.h"

namespace tovra::saving_product {

QString svRenewText(SvRenew renew)
{
    switch (renew) {
    case SvRenew::RenewTotal:
        return QStringLiteral("Gốc và lãi");
    case SvRenew::RenewPrincipal:
        return QStringLiteral("Chỉ tiền gốc");
    case SvRenew::NoRenew:
        break;
    }
    return QStringLiteral("Không gia hạn");
}

} // namespace tovra::saving_product
