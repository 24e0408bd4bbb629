#pragma once

#include "core/registry/per_request.h"
#include "features/ekyc/domain/ekyc_upload_image_dto.h"
#include "features/ekyc/domain/ekyc_use_cases.h"

namespace tovra::ekyc {

// The capture steps' use cases over the identity repository.

class EkycExtractFrontUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    [[nodiscard]] virtual QCoro::Task<DocumentExtractFront> call()
    {
        return repository().extractFront();
    }
};

PerRequest registryKind(const EkycExtractFrontUseCase *);

class EkycExtractBackUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    [[nodiscard]] virtual QCoro::Task<DocumentExtractBack> call(account::DocumentType documentType)
    {
        return repository().extractBack(documentType);
    }
};

PerRequest registryKind(const EkycExtractBackUseCase *);

class EkycDetectFaceUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> call(QString facePhoto)
    {
        return repository().detectFace(std::move(facePhoto));
    }
};

PerRequest registryKind(const EkycDetectFaceUseCase *);

/// The image upload of the capture steps: the stored path of the picture.
class EkycUploadImageUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    /// An empty stored path is a failed upload.
    [[nodiscard]] virtual QCoro::Task<QString> call(EkycUploadImageDto dto);
};

PerRequest registryKind(const EkycUploadImageUseCase *);

} // namespace tovra::ekyc
