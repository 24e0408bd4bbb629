#pragma once

#include "features/account/data/document_type.h"
#include "features/account/data/ekyc_api_request.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

/// What the recognition of a document's front found; the capture steps read the fields.
struct DocumentExtractFront
{
    nlohmann::ordered_json data = nlohmann::ordered_json::object();

    /// The answer must be a map.
    [[nodiscard]] static DocumentExtractFront fromMap(const nlohmann::ordered_json &map);
};

/// What the recognition of a document's back found.
struct DocumentExtractBack
{
    nlohmann::ordered_json data = nlohmann::ordered_json::object();

    [[nodiscard]] static DocumentExtractBack fromMap(const nlohmann::ordered_json &map);
};

/// Document recognition and the face check of the capture steps.
class EkycDocumentApiService
{
public:
    virtual ~EkycDocumentApiService() = default;

    [[nodiscard]] virtual QCoro::Task<DocumentExtractFront> extractFront() = 0;
    [[nodiscard]] virtual QCoro::Task<DocumentExtractBack>
    extractBack(account::DocumentType documentType) = 0;
    /// The answer's data as it comes.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> detectFace(QString facePhoto) = 0;
};

class EkycDocumentApiServiceImpl final : public EkycDocumentApiService
{
public:
    EkycDocumentApiServiceImpl(account::EkycApiRequest request, QString baseUrl, QString prefix);

    [[nodiscard]] QCoro::Task<DocumentExtractFront> extractFront() override;
    [[nodiscard]] QCoro::Task<DocumentExtractBack>
    extractBack(account::DocumentType documentType) override;
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> detectFace(QString facePhoto) override;

private:
    account::EkycApiRequest m_request;
    QString m_root;
};

} // namespace tovra::ekyc
