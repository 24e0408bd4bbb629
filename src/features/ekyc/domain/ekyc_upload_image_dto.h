#pragma once

#include <QString>

namespace tovra::ekyc {

/// Which picture an upload carries.
enum class EkycUploadType { front, back, face };

/// One upload: the local file, what it shows, and a flag every caller leaves false.
struct EkycUploadImageDto
{
    QString path;
    EkycUploadType type = EkycUploadType::front;
    bool flag = false;
};

} // namespace tovra::ekyc
