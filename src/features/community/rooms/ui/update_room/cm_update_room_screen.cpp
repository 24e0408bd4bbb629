/*
 * Lays out the page for editing a room and connects it to its bloc. The constructor fills the text
 * fields once from the first state; from then on they report their text to the bloc as events and
 * are not written back to. render() updates what does depend on later states: the two pictures and
 * whether the save button is active. push() is the way in: it builds the bloc from the room's
 * current state and hands the page to the navigation.
 */
#include "features/community/rooms/ui/update_room/cm_update_room_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_room_repository.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/domain/cm_room_tracking.h"
#include "features/community/rooms/ui/create_room/cm_room_form_fields.h"
#include "features/community/rooms/ui/room/cm_room_bloc.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "features/community/rooms/ui/update_room/cm_update_room_bloc.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

// Width divided by height: a banner 330 wide is 150 high.
constexpr double kUpdateRoomBannerRatio = 2.2;

// As a free function it captures nothing, so a picking that is still suspended refers to neither
// the screen nor the bloc.
QCoro::Task<std::optional<MediaFile>> pickUpdatedRoomPicture()
{
    auto picking = MediaPicker::instance().pickImageFromGallery();
    std::optional<MediaFile> file = co_await std::move(picking);
    co_return file;
}

} // namespace

CmUpdateRoomScreen::CmUpdateRoomScreen(std::unique_ptr<CmUpdateRoomBloc> bloc,
                                       NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_navigation(navigation)
{
    setObjectName(QStringLiteral("CmUpdateRoomScreen"));
    setAttribute(Qt::WA_StyledBackground);
    // A QWidget subclass paints a style sheet background only with WA_StyledBackground set. The id
    // selector keeps the white off the child widgets.
    setStyleSheet(QStringLiteral("#CmUpdateRoomScreen { background: white; }"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("cm_update_room_title")),
                                      .onBack = [this] { m_navigation.pop(); },
                                      .divider = true},
                                     this));
    auto *page = new ScrollPage({.margins = QMargins(16, 8, 16, 8), .spacing = 8}, this);
    outer->addWidget(page, 1);
    QVBoxLayout *column = page->column();
    QWidget *content = page->content();
    const CmUpdateRoomState &state = m_bloc->state();
    // Captures the constructor's locals by reference, which is fine as long as it is called in
    // here and not stored. The `pick` handlers outlive the constructor and therefore capture
    // `this` alone.
    const auto photoRow = [&](const char *key, bool required, std::function<void()> pick,
                              const char *name) {
        auto *row = new QHBoxLayout();
        row->addWidget(cmCreateRoomTitle(i18n(QString::fromLatin1(key)), required, content));
        row->addStretch(1);
        auto *button = new TapArea(std::move(pick), content);
        button->setObjectName(QString::fromLatin1(name));
        auto *inner = new QHBoxLayout(button);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(roomText(i18n(QStringLiteral("cm_update_room_edit")),
                                  TextStyle{14, 500, 20, QColor(palette::kPrimary)}, button));
        row->addWidget(button);
        column->addLayout(row);
    };
    photoRow(
        "cm_room_avatar", true, [this] { m_bloc->add(update_room::CmUploadRoomAvatarEvent{}); },
        "CmUpdateRoomAvatar");
    // The radius of 0 has no effect on a circle. The equal fixed sides make it round, since the
    // clip is an ellipse within the widget's rectangle.
    m_avatar = new CmRoomPicture(true, 0, content);
    m_avatar->setFixedSize(100, 100);
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    photoRow(
        "cm_room_banner", false, [this] { m_bloc->add(update_room::CmUploadRoomBannerEvent{}); },
        "CmUpdateRoomBanner");
    m_banner = new CmRoomPicture(false, 8, content);
    // Leaves the width to the column and derives the height from it, unlike the avatar with its
    // fixed size.
    m_banner->setAspectRatio(kUpdateRoomBannerRatio);
    column->addWidget(m_banner);
    const auto area = [&](const char *key, bool required, const char *hintKey, int lines,
                          const QString &text, std::function<void(const QString &)> onChanged,
                          const char *name) {
        column->addSpacing(8);
        // `required` draws the asterisk and enforces nothing; whether the form can be saved is
        // decided by canUpdate().
        column->addWidget(cmCreateRoomTitle(i18n(QString::fromLatin1(key)), required, content));
        auto *field = new CmRoomTextArea(text, i18n(QString::fromLatin1(hintKey)), lines, 1000,
                                         std::move(onChanged), content);
        field->setObjectName(QString::fromLatin1(name));
        column->addWidget(field);
    };
    const auto line = [&](const char *key, const char *hintKey, const QString &text,
                          std::function<void(const QString &)> onChanged, const char *name) {
        column->addSpacing(8);
        column->addWidget(cmCreateRoomTitle(i18n(QString::fromLatin1(key)), false, content));
        auto *field = cmRoomLineField(text, i18n(QString::fromLatin1(hintKey)),
                                      std::move(onChanged), content);
        field->setObjectName(QString::fromLatin1(name));
        column->addWidget(field);
    };
    // Each change sends the field's whole text, which replaces the old value in the state. The new
    // state then reaches render(), so the save button follows the typing.
    area(
        "cm_create_room_about", true, "cm_create_room_about_hint", 6, state.roomDescription,
        [this](const QString &text) { m_bloc->add(update_room::CmEditRoomDescriptionEvent{text}); },
        "CmUpdateRoomAbout");
    line(
        "cm_room_education", "cm_room_education_hint", state.ownerEducation,
        [this](const QString &text) { m_bloc->add(update_room::CmEditOwnerEducationEvent{text}); },
        "CmUpdateRoomEducation");
    line(
        "cm_room_profession", "cm_room_profession_hint", state.ownerProfession,
        [this](const QString &text) { m_bloc->add(update_room::CmEditOwnerProfessionEvent{text}); },
        "CmUpdateRoomProfession");
    line(
        "cm_room_work_place", "cm_room_work_place_hint", state.ownerWorkingPlace,
        [this](const QString &text) {
            m_bloc->add(update_room::CmEditOwnerWorkingPlaceEvent{text});
        },
        "CmUpdateRoomWorkPlace");
    column->addSpacing(8);
    column->addWidget(cmCreateRoomTitle(i18n(QStringLiteral("cm_room_experience")), true, content));
    // The field's text goes into the state as it is, without a unit; save() appends that. An empty
    // text keeps the save button inactive.
    column->addWidget(new CmRoomExperienceField(
        state.ownerExp,
        [this](const QString &text) {
            m_bloc->add(update_room::CmEditOwnerExpYearCountEvent{text});
        },
        content));
    area(
        "cm_room_about_self", false, "cm_room_about_self_hint", 8, state.ownerDescription,
        [this](const QString &text) {
            m_bloc->add(update_room::CmEditOwnerDescriptionEvent{text});
        },
        "CmUpdateRoomAboutSelf");
    column->addSpacing(16);
    m_save = new CmRoomButton(
        i18n(QStringLiteral("cm_update_room_save")), 48, 16,
        [this] {
            // Takes the keyboard focus off the field being edited before the form is submitted.
            // The button runs this handler only while it is active, so the event is not sent from
            // here for a form that canUpdate() rejects.
            setFocus();
            m_bloc->add(update_room::CmSubmitRoomUpdateEvent{});
        },
        content);
    m_save->setObjectName(QStringLiteral("CmUpdateRoomSave"));
    column->addWidget(m_save);
    column->addStretch(1);
    // The signal reports later changes, so the first state needs a call of its own. Both come last
    // because render() uses m_avatar, m_banner and m_save without null checks.
    connect(m_bloc.get(), &CoreBlocBase::stateChanged, this, [this] { render(); });
    render();
}

CmUpdateRoomScreen::~CmUpdateRoomScreen()
{
    // Closes the bloc while the widgets still exist, as they are destroyed after this body. A
    // picture picking that ends later finds its emitter done and changes nothing.
    m_bloc->close();
}

void CmUpdateRoomScreen::push(CmRoomBloc &roomBloc, NavigationServiceType &navigation)
{
    CmRoomTracking::trackScreenViewRoomUpdate();
    // The bloc gets its own copy of the room, so later changes in the room's bloc do not shift the
    // values that the form is compared with. The room's bloc is passed by reference but held
    // weakly, whereas `navigation` is kept as a plain reference and must outlive the page.
    Container &registry = communityInjector();
    auto bloc = std::make_unique<CmUpdateRoomBloc>(
        roomBloc.state().room,
        CmUpdateRoomBloc::Deps{.navigation = navigation,
                               .roomBloc = roomBloc,
                               .repository = registry.create<CmRoomRepository>(),
                               .storage = registry.create<CmStorageService>(),
                               .pickImage = &pickUpdatedRoomPicture});
    // The page takes over the bloc and is created without a parent. Nothing here waits for it to
    // close: a saved result reaches the room's bloc as an event.
    launch(nullptr, navigation.pushPage(new CmUpdateRoomScreen(std::move(bloc), navigation)));
}

void CmUpdateRoomScreen::render()
{
    // Runs on each state change, thus also while the user types. That is cheap, because show()
    // returns early for a source already loaded and setActive() for an unchanged flag. A newly
    // picked path takes the place of the room's present address.
    const CmUpdateRoomState &state = m_bloc->state();
    m_avatar->show(state.roomAvatarPath, state.room.avatarUrl);
    m_banner->show(state.roomBannerPath, state.room.bannerUrl);
    m_save->setActive(state.canUpdate());
}

} // namespace tovra::community
