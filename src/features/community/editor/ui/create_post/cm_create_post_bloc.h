#pragma once

#include "core/bases/core_bloc.h"
#include "features/community/data/cm_create_post_records.h"
#include "features/community/data/cm_post.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QWidget;

namespace tovra {
class NavigationServiceType;
}
namespace tovra::document_editor {
class CommonEditorOperations;
class DocumentComposer;
class DocumentEditor;
class DocumentLayout;
class MutableDocument;
} // namespace tovra::document_editor

namespace tovra::community {

class CmCreatePostService;
class CmStorageService;

struct CmCreatePostState
{
    /// The texts of the paragraphs and list items, joined with nothing between them.
    QString description;
    CmNewsfeedTarget target = CmNewsfeedTarget::global;
    std::optional<CmUiPostData> data;
    /// The toolbar shows the text styles instead of the attachments.
    bool textEditing = false;
    /// The community profile's limit of a post text.
    int maxDescriptionLength = 1000;

    bool operator==(const CmCreatePostState &) const = default;

    /// 3 characters at least once trimmed, and within the limit untrimmed (UTF-16 units).
    [[nodiscard]] bool isDescriptionValid() const;
    /// A valid description, and a valid attachment or none.
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] CmCreatePostState withNoData() const;
};

struct CmUpdatePostRawDescriptionEvent
{
    QString description;
};
struct CmTapRichTextOptionEvent
{
    CmRichTextOption option;
};
struct CmToggleRichTextEditingEvent
{
    bool value;
};
struct CmTapPostDataTypeEvent
{
    CmUiPostDataType type;
};
struct CmUpdatePostDataEvent
{
    std::optional<CmUiPostData> data;
};
struct CmUpdateNewsfeedTargetEvent
{
    CmNewsfeedTarget target;
};
struct CmSubmitPostEvent
{};
using CmCreatePostEvent =
    std::variant<CmUpdatePostRawDescriptionEvent, CmTapRichTextOptionEvent,
                 CmToggleRichTextEditingEvent, CmTapPostDataTypeEvent, CmUpdatePostDataEvent,
                 CmUpdateNewsfeedTargetEvent, CmSubmitPostEvent>;

/// What the editor's state holder asks of the screens around it: the pickers, and where to go
/// once a post is out.
class CmCreatePostHost
{
public:
    virtual ~CmCreatePostHost() = default;

    [[nodiscard]] virtual NavigationServiceType &navigation() = 0;
    /// None when cancelled; a refusal of the platform throws `MediaPickerException`.
    [[nodiscard]] virtual QCoro::Task<std::optional<MediaFile>> pickGalleryImage() = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<MediaFile>> pickCameraImage() = 0;
    /// None when closed without a GIF.
    [[nodiscard]] virtual QCoro::Task<std::optional<GifMedia>> pickGif() = 0;
    /// The order-history picker; `onPicked` gets the order re-read from the backend.
    virtual void pickOrder(std::function<void(const buysell::Order &)> onPicked) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<watch_list::WatchList>> loadWatchLists() = 0;
    /// The watch-list sheet, then the list's screen, whose share button returns to the editor.
    virtual void chooseWatchList(QList<watch_list::WatchList> lists,
                                 std::function<void(const watch_list::WatchList &)> onShare) = 0;
    /// The stock list as a picker: the chosen symbol, none when closed.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> pickStock() = 0;
    virtual void showUnderDevelopment() = 0;
    virtual void openSystemSettings() = 0;
    /// Leaves the editor for the community tab (a post to the community feed).
    virtual void leaveToCommunityFeed() = 0;
    /// Leaves the editor for the room overview or the tab bar (a post to the room or both).
    virtual void leaveToRoom() = 0;
};

/// The post editor's state: the editor over the one post document, its description and
/// attachment, the toolbar's taps, and the submission. One per opening of the editor.
class CmCreatePostBloc final : public CoreBloc<CmCreatePostEvent, CmCreatePostState>
{
    Q_OBJECT

public:
    struct Deps
    {
        std::shared_ptr<CmCreatePostService> posts;
        std::shared_ptr<CmStorageService> storage;
        CmCreatePostHost *host = nullptr;
        /// The signed-in user's id at the identity service, for the upload.
        std::function<QString()> userId;
        /// The room the user owns, or an empty text.
        std::function<QString()> ownedRoomId;
        int maxDescriptionLength = 1000;
        /// How long the feed waits before it hears of the post (200 ms).
        std::chrono::milliseconds feedDelay = std::chrono::milliseconds(200);
    };

    CmCreatePostBloc(Deps deps, CmNewsfeedTarget target, QObject *parent = nullptr);
    ~CmCreatePostBloc() override;

    /// Takes the listener off the document and lets go of the editor; the document stays.
    void close() override;

    [[nodiscard]] document_editor::MutableDocument &document() const { return *m_document; }
    [[nodiscard]] document_editor::DocumentEditor &editor() const { return *m_editor; }
    [[nodiscard]] document_editor::DocumentComposer &composer() const { return *m_composer; }
    [[nodiscard]] document_editor::CommonEditorOperations &operations() const
    {
        return *m_operations;
    }
    /// Where the common operations find the layout; set by the screen.
    void setDocumentLayout(std::function<const document_editor::DocumentLayout *()> resolver);
    /// The editor control whose focus the rich-text options need; set by the screen.
    void setFocusNode(QWidget *focusNode);
    [[nodiscard]] bool isRoomOwner() const;

    /// The plain text of a post: list items numbered or bulleted, one line per block.
    [[nodiscard]] static QString plainTextOf(const QList<document_editor::DocumentNodePtr> &nodes);
    /// The tags of `text` without their "#", in order, repeats kept.
    [[nodiscard]] static QStringList hashtagsOf(const QString &text);
    /// Drops the trailing blank paragraphs and list items.
    static void normalise(document_editor::MutableDocument &document);

    static constexpr qint64 kMaxPhotoBytes = 4 * 1024 * 1024;
    static constexpr qint64 kMaxGalleryGifBytes = 1024 * 1024;

private:
    void updateDescription();
    [[nodiscard]] QCoro::Task<> tapRichTextOption(CmRichTextOption option);
    [[nodiscard]] QCoro::Task<> tapPostDataType(CmUiPostDataType type);
    [[nodiscard]] QCoro::Task<> pickImage(bool camera);
    [[nodiscard]] QCoro::Task<> pickGif();
    [[nodiscard]] QCoro::Task<> chooseWatchList();
    [[nodiscard]] QCoro::Task<> pickAlertStock();
    [[nodiscard]] QCoro::Task<> submit();
    [[nodiscard]] QCoro::Task<> runSubmission(CmCreatePostState state);
    [[nodiscard]] QCoro::Task<CmPost> createPost(bool toRoom, CmCreatePostState state,
                                                 QString imageUrl, QString text);

    Deps m_deps;
    std::shared_ptr<document_editor::MutableDocument> m_document;
    std::unique_ptr<document_editor::DocumentEditor> m_editor;
    std::unique_ptr<document_editor::DocumentComposer> m_composer;
    std::unique_ptr<document_editor::CommonEditorOperations> m_operations;
    std::function<const document_editor::DocumentLayout *()> m_layout;
    QPointer<QWidget> m_focusNode;
    std::optional<QCoro::Task<QList<watch_list::WatchList>>> m_watchListRequest;
    std::optional<QList<watch_list::WatchList>> m_watchLists;
    int m_documentListener = 0;
};

} // namespace tovra::community
