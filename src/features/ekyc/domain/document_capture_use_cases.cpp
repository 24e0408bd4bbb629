/*
 * Uploads a picture under its kind's name and turns an empty answer into a runtime_error.
 */
#include "features/ekyc/domain/document_capture_use_cases.h"

#include <stdexcept>

namespace tovra::ekyc {

QCoro::Task<QString> EkycUploadImageUseCase::call(EkycUploadImageDto dto)
{
    // Order follows EkycUploadType, whose value is the index: back is 1.
    static constexpr const char *kKinds[] = {"front", "back", "face"};
    auto &store = repository();
    auto uploading = store.uploadImage(dto.path, QLatin1String(kKinds[int(dto.type)]));
    const QString stored = co_await std::move(uploading);
    if (stored.isEmpty())
        throw std::runtime_error("the picture was not stored");
    co_return stored;
}

} // namespace tovra::ekyc
