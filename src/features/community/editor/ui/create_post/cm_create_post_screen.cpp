/*
 * Lays out the post editor: a fixed bar on top, a scrolling body with the author row, the document
 * editor and the attachment card, and a toolbar below. Text edits go straight to the editor and
 * composer held by the bloc, while taps and menu choices become events added to it. Its
 * stateChanged signal runs render(), which compares the state with what is shown before it touches
 * the button, the counter or the card. Opening builds the host, then the bloc that points to it,
 * then the screen that owns both. On closing, the widgets that read the bloc go before it.
 */
#include "features/community/editor/ui/create_post/cm_create_post_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/tracking_service.h"
#include "document_editor/control/super_editor_defaults.h"
#include "document_editor/input/floating_toolbar.h"
#include "document_editor/input/keyboard_actions.h"
#include "document_editor/ui/default_component_builders.h"
#include "document_editor/ui/single_column_document_layout.h"
#include "document_editor/ui/super_editor.h"
#include "features/community/data/cm_create_post_service.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_profile_records.h"
#include "features/community/editor/ui/create_post/cm_create_post_bloc.h"
#include "features/community/editor/ui/create_post/cm_create_post_host.h"
#include "features/community/editor/ui/create_post/cm_create_post_styles.h"
#include "features/community/editor/ui/create_post/cm_create_post_toolbar.h"
#include "features/community/editor/ui/create_post/cm_post_data_overview.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/kit/cm_super_stylesheet.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/snack_bar.h"
#include "widgets/theme/community_create_post_palette.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace editor_colors = palette::community_create_post;
namespace de = document_editor;

QLabel *screenLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet() + QStringLiteral("background: transparent;"));
    return label;
}

QString targetLabel(CmNewsfeedTarget target)
{
    // The switch has no default, so a compiler can warn when a new target is not handled. The
    // global target leaves the switch and shares the last return with any value outside the enum.
    switch (target) {
    case CmNewsfeedTarget::global:
        break;
    case CmNewsfeedTarget::room:
        return i18n(QStringLiteral("cm_editor_target_room"));
    case CmNewsfeedTarget::all:
        return i18n(QStringLiteral("cm_editor_target_all"));
    }
    return i18n(QStringLiteral("cm_editor_target_community"));
}

// Parses the user's raw map anew on each call, so the result follows the current user. It is empty
// while no profile is loaded.
std::optional<CmProfile> communityProfile()
{
    if (!cmUser().profile())
        return std::nullopt;
    return CmProfile::fromMap(cmUser().profile()->raw);
}

/// The editor as the post editor configures it.
de::SuperEditor::Args editorArgs(CmCreatePostBloc &bloc, std::function<void()> onPasteRefused)
{
    de::SuperEditor::Args args;
    // The editor gets plain pointers into the bloc, so it must be destroyed before the bloc is;
    // the screen's destructor sees to that.
    args.editor = &bloc.editor();
    args.composer = &bloc.composer();
    args.stylesheet = cmSuperStylesheet();
    args.inputSource = de::DocumentInputSource::ime;
    args.gestureMode = de::DocumentGestureMode::iOS;
    args.componentBuilders.append(std::make_shared<TextWithHintComponentBuilder>());
    args.componentBuilders.append(de::defaultComponentBuilders());
    args.keyboardActions = de::defaultImeKeyboardActions();
    args.parts = de::defaultSuperEditorParts();
    args.conversions = cmPostEditorConversions();
    args.onPasteRefused = std::move(onPasteRefused);
    // The toolbar is built later, after this function has returned, so its handlers copy a pointer
    // to the bloc. They ask for the operations on each press.
    CmCreatePostBloc *holder = &bloc;
    args.iOSToolbarBuilder = [holder](QWidget *parent) -> QWidget * {
        return de::iosTextEditingFloatingToolbar(
            {.onCutPressed = [holder] { holder->operations().cut(); },
             .onCopyPressed = [holder] { holder->operations().copy(); },
             .onPastePressed = [holder] { holder->operations().paste(); }},
            parent);
    };
    args.autofocus = true;
    return args;
}

} // namespace

// The order matters: the bar and the author row create the widgets that render() writes to, and
// the editor must exist before the bloc is given its layout and focus.
CmCreatePostScreen::CmCreatePostScreen(std::unique_ptr<CmCreatePostHost> host,
                                       std::unique_ptr<CmCreatePostBloc> bloc,
                                       NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_host(std::move(host)), m_bloc(std::move(bloc)), m_navigation(navigation)
{
    setObjectName(QStringLiteral("CmCreatePostScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmCreatePostScreen { background: white; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());
    column->addWidget(new CmFullWidthDivider(1, QColor(editor_colors::kPage), this));
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(m_scroll);
    body->setObjectName(QStringLiteral("CmCreatePostBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#CmCreatePostBody { background: white; }"));
    auto *content = new QVBoxLayout(body);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(buildInfoRow(body));
    // The keyboard pastes through the editor's operations, the floating toolbar through ours.
    NavigationServiceType *service = &navigation;
    // The same handler is therefore set twice, once on the bloc's operations and once in the
    // editor's arguments. Without either one, that way of pasting would not show this message. It
    // holds a pointer to the service, not to the screen.
    const auto onPasteRefused = [service] {
        showErrorSnackBar(*service, i18n(QStringLiteral("cm_paste_refused")));
    };
    m_bloc->operations().setOnPasteRefused(onPasteRefused);
    m_editor = new de::SuperEditor(editorArgs(*m_bloc, onPasteRefused), body);
    m_editor->setObjectName(QStringLiteral("CmPostDescriptionEditor"));
    m_editor->setMinimumHeight(48);
    // The blocks show the page's white, not the window's grey.
    m_editor->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
    // The bloc may ask for the layout when the editor is already gone, as during closing. The
    // QPointer turns that into a null result, which callers have to expect.
    const QPointer<de::SuperEditor> editor(m_editor);
    m_bloc->setDocumentLayout([editor]() -> const de::DocumentLayout * {
        return editor ? &editor->documentLayout() : nullptr;
    });
    m_bloc->setFocusNode(m_editor);
    content->addWidget(m_editor);
    // An empty layout that marks the card's place under the editor; render() puts the card in and
    // takes it out.
    m_overviewHolder = new QVBoxLayout();
    m_overviewHolder->setContentsMargins(0, 0, 0, 0);
    content->addLayout(m_overviewHolder);
    // Takes the spare height, so a short post stays at the top of the page.
    content->addStretch();
    m_scroll->setWidget(body);
    column->addWidget(m_scroll, 1);
    // The toolbar is outside the scroll area and stays in view while a long post scrolls.
    m_toolbar = new CmCreatePostToolbar(*m_bloc, this);
    column->addWidget(m_toolbar);
    // The bloc may already hold an attachment that push() added before this connection existed, so
    // one render() by hand follows to show the state so far.
    connect(m_bloc.get(), &CmCreatePostBloc::stateChanged, this, &CmCreatePostScreen::render);
    render();
}

// Left to Qt, child widgets would be deleted in QWidget's destructor, which runs after this
// class's members are gone, and so after the bloc. The editor and the attachment card lie inside
// the scroll area and go with it.
CmCreatePostScreen::~CmCreatePostScreen()
{
    // The controls that read the state holder go first.
    delete m_toolbar;
    delete m_scroll;
    m_bloc->close();
}

void CmCreatePostScreen::push(NavigationServiceType &navigation, CmCreatePostOpening opening)
{
    NavigationServiceType *service = &navigation;
    // When paperwork is needed, nothing opens now. The callback repeats the whole call with its
    // own copy of the opening, so the check runs again then.
    if (cmUser().needPaperwork([service, opening] { push(*service, opening); }))
        return;
    // Tracked after the paperwork check, so a visit that stops there is not counted as a screen
    // view.
    TrackingService::shared().trackScreen(QStringLiteral("screen_view_create_post"));
    auto host = std::make_unique<CmCreatePostNavigationHost>(navigation);
    const std::optional<CmProfile> profile = communityProfile();
    // The bloc gets the host as a raw pointer, and the screen keeps both. The user's id and owned
    // room are functions and are read afresh when asked, with an empty room id when there is no
    // profile. The length limit is read once, at opening: a profile allowing 3000 gives 3000 for
    // this screen's whole life, and no profile gives 1000.
    CmCreatePostBloc::Deps deps{
        .posts = std::make_shared<CmCreatePostServiceImpl>(),
        .storage = std::make_shared<CmStorageServiceImpl>(communityStorage()),
        .host = host.get(),
        .userId = [] { return cmUser().id(); },
        .ownedRoomId =
            [] {
                const std::optional<CmProfile> owner = communityProfile();
                return owner ? owner->owningRoomId : QString();
            },
        .maxDescriptionLength = profile ? int(profile->maximumTextNumInPosts) : 1000,
    };
    auto bloc = std::make_unique<CmCreatePostBloc>(std::move(deps), opening.target);
    // At most one attachment is added: when the opening carries both an order and a room, the
    // order wins.
    if (opening.order)
        bloc->add(CmUpdatePostDataEvent{CmUiTransactionData{*opening.order, false}});
    else if (opening.room)
        bloc->add(CmUpdatePostDataEvent{CmUiRoomData{*opening.room}});
    // Moving the unique pointers does not move the objects they hold, so the host pointer inside
    // the bloc stays valid.
    auto *screen = new CmCreatePostScreen(std::move(host), std::move(bloc), navigation);
    launch(nullptr, navigation.pushNamedPage(screen, kCmCreatePostRoute));
}

QWidget *CmCreatePostScreen::buildAppBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("CmCreatePostAppBar"));
    bar->setFixedHeight(40);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(0);
    auto *close = new TapArea([this] { m_navigation.pop(); }, bar);
    close->setObjectName(QStringLiteral("CmCreatePostClose"));
    close->setFixedSize(36, 36);
    close->setCursor(Qt::PointingHandCursor);
    auto *icon = cmSvg(QStringLiteral("ic_close.svg"), QSize(20, 20), close);
    icon->move(8, 8);
    // Lets clicks on the icon through to the tap area beneath it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(close);
    auto *title = screenLabel(i18n(QStringLiteral("create post title")),
                              TextStyle{16, 700, 24, QColor(editor_colors::kTitle)}, bar);
    title->setAlignment(Qt::AlignCenter);
    row->addWidget(title, 1);
    // The button is never disabled. It checks the state at the moment of the tap, and render()
    // merely makes it look inactive while the post is not valid.
    m_post = new TapArea(
        [this] {
            if (!m_bloc->state().isValid())
                return;
            m_bloc->add(CmSubmitPostEvent{});
            // Taking the focus away also closes the on-screen keyboard on devices that have one.
            if (QWidget *focused = window()->focusWidget())
                focused->clearFocus();
        },
        bar);
    m_post->setObjectName(QStringLiteral("CmCreatePostButton"));
    m_post->setAttribute(Qt::WA_StyledBackground);
    auto *postRow = new QHBoxLayout(m_post);
    postRow->setContentsMargins(12, 6, 12, 6);
    m_postLabel =
        screenLabel(i18n(QStringLiteral("Post")), TextStyle{14, 400, 20, Qt::white}, m_post);
    postRow->addWidget(m_postLabel);
    row->addWidget(m_post);
    // The title stays centred: as wide a space on the left as the button on the right.
    return bar;
}

QWidget *CmCreatePostScreen::buildInfoRow(QWidget *parent)
{
    auto *info = new QWidget(parent);
    auto *row = new QHBoxLayout(info);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(6);
    // The condition groups as (profile or user info) ? avatar : empty, so the avatar is used when
    // either of the two is present.
    row->addWidget(
        new CircleNetworkImage(
            cmUser().profile() || cmUser().userInfo() ? cmUser().avatarUrl() : QString(), 32, info),
        0, Qt::AlignTop);
    auto *texts = new QVBoxLayout();
    texts->setSpacing(3);
    texts->addWidget(screenLabel(cmUser().shownName(),
                                 TextStyle{14, 700, 20, QColor(editor_colors::kName)}, info));
    // Decided once, when the screen is built. Other users get their nickname in place of the
    // button, and renderTarget() tells the two cases apart by m_targetButton.
    if (m_bloc->isRoomOwner()) {
        m_targetButton = new TapArea([this] { openTargetMenu(); }, info);
        m_targetButton->setObjectName(QStringLiteral("CmNewsfeedTargetButton"));
        m_targetButton->setAttribute(Qt::WA_StyledBackground);
        auto *line = new QHBoxLayout(m_targetButton);
        line->setContentsMargins(8, 2, 8, 2);
        line->setSpacing(4);
        // The label and the arrow start empty; renderTarget() fills them, as it also does after
        // later changes.
        m_targetLabel = screenLabel(QString(), TextStyle{12, 400, 16, QColor(editor_colors::kText)},
                                    m_targetButton);
        line->addWidget(m_targetLabel);
        m_targetArrow = new QSvgWidget(m_targetButton);
        m_targetArrow->setFixedSize(16, 16);
        line->addWidget(m_targetArrow);
        texts->addWidget(m_targetButton, 0, Qt::AlignLeft);
    } else {
        // Without a profile the line is a bare "@", which keeps the row's height the same.
        texts->addWidget(screenLabel(QStringLiteral("@") +
                                         (cmUser().profile() ? cmUser().nickname() : QString()),
                                     TextStyle{12, 400, 16, QColor(editor_colors::kMuted)}, info));
    }
    row->addLayout(texts, 1);
    // Starts without text; render() writes the numbers and the colour.
    m_counter =
        screenLabel(QString(), TextStyle{12, 500, 16, QColor(editor_colors::kCounter)}, info);
    m_counter->setObjectName(QStringLiteral("CmDescriptionCounter"));
    row->addWidget(m_counter, 0, Qt::AlignTop);
    return info;
}

// Runs once from the constructor and then on each stateChanged. The early returns further down
// concern the attachment card alone, so anything else that has to follow the state belongs above
// them.
void CmCreatePostScreen::render()
{
    const CmCreatePostState &state = m_bloc->state();
    const bool valid = state.isValid();
    // m_validShown is false until the button has been styled once. Without it, a first state that
    // happened to equal the initial m_shownValid would leave the button without a background.
    if (!m_validShown || valid != m_shownValid) {
        m_validShown = true;
        m_shownValid = valid;
        m_post->setCursor(valid ? Qt::PointingHandCursor : Qt::ArrowCursor);
        m_post->setStyleSheet(
            QStringLiteral("#CmCreatePostButton { background: %1; border-radius: 4px; }")
                .arg(QColor(valid ? palette::kPrimary : editor_colors::kPostDisabled).name()));
    }
    const int length = int(state.description.size());
    // The counter is redrawn when the length changes and not when the limit alone does, which fits
    // a limit fixed at opening.
    if (length != m_shownLength) {
        m_shownLength = length;
        // The limit itself is still allowed: 1000/1000 keeps the normal style, and 1001/1000 turns
        // bold in the warning colour.
        const bool over = length > state.maxDescriptionLength;
        m_counter->setText(QString::number(length) + QLatin1Char('/') +
                           QString::number(state.maxDescriptionLength));
        m_counter->setStyleSheet((over ? TextStyle{12, 700, 16, QColor(editor_colors::kCounterOver)}
                                       : TextStyle{12, 500, 16, QColor(editor_colors::kCounter)})
                                     .styleSheet());
    }
    // Has to run before the returns below, since the attachment decides whether the target can be
    // changed.
    renderTarget();
    if (m_shownData && *m_shownData == state.data)
        return;
    // Stored before the cases that keep the card, so it follows the state and not the card.
    // Otherwise each later render would compare with an outdated attachment.
    m_shownData = state.data;
    // A price typed into the alert card comes back as a new attachment of the same stock: the
    // card keeps its fields.
    // So does a session's card while its topic and times are typed.
    if (m_overview && state.data && std::holds_alternative<CmUiAmaData>(*state.data) &&
        std::holds_alternative<CmUiAmaData>(m_overview->data()))
        return;
    // Both pointers are null unless the new attachment and the shown card are both alerts. A price
    // change from 10 to 12 for symbol AAA then keeps the card, and with it the field being typed
    // in; a change from AAA to BBB builds a new one.
    const auto *alert = state.data ? std::get_if<CmUiAlertData>(&*state.data) : nullptr;
    const auto *shownAlert = m_overview ? std::get_if<CmUiAlertData>(&m_overview->data()) : nullptr;
    if (alert && shownAlert && alert->stockSymbol == shownAlert->stockSymbol)
        return;
    // The change may have come from the card's own callback, so the card is not deleted on the
    // spot but from the event loop. Hiding it first keeps it from showing next to its successor
    // until then.
    if (m_overview) {
        m_overview->hide();
        m_overview->deleteLater();
        m_overview = nullptr;
    }
    // The attachment was removed: the old card is gone and no new one takes its place.
    if (!state.data)
        return;
    CmCreatePostBloc *bloc = m_bloc.get();
    // The card reports an edit, or its removal as an empty value, to the bloc and not to this
    // screen, so the result comes back through render(). The raw pointer holds because the card is
    // a child of the scroll body, which the destructor deletes before the bloc.
    m_overview = new CmPostDataOverview(
        *state.data,
        [bloc](std::optional<CmUiPostData> data) { bloc->add(CmUpdatePostDataEvent{data}); },
        m_navigation, m_scroll->widget());
    m_overviewHolder->addWidget(m_overview);
    // Runs just when a card is built, so later renders do not pull the focus away from where the
    // user is typing.
    if (QLineEdit *target = m_overview->targetPriceField())
        target->setFocus();
}

void CmCreatePostScreen::renderTarget()
{
    // The button exists for room owners alone; for others there is nothing to draw.
    if (!m_targetButton)
        return;
    const CmCreatePostState &state = m_bloc->state();
    // An attached room locks the target: the label and arrow pale and the button takes no taps
    // until the attachment is changed or removed.
    const bool disabled = state.data && std::holds_alternative<CmUiRoomData>(*state.data);
    m_targetLabel->setText(targetLabel(state.target));
    const QColor ink(disabled ? editor_colors::kTargetBorder : editor_colors::kText);
    m_targetLabel->setStyleSheet(TextStyle{12, 400, 16, ink}.styleSheet() +
                                 QStringLiteral("background: transparent;"));
    // The drop-down arrow is grey, and pales with the label.
    QFile arrow(cmAsset(QStringLiteral("ic_drop_down.svg")));
    if (arrow.open(QIODevice::ReadOnly)) {
        // The grey is swapped in the text of the drawing, and the match is case-sensitive, so the
        // file has to spell the colour as QColor::name() does, in lower-case #rrggbb. The file is
        // read again on each call, so the paler copy never becomes the source. If it cannot be
        // opened, the arrow keeps its last picture.
        QByteArray picture = arrow.readAll();
        if (disabled)
            picture.replace(QColor(editor_colors::kMuted).name().toLatin1(),
                            QColor(editor_colors::kTargetBorder).name().toLatin1());
        m_targetArrow->load(picture);
    }
    m_targetButton->setEnabled(!disabled);
    m_targetButton->setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_targetButton->setStyleSheet(
        QStringLiteral("#CmNewsfeedTargetButton { background: white; border: 1px solid %1; "
                       "border-radius: 4px; }")
            .arg(QColor(editor_colors::kTargetBorder).name()));
}

// Called from the target button's tap, so m_targetButton is set here. The choice goes to the bloc
// as an event, and the label changes when render() runs.
void CmCreatePostScreen::openTargetMenu()
{
    if (QWidget *focused = window()->focusWidget())
        focused->clearFocus();
    auto *menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this function. It deletes itself on
    // closing; otherwise each opening would leave one more menu under the screen.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(
        QStringLiteral("QMenu { background: white; border: 1px solid %1; padding: 0; } "
                       "QMenu::item { padding: 12px 16px 12px 12px; color: %2; font-size: 14px; } "
                       "QMenu::item:selected { background: %3; } "
                       "QMenu::separator { height: 1px; background: %1; }")
            .arg(QColor(editor_colors::kTargetBorder).name(), QColor(editor_colors::kText).name(),
                 QColor(editor_colors::kPage).name()));
    const struct
    {
        CmNewsfeedTarget target;
        const char *icon;
    } rows[] = {{CmNewsfeedTarget::global, "ic_global.svg"},
                {CmNewsfeedTarget::room, "copy_trading.svg"},
                {CmNewsfeedTarget::all, "ic_feed_target_all.svg"}};
    bool first = true;
    for (const auto &row : rows) {
        // Separators go between the rows and not before the first: three rows get two.
        if (!first)
            menu->addSeparator();
        first = false;
        QAction *action =
            menu->addAction(QIcon(cmAsset(QString::fromLatin1(row.icon))), targetLabel(row.target));
        // A copy for the handler, because the table of rows is gone by the time the user picks an
        // entry.
        const CmNewsfeedTarget target = row.target;
        connect(action, &QAction::triggered, this,
                [this, target] { m_bloc->add(CmUpdateNewsfeedTargetEvent{target}); });
    }
    // popup() expects screen coordinates. The menu opens 8 pixels below the button, in line with
    // its left edge: with a button 20 pixels high, at y = 28 from its top.
    menu->popup(m_targetButton->mapToGlobal(QPoint(0, m_targetButton->height() + 8)));
}

} // namespace tovra::community
