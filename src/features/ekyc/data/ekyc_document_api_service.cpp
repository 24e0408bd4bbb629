#include "features/ekyc/data/ekyc_document_api_service.h"

#include "core/json/json_reader.h"

namespace tovra::ekyc {

namespace {

nlohmann::ordered_json documentRequireMap(const nlohmann::ordered_json &map, const char *what)
{
    if (!map.is_object())
        throw json::JsonFormatError(std::string(what) + ": the answer is no map");
    return map;
}

} // namespace

DocumentExtractFront DocumentExtractFront::fromMap(const nlohmann::ordered_json &map)
{
    return DocumentExtractFront{documentRequireMap(map, "document front")};
}

DocumentExtractBack DocumentExtractBack::fromMap(const nlohmann::ordered_json &map)
{
    return DocumentExtractBack{documentRequireMap(map, "document back")};
}

EkycDocumentApiServiceImpl::EkycDocumentApiServiceImpl(account::EkycApiRequest request,
                                                       QString baseUrl, QString prefix)
    : m_request(std::move(request)), m_root(baseUrl + prefix)
{}

QCoro::Task<DocumentExtractFront> EkycDocumentApiServiceImpl::extractFront()
{
    const account::EkycApiRequest request = m_request;
    const QString url = m_root + QStringLiteral("document-ocr/front");
    APIInput input(url, HTTPMethodAPI::post); // a temporary inside the await breaks with GCC 12
    const nlohmann::ordered_json data = co_await request(std::move(input));
    co_return DocumentExtractFront::fromMap(data);
}

QCoro::Task<DocumentExtractBack>
EkycDocumentApiServiceImpl::extractBack(account::DocumentType documentType)
{
    const account::EkycApiRequest request = m_request;
    const QString url = m_root + QStringLiteral("document-ocr/back");
    nlohmann::ordered_json body = {{"kind", std::string(enumName(documentType))}};
    APIInput::Options options;
    options.body = std::move(body);
    APIInput input(url, HTTPMethodAPI::post, std::move(options));
    const nlohmann::ordered_json data = co_await request(std::move(input));
    co_return DocumentExtractBack::fromMap(data);
}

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
