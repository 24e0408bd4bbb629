/*
 * Keeps the one support desk shared by the whole process.
 */
#include "features/deposit_withdraw/domain/dw_support_desk.h"

namespace tovra::deposit_withdraw {

namespace {

std::shared_ptr<DwSupportDesk> &desk()
{
    // Created on first use, so it is ready even for calls made during static initialisation.
    static std::shared_ptr<DwSupportDesk> value;
    return value;
}

} // namespace

void setDwSupportDesk(std::shared_ptr<DwSupportDesk> value)
{
    desk() = std::move(value);
}

DwSupportDesk *dwSupportDesk()
{
    // The pointer does not own the desk: replacing the desk may destroy it, so fetch it anew for
    // each use.
    return desk().get();
}

} // namespace tovra::deposit_withdraw
