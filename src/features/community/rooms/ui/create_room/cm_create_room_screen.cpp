/*
 * Builds the create-room page, the page shown after a creation and the tile that opens the form.
 * The bloc owns the values: fields and buttons only send it events, and each stateChanged signal
 * leads to render(). A change of step rebuilds the page's content, while other changes refresh
 * just the parts that follow the state, so a text field is not replaced while the user types in
 * it. The success page leads on to the new room, with or without the editor for a first post.
 */
#include "features/community/rooms/ui/create_room/cm_create_room_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/community/community_hooks.h"
#include "features/community/community_injector.h"
#include "features/community/domain/cm_room_tracking.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/navigation/community_navigator.h"
#include "features/community/rooms/ui/create_room/cm_create_room_bloc.h"
#include "features/community/rooms/ui/create_room/cm_room_form_fields.h"
#include "features/community/rooms/ui/room/cm_room_topic_picker.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "shared/config/config.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSvgWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

// The same upper bounds as in validForTopicStep(); change them together, or the fields accept text
// that the step then rejects. The longer one also limits the owner's description, which has no
// length rule in the bloc.
constexpr int kNameLimit = 30;
constexpr int kTextLimit = 1000;
const TextStyle kCreateRoomNote{14, 400, 20, QColor(colors::kRoomDark)};

// The room and topic steps share one title, so moving between them changes the content and the
// stepper but not the heading.
QString stepTitleKey(CmCreateRoomStep step)
{
    switch (step) {
    case CmCreateRoomStep::room:
    case CmCreateRoomStep::topic:
        return QStringLiteral("cm_create_room_title_room");
    case CmCreateRoomStep::owner:
        return QStringLiteral("cm_create_room_title_owner");
    case CmCreateRoomStep::photo:
        return QStringLiteral("cm_create_room_title_photo");
    }
    return {};
}

QWidget *createRoomStepper(CmCreateRoomStep step, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("CmCreateRoomStepper"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (int i = 0; i < 4; ++i) {
        auto *segment = new QWidget(row);
        segment->setFixedHeight(4);
        segment->setAttribute(Qt::WA_StyledBackground);
        // The current step counts as reached: on the owner step (2) segments 0, 1 and 2 are
        // coloured and segment 3 stays pale.
        const bool reached = i <= int(step);
        segment->setObjectName(reached ? QStringLiteral("CmStepReached")
                                       : QStringLiteral("CmStepAhead"));
        segment->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 2px;")
                .arg(QColor(reached ? palette::kPrimary : colors::kRoomPale).name()));
        layout->addWidget(segment, 1);
    }
    return row;
}

// Brings its own spacing, 16 above the title and 8 below, so the columns that use it set their
// layout spacing to 0.
QWidget *createRoomTitled(QWidget *parent, QVBoxLayout *column, const QString &titleKey,
                          bool required)
{
    column->addSpacing(16);
    column->addWidget(cmCreateRoomTitle(i18n(titleKey), required, parent));
    column->addSpacing(8);
    return parent;
}

/// A default banner's thumbnail, framed in blue once chosen; taps count after it has shown.
class DefaultRoomBanner final : public TapArea
{
public:
    DefaultRoomBanner(const QString &url, bool chosen, std::function<void()> onChoose,
                      QWidget *parent)
        : TapArea({}, parent), m_picture(new CmRoomPicture(false, 6, this))
    {
        setObjectName(QStringLiteral("CmDefaultRoomBanner"));
        setFixedSize(66, 66);
        setAttribute(Qt::WA_StyledBackground);
        // The frame's rule goes by a mark of its own: the row names each tile after its place.
        setProperty("cmBannerTile", true);
        // The selector looks at the property when the sheet is applied, so the property is set
        // first. A tile that is not chosen keeps a white frame, which disappears against the white
        // page.
        setStyleSheet(
            QStringLiteral("[cmBannerTile=\"true\"] { border: 1px solid %1; border-radius: 8px; }")
                .arg(chosen ? QColor(palette::kPrimary).name() : QStringLiteral("white")));
        // Placed by hand, without a layout: 5 + 56 + 5 fills the tile's 66 and leaves a gap
        // between picture and frame.
        m_picture->setGeometry(5, 5, 56, 56);
        m_picture->show(QString(), url);
        setOnTap([this, onChoose = std::move(onChoose)] {
            // A picture that never loaded cannot be chosen.
            if (!m_picture->showsPlaceholder())
                onChoose();
        });
    }

private:
    // Owned by the tile as its Qt child, so it lives as long as the tap handler that asks it.
    CmRoomPicture *m_picture;
};

} // namespace

// Bloc and navigation are kept by reference and must outlive the page. The constructor builds the
// fixed frame of app bar, content holder, divider, stepper holder and button; what differs from
// step to step is filled in by render().
CmCreateRoomScreen::CmCreateRoomScreen(CmCreateRoomBloc &bloc, NavigationServiceType &navigation,
                                       QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_navigation(navigation), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("CmCreateRoomScreen"));
    // A QWidget subclass does not paint a style sheet's background on its own; this attribute
    // makes it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmCreateRoomScreen { background: white; }"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The page does not close itself: the bloc decides whether back means the previous step or
    // leaving.
    m_appBar = new TovraAppBar({.title = QString(),
                                .onBack = [this] { m_bloc.add(CmMoveToPrevStepEvent{}); },
                                .divider = true,
                                .backgroundColor = QColor(Qt::white)},
                               this);
    m_column->addWidget(m_appBar);
    // An empty holder with a layout; renderStep() puts the current step's page into it, so the app
    // bar and the bottom area stay in place.
    m_scroll = new QWidget(this);
    new QVBoxLayout(m_scroll);
    m_scroll->layout()->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_scroll, 1);
    m_column->addWidget(new CmFullWidthDivider(1, QColor(colors::kTabLine), this));
    auto *bottom = new QWidget(this);
    auto *bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(16, 12, 16, 16);
    bottomColumn->setSpacing(12);
    // Also a holder: the row of segments inside is replaced at each change of step.
    m_stepper = new QWidget(bottom);
    new QVBoxLayout(m_stepper);
    m_stepper->layout()->setContentsMargins(0, 0, 0, 0);
    bottomColumn->addWidget(m_stepper);
    m_next = new CmRoomButton(
        i18n(QStringLiteral("cm_create_room_next")), 40, 14,
        [this] { m_bloc.add(CmMoveToNextStepEvent{}); }, bottom);
    m_next->setObjectName(QStringLiteral("CmCreateRoomNext"));
    bottomColumn->addWidget(m_next);
    m_column->addWidget(bottom);
    // The bloc lives longer than the page. With `this` as context Qt drops the connection when the
    // page is destroyed, so the lambda is not called on a dead page.
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { render(); });
    // The signal reports changes only, so the present state is drawn once by hand. It need not be
    // the first step, as the form keeps its step between visits.
    render();
}

// The screen view is tracked once for each push; moving between the steps stays within the same
// page and does not count again.
void CmCreateRoomScreen::push(CmCreateRoomBloc &bloc, NavigationServiceType &navigation)
{
    CmRoomTracking::trackScreenViewRoomCreate();
    launch(nullptr, navigation.pushPage(new CmCreateRoomScreen(bloc, navigation)));
}

QStringList CmCreateRoomScreen::defaultBannerUrls()
{
    // The storage address already names the bucket's objects.
    QStringList urls;
    for (int i = 1; i <= 3; ++i) {
        const QString path =
            QStringLiteral("community/room-banner-default/room-banner-%1.jpg").arg(i);
        // The slashes are encoded too, so the whole path becomes one segment of the address:
        // "community%2Froom-banner-default%2Froom-banner-1.jpg".
        urls.append(Config::storageUrl() + QLatin1Char('/') +
                    QString::fromLatin1(QUrl::toPercentEncoding(path)) +
                    QStringLiteral("?alt=media"));
    }
    return urls;
}

QString CmCreateRoomScreen::title() const
{
    return m_appBar->title();
}

// The order matters: renderStep() creates the labels and holders that renderDetails() then fills.
// While the step stays the same only the details are drawn again.
void CmCreateRoomScreen::render()
{
    const CmCreateRoomState &state = m_bloc.state();
    if (int(state.step) != m_shownStep)
        renderStep();
    renderDetails();
    // Follows each state change, so the button turns active as soon as the current step's last
    // requirement is met.
    m_next->setActive(state.validForStep());
}

void CmCreateRoomScreen::renderStep()
{
    const CmCreateRoomStep step = m_bloc.state().step;
    m_shownStep = int(step);
    m_appBar->setTitle(i18n(stepTitleKey(step)));
    // Matches the bloc's handling of back: on the room step it leaves the page, later it returns
    // by one step. The app bar may have no back button.
    if (auto *back = m_appBar->backButton())
        back->setKind(step == CmCreateRoomStep::room ? AppBarBackButton::Kind::close
                                                     : AppBarBackButton::Kind::back);
    // The old page goes away when control returns to the event loop, not right here.
    if (m_view)
        m_view->deleteLater();
    // These point into the old page, so they are cleared before the new one is built. Each step
    // sets just the ones it has, and renderDetails() takes null as "not on this step".
    m_charsLeft = nullptr;
    m_topics = nullptr;
    m_avatar = nullptr;
    m_banner = nullptr;
    m_defaultBanners.clear();
    auto *page = new ScrollPage({.margins = QMargins(16, 0, 16, 24)}, m_scroll);
    QWidget *view = nullptr;
    switch (step) {
    case CmCreateRoomStep::room:
        view = roomStep();
        break;
    case CmCreateRoomStep::topic:
        view = topicStep();
        break;
    case CmCreateRoomStep::owner:
        view = ownerStep();
        break;
    case CmCreateRoomStep::photo:
        view = photoStep();
        break;
    }
    page->column()->addWidget(view);
    page->column()->addStretch(1);
    m_view = page;
    m_view->setObjectName(QStringLiteral("CmCreateRoomStep_") + cmCreateRoomStepName(step));
    m_scroll->layout()->addWidget(page);
    auto *stepperLayout = m_stepper->layout();
    // takeAt() hands over the layout item but leaves the widget alive, so both are deleted. The
    // segments take no input, so no handler of theirs can be running and the widget can go at
    // once.
    while (QLayoutItem *item = stepperLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    stepperLayout->addWidget(createRoomStepper(step, m_stepper));
}

// The fields get the bloc's values once, when they are built. From then on text flows one way,
// from the field to the bloc, and this is why the values reappear when the user comes back to the
// step.
QWidget *CmCreateRoomScreen::roomStep()
{
    const CmCreateRoomState &state = m_bloc.state();
    auto *view = new QWidget();
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    createRoomTitled(view, column, QStringLiteral("cm_create_room_name"), true);
    auto *nameRow = new QHBoxLayout();
    auto *name = cmRoomLineField(
        state.roomName, i18n(QStringLiteral("cm_create_room_name_hint")),
        [this](const QString &text) { m_bloc.add(CmEditRoomNameEvent{text}); }, view);
    name->setObjectName(QStringLiteral("CmCreateRoomName"));
    name->setMaxLength(kNameLimit);
    nameRow->addWidget(name, 1);
    // Created empty; renderDetails() writes the count right after the step is built and at each
    // later change.
    m_charsLeft = roomText(QString(), TextStyle{12, 400, 16, QColor(colors::kHint)}, view);
    m_charsLeft->setObjectName(QStringLiteral("CmCreateRoomCharsLeft"));
    m_charsLeft->setMinimumWidth(24);
    m_charsLeft->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameRow->addWidget(m_charsLeft);
    column->addLayout(nameRow);
    column->addSpacing(8);
    auto *note = new QLabel(view);
    note->setTextFormat(Qt::RichText);
    note->setWordWrap(true);
    // Rich text is needed for the bold lead. The translations are escaped, so a "<" or "&" in them
    // shows as a character and is not read as markup.
    note->setText(QStringLiteral("<b style=\"color:%1\">%2</b>%3")
                      .arg(QColor(colors::kRoomOwnerText).name(),
                           i18n(QStringLiteral("cm_create_room_note_title")).toHtmlEscaped(),
                           i18n(QStringLiteral("cm_create_room_note")).toHtmlEscaped()));
    note->setStyleSheet(kCreateRoomNote.styleSheet());
    column->addWidget(note);
    createRoomTitled(view, column, QStringLiteral("cm_create_room_about"), true);
    auto *about = new CmRoomTextArea(
        state.roomDescription, i18n(QStringLiteral("cm_create_room_about_hint")), 10, kTextLimit,
        [this](const QString &text) { m_bloc.add(CmEditRoomDescriptionEvent{text}); }, view);
    about->setObjectName(QStringLiteral("CmCreateRoomAbout"));
    column->addWidget(about);
    return view;
}

// Lays out the instruction and an empty holder. The picker itself comes from renderDetails(),
// because it has to be drawn again whenever the choice changes.
QWidget *CmCreateRoomScreen::topicStep()
{
    auto *view = new QWidget();
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(16);
    auto *instruction = new QLabel(view);
    instruction->setTextFormat(Qt::RichText);
    instruction->setWordWrap(true);
    // The range repeats the rule of validForOwnerStep(), so it has to change along with
    // kRoomMaxTopics.
    instruction->setText(i18n(QStringLiteral("cm_create_room_topic_intro")).toHtmlEscaped() +
                         QStringLiteral("<b>1-3</b>") +
                         i18n(QStringLiteral("cm_create_room_topic_outro")).toHtmlEscaped());
    instruction->setStyleSheet(kCreateRoomNote.styleSheet());
    column->addWidget(instruction);
    m_topics = new QWidget(view);
    new QVBoxLayout(m_topics);
    m_topics->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_topics);
    return view;
}

// Of these fields only experience is marked as required, as it is the only one validForPhotoStep()
// checks; the others may stay empty.
QWidget *CmCreateRoomScreen::ownerStep()
{
    const CmCreateRoomState &state = m_bloc.state();
    auto *view = new QWidget();
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        roomText(i18n(QStringLiteral("cm_create_room_owner_intro")), kCreateRoomNote, view, true));
    // The helper captures the local view and column by reference, which holds because it is used
    // only within this call. The handlers passed to it outlive the call and therefore capture
    // nothing but `this`.
    const auto line = [&](const char *titleKey, const char *hintKey, const QString &text,
                          std::function<void(const QString &)> onChanged, const char *name) {
        createRoomTitled(view, column, QString::fromLatin1(titleKey), false);
        auto *field =
            cmRoomLineField(text, i18n(QString::fromLatin1(hintKey)), std::move(onChanged), view);
        field->setObjectName(QString::fromLatin1(name));
        column->addWidget(field);
    };
    line(
        "cm_room_education", "cm_room_education_hint", state.ownerEducation,
        [this](const QString &text) { m_bloc.add(CmEditOwnerEducationEvent{text}); },
        "CmCreateRoomEducation");
    line(
        "cm_room_profession", "cm_room_profession_hint", state.ownerProfession,
        [this](const QString &text) { m_bloc.add(CmEditOwnerProfessionEvent{text}); },
        "CmCreateRoomProfession");
    line(
        "cm_room_work_place", "cm_room_work_place_hint", state.ownerWorkingPlace,
        [this](const QString &text) { m_bloc.add(CmEditOwnerWorkingPlaceEvent{text}); },
        "CmCreateRoomWorkPlace");
    createRoomTitled(view, column, QStringLiteral("cm_room_experience"), true);
    column->addWidget(new CmRoomExperienceField(
        state.ownerExp,
        [this](const QString &text) { m_bloc.add(CmEditOwnerExpYearCountEvent{text}); }, view));
    createRoomTitled(view, column, QStringLiteral("cm_room_about_self"), false);
    auto *about = new CmRoomTextArea(
        state.ownerDescription, i18n(QStringLiteral("cm_room_about_self_hint")), 10, kTextLimit,
        [this](const QString &text) { m_bloc.add(CmEditOwnerDescriptionEvent{text}); }, view);
    about->setObjectName(QStringLiteral("CmCreateRoomAboutSelf"));
    column->addWidget(about);
    return view;
}

// Previews and banner holders are created without pictures; renderDetails() fills them from the
// state, both when the step opens and after a picture is chosen.
QWidget *CmCreateRoomScreen::photoStep()
{
    auto *view = new QWidget();
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(12);
    column->addWidget(
        roomText(i18n(QStringLiteral("cm_create_room_photo_intro")), kCreateRoomNote, view, true));
    // A title with its upload button at the right edge. The handler moves into the button, while
    // the captured locals are needed just until this function returns.
    const auto titleRow = [&](const char *key, bool required, std::function<void()> upload,
                              const char *name) {
        auto *row = new QHBoxLayout();
        row->addWidget(cmCreateRoomTitle(i18n(QString::fromLatin1(key)), required, view));
        row->addStretch(1);
        auto *button = new TapArea(std::move(upload), view);
        button->setObjectName(QString::fromLatin1(name));
        auto *inner = new QHBoxLayout(button);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(roomText(i18n(QStringLiteral("cm_create_room_upload")),
                                  TextStyle{14, 500, 20, QColor(palette::kPrimary)}, button));
        row->addWidget(button);
        column->addLayout(row);
    };
    titleRow(
        "cm_room_avatar", true, [this] { m_bloc.add(CmUploadRoomAvatarEvent{}); },
        "CmCreateRoomUploadAvatar");
    m_avatar = new CmRoomPicture(true, 0, view);
    m_avatar->setObjectName(QStringLiteral("CmCreateRoomAvatarPreview"));
    m_avatar->setFixedSize(100, 100);
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    column->addWidget(new CmFullWidthDivider(1, QColor(colors::kTabLine), view));
    titleRow(
        "cm_room_banner", false, [this] { m_bloc.add(CmUploadRoomBannerEvent{}); },
        "CmCreateRoomUploadBanner");
    m_banner = new CmRoomPicture(false, 8, view);
    m_banner->setObjectName(QStringLiteral("CmCreateRoomBannerPreview"));
    m_banner->setFixedHeight(150);
    column->addWidget(m_banner);
    auto *defaults = new QHBoxLayout();
    defaults->setSpacing(16);
    defaults->addStretch(1);
    m_defaultBanners.clear();
    // Holders of a tile's size keep the row steady while the tiles inside are replaced. Their
    // number matches the three addresses of defaultBannerUrls().
    for (int i = 0; i < 3; ++i) {
        auto *holder = new QWidget(view);
        holder->setFixedSize(66, 66);
        new QVBoxLayout(holder);
        holder->layout()->setContentsMargins(0, 0, 0, 0);
        m_defaultBanners.append(holder);
        defaults->addWidget(holder);
    }
    defaults->addStretch(1);
    column->addLayout(defaults);
    return view;
}

// Runs after each state change and touches what the current step has on screen: a null pointer or
// an empty list means the part belongs to another step.
void CmCreateRoomScreen::renderDetails()
{
    const CmCreateRoomState &state = m_bloc.state();
    // Counts the text as typed, outer spaces included, unlike the bloc's rule, which trims: 12
    // characters leave 30 - 12 = 18.
    if (m_charsLeft)
        m_charsLeft->setText(QString::number(kNameLimit - state.roomName.size()));
    if (m_topics) {
        QLayout *layout = m_topics->layout();
        while (QLayoutItem *item = layout->takeAt(0)) {
            // The tap that led to this render may still be running inside the old picker, so the
            // picker is deleted later. The layout item is not part of that and goes at once.
            if (QWidget *widget = item->widget())
                widget->deleteLater();
            delete item;
        }
        layout->addWidget(new CmRoomTopicPickerView(
            QSet<QString>(state.topics.begin(), state.topics.end()),
            [this](const QString &topic) { m_bloc.add(CmToggleTopicEvent{topic}); }, m_topics));
    }
    if (m_avatar)
        m_avatar->show(state.roomAvatarPath, QString());
    // At most one source is passed on: with a default address chosen the path is left empty,
    // otherwise the address is.
    if (m_banner)
        m_banner->show(state.roomBannerDefaultUrl.isEmpty() ? state.roomBannerPath : QString(),
                       state.roomBannerDefaultUrl);
    const QStringList urls = defaultBannerUrls();
    for (int i = 0; i < m_defaultBanners.size(); ++i) {
        QLayout *layout = m_defaultBanners[i]->layout();
        // Replaced like the topic picker, and deleted later for the same reason: the render may
        // have been started by a tap on one of these tiles.
        while (QLayoutItem *item = layout->takeAt(0)) {
            if (QWidget *widget = item->widget())
                widget->deleteLater();
            delete item;
        }
        // value() gives an empty string for an index past the list's end instead of failing.
        const QString url = urls.value(i);
        // A tile is framed when the state holds exactly its address, so picking a file, which
        // clears that address, removes the frame from all three. The handler copies the address,
        // as the local ends with this pass.
        auto *tile = new DefaultRoomBanner(
            url, state.roomBannerDefaultUrl == url,
            [this, url] { m_bloc.add(CmSelectDefaultRoomBannerEvent{url}); }, m_defaultBanners[i]);
        // Replaces the name given in the constructor; places count from 1, so the first tile is
        // "CmDefaultRoomBanner1".
        tile->setObjectName(QStringLiteral("CmDefaultRoomBanner%1").arg(i + 1));
        layout->addWidget(tile);
    }
}

CmCreateRoomSuccess::CmCreateRoomSuccess(QString roomId, QWidget *parent)
    : QWidget(parent), m_roomId(std::move(roomId))
{
    setObjectName(QStringLiteral("CmCreateRoomSuccess"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmCreateRoomSuccess { background: white; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    // Free height is shared 1 to 2 between this stretch and the last one, so the content sits
    // somewhat above the middle.
    column->addStretch(1);
    auto *picture = new QSvgWidget(cmAsset(QStringLiteral("cm_create_room_success.svg")), this);
    picture->setFixedSize(240, 192);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto *title = roomText(i18n(QStringLiteral("cm_create_room_success")),
                           TextStyle{24, 700, 32, QColor(colors::kRoomDark)}, this);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto *line = roomText(i18n(QStringLiteral("cm_create_room_success_line")),
                          TextStyle{16, 400, 24, QColor(colors::kRoomDark)}, this, true);
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    column->addSpacing(16);
    auto *first = new CmRoomButton(
        i18n(QStringLiteral("cm_create_room_first_post")), 48, 16, [this] { createFirstPost(); },
        this);
    first->setObjectName(QStringLiteral("CmCreateRoomFirstPost"));
    column->addWidget(first);
    auto *view = new TapArea([this] { viewRoom(); }, this);
    view->setObjectName(QStringLiteral("CmCreateRoomViewRoom"));
    auto *viewRow = new QHBoxLayout(view);
    viewRow->addStretch(1);
    viewRow->addWidget(roomText(i18n(QStringLiteral("cm_create_room_view_room")),
                                TextStyle{16, 700, 22, QColor(palette::kPrimary)}, view));
    viewRow->addStretch(1);
    column->addWidget(view);
    column->addStretch(2);
}

// Replaces the success page with the room's overview: the page is popped first, so going back from
// the room does not return to it.
void CmCreateRoomSuccess::viewRoom()
{
    // Copied before the pop, since the page and its members may be gone afterwards; nothing below
    // the pop reads a member.
    const QString roomId = m_roomId;
    auto &navigation = locator().get<NavigationServiceType>();
    navigation.pop();
    communityInjector().create<CommunityNavigator>()->toRoomOverviewScreen(roomId);
}

// Opens the room first and the editor after it, so the room lies beneath the editor. When no
// editor hook is set, the user simply ends up in the room.
void CmCreateRoomSuccess::createFirstPost()
{
    viewRoom();
    // Read from the global hooks and not from the page, which viewRoom() has already popped.
    if (const auto &open = communityNavigatorHooks().openRoomPostEditor)
        open(std::nullopt);
}

// The tile paints its background, circle and plus sign itself, while the caption is a child label,
// which Qt draws above the parent's painting.
QWidget *cmCreateRoomButtonCarousel(std::function<void()> open, QWidget *parent)
{
    class Tile final : public TapArea
    {
    public:
        using TapArea::TapArea;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            // Runs from top to bottom in the tile's own coordinates, so it spans the full height
            // whatever the size.
            QLinearGradient gradient(0, 0, 0, height());
            gradient.setColorAt(0, QColor(colors::kRoomCreateTop));
            gradient.setColorAt(1, QColor(palette::kPrimary));
            painter.setPen(Qt::NoPen);
            painter.setBrush(gradient);
            painter.drawRoundedRect(rect(), 8, 8);
            // Centred across and lifted above the middle to leave room for the caption: in the 116
            // by 232 tile it starts at x 58 - 20 = 38 and y 116 - 44 = 72 and ends at y 112.
            const QRectF circle(width() / 2.0 - 20, height() / 2.0 - 44, 40, 40);
            painter.setBrush(Qt::white);
            painter.drawEllipse(circle);
            painter.setPen(QPen(QColor(palette::kPrimary), 3, Qt::SolidLine, Qt::RoundCap));
            const QPointF centre = circle.center();
            // Two strokes crossing at the centre, 9 to each side, make a plus 18 across inside the
            // circle of 40.
            painter.drawLine(centre - QPointF(9, 0), centre + QPointF(9, 0));
            painter.drawLine(centre - QPointF(0, 9), centre + QPointF(0, 9));
        }
    };
    auto *tile = new Tile(std::move(open), parent);
    tile->setObjectName(QStringLiteral("CmCreateRoomButtonCarousel"));
    tile->setFixedSize(116, 232);
    auto *label = roomText(i18n(QStringLiteral("cm_create_room_tile")),
                           TextStyle{14, 700, 20, Qt::white}, tile, true);
    label->setAlignment(Qt::AlignCenter);
    // Starts at 116 + 12 = 128, which is 16 below the circle, and takes the tile's full width so
    // that the centred text lines up with the plus sign. The numbers repeat the fixed size above
    // and have to follow it.
    label->setGeometry(0, 232 / 2 + 12, 116, 44);
    return tile;
}

} // namespace tovra::community
