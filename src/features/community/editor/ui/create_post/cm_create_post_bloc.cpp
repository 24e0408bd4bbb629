/*
 * Turns what the user does in the post editor into state, and that state into created posts. Edits
 * of the document reach a listener, which queues the joined text as the new description;
 * attachment taps go to the host's pickers, and the result comes back as another event, so
 * handlers alone emit states. A submission checks the state, trims the document, uploads a picture
 * if there is one, then creates one or two posts and leaves the editor. The document and the
 * submission memory come from shared accessors, so a retry can build on what an earlier attempt
 * achieved. Code that resumes after a wait checks a QPointer before it touches the object.
 */
#include "features/community/editor/ui/create_post/cm_create_post_bloc.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/default_editor/common_editor_operations.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/compute_text_span.h"
#include "features/community/data/cm_create_post_service.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/data/document_parser.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community/editor/ui/create_post/cm_post_draft.h"
#include "platform/device/media_picker.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QRegularExpression>
#include <QWidget>

#include <stdexcept>

namespace tovra::community {

namespace {

namespace de = document_editor;

// Compiled on first use and then shared. One match is enough to show that a text holds something
// besides whitespace.
const QRegularExpression &nonBlank()
{
    static const QRegularExpression pattern(QStringLiteral("\\S"));
    return pattern;
}

// Nodes without text add nothing, and no separator is counted: paragraphs "ab" and "c" give "abc",
// which just reaches the minimum of 3 characters. The text that is sent comes from plainTextOf
// instead and is longer, as it has line breaks and list marks.
QString descriptionOf(const de::MutableDocument &document)
{
    QString description;
    for (const auto &node : document.nodes())
        if (const auto *text = dynamic_cast<const de::TextNode *>(node.get()))
            description += text->text().text();
    return description;
}

/// The size rules of a picked picture; the message that refuses it, or none.
std::optional<QString> pictureRefusal(const MediaFile &file, bool camera)
{
    // Tested first, so that an empty file is reported as invalid rather than passing the upper
    // limits below.
    if (file.size < 1)
        return camera ? i18n(QStringLiteral("cm_editor_camera_invalid"))
                      : i18n(QStringLiteral("cm_editor_gallery_invalid"));
    // A file without an extension counts as no GIF and gets the general photo limit.
    const bool gif = file.extension.value_or(QString()).toLower() == u"gif";
    // Gallery GIFs have the tighter limit: one of 2 MiB is refused here, while a JPEG of the same
    // size passes. Exactly 1048576 bytes is still accepted.
    if (!camera && gif && file.size > CmCreatePostBloc::kMaxGalleryGifBytes)
        return i18n(QStringLiteral("cm_editor_gif_too_big"));
    // The limit itself is allowed: 4194304 bytes pass, one byte more does not.
    if (file.size > CmCreatePostBloc::kMaxPhotoBytes)
        return camera ? i18n(QStringLiteral("cm_editor_camera_too_big"))
                      : i18n(QStringLiteral("cm_editor_picture_too_big"));
    return std::nullopt;
}

// Builds the one-entry payload of a notification; a receiver finds the post under the same key
// constant.
QVariantMap withPost(const QString &key, const CmPost &post)
{
    return QVariantMap{{key, QVariant::fromValue(post)}};
}

/// The feed hears of the new post a moment after the tab shows it; nothing of the editor is
/// needed by then, it may be gone.
QCoro::Task<> tellFeedLater(CmPost post, std::chrono::milliseconds delay)
{
    // The post is a by-value parameter, so the coroutine's frame holds its own copy through the
    // sleep.
    co_await QCoro::sleepFor(delay);
    NotificationCenter::post(kCmUpdateGlobalFeed,
                             withPost(kCmUpdateGlobalFeedOptionAddPostAtTop, post));
}

} // namespace

// The two bounds measure different texts: "  ab " trims to 2 characters and is too short, while
// surrounding spaces do count towards the maximum.
bool CmCreatePostState::isDescriptionValid() const
{
    return description.trimmed().size() >= 3 && description.size() <= maxDescriptionLength;
}

bool CmCreatePostState::isValid() const
{
    return isDescriptionValid() && (!data || cmUiPostDataIsValid(*data));
}

// Changes a copy; the bloc's state stays as it was until a handler emits the result.
CmCreatePostState CmCreatePostState::withNoData() const
{
    CmCreatePostState copy = *this;
    copy.data.reset();
    return copy;
}

// The base is initialised before the members, so the length limit is read from deps before deps is
// moved into m_deps. The editor refers to the document, which the header therefore declares ahead
// of it.
CmCreatePostBloc::CmCreatePostBloc(Deps deps, CmNewsfeedTarget target, QObject *parent)
    : CoreBloc(
          CmCreatePostState{.target = target, .maxDescriptionLength = deps.maxDescriptionLength},
          parent)
    , m_deps(std::move(deps))
    , m_document(cmPostDocument())
    , m_editor(std::make_unique<de::DocumentEditor>(*m_document))
    , m_composer(std::make_unique<de::DocumentComposer>())
{
    const QPointer<CmCreatePostBloc> self(this);
    // The resolver is looked up at each call, so the screen may set it after construction; until
    // then the operations get a null layout.
    m_operations = std::make_unique<de::CommonEditorOperations>(
        *m_editor, *m_composer, [self]() -> const de::DocumentLayout * {
            return self && self->m_layout ? self->m_layout() : nullptr;
        });
    // The event carries the whole text and not a change, so the latest one fully replaces what
    // came before.
    onSync<CmUpdatePostRawDescriptionEvent>(
        [this](const CmUpdatePostRawDescriptionEvent &event, const Emitter &emit) {
            CmCreatePostState next = state();
            next.description = event.description;
            emit(std::move(next));
        },
        EventMode::Restartable);
    // A tap can pause for 100 ms while the focus moves, so these run one after another; otherwise
    // a second quick tap could overtake the first.
    on<CmTapRichTextOptionEvent>(
        [this](CmTapRichTextOptionEvent event, Emitter) { return tapRichTextOption(event.option); },
        EventMode::Sequential);
    onSync<CmToggleRichTextEditingEvent>(
        [this](const CmToggleRichTextEditingEvent &event, const Emitter &emit) {
            CmCreatePostState next = state();
            next.textEditing = event.value;
            emit(std::move(next));
        });
    on<CmTapPostDataTypeEvent>(
        [this](CmTapPostDataTypeEvent event, Emitter) { return tapPostDataType(event.type); });
    // A post has one attachment at most: new data replaces the old whatever its kind, and an event
    // without data removes it.
    onSync<CmUpdatePostDataEvent>([this](const CmUpdatePostDataEvent &event, const Emitter &emit) {
        if (!event.data) {
            emit(state().withNoData());
            return;
        }
        CmCreatePostState next = state();
        next.data = event.data;
        emit(std::move(next));
    });
    onSync<CmUpdateNewsfeedTargetEvent>(
        [this](const CmUpdateNewsfeedTargetEvent &event, const Emitter &emit) {
            // An AMA belongs to a room only.
            if (event.target == CmNewsfeedTarget::all && state().data &&
                std::holds_alternative<CmUiAmaData>(*state().data))
                emit(state().withNoData());
            // The state is read again here because the emit above may just have dropped the AMA; a
            // copy taken before it would bring the attachment back.
            CmCreatePostState next = state();
            next.target = event.target;
            emit(std::move(next));
        });
    // Taps that arrive while a submission runs are dropped, as a second run would create the same
    // post again.
    on<CmSubmitPostEvent>([this](CmSubmitPostEvent, Emitter) { return submit(); },
                          EventMode::Droppable);
    // The document is shared and can outlive this object, so the callback goes through the
    // QPointer.
    m_documentListener = m_document->addListener([self] {
        if (self)
            self->updateDescription();
    });
    // The document may already hold text from an earlier opening. Without this first pass the
    // description would stay empty, and the post invalid, until the next edit.
    updateDescription();
}

// Covers an owner that did not call close() itself. The listener id is zeroed there, so the
// listener is not removed a second time.
CmCreatePostBloc::~CmCreatePostBloc()
{
    CmCreatePostBloc::close();
}

void CmCreatePostBloc::close()
{
    // Zero stands for no listener. The document stays alive after the bloc, so a listener left on
    // it would keep being called.
    if (m_documentListener != 0) {
        m_document->removeListener(m_documentListener);
        m_documentListener = 0;
    }
    CoreBloc::close();
}

void CmCreatePostBloc::setDocumentLayout(std::function<const de::DocumentLayout *()> resolver)
{
    m_layout = std::move(resolver);
}

void CmCreatePostBloc::setFocusNode(QWidget *focusNode)
{
    m_focusNode = focusNode;
}

// Asked anew at each call, so a change of the owned room is seen; an unset function counts as
// owning none.
bool CmCreatePostBloc::isRoomOwner() const
{
    return m_deps.ownedRoomId && !m_deps.ownedRoomId().isEmpty();
}

// Queues an event instead of emitting, which keeps the change of state inside the handler
// registered in the constructor.
void CmCreatePostBloc::updateDescription()
{
    add(CmUpdatePostRawDescriptionEvent{descriptionOf(*m_document)});
}

QCoro::Task<> CmCreatePostBloc::tapRichTextOption(CmRichTextOption option)
{
    const QPointer<CmCreatePostBloc> self(this);
    // The focus node is a QPointer: if the control was not set or is already destroyed, the step
    // is skipped and the option is applied directly.
    if (m_focusNode && !m_focusNode->hasFocus()) {
        m_focusNode->setFocus(Qt::OtherFocusReason);
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
        // The editor can be closed or destroyed during the pause, and from here on members are
        // used.
        if (!self || isClosed())
            co_return;
    }
    // Read after the pause, so that a selection that changed while the focus came back is the one
    // acted on.
    const auto selection = m_composer->selection();
    const auto toggle = [&](const de::Attribution &attribution) {
        if (!selection)
            return;
        // A bare caret covers no text to restyle, so the style is switched on the composer, for
        // what is typed next; a real selection is restyled in place.
        if (selection->isCollapsed())
            m_operations->toggleComposerAttributions({attribution});
        else
            m_operations->toggleAttributionsOnSelection({attribution});
    };
    const auto list = [&](de::ListItemType type) {
        if (!selection)
            return;
        // Only the block at the selection's extent is converted, even when the selection spans
        // several.
        const auto node = m_document->getNodeById(selection->extent.nodeId);
        const auto *item = dynamic_cast<const de::ListItemNode *>(node.get());
        // Tapping the type a list item already has turns it back into a paragraph. An item of the
        // other type, or a paragraph, becomes an item of the tapped type with its text kept. Other
        // nodes are left alone, which is also what makes the cast to TextNode valid.
        if (item && item->type() == type)
            m_operations->convertToParagraph();
        else if (item || dynamic_cast<const de::ParagraphNode *>(node.get()))
            m_operations->convertToListItem(type, static_cast<const de::TextNode &>(*node).text());
    };
    switch (option) {
    case CmRichTextOption::bold:
        toggle(de::boldAttribution());
        break;
    case CmRichTextOption::italic:
        toggle(de::italicsAttribution());
        break;
    case CmRichTextOption::underlined:
        toggle(de::underlineAttribution());
        break;
    case CmRichTextOption::listUnordered:
        list(de::ListItemType::unordered);
        break;
    case CmRichTextOption::listOrdered:
        list(de::ListItemType::ordered);
        break;
    case CmRichTextOption::hashtag: {
        // A tag begins a line or follows a space: right after a word the mark comes with one.
        QString mark = QStringLiteral("#");
        // With the caret at offset 3 of "abc" the character before it is "c", so " #" is inserted;
        // after "abc " or at offset 0 it is "#" alone. The sent-tag pattern needs the same start
        // of line or whitespace before the mark.
        if (selection && selection->isCollapsed()) {
            const auto node = m_document->getNodeById(selection->extent.nodeId);
            const auto *text = dynamic_cast<const de::TextNode *>(node.get());
            const auto *at = std::get_if<de::TextNodePosition>(&selection->extent.nodePosition);
            if (text && at && at->offset > 0 && at->offset <= text->text().text().size() &&
                !text->text().text().at(at->offset - 1).isSpace())
                mark.prepend(QLatin1Char(' '));
        }
        m_operations->insertPlainText(mark);
        break;
    }
    }
}

// Starts the picker for the tapped kind. The pickers report through CmUpdatePostDataEvent, so a
// cancelled one adds no event and the present attachment stays.
QCoro::Task<> CmCreatePostBloc::tapPostDataType(CmUiPostDataType type)
{
    CmCreatePostHost &host = *m_deps.host;
    const QPointer<CmCreatePostBloc> self(this);
    switch (type) {
    case CmUiPostDataType::transaction:
        // The order arrives through a callback, after this coroutine has ended, so the callback
        // holds a QPointer and not the bare object.
        host.pickOrder([self](const buysell::Order &order) {
            if (self)
                self->add(CmUpdatePostDataEvent{CmUiTransactionData{order, true}});
        });
        co_return;
    case CmUiPostDataType::watchlist: {
        auto choosing = chooseWatchList();
        co_await std::move(choosing);
        co_return;
    }
    // Needs no picker: the attachment starts with default data, and cmUiPostDataIsValid decides in
    // isValid() whether it can be submitted yet.
    case CmUiPostDataType::ama:
        add(CmUpdatePostDataEvent{CmUiAmaData{}});
        co_return;
    case CmUiPostDataType::camera:
    case CmUiPostDataType::gallery: {
        auto picking = pickImage(type == CmUiPostDataType::camera);
        co_await std::move(picking);
        co_return;
    }
    case CmUiPostDataType::alert: {
        auto picking = pickAlertStock();
        co_await std::move(picking);
        co_return;
    }
    case CmUiPostDataType::gif: {
        auto picking = pickGif();
        co_await std::move(picking);
        co_return;
    }
    case CmUiPostDataType::room:
    case CmUiPostDataType::link:
        host.showUnderDevelopment();
        co_return;
    }
}

// Picks a picture, checks its size and attaches it. On a cancel, a failure or a refusal no event
// is added, so an earlier attachment remains.
QCoro::Task<> CmCreatePostBloc::pickImage(bool camera)
{
    const QPointer<CmCreatePostBloc> self(this);
    CmCreatePostHost &host = *m_deps.host;
    std::optional<MediaFile> file;
    std::exception_ptr failure;
    // C++ allows no co_await inside a catch block, so the handlers below just record what happened
    // and the dialogs follow afterwards.
    bool refusedByPlatform = false;
    try {
        auto picking = camera ? host.pickCameraImage() : host.pickGalleryImage();
        file = co_await std::move(picking);
    } catch (const MediaPickerException &) {
        // Only a refused camera leads to the question about the system settings; the same
        // exception from the gallery is shown as an ordinary failure.
        refusedByPlatform = camera;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    if (refusedByPlatform) {
        auto asking =
            host.navigation().showConfirmDialog(i18n(QStringLiteral("cm_editor_camera_error")),
                                                i18n(QStringLiteral("cm_editor_camera_access")),
                                                i18n(QStringLiteral("cm_editor_camera_allow")),
                                                i18n(QStringLiteral("cm_editor_cancel")));
        const bool open = co_await std::move(asking);
        // The dialog may outlast the editor, so agreeing has no effect once the bloc is gone.
        if (open && self)
            host.openSystemSettings();
        co_return;
    }
    if (failure) {
        host.navigation().showExceptionDialog(failure);
        co_return;
    }
    if (!file)
        co_return;
    // Checked before the event is added, so a picture over the limits does not reach the state or
    // the upload.
    if (const auto refusal = pictureRefusal(*file, camera)) {
        host.navigation().showExceptionDialog(*refusal);
        co_return;
    }
    if (camera)
        add(CmUpdatePostDataEvent{CmUiImageCameraData{*file}});
    else
        add(CmUpdatePostDataEvent{CmUiImageGalleryData{*file}});
}

QCoro::Task<> CmCreatePostBloc::pickGif()
{
    const QPointer<CmCreatePostBloc> self(this);
    auto picking = m_deps.host->pickGif();
    const std::optional<GifMedia> gif = co_await std::move(picking);
    // A GIF without an address or with a width or height of zero or less is treated like a
    // cancelled choice.
    if (!self || isClosed() || !gif || gif->imageUrl.isEmpty() || gif->width <= 0 ||
        gif->height <= 0)
        co_return;
    add(CmUpdatePostDataEvent{CmUiGifData{*gif}});
}

QCoro::Task<> CmCreatePostBloc::chooseWatchList()
{
    const QPointer<CmCreatePostBloc> self(this);
    CmCreatePostHost &host = *m_deps.host;
    // An empty list that loaded properly counts as loaded too. A failed load stores nothing, so
    // the next tap tries again.
    if (!m_watchLists) {
        // The first tap waits under the overlay; the lists are kept for the next ones.
        NavigationServiceType &navigation = host.navigation();
        navigation.showLoading();
        std::exception_ptr failure;
        QList<watch_list::WatchList> lists;
        try {
            auto loading = host.loadWatchLists();
            lists = co_await std::move(loading);
        } catch (...) {
            failure = std::current_exception();
        }
        // Comes before both early returns, so the overlay goes away even when the load failed or
        // the bloc has been destroyed meanwhile. The local reference makes that possible without
        // touching members.
        navigation.hideLoading();
        if (failure) {
            navigation.showExceptionDialog(failure);
            co_return;
        }
        if (!self || isClosed())
            co_return;
        m_watchLists = std::move(lists);
    }
    // The host takes the lists by value, so the kept ones stay here for the next tap.
    host.chooseWatchList(*m_watchLists, [self](const watch_list::WatchList &list) {
        if (self)
            self->add(CmUpdatePostDataEvent{CmUiWatchListData{list}});
    });
}

QCoro::Task<> CmCreatePostBloc::pickAlertStock()
{
    const QPointer<CmCreatePostBloc> self(this);
    auto picking = m_deps.host->pickStock();
    const std::optional<QString> symbol = co_await std::move(picking);
    if (!self || isClosed() || !symbol || symbol->isEmpty())
        co_return;
    // The alert starts with just its symbol; the two other values are left unset.
    add(CmUpdatePostDataEvent{CmUiAlertData{*symbol, std::nullopt, std::nullopt}});
}

// Ordered items are numbered per unbroken run: items "a" and "b", a paragraph "x" and an item "c"
// become "  1. a", "  2. b", "x" and "  1. c", one per line.
QString CmCreatePostBloc::plainTextOf(const QList<de::DocumentNodePtr> &nodes)
{
    QString text;
    int ordinal = 1;
    bool first = true;
    for (const auto &node : nodes) {
        // The break is written ahead of each node but the first, so the text has no trailing
        // newline, and a node of another kind still leaves an empty line.
        if (!first)
            text += QLatin1Char('\n');
        first = false;
        const auto *item = dynamic_cast<const de::ListItemNode *>(node.get());
        if (item && item->type() == de::ListItemType::ordered) {
            text += QStringLiteral("  ") + QString::number(ordinal) + QStringLiteral(". ") +
                    item->text().text();
            ++ordinal;
            continue;
        }
        // Whatever is not an ordered item ends the run, bullets included, so the next ordered item
        // starts at 1 again.
        ordinal = 1;
        if (item)
            text += QStringLiteral("  \u2022 ") + item->text().text();
        else if (const auto *paragraph = dynamic_cast<const de::ParagraphNode *>(node.get()))
            text += paragraph->text().text();
    }
    return text;
}

namespace {

/// The tags sent with a post: narrower than the ones the text draws, so that a letter of
/// another alphabet (ß, å, ø...) ends the tag as Vietnamese letters outside it do.
const QRegularExpression &sentHashtag()
{
    static const QRegularExpression pattern = [] {
        QString letters = QStringLiteral("_·・ー0-9a-zA-Z０-９ａ-ｚＡ-Ｚ");
        letters += QStringLiteral("ぁ-んァ-ン一-龠\\x{1100}-\\x{11FF}가-힣");
        letters += QStringLiteral("áàãâéêíóôõúüçÁÀÃÂÉÊÍÓÔÕÚÜÇ");
        letters += QStringLiteral("\\x{0621}-\\x{064A}\\x{0E00}-\\x{0E7F}");
        // The group begins at the mark and leaves out the whitespace before it. In "#a #b" both
        // tags match, while "#a#b" gives just "a", since the second mark follows a letter. The
        // multiline option lets a tag open any line of the post.
        return QRegularExpression(QStringLiteral("(?:^|\\s)(#[") + letters + QStringLiteral("]+)"),
                                  QRegularExpression::MultilineOption);
    }();
    return pattern;
}

} // namespace

QStringList CmCreatePostBloc::hashtagsOf(const QString &text)
{
    QStringList tags;
    auto matches = sentHashtag().globalMatch(text);
    while (matches.hasNext()) {
        const QString tag = matches.next().captured(1).trimmed();
        // The captured text still has its "#", so a size of 1 would be a bare mark; mid(1) strips
        // it.
        if (tag.size() > 1)
            tags.append(tag.mid(1));
    }
    return tags;
}

// Works from the end and stops at the first node that has visible text or is no text node. Blocks
// "a", "", "b", " ", "" become "a", "", "b": blank ones in the middle stay. A document with
// nothing but blank blocks ends up empty.
void CmCreatePostBloc::normalise(de::MutableDocument &document)
{
    while (!document.nodes().isEmpty()) {
        // A copy of the pointer, which keeps the node alive while the document removes it.
        const auto last = document.nodes().last();
        const auto *text = dynamic_cast<const de::TextNode *>(last.get());
        if (!text || nonBlank().match(text->text().text()).hasMatch())
            return;
        document.deleteNode(*last);
    }
}

QCoro::Task<> CmCreatePostBloc::submit()
{
    // A snapshot: the attachment and target sent are those of this moment, even if events change
    // the state during the upload.
    const CmCreatePostState current = state();
    if (!current.isValid())
        co_return;
    NavigationServiceType &navigation = m_deps.host->navigation();
    navigation.showLoading();
    std::exception_ptr failure;
    try {
        auto running = runSubmission(current);
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    // After a successful post runSubmission hides the overlay itself, before it leaves the editor;
    // a thrown failure ends up here, with the editor still open. The navigation reference was
    // taken before the wait, so no member is needed.
    if (failure) {
        navigation.hideLoading();
        navigation.showExceptionDialog(failure);
    }
}

QCoro::Task<> CmCreatePostBloc::runSubmission(CmCreatePostState state)
{
    const QPointer<CmCreatePostBloc> self(this);
    NavigationServiceType &navigation = m_deps.host->navigation();
    CmCreatePostHost *host = m_deps.host;
    // Delay, host and navigation are copied out up front, because the bloc may be gone by the time
    // the post is created.
    const std::chrono::milliseconds feedDelay = m_deps.feedDelay;
    // Trims the document itself and not a copy, so the plain text below and the styles that
    // createPost reads from it describe the same blocks.
    normalise(*m_document);
    const QString text = plainTextOf(m_document->nodes());
    CmPostSubmissionMemory &memory = cmPostSubmissionMemory();
    QString imageUrl;
    // Null both without an attachment and for one that has no picture file; the address then stays
    // empty.
    if (const MediaFile *file = state.data ? cmUiPostImageFile(*state.data) : nullptr) {
        // A picture uploaded by a submission that failed later is not uploaded again.
        imageUrl = memory.uploadedUrlFor(*file);
        if (imageUrl.isEmpty()) {
            const MediaFile picked = *file;
            auto uploading = m_deps.storage->uploadImage(picked, m_deps.userId());
            imageUrl = co_await std::move(uploading);
            // Stored before the check that the bloc still exists, so a finished upload is
            // remembered even if the editor was closed meanwhile.
            memory.uploadedFile = picked;
            memory.uploadedUrl = imageUrl;
        }
        if (!self)
            co_return;
    }
    switch (state.target) {
    case CmNewsfeedTarget::global: {
        auto creating = createPost(false, state, imageUrl, text);
        const CmPost post = co_await std::move(creating);
        // Reached once the post exists; when createPost throws, this is skipped and the text is
        // still there for a retry.
        cmReplacePostDocument();
        navigation.hideLoading();
        host->leaveToCommunityFeed();
        // Tied to the application object and not to this bloc, since leaving the editor can
        // destroy the bloc before the delay is over.
        launch(QCoreApplication::instance(), tellFeedLater(post, feedDelay));
        co_return;
    }
    case CmNewsfeedTarget::room: {
        // Without an owned room no post is made: the overlay goes, and the editor stays open with
        // its document.
        if (!isRoomOwner()) {
            navigation.hideLoading();
            co_return;
        }
        auto creating = createPost(true, state, imageUrl, text);
        const CmPost post = co_await std::move(creating);
        cmReplacePostDocument();
        navigation.hideLoading();
        host->leaveToRoom();
        NotificationCenter::post(kCmHasNewRoomPost, withPost(kCmHasNewRoomPostAddPostAtTop, post));
        co_return;
    }
    case CmNewsfeedTarget::all:
        break;
    }
    // Both at once; what one of them created is remembered when the other fails, so the
    // retry creates only the missing one.
    std::optional<QCoro::Task<CmPost>> feedCreating;
    // QCoro tasks start running when they are created, so both requests are under way before the
    // first one is awaited.
    std::optional<QCoro::Task<CmPost>> roomCreating;
    if (!memory.feedPost)
        feedCreating.emplace(createPost(false, state, imageUrl, text));
    if (!memory.roomPost)
        roomCreating.emplace(createPost(true, state, imageUrl, text));
    std::exception_ptr failure;
    if (feedCreating) {
        try {
            CmPost post = co_await std::move(*feedCreating);
            memory.feedPost = std::move(post);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Awaited even if the feed post failed. With a failed feed and a successful room, the room
    // post is stored first and the feed's error is rethrown after, so the next attempt skips the
    // room.
    if (roomCreating) {
        try {
            CmPost post = co_await std::move(*roomCreating);
            memory.roomPost = std::move(post);
        } catch (...) {
            // When both fail, the feed's error is the one shown.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    // A copy, so the steps below do not depend on the shared memory keeping its value.
    const CmPost feedPost = *memory.feedPost;
    cmReplacePostDocument();
    navigation.hideLoading();
    host->leaveToRoom();
    NotificationCenter::post(kCmHasNewRoomPost, withPost(kCmHasNewRoomPostAddPostAtTop, feedPost));
    launch(QCoreApplication::instance(), tellFeedLater(feedPost, feedDelay));
}

// The arguments are taken by value because the coroutine may still be suspended after the caller's
// expressions are gone. Members are read before the first wait, so a bloc destroyed during the
// request is not touched.
QCoro::Task<CmPost> CmCreatePostBloc::createPost(bool toRoom, CmCreatePostState state,
                                                 QString imageUrl, QString text)
{
    CmNewPost post;
    post.text = text;
    post.hashtags = hashtagsOf(text);
    post.styles = DocumentParser::toJson(*m_document);
    if (toRoom)
        post.roomId = m_deps.ownedRoomId();
    // A share of the service held in the frame, which keeps it alive until the request is
    // finished.
    std::shared_ptr<CmCreatePostService> posts = m_deps.posts;
    if (!state.data) {
        post.media = cmPostMediaText();
    } else if (const auto *room = std::get_if<CmUiRoomData>(&*state.data)) {
        post.media = cmPostMediaRoom(room->room);
        // A shared room is never posted into a room.
        post.roomId.reset();
    } else if (const auto *alert = std::get_if<CmUiAlertData>(&*state.data)) {
        post.media = cmPostMediaAlert(*alert);
    } else if (const auto *gif = std::get_if<CmUiGifData>(&*state.data)) {
        post.media = cmPostMediaGif(gif->gif);
    } else if (const MediaFile *file = cmUiPostImageFile(*state.data)) {
        // runSubmission uploads the picture beforehand, so an empty address means that step was
        // missed; the exception surfaces in submit() like any other failure.
        if (imageUrl.isEmpty())
            throw std::logic_error("the picture was not uploaded");
        post.media = cmPostMediaImage(imageUrl, *file);
    } else if (const auto *ama = std::get_if<CmUiAmaData>(&*state.data)) {
        post.media = cmPostMediaAma(*ama);
    } else if (const auto *list = std::get_if<CmUiWatchListData>(&*state.data)) {
        post.media = cmPostMediaWatchList(list->watchList);
    } else if (const auto *order = std::get_if<CmUiTransactionData>(&*state.data)) {
        post.media = cmPostMediaOrder(order->order);
    }
    auto sending = posts->createPost(std::move(post));
    CmPost created = co_await std::move(sending);
    co_return created;
}

} // namespace tovra::community
