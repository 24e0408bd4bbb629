/*
 * Converts the identity record between the backend's JSON and typed fields, and reads the last
 * signed contract and the application configuration. Reading is strict: a record is returned whole
 * or an exception leaves the function, so callers do not see a half-filled one. Writing is sparse:
 * unset fields are left out of the body, which makes it a partial update. The helpers at the top
 * keep both directions in step for locations, where an id and a name travel as two flat keys but
 * form one value here.
 */
#include "features/account/data/user_backend.h"

#include "core/json/json_reader.h"
#include "features/account/data/ekyc_json.h"

#include <nlohmann/json.hpp>

namespace tovra::account {

namespace {

using Json = nlohmann::ordered_json;

// An empty text means no date; any other text has to parse as day, month, year. The key is passed
// along with the text to the parser.
std::optional<QDate> userBackendDate(const Json &map, const char *key)
{
    const QString text = ekycText(map, key);
    if (text.isEmpty())
        return std::nullopt;
    return ekycParseDayMonthYear(text, key);
}

// The id and the name count only as a pair: if either is absent or null, the result is no
// location. Once both are there, a wrong type throws. The search name is left empty, so the result
// does not equal a Location::fromMap value that has a search name.
std::optional<Location> userBackendLocation(const Json &map, const char *idKey, const char *nameKey)
{
    const auto id = map.find(idKey);
    const auto name = map.find(nameKey);
    if (id == map.end() || name == map.end() || id->is_null() || name->is_null())
        return std::nullopt;
    Location location;
    location.id = json::requireInt(map, idKey);
    location.name = json::requireString(map, nameKey);
    return location;
}

// Writes both keys or neither, so the backend does not get an id without its name. It fills the
// body directly, so a set location with an empty name is still sent.
void userBackendPutLocation(Json &body, const std::optional<Location> &location, const char *idKey,
                            const char *nameKey)
{
    if (!location)
        return;
    body[idKey] = location->id;
    body[nameKey] = location->name.toStdString();
}

} // namespace

// Fields are read one by one into a local record that is returned only at the end, so an exception
// anywhere discards it.
UserBackend UserBackend::fromMap(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("identity record: not a map");
    UserBackend record;
    record.id = ekycText(map, "id");
    record.no = ekycText(map, "no");
    record.email = ekycText(map, "email");
    record.phone = ekycText(map, "phone");
    record.emailVerified = json::requireBool(map, "email_verified");
    record.fullName = ekycText(map, "full_name");
    record.dateOfBirth = userBackendDate(map, "date_of_birth");
    record.gender = ekycText(map, "gender");
    record.nationality = ekycText(map, "nationality");
    record.nation = ekycText(map, "nation");
    record.religion = ekycText(map, "religion");
    record.placeOfOrigin = ekycText(map, "place_of_origin");
    record.placeOfResidence = ekycText(map, "place_of_residence");
    record.dateOfExpiry = userBackendDate(map, "date_of_expiry");
    record.personalIdentication = ekycText(map, "personal_identication");
    record.dateOfIssue = userBackendDate(map, "date_of_issue");
    record.placeOfIssue = ekycText(map, "place_of_issue");
    record.frontImage = ekycText(map, "front_image");
    record.backImage = ekycText(map, "back_image");
    record.facePhoto = ekycText(map, "face_photo");
    record.addressContact = ekycText(map, "address_contact");
    record.ekycStatus = ekycStatusFromName(json::requireString(map, "ekyc_status"));
    record.province = userBackendLocation(map, "province_id", "province_name");
    record.district = userBackendLocation(map, "district_id", "district_name");
    record.ward = userBackendLocation(map, "ward_id", "ward_name");
    record.code = ekycText(map, "code");
    // Lenient on purpose of the type check: a document type that is absent, not a text or unknown
    // leaves the field unset, whereas an unknown status above refuses the record.
    if (const auto it = map.find("document_type"); it != map.end() && it->is_string())
        record.documentType =
            enumOrNullFromString<DocumentType>(QString::fromStdString(it->get<std::string>()));
    if (const auto accepted = json::optionalString(map, "ekyc_accepted_at"))
        record.ekycAcceptedAt = ekycParseDateTime(*accepted, "ekyc_accepted_at");

    // Validated, not kept.
    (void)json::optionalInt(map, "user_step");
    (void)json::optionalObject(map, "promotion");
    (void)ekycText(map, "promotion_status");
    (void)ekycText(map, "referral_code");
    // Parsed only so that an unreadable date refuses the record; the value is dropped.
    if (const auto created = json::optionalString(map, "created_at"))
        (void)ekycParseDateTime(*created, "created_at");
    return record;
}

// Since null and empty values are skipped, this body cannot clear a field: setting the phone to ""
// sends no "phone" key. The e-mail flag, the status and the referral code are not written, so a
// record that was read and sent back does not carry them.
Json UserBackend::toMap() const
{
    // An unset date becomes JSON null, which put then drops. A set one is padded to two digits, so
    // 5 March 1990 is sent as "05-03-1990".
    const auto date = [](const std::optional<QDate> &value) -> Json {
        return value ? Json(value->toString(QStringLiteral("dd-MM-yyyy")).toStdString()) : Json();
    };
    Json body = Json::object();
    const auto put = [&body](const char *key, const Json &value) {
        // Only what the caller set reaches the backend; it keeps the rest.
        if (value.is_null() || (value.is_string() && value.get_ref<const std::string &>().empty()))
            return;
        body[key] = value;
    };
    const auto text = [](const QString &value) { return Json(value.toStdString()); };
    put("id", text(id));
    put("email", text(email));
    put("phone", text(phone));
    put("no", text(no));
    put("full_name", text(fullName));
    put("date_of_birth", date(dateOfBirth));
    put("gender", text(gender));
    put("nationality", text(nationality));
    put("nation", text(nation));
    put("religion", text(religion));
    put("place_of_origin", text(placeOfOrigin));
    put("place_of_residence", text(placeOfResidence));
    put("date_of_expiry", date(dateOfExpiry));
    put("personal_identication", text(personalIdentication));
    put("date_of_issue", date(dateOfIssue));
    put("place_of_issue", text(placeOfIssue));
    put("front_image", text(frontImage));
    put("back_image", text(backImage));
    put("face_photo", text(facePhoto));
    put("address_contact", text(addressContact));
    // Converted to UTC first, so 07:30 at +07:00 is sent as 00:30:00.000Z.
    put("ekyc_accepted_at",
        ekycAcceptedAt ? text(ekycAcceptedAt->toUTC().toString(Qt::ISODateWithMs)) : Json());
    put("document_type", documentType ? Json(std::string(enumName(*documentType))) : Json());
    userBackendPutLocation(body, province, "province_id", "province_name");
    userBackendPutLocation(body, district, "district_id", "district_name");
    userBackendPutLocation(body, ward, "ward_id", "ward_name");
    return body;
}

QString UserBackend::lastName() const
{
    if (fullName.isEmpty())
        return {};
    // Trimming matters because the split keeps empty pieces: "Nguyen Van An " would otherwise end
    // in "". A name of spaces alone splits into one empty piece, so last() still has an element to
    // return.
    const QStringList pieces = fullName.trimmed().split(QLatin1Char(' '));
    return pieces.last();
}

// Only the code and the address are kept; the number and the registration date are read for their
// checks alone.
SignContract SignContract::fromJson(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("last signed contract: not a map");
    SignContract contract;
    contract.code = ekycText(map, "code");
    contract.url = ekycText(map, "url");
    (void)ekycText(map, "no");
    (void)json::requireString(map, "registration_date");
    return contract;
}

AppConfigurations AppConfigurations::fromJson(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("app configurations: not a map");
    // Returns a copy, with an empty object for an absent section, so the three sections are
    // objects just as in a default-built value.
    const auto object = [&map](const char *key) -> Json {
        const Json *value = json::optionalObject(map, key);
        return value ? *value : Json::object();
    };
    AppConfigurations configurations;
    configurations.is9payEnabled = json::optionalBool(map, "is_9pay_enabled").value_or(false);
    configurations.isVnpayEnabled = json::optionalBool(map, "is_vnpay_enabled").value_or(false);
    configurations.isMomoEnabled = json::optionalBool(map, "is_momo_enabled").value_or(false);
    configurations.features = object("features");
    configurations.tradingConfig = object("trading_config");
    configurations.userProperties = object("user_properties");
    return configurations;
}

} // namespace tovra::account
