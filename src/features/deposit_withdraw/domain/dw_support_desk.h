#pragma once

#include <memory>

namespace tovra::deposit_withdraw {

/// The customer support a money screen sends the user to. Support is the application's, so its
/// wiring implements this.
class DwSupportDesk
{
public:
    virtual ~DwSupportDesk() = default;

    virtual void open() = 0;
};

void setDwSupportDesk(std::shared_ptr<DwSupportDesk> desk);
/// None until the wiring sets it.
[[nodiscard]] DwSupportDesk *dwSupportDesk();

} // namespace tovra::deposit_withdraw
