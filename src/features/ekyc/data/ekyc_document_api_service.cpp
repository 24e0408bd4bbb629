/*
 * Sends the document and face requests and turns the two document answers into typed values. Each
 * method copies the request function, builds an input, awaits the answer and then converts it,
 * except `detectFace`, which returns the JSON as received. Errors from the request or the
 * conversion are not caught and reach whoever awaits the task.
 */
#include "features/ekyc/data/ekyc_document_api_service.h"

#include "core/enum_from_string.h"
#include "core/json/json_reader.h"
#include "features/account/data/ekyc_json.h"

namespace tovra::ekyc {

namespace {

nlohmann::ordered_json documentRequireMap(const nlohmann::ordered_json &map, const char *what)
{
    // Checked before any field is read, so an answer such as a list or null fails with a message
    // naming the document side.
    if (!map.is_object())
        throw json::JsonFormatError(std::string(what) + ": the answer is no map");
    return map;
}

// Missing or empty: none.
std::optional<QDate> documentDate(const nlohmann::ordered_json &map, const char *key)
{
    const QString text = account::ekycText(map, key);
    if (text.isEmpty())
        return std::nullopt;
    // A text that is present goes to the parser with its key; only a missing or empty one counts
    // as no date.
    return account::ekycParseDayMonthYear(text, key);
}

} // namespace

DocumentExtractFront DocumentExtractFront::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json data = documentRequireMap(map, "document front");
    // Designated initializers must follow the order in which the struct declares its fields.
    return {.id = account::ekycText(data, "id"),
            .name = account::ekycText(data, "name"),
            .birthday = documentDate(data, "birthday"),
            .domicile = account::ekycText(data, "domicile"),
            .permanentAddress = account::ekycText(data, "permanent_address"),
            .type = enumOrNullFromString<account::DocumentType>(account::ekycText(data, "type"))};
}

DocumentExtractBack DocumentExtractBack::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json data = documentRequireMap(map, "document back");
    return {.dateOfExpiry = documentDate(data, "date_of_expiry"),
            .dateOfIssue = documentDate(data, "date_of_issue"),
            .ethnicity = account::ekycText(data, "ethnicity"),
            .personalIdentification = account::ekycText(data, "personal_identification"),
            .placeOfIssue = account::ekycText(data, "place_of_issue"),
            .religion = account::ekycText(data, "religion")};
}

// The parts are joined as given, with no slash added. With base "b/" and prefix "p/" the document
// calls go to "b/document-ocr/..." and the face call to "b/p/v1/detect/face", so both arguments
// need their closing slash.
EkycDocumentApiServiceImpl::EkycDocumentApiServiceImpl(account::EkycApiRequest request,
                                                       QString baseUrl, QString prefix)
    : m_request(std::move(request)), m_base(baseUrl), m_root(baseUrl + prefix)
{}

QCoro::Task<DocumentExtractFront> EkycDocumentApiServiceImpl::extractFront()
{
    // A copy in the coroutine's frame: the function stays alive across the await even if the
    // service is destroyed meanwhile, and no member is used after it.
    const account::EkycApiRequest request = m_request;
    const QString url = m_base + QStringLiteral("document-ocr/front");
    APIInput input(url, HTTPMethodAPI::post); // a temporary inside the await breaks with GCC 12
    const nlohmann::ordered_json data = co_await request(std::move(input));
    co_return DocumentExtractFront::fromMap(data);
}

// Unlike the front, the back needs the document type, sent by its enum name under "kind".
// `DocumentExtractFront::type` can be empty, so a caller that takes the type from there has to
// check it first.
QCoro::Task<DocumentExtractBack>
EkycDocumentApiServiceImpl::extractBack(account::DocumentType documentType)
{
    const account::EkycApiRequest request = m_request;
    const QString url = m_base + QStringLiteral("document-ocr/back");
    nlohmann::ordered_json body = {{"kind", std::string(enumName(documentType))}};
    APIInput::Options options;
    options.body = std::move(body);
    APIInput input(url, HTTPMethodAPI::post, std::move(options));
    const nlohmann::ordered_json data = co_await request(std::move(input));
    co_return DocumentExtractBack::fromMap(data);
}

// Uses `m_root`, with the prefix, where the document calls use `m_base`. The photo travels as a
// JSON string exactly as passed in, and the answer is not checked to be a map, so that is left to
// the caller.
QCoro::Task<nlohmann::ordered_json> EkycDocumentApiServiceImpl::detectFace(QString facePhoto)
{
    const account::EkycApiRequest request = m_request;
    const QString url = m_root + QStringLiteral("v1/detect/face");
    nlohmann::ordered_json body = {{"face_photo", facePhoto.toStdString()}};
    APIInput::Options options;
    options.body = std::move(body);
    APIInput input(url, HTTPMethodAPI::post, std::move(options));
    co_return co_await request(std::move(input));
}

} // namespace tovra::ekyc
