#pragma once

#include "sandbox_community.h"
#include "sandbox_http.h"

#include <QString>

#include <optional>
#include <vector>

namespace tovra::sandbox {

class SandboxContext;
class SandboxDocumentRule;

// The room access rule, which every route and document path that reads or writes a post, its
// comments, replies or reactions goes through: a post outside rooms is open to every signed-in
// user, a room's post only to the room's host and approved members.

/// Whether `uid` may read and write into `post`.
[[nodiscard]] bool cmPostOpenTo(SandboxContext &context, const CommunityPost &post,
                                const QString &uid);

/// The post `id` as `uid` may reach it, or the refusal the post detail answers: 404 when there
/// is none, 403 when it sits in a room `uid` does not read.
struct CmReachedPost
{
    std::optional<CommunityPost> post;
    std::optional<HttpResponse> refusal;
};
[[nodiscard]] CmReachedPost cmReachPost(SandboxContext &context, const QString &id,
                                        const QString &uid);

/// For a document path below "post/{id}": whether `uid` may read it, as the post's room allows
/// even once the post is deleted. std::nullopt for any other path, and for a post outside rooms
/// that is not there (its documents follow the shared rule).
[[nodiscard]] std::optional<bool> cmPostPathReadable(SandboxContext &context, const QString &uid,
                                                     const QString &path);

/// `cmPostPathReadable` as the document store asks it: a room's post closes what lies below it.
[[nodiscard]] const SandboxDocumentRule &cmDocumentRule();

/// Who reads a picture of an author's folder, "community/post/<author uid>/…": the author, and
/// otherwise whoever reads one of the author's posts showing it. A picture on the shared
/// timeline stays open as the community's other pictures are; one that no post shows yet (or
/// any more) is the author's alone.
enum class CmPictureReach {
    /// Not in an author's folder: the storage's own rules apply.
    Elsewhere,
    Shared,
    Granted,
    Refused,
};
/// `uid` is empty for a caller without a valid ID token.
[[nodiscard]] CmPictureReach cmPictureReach(SandboxContext &context, const QString &uid,
                                            const QString &name);

/// Keeps the room of a post being deleted, so that what stays below it (its comments) is still
/// read only by that room.
void cmRememberDeletedPost(SandboxContext &context, const CommunityPost &post);

/// What a feed or a search answer may hold for `reader`: the posts they may open, less those of
/// members they blocked.
[[nodiscard]] std::vector<CommunityPost> cmPostsShownTo(SandboxContext &context,
                                                        const QString &reader);
/// The same filter for posts already at hand.
void cmKeepPostsShownTo(SandboxContext &context, std::vector<CommunityPost> &posts,
                        const QString &reader);

} // namespace tovra::sandbox
