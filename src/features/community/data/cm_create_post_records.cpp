/*
 * Answers three questions about the post editor's attachment variant: which kind it is, whether it
 * is complete enough to post, and which picked file it holds, if any.
 */
#include "features/community/data/cm_create_post_records.h"

namespace tovra::community {

namespace {

// Inherits the call operators of all the lambdas given, so `std::visit` can pick one by the held
// type.
template<class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};

} // namespace

CmUiPostDataType cmUiPostDataType(const CmUiPostData &data)
{
    // With no catch-all lambda, a new variant alternative fails to compile until it is handled
    // here. `link` has no alternative, so it is never returned.
    return std::visit(Overloaded{
                          [](const CmUiImageCameraData &) { return CmUiPostDataType::camera; },
                          [](const CmUiImageGalleryData &) { return CmUiPostDataType::gallery; },
                          [](const CmUiGifData &) { return CmUiPostDataType::gif; },
                          [](const CmUiTransactionData &) { return CmUiPostDataType::transaction; },
                          [](const CmUiWatchListData &) { return CmUiPostDataType::watchlist; },
                          [](const CmUiAlertData &) { return CmUiPostDataType::alert; },
                          [](const CmUiAmaData &) { return CmUiPostDataType::ama; },
                          [](const CmUiRoomData &) { return CmUiPostDataType::room; },
                      },
                      data);
}

bool cmUiPostDataIsValid(const CmUiPostData &data)
{
    // An unset price counts as 0 and so fails the check.
    if (const auto *alert = std::get_if<CmUiAlertData>(&data))
        return alert->targetPrice.value_or(0) > 0 && alert->cutLossPrice.value_or(0) > 0;
    if (const auto *ama = std::get_if<CmUiAmaData>(&data))
        return ama->topic && !ama->topic->trimmed().isEmpty() && ama->date && ama->startTime &&
               ama->endTime;
    return true;
}

// The pointer refers into `data`, so it must not outlive the variant or a change of its value.
// Other kinds give null.
const MediaFile *cmUiPostImageFile(const CmUiPostData &data)
{
    if (const auto *camera = std::get_if<CmUiImageCameraData>(&data))
        return &camera->file;
    if (const auto *gallery = std::get_if<CmUiImageGalleryData>(&data))
        return &gallery->file;
    return nullptr;
}

} // namespace tovra::community
