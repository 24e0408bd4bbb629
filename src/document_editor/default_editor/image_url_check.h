#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace tovra::document_editor {

/// Asks whether an address answers with an image: a GET with a 2xx status and a content type
/// starting with "image/". Every failure answers false.
class ImageUrlCheck
{
public:
    virtual ~ImageUrlCheck() = default;

    /// `done` runs later on the event loop.
    virtual void isImage(const QString &url, std::function<void(bool)> done) = 0;
};

[[nodiscard]] std::unique_ptr<ImageUrlCheck> makeNetworkImageUrlCheck();

} // namespace tovra::document_editor
