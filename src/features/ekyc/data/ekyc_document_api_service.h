#pragma once

#include "features/account/data/document_type.h"
#include "features/account/data/ekyc_api_request.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::ekyc {

/// What the recognition of a document's front found; a missing text is empty.
struct DocumentExtractFront
{
    QString id;
    QString name;
    std::optional<QDate> birthday;
    QString domicile;
    QString permanentAddress;
    std::optional<account::DocumentType> type;

    /// The answer must be a map; a date that is not "dd-MM-yyyy" fails it with a format error.
    [[nodiscard]] static DocumentExtractFront fromMap(const nlohmann::ordered_json &map);
    bool operator==(const DocumentExtractFront &) const = default;
};

/// What the recognition of a document's back found.
struct DocumentExtractBack
{
    std::optional<QDate> dateOfExpiry;
    std::optional<QDate> dateOfIssue;
    QString ethnicity;
    QString personalIdentification;
    QString placeOfIssue;
    QString religion;

    [[nodiscard]] static DocumentExtractBack fromMap(const nlohmann::ordered_json &map);
    bool operator==(const DocumentExtractBack &) const = default;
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
    /// The backend's base: the card readings sit right under it.
    QString m_base;
    /// The base and the identity prefix, under which the face check sits.
    QString m_root;
};

} // namespace tovra::ekyc
