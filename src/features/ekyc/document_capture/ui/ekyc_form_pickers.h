#pragma once

#include "features/account/data/location.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_address_contact.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_date_picker.h"

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

// The pickers the identity forms open for their fields.

/// The calendar dialog from 1 January a hundred years back to today.
[[nodiscard]] EkycInformationDatePicker::OpenPicker
ekycDatePicker(NavigationServiceType &navigation);

/// The place picker of one level, started from the current choices `current()` gives
/// (province, district, ward).
struct EkycPlaces
{
    std::optional<account::Location> province;
    std::optional<account::Location> district;
    std::optional<account::Location> ward;
};
[[nodiscard]] EkycInformationAddressContact::OpenPicker
ekycPlacePicker(NavigationServiceType &navigation, EkycInformationAddressContact::Level level,
                std::function<EkycPlaces()> current);

} // namespace tovra::ekyc
