/*
 * Turns the update request into its JSON body, flattening each place into an id and a name.
 */
#include "features/update_account/data/update_account_params.h"

namespace tovra::update_account {

nlohmann::ordered_json UpdateAccountParams::toMap() const
{
    // Each inner pair starts with a text, so nlohmann builds an object rather than an array. Texts
    // become UTF-8; ids go in unconverted.
    return {{"full_name", fullName.toStdString()},
            {"phone", phone.toStdString()},
            {"email", email.toStdString()},
            {"address_contact", addressContact.toStdString()},
            {"province_id", province.id},
            {"province_name", province.name.toStdString()},
            {"district_id", district.id},
            {"district_name", district.name.toStdString()},
            {"ward_id", ward.id},
            {"ward_name", ward.name.toStdString()},
            {"front_image", frontImage.toStdString()},
            {"back_image", backImage.toStdString()}};
}

} // namespace tovra::update_account
