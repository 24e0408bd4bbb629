#pragma once

#include "features/account/data/location.h"

#include <QString>

#include <nlohmann/json.hpp>

namespace tovra::update_account {

/// A profile update request, taken as the form holds it (not trimmed).
struct UpdateAccountParams
{
    QString fullName;
    QString phone;
    QString email;
    QString addressContact;
    account::Location province;
    account::Location district;
    account::Location ward;
    QString frontImage;
    QString backImage;

    /// Twelve keys, always all of them and in this order; empty values as empty texts.
    [[nodiscard]] nlohmann::ordered_json toMap() const;
};

} // namespace tovra::update_account
