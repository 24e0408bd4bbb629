#pragma once

#include "document_editor/core/mutable_document.h"
#include "features/community/data/cm_post.h"
#include "platform/device/media_picker.h"

#include <memory>
#include <optional>

namespace tovra::community {

/// The id of the empty paragraph that shows the editor's hint.
inline const QString kCmPostHintId = QStringLiteral("hint_id");

/// What a submission to both feeds got done before it failed, so that the retry creates only
/// the missing post, and the picture it uploaded, so that no retry uploads it twice.
struct CmPostSubmissionMemory
{
    std::optional<CmPost> feedPost;
    std::optional<CmPost> roomPost;
    std::optional<MediaFile> uploadedFile;
    QString uploadedUrl;

    /// The address uploaded for `file`, or an empty text.
    [[nodiscard]] QString uploadedUrlFor(const MediaFile &file) const
    {
        return uploadedFile && *uploadedFile == file ? uploadedUrl : QString();
    }
};

/// The one post document of the editor: it outlives the editor screen, so unposted text waits
/// for the next opening. Made on first use as the empty hint paragraph.
[[nodiscard]] std::shared_ptr<document_editor::MutableDocument> cmPostDocument();
/// A new empty document in place of the current one (after a post and at logout); the
/// submission memory goes with it. A state holder still open keeps the old one until it closes.
void cmReplacePostDocument();
[[nodiscard]] CmPostSubmissionMemory &cmPostSubmissionMemory();

} // namespace tovra::community
