// The room pages a user reaches from a room or a profile: the owner's edit page, the share
// sheet and the host's room card, driven through their own controls.
#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/registry/container.h"
#include "fake_cm_room_repository.h"
#include "features/community/community_hooks.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_profile_records.h"
#include "features/community/feed/ui/widget/cm_option_button.h"
#include "features/community/navigation/community_navigator.h"
#include "features/community/rooms/ui/create_room/cm_room_form_fields.h"
#include "features/community/rooms/ui/room/cm_room_bloc.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "features/community/rooms/ui/room/cm_room_owner_view.h"
#include "features/community/rooms/ui/room/cm_room_share_dialog.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "features/community/rooms/ui/update_room/cm_update_room_bloc.h"
#include "features/community/rooms/ui/update_room/cm_update_room_screen.h"
#include "support/fake_clock.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/screenshot_folder.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

using test::drainEvents;
using test::RecordingNavigation;
using test_fakes::FakeCmRoomRepository;

/// Hands out made-up addresses for the room's pictures and remembers each upload.
class RoomPagesStorage final : public CmStorageService
{
public:
    // One entry per attempt, made of the kind, the file path and the user id. Refused attempts are
    // listed too, so a test can count repeats.
    QStringList uploads;
    bool fail = false;

    // Has no co_return and so is a plain function: the exception leaves at the call itself, not
    // when the task is awaited.
    QCoro::Task<QString> uploadImage(MediaFile, QString) override
    {
        throw std::logic_error("no post pictures here");
    }
    QCoro::Task<QString> uploadRoomAvatar(QString filePath, QString userId) override
    {
        return upload(u"avatar "_qs + filePath + u" "_qs + userId);
    }
    QCoro::Task<QString> uploadRoomBanner(QString filePath, QString userId) override
    {
        return upload(u"banner "_qs + filePath + u" "_qs + userId);
    }

private:
    // Takes the text by value so that it lives in the coroutine's own frame. The first word
    // becomes the end of the address: "avatar /pictures/new-avatar.png host" gives one ending in
    // "new-avatar", which differs from the old address in hostedRoom.
    QCoro::Task<QString> upload(QString what)
    {
        uploads.append(what);
        if (fail)
            throw std::runtime_error("storage refused");
        co_return u"https://files/new-"_qs + what.section(u' ', 0, 0);
    }
};

/// The analytics events sent while it lives, by name.
class RoomPagesEvents
{
public:
    RoomPagesEvents()
    {
        // The sink captures this, so the object has to stay where it was built. While it is
        // installed, log lines without the prefix are dropped and do not reach the previous sink,
        // which the destructor puts back.
        m_previous = setLogSink([this](const QString &line) {
            static const QString prefix = QStringLiteral("ANALYTICS_FIREBASE_EVENT: ");
            if (line.startsWith(prefix))
                lines << line.mid(prefix.size());
        });
    }
    ~RoomPagesEvents() { setLogSink(m_previous); }
    QStringList lines;

private:
    LogSink m_previous;
};

/// Replaces the field's text key by key, as a user would.
void typeInto(QLineEdit *edit, const QString &text)
{
    // Backspace on the selection is what empties the field. With an empty text keyClicks types
    // nothing, so the field would otherwise keep its old value.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

/// Writes down the rooms the community was asked to open.
class OwnerViewNavigator final : public CommunityNavigator
{
public:
    explicit OwnerViewNavigator(QStringList &opened) : m_opened(opened) {}

    void toProfileScreen(const QString &, int) override {}
    void showConfirmPolicyDialog(std::function<void()>) override {}
    void toCommunityTab() override {}
    void toPostDetailScreen(const QString &) override {}
    void toProfilePostDetailScreen(const QString &) override {}
    void toRoomOverviewScreen(const QString &roomId) override { m_opened << roomId; }
    void toPolicy() override {}
    void toCopyFeedWatchListFlow(bool, const watch_list::WatchList &, const QString &) override {}
    void showUnderDevelopmentDialog() override {}

private:
    // A reference, because the injector's factory builds navigators on demand and they all have to
    // write to the one list the test reads. That list must outlive them.
    QStringList &m_opened;
};

// Without an owner only the nested host record is left out; userType stays owner and aboutRoom
// stays filled. That separates a host with no record from a visitor.
CmRoom hostedRoom(bool withOwner)
{
    CmRoom room;
    room.id = u"room-42"_qs;
    room.name = u"Đầu tư cổ tức bền vững cùng Nguyễn Thị Phương Thảo"_qs;
    room.memberCount = 1280;
    room.userType = CmRoomUserType::owner;
    room.avatarUrl = u"https://files/old-avatar"_qs;
    room.bannerUrl = u"https://files/old-banner"_qs;
    room.aboutRoom = u"Dòng tiền đều từ cổ tức, mỗi tháng một bài phân tích."_qs;
    room.aboutOwner = u"Mười hai năm đầu tư giá trị."_qs;
    if (withOwner) {
        CmRoomOwner owner;
        owner.userId = u"host"_qs;
        owner.academicDegree = u"Đại học Kinh tế Quốc dân"_qs;
        owner.job = u"Chuyên viên phân tích"_qs;
        owner.workPlace = u"Công ty Chứng khoán Sài Gòn"_qs;
        // The stored experience carries its unit. The edit page shows just "12" and puts the unit
        // back on saving, so the tests expect "12 năm" in the repository.
        owner.investmentExperienceYear = u"12 năm"_qs;
        room.owner = owner;
    }
    return room;
}

class CmUpdateRoomPageTest : public ::testing::Test
{
protected:
    std::shared_ptr<FakeCmRoomRepository> repository = std::make_shared<FakeCmRoomRepository>();
    std::shared_ptr<RoomPagesStorage> storage = std::make_shared<RoomPagesStorage>();
    RecordingNavigation navigation;
    CmRoomListBloc lists{repository};
    // What the picker hands back. It is read when the picker runs, not when the page opens, so a
    // test may set it at any point before picking.
    std::optional<MediaFile> picked;
    // Held by the fixture because the edit page's bloc keeps a reference to it. It is declared
    // after navigation, lists and repository and is therefore destroyed before them.
    std::unique_ptr<CmRoomBloc> roomBloc;

    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(u"vi"_qs));
        account::UserInfoV2 info;
        info.id = u"host"_qs;
        // The id matches the owner in hostedRoom and ends up as the last word of each upload
        // entry.
        cmUser().set(info, CmProfile::fromMap({{"id", "host"}, {"nickname", "host"}}).toAccount());
    }
    // The user is shared state outside the fixture, so it has to be cleared or the next test would
    // start signed in.
    void TearDown() override { cmUser().reset(); }

    // Meant for one call per test: a second call replaces roomBloc while the first screen's bloc
    // still refers to it. The returned screen is a local of the test and so goes away before the
    // fixture's members.
    std::unique_ptr<CmUpdateRoomScreen> open(const CmRoom &room)
    {
        roomBloc = std::make_unique<CmRoomBloc>(navigation, room, lists, repository);
        auto bloc = std::make_unique<CmUpdateRoomBloc>(
            room,
            CmUpdateRoomBloc::Deps{.navigation = navigation,
                                   .roomBloc = *roomBloc,
                                   .repository = repository,
                                   .storage = storage,
                                   .pickImage = [this]() -> QCoro::Task<std::optional<MediaFile>> {
                                       co_return picked;
                                   }});
        auto screen = std::make_unique<CmUpdateRoomScreen>(std::move(bloc), navigation);
        screen->resize(540, 1080);
        screen->show();
        drainEvents();
        return screen;
    }

    // Looks the field up by object name and gives null when there is none. Callers use the result
    // at once, so renaming a field on the page breaks them here.
    static QLineEdit *line(const CmUpdateRoomScreen &screen, const char *name)
    {
        return screen.findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    static CmRoomTextArea *area(const CmUpdateRoomScreen &screen, const char *name)
    {
        return screen.findChild<CmRoomTextArea *>(QString::fromLatin1(name));
    }
    static QLineEdit *experience(const CmUpdateRoomScreen &screen)
    {
        return screen.findChild<CmRoomExperienceField *>()->edit();
    }
};

TEST_F(CmUpdateRoomPageTest, OpensWithTheRoomsValuesAndSavesOnlyAChange)
{
    auto screen = open(hostedRoom(true));
    EXPECT_EQ(area(*screen, "CmUpdateRoomAbout")->text(), hostedRoom(true).aboutRoom);
    EXPECT_EQ(line(*screen, "CmUpdateRoomWorkPlace")->text(), u"Công ty Chứng khoán Sài Gòn"_qs);
    EXPECT_EQ(experience(*screen)->text(), u"12"_qs);
    EXPECT_EQ(experience(*screen)->cursorPosition(), 2) << "the caret at the end";
    CmRoomButton *save = screen->saveButton();
    EXPECT_FALSE(save->isActive()) << "nothing changed";

    QLineEdit *education = line(*screen, "CmUpdateRoomEducation");
    education->setFocus();
    // The caret goes to the end without selecting, so the typed letter is appended and the later
    // Backspace removes exactly that letter. The text then equals the stored one, and the button
    // has to compare values, not remember that a key was pressed.
    education->end(false);
    QTest::keyClick(education, Qt::Key_A);
    drainEvents();
    EXPECT_TRUE(save->isActive());
    QTest::keyClick(education, Qt::Key_Backspace);
    drainEvents();
    EXPECT_FALSE(save->isActive()) << "typed and taken back";

    // Pressing the grey button does nothing.
    QTest::mouseClick(save, Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(repository->updated);

    picked = MediaFile{.path = u"/pictures/new-avatar.png"_qs};
    QTest::mouseClick(screen->findChild<QWidget *>(u"CmUpdateRoomAvatar"_qs), Qt::LeftButton);
    drainEvents();
    // Picking only stores the local path. The upload waits for the save, which is why uploads is
    // checked after the button is pressed.
    EXPECT_EQ(screen->bloc().state().roomAvatarPath, u"/pictures/new-avatar.png"_qs);
    EXPECT_TRUE(save->isActive());
    screen->grab().save(test::screenshotFolder() + u"/cm_update_room.png"_qs);

    QTest::mouseClick(save, Qt::LeftButton);
    drainEvents(6);
    EXPECT_EQ(storage->uploads, QStringList{u"avatar /pictures/new-avatar.png host"_qs})
        << "the banner was not changed";
    ASSERT_TRUE(repository->updated);
    EXPECT_EQ(repository->updated->avatarUrl, u"https://files/new-avatar"_qs);
    // No new banner was picked, so the update carries the old address along instead of an empty
    // one.
    EXPECT_EQ(repository->updated->bannerUrl, u"https://files/old-banner"_qs);
    EXPECT_EQ(repository->updated->experience, u"12 năm"_qs);
    EXPECT_EQ(repository->updated->academicDegree, u"Đại học Kinh tế Quốc dân"_qs);
    EXPECT_EQ(navigation.pops.size(), 1u) << "the page closes";
    EXPECT_EQ(navigation.openLoadings(), 0);
    // The overview shows the new picture at once.
    EXPECT_EQ(roomBloc->state().room.avatarUrl, u"https://files/new-avatar"_qs);
    // The room held by the shared bloc has to take over the host's details as well, not just the
    // picture.
    EXPECT_EQ(roomBloc->state().room.owner->investmentExperienceYear, u"12 năm"_qs);
}

TEST_F(CmUpdateRoomPageTest, AShortIntroductionOrNoExperienceKeepsTheButtonGrey)
{
    auto screen = open(hostedRoom(true));
    CmRoomButton *save = screen->saveButton();
    // Two letters are too few for the introduction and three are enough. In the second row the
    // experience equals the stored 12, so the changed introduction alone makes the button active;
    // the third row shows that a change is not enough while the experience is empty.
    const struct
    {
        const char *about;
        const char *experience;
        bool active;
    } cases[] = {
        {"Ab", "12", false},
        {"Abc", "12", true},
        {"Abc", "", false},
        {"Abc", "3", true},
    };
    for (const auto &c : cases) {
        area(*screen, "CmUpdateRoomAbout")->setText(QString::fromUtf8(c.about));
        typeInto(experience(*screen), QString::fromUtf8(c.experience));
        drainEvents();
        EXPECT_EQ(save->isActive(), c.active) << c.about << " / " << c.experience;
    }
}

TEST_F(CmUpdateRoomPageTest, ARoomWithoutAHostRecordOpensEmptyAndNeedsTheExperience)
{
    auto screen = open(hostedRoom(false));
    EXPECT_TRUE(line(*screen, "CmUpdateRoomEducation")->text().isEmpty());
    EXPECT_TRUE(experience(*screen)->text().isEmpty());
    EXPECT_FALSE(screen->saveButton()->isActive());
    // The introduction comes from the room itself and is already filled, so the experience is the
    // one entry still needed. Education may stay empty.
    typeInto(experience(*screen), u"5"_qs);
    drainEvents();
    EXPECT_TRUE(screen->saveButton()->isActive());
}

TEST_F(CmUpdateRoomPageTest, AFailedSaveKeepsThePageAndItsEditsForAnotherTry)
{
    auto screen = open(hostedRoom(true));
    picked = MediaFile{.path = u"/pictures/banner.png"_qs};
    // Sent straight to the bloc in place of a click. The picture must be set in picked beforehand,
    // since this event asks the picker for it.
    screen->bloc().add(update_room::CmUploadRoomBannerEvent{});
    area(*screen, "CmUpdateRoomAboutSelf")->setText(u"Phong cách đầu tư dài hạn"_qs);
    drainEvents();
    // Switched on only now, because the picked banner is not uploaded before the save. The refused
    // upload comes ahead of the repository call, so nothing is updated.
    storage->fail = true;
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    drainEvents(6);
    EXPECT_EQ(navigation.dialogs.size(), 1u);
    EXPECT_EQ(navigation.openLoadings(), 0);
    EXPECT_TRUE(navigation.pops.empty());
    EXPECT_FALSE(repository->updated);
    EXPECT_EQ(screen->bloc().state().roomBannerPath, u"/pictures/banner.png"_qs);
    EXPECT_EQ(area(*screen, "CmUpdateRoomAboutSelf")->text(), u"Phong cách đầu tư dài hạn"_qs);

    storage->fail = false;
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    drainEvents(6);
    // Both attempts count: the refused one was recorded before it threw, and the second save
    // uploads again from the path kept in the state.
    EXPECT_EQ(storage->uploads.size(), 2) << "the upload is repeated";
    ASSERT_TRUE(repository->updated);
    EXPECT_EQ(repository->updated->aboutHost, u"Phong cách đầu tư dài hạn"_qs);
    EXPECT_EQ(navigation.pops.size(), 1u);
}

TEST_F(CmUpdateRoomPageTest, TheBannerKeepsItsAspectOfTwoPointTwo)
{
    auto screen = open(hostedRoom(true));
    // Takes the second picture in child order, so this depends on the order in which the page
    // creates its pictures.
    auto *banner = screen->findChildren<CmRoomPicture *>().at(1);
    // Makes sure the layout has given the banner a real width before the ratio is taken. The
    // tolerance then covers whole pixels: 500 wide gives 227 high and a ratio of about 2.203.
    ASSERT_GT(banner->width(), 400);
    EXPECT_NEAR(double(banner->width()) / banner->height(), 2.2, 0.02);
}

class CmRoomShareDialogTest : public ::testing::Test
{
protected:
    RecordingNavigation navigation;
    QList<CmRoomBasics> editorRooms;
    // Owns the sheets added to it. Being declared last it is destroyed first, while the navigation
    // the sheets refer to still exists.
    QWidget host;

    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(u"vi"_qs));
        // The hook captures this fixture, so TearDown has to replace it before the fixture is
        // gone.
        configureCommunity({.openRoomPostEditor =
                                [this](std::optional<CmRoomBasics> room) {
                                    if (room)
                                        editorRooms.append(*room);
                                }},
                           {});
        host.resize(540, 1080);
        new QVBoxLayout(&host);
    }
    void TearDown() override
    {
        configureCommunity({}, {});
        cmUser().reset();
    }

    // Each call adds another sheet and the earlier ones stay alive in the host. Tests therefore
    // set the user first, then build a new sheet and search inside that one only.
    CmRoomShareDialog *sheet()
    {
        auto *dialog = new CmRoomShareDialog(hostedRoom(true), navigation, &host);
        host.layout()->addWidget(dialog);
        host.show();
        return dialog;
    }
    // Labels come in child order. The tests rely on it when they take the first option for the
    // community and the last for other apps.
    static QStringList labels(const CmRoomShareDialog &dialog)
    {
        QStringList shown;
        for (const auto *option : dialog.findChildren<CmOptionButton *>())
            shown << option->label();
        return shown;
    }
};

TEST_F(CmRoomShareDialogTest, OnlyAMemberWhoMayPostIsOfferedTheCommunity)
{
    const QString community = i18n(u"cm_room_share_community"_qs);
    const QString apps = i18n(u"cm_room_share_apps"_qs);
    // Compared with the literal text so that a lookup in the wrong language shows up; the later
    // checks only compare i18n results with labels.
    EXPECT_EQ(apps, u"Chia sẻ trên ứng dụng khác"_qs);
    account::UserInfoV2 info;
    info.id = u"reader"_qs;

    cmUser().set(info);
    EXPECT_EQ(labels(*sheet()), QStringList{apps}) << "no community profile";
    cmUser().set(info, CmProfile::fromMap({{"id", "reader"}, {"status", "inactive"}}).toAccount());
    EXPECT_EQ(labels(*sheet()), QStringList{apps}) << "an inactive profile";

    cmUser().set(info, CmProfile::fromMap({{"id", "reader"}, {"status", "active"}}).toAccount());
    CmRoomShareDialog *dialog = sheet();
    EXPECT_EQ(labels(*dialog), (QStringList{community, apps}));
    dialog->findChildren<CmOptionButton *>().first()->tap();
    EXPECT_EQ(navigation.pops.size(), 1u) << "the sheet closes first";
    ASSERT_EQ(editorRooms.size(), 1);
    EXPECT_EQ(editorRooms[0].id, u"room-42"_qs);
}

TEST_F(CmRoomShareDialogTest, OtherAppsGetTheLinkUnderTheMessageAndTheOverlayUntilItIsCopied)
{
    // Stands in place before the tap, because the pause that the test steps over begins there.
    test::FakeClock time;
    account::UserInfoV2 info;
    info.id = u"reader"_qs;
    cmUser().set(info);
    CmRoomShareDialog *dialog = sheet();
    // Emptied so that a link left over from earlier cannot satisfy the check below.
    QApplication::clipboard()->clear();
    dialog->findChildren<CmOptionButton *>().last()->tap();
    drainEvents();
    EXPECT_EQ(navigation.pops.size(), 1u);
    EXPECT_EQ(navigation.openLoadings(), 1);
    auto *message = host.findChild<QLabel *>(u"CmFlushBar"_qs);
    ASSERT_NE(message, nullptr) << "the message shows on the page under the sheet";
    EXPECT_EQ(message->text(), u"Link phòng sẽ được sao chép vào Clipboard"_qs);
    // The link is already on the clipboard at this point. Only the message and the loading overlay
    // wait for the pause.
    EXPECT_EQ(QApplication::clipboard()->text(), CmRoomShareDialog::roomLink(u"room-42"_qs));

    // Moves by the full pause; the drain afterwards lets the waiting work resume and take both
    // down.
    time.advance(CmRoomShareDialog::kLinkMessagePause);
    drainEvents();
    EXPECT_EQ(navigation.openLoadings(), 0);
    EXPECT_EQ(host.findChild<QLabel *>(u"CmFlushBar"_qs), nullptr);
}

class CmRoomOwnerViewTest : public ::testing::Test
{
protected:
    std::shared_ptr<FakeCmRoomRepository> repository = std::make_shared<FakeCmRoomRepository>();
    CmRoomListBloc lists{repository};
    QStringList opened;

    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(u"vi"_qs));
        // The cache is static and outlives views and tests. It is cleared on both sides so that a
        // room stored elsewhere cannot hide a request.
        CmRoomOwnerView::cache().clear();
        communityInjector().registerFactory<CommunityNavigator>(
            [this] { return std::make_unique<OwnerViewNavigator>(opened); });
    }
    void TearDown() override
    {
        // The factory writes to this fixture's list, so it must not stay registered after the
        // test.
        communityInjector().unregister<CommunityNavigator>();
        CmRoomOwnerView::cache().clear();
    }

    std::unique_ptr<CmRoomOwnerView> view(const QString &roomId)
    {
        auto owner = std::make_unique<CmRoomOwnerView>(roomId, u"profile-7"_qs, lists, repository);
        owner->resize(540, 120);
        owner->setVisible(true);
        // Lets a pending fetch finish, so the returned view already shows its card or has settled
        // on staying empty.
        drainEvents();
        return owner;
    }
    static QString cardName(const CmRoomOwnerView &owner)
    {
        const auto *name = owner.findChild<QLabel *>(u"CmRoomOwnerCardName"_qs);
        // An absent card gives an empty name, so a comparison fails with a message instead of
        // crashing.
        return name ? name->text() : QString();
    }
};

TEST_F(CmRoomOwnerViewTest, ATrendyRoomShowsWithoutARequestAndATapOpensIt)
{
    CmRoomBasics trendy = hostedRoom(true);
    repository->trendy = {trendy};
    // The list is loaded before the view exists and its own request is then wiped from calls.
    // Whatever appears there later could only come from the view.
    lists.add(CmGetTrendyRoomListEvent{true});
    drainEvents();
    repository->calls.clear();

    // Created after the list has loaded, so the single line expected below shows that the tap
    // sends one event and that showing the card sends none.
    RoomPagesEvents events;
    auto owner = view(u"room-42"_qs);
    EXPECT_TRUE(repository->calls.isEmpty());
    EXPECT_EQ(cardName(*owner), trendy.name);
    EXPECT_NE(owner->findChild<QLabel *>(), nullptr);
    owner->grab().save(test::screenshotFolder() + u"/cm_room_owner_card.png"_qs);
    owner->findChild<TapArea *>(u"CmRoomOwnerCard"_qs)->tap();
    EXPECT_EQ(opened, QStringList{u"room-42"_qs});
    ASSERT_EQ(events.lines.size(), 1);
    EXPECT_TRUE(events.lines[0].startsWith(u"action_tap_profile_owning_room"_qs));
    EXPECT_TRUE(events.lines[0].contains(u"profile-7"_qs));
    EXPECT_TRUE(events.lines[0].contains(u"room-42"_qs));
}

TEST_F(CmRoomOwnerViewTest, ARoomInNoListIsFetchedOnceAndThenComesFromTheCache)
{
    repository->room = hostedRoom(true);
    auto first = view(u"room-42"_qs);
    EXPECT_EQ(repository->calls, QStringList{u"room room-42"_qs});
    EXPECT_EQ(cardName(*first), hostedRoom(true).name);
    // Destroys the first view, which leaves the static cache as the source for the second.
    first.reset();

    auto again = view(u"room-42"_qs);
    EXPECT_EQ(repository->calls.size(), 1) << "the second profile opening asks nothing";
    EXPECT_EQ(cardName(*again), hostedRoom(true).name);
}

TEST_F(CmRoomOwnerViewTest, ARoomThatFailsToLoadLeavesThePlaceEmpty)
{
    repository->failing = {u"room"_qs};
    auto owner = view(u"room-42"_qs);
    EXPECT_FALSE(owner->room());
    EXPECT_EQ(owner->findChild<QLabel *>(), nullptr) << "no heading and no card";
    // A failed fetch must leave no entry behind that a later view could take for a loaded room.
    EXPECT_TRUE(CmRoomOwnerView::cache().isEmpty());
}

} // namespace
} // namespace tovra::community
