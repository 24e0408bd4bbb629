#pragma once

#include "features/account/data/location.h"
#include "features/ekyc/document_capture/domain/document_extract_v2.h"

namespace tovra::ekyc {

/// What one visit of the document capture holds.
struct TakeDocumentState
{
    std::optional<DocumentExtractV2> documentExtract;
    account::DocumentType documentType = account::DocumentType::cccd_chip;
    bool isUploadBack = false;
    bool isUploadFront = false;
    std::optional<QString> frontLocalPath;
    std::optional<QString> backLocalPath;
    /// Without the country prefix.
    QString phoneNumber;
    bool isShowError = false;
    std::optional<account::Location> district;
    std::optional<account::Location> province;
    std::optional<account::Location> ward;
    /// The contact address line.
    QString contract;
    bool enableContinueButton = false;

    bool operator==(const TakeDocumentState &) const = default;
};

} // namespace tovra::ekyc
