#pragma once

#include "features/account/data/document_type.h"
#include "features/account/data/ekyc_status.h"
#include "features/account/data/location.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::account {

/// The identity record. A record built by a caller (not read) holds only what the caller means
/// to change: `toMap` then sends just those entries and the backend keeps the rest.
struct UserBackend
{
    QString id;
    QString no;
    QString email;
    QString phone;
    bool emailVerified = false;
    QString fullName;
    std::optional<QDate> dateOfBirth;
    QString gender;
    QString nationality;
    QString nation;
    QString religion;
    QString placeOfOrigin;
    QString placeOfResidence;
    std::optional<QDate> dateOfExpiry;
    QString personalIdentication;
    std::optional<QDate> dateOfIssue;
    QString placeOfIssue;
    QString frontImage;
    QString backImage;
    QString facePhoto;
    QString addressContact;
    EkycStatus ekycStatus = EkycStatus::incomplete;
    std::optional<Location> province;
    std::optional<Location> district;
    std::optional<Location> ward;
    /// The user's own referral code.
    QString code;
    std::optional<DocumentType> documentType;
    std::optional<QDateTime> ekycAcceptedAt;

    /// Refuses the whole record (json::JsonFormatError) on a wrong type, a missing
    /// "ekyc_status" or "email_verified", an unknown status or an unreadable date.
    [[nodiscard]] static UserBackend fromMap(const nlohmann::ordered_json &map);
    /// The body of a record update: only set, non-empty entries; never the e-mail flag, the
    /// status or the referral code.
    [[nodiscard]] nlohmann::ordered_json toMap() const;
    /// The last word of the full name.
    [[nodiscard]] QString lastName() const;

    bool operator==(const UserBackend &) const = default;
};

/// The last signed contract of the user information.
struct SignContract
{
    QString code;
    QString url;

    /// Refuses a map without a text "registration_date".
    [[nodiscard]] static SignContract fromJson(const nlohmann::ordered_json &map);

    bool operator==(const SignContract &) const = default;
};

/// The application configuration answer; nothing reads its values yet.
struct AppConfigurations
{
    bool is9payEnabled = false;
    bool isVnpayEnabled = false;
    bool isMomoEnabled = false;
    nlohmann::ordered_json features = nlohmann::ordered_json::object();
    nlohmann::ordered_json tradingConfig = nlohmann::ordered_json::object();
    nlohmann::ordered_json userProperties = nlohmann::ordered_json::object();

    [[nodiscard]] static AppConfigurations fromJson(const nlohmann::ordered_json &map);

    bool operator==(const AppConfigurations &) const = default;
};

} // namespace tovra::account
