/*
 * Pairs each capture path with the type of argument a push along it carries: an optional flag,
 * nothing, or the extracted document.
 */
#pragma once

#include "features/ekyc/document_capture/domain/document_extract_v2.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <optional>

namespace tovra::ekyc {

inline constexpr RouteKey<std::optional<bool>> kEkycTakeDocumentRoute{routes::kEkycTakeDocument};
inline constexpr RouteKey<void> kEkycDetectFaceRoute{routes::kEkycDetectFace};
inline constexpr RouteKey<DocumentExtractV2> kEkycDocumentInformationRoute{
    routes::kEkycDocumentInformation};

} // namespace tovra::ekyc
