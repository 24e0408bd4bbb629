/*
 * Exercises the making of a room, from the rules that open each step of the form to the
 * submission. Events go into CmCreateRoomBloc, which picks files through a callback, uploads them
 * to the storage fake, hands the room to the repository fake and then updates the signed-in user,
 * the bus and a success callback. Picking and submitting are asynchronous, so drainEvents() has to
 * run before their results are read. The user, the injector and the notification center are shared
 * by the process, so the tests undo what they change there.
 */
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "fake_cm_room_repository.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community/domain/cm_profile_records.h"
#include "features/community/rooms/cm_rooms_injector.h"
#include "features/community/rooms/ui/cm_room_providers.h"
#include "features/community/rooms/ui/create_room/cm_create_room_bloc.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

using test::drainEvents;
using test::RecordingNavigation;
using test::runTask;
using test_fakes::FakeCmRoomRepository;

/// Gives each upload a made-up address and remembers it.
class FakeRoomStorage final : public CmStorageService
{
public:
    QStringList uploads;
    bool fail = false;

    // Throws at the call, being no coroutine, while upload() below is one and delivers its failure
    // through the awaited task.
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
    QCoro::Task<QString> upload(QString what)
    {
        uploads.append(what);
        if (fail)
            throw std::runtime_error("storage refused");
        co_return u"https://files/"_qs + what.section(u' ', 0, 0);
    }
};

class CmCreateRoomTest : public ::testing::Test
{
protected:
    std::shared_ptr<FakeCmRoomRepository> repository = std::make_shared<FakeCmRoomRepository>();
    std::shared_ptr<FakeRoomStorage> storage = std::make_shared<FakeRoomStorage>();
    RecordingNavigation navigation;
    // Empty stands for a pick that the user cancelled.
    std::optional<MediaFile> picked;
    QStringList successes;

    // The bloc takes the uploader's id and the right to open a room from cmUser(), so a user with
    // that permission must be set before a bloc submits.
    void SetUp() override
    {
        account::UserInfoV2 info;
        info.id = u"host"_qs;
        cmUser().set(info, CmProfile::fromMap({{"id", "host"},
                                               {"nickname", "host"},
                                               {"permission", {{"can_create_private_room", true}}}})
                               .toAccount());
    }
    void TearDown() override { cmUser().reset(); }

    // The callback reads picked when it runs, not when the bloc is made, so a test can change the
    // answer between two picks on the same bloc.
    std::unique_ptr<CmCreateRoomBloc> makeBloc()
    {
        return std::make_unique<CmCreateRoomBloc>(CmCreateRoomBloc::Deps{
            .navigation = navigation,
            .repository = repository,
            .storage = storage,
            .pickImage = [this]() -> QCoro::Task<std::optional<MediaFile>> { co_return picked; },
            .showSuccess = [this](const QString &id) { successes.append(id); }});
    }

    // Enters everything but the pictures and moves no step. The spaces around the name and the
    // school are there to show where trimming happens, and an experience of 0 checks that zero
    // counts as an answer.
    static void fill(CmCreateRoomBloc &bloc)
    {
        bloc.add(CmEditRoomNameEvent{u"  Cổ tức bền vững "_qs});
        bloc.add(CmEditRoomDescriptionEvent{u"Dòng tiền từ cổ tức"_qs});
        bloc.add(CmToggleTopicEvent{u"Điện nước"_qs});
        bloc.add(CmToggleTopicEvent{u"Cổ tức"_qs});
        bloc.add(CmEditOwnerExpYearCountEvent{u"0"_qs});
        bloc.add(CmEditOwnerEducationEvent{u" Bách khoa "_qs});
    }
};

// Follows one state through the four rules. The description is still too long while the owner and
// photo rules are tried, and both can hold: each looks at the fields of the step before it, not at
// the whole form.
TEST(CmCreateRoomState, EachStepOpensOnlyWhenItsRuleHolds)
{
    CmCreateRoomState state;
    state.roomName = u" ab "_qs;
    state.roomDescription = u"abc"_qs;
    EXPECT_FALSE(state.validForTopicStep()) << "two characters after trimming";
    state.roomName = u"  abc  "_qs;
    EXPECT_TRUE(state.validForTopicStep()) << "spaces around three characters do not count";
    state.roomDescription = QString(1001, u'x');
    EXPECT_FALSE(state.validForTopicStep());

    EXPECT_FALSE(state.validForOwnerStep());
    state.topics = {u"Vàng"_qs};
    EXPECT_TRUE(state.validForOwnerStep());

    EXPECT_FALSE(state.validForPhotoStep()) << "an empty experience does not complete the step";
    state.ownerExp = u"0"_qs;
    EXPECT_TRUE(state.validForPhotoStep());

    // A valid description is put back so that the missing banner is the one thing left to refuse.
    state.roomDescription = u"abc"_qs;
    state.roomAvatarPath = u"/a.png"_qs;
    EXPECT_FALSE(state.validToSubmit()) << "a banner is needed too";
    // The address of a ready-made banner does as well as a picked file.
    state.roomBannerDefaultUrl = u"https://banner"_qs;
    EXPECT_TRUE(state.validToSubmit());
}

// An empty optional refuses the edit, while an empty text is accepted, so the field can be
// cleared. Leading zeros are dropped: 007 becomes 7.
TEST(CmCreateRoomState, TheExperienceFilterKeepsWholeNumbersUpToNinetyNine)
{
    EXPECT_EQ(cmFilterExperience(QString()), QString());
    EXPECT_EQ(cmFilterExperience(u"007"_qs), u"7"_qs);
    EXPECT_EQ(cmFilterExperience(u"99"_qs), u"99"_qs);
    EXPECT_FALSE(cmFilterExperience(u"100"_qs));
    EXPECT_FALSE(cmFilterExperience(u"1a"_qs));
    EXPECT_FALSE(cmFilterExperience(u"-1"_qs));
}

// The fourth topic is ignored while three are chosen. Tapping a chosen one removes it without
// moving the others, and the freed place goes to the end, so the last topic comes third and not
// first.
TEST_F(CmCreateRoomTest, TopicsStopAtThreeAndKeepTheOrderOfChoice)
{
    auto bloc = makeBloc();
    for (const char *topic : {"Vàng", "Cổ tức", "Ngân hàng", "Bán lẻ"})
        bloc->add(CmToggleTopicEvent{QString::fromUtf8(topic)});
    EXPECT_EQ(bloc->state().topics, QStringList({u"Vàng"_qs, u"Cổ tức"_qs, u"Ngân hàng"_qs}));
    bloc->add(CmToggleTopicEvent{u"Vàng"_qs});
    bloc->add(CmToggleTopicEvent{u"Bán lẻ"_qs});
    EXPECT_EQ(bloc->state().topics, QStringList({u"Cổ tức"_qs, u"Ngân hàng"_qs, u"Bán lẻ"_qs}));
}

// Only one source of the banner may be set at a time, so choosing either clears the other. The
// avatar pick at the end runs with nothing picked.
TEST_F(CmCreateRoomTest, ADefaultBannerAndAPickedFileReplaceEachOther)
{
    auto bloc = makeBloc();
    picked = MediaFile{.path = u"/banner.jpg"_qs};
    bloc->add(CmUploadRoomBannerEvent{});
    drainEvents();
    EXPECT_EQ(bloc->state().roomBannerPath, u"/banner.jpg"_qs);
    bloc->add(CmSelectDefaultRoomBannerEvent{u"https://default-1"_qs});
    EXPECT_TRUE(bloc->state().roomBannerPath.isEmpty());
    bloc->add(CmUploadRoomBannerEvent{});
    drainEvents();
    EXPECT_TRUE(bloc->state().roomBannerDefaultUrl.isEmpty());
    picked.reset();
    // A copy, since a reference would follow the bloc and make the comparison below pass whatever
    // happened.
    const CmCreateRoomState before = bloc->state();
    bloc->add(CmUploadRoomAvatarEvent{});
    drainEvents();
    EXPECT_EQ(bloc->state(), before) << "a cancelled pick changes nothing";
}

TEST_F(CmCreateRoomTest, SubmittingWithADefaultBannerUploadsOnlyTheAvatar)
{
    auto bloc = makeBloc();
    QList<CmRoomBasics> announced;
    // Only its address matters: it is the key under which the subscription is made and removed.
    // The lambda refers to local variables, so it has to be unsubscribed before the test returns.
    const int observer = 0;
    NotificationCenter::subscribe(kCmDidCreateRoom, &observer, [&](const QVariant &room) {
        announced.append(room.value<CmRoomBasics>());
    });
    fill(*bloc);
    picked = MediaFile{.path = u"/avatar.png"_qs};
    bloc->add(CmUploadRoomAvatarEvent{});
    drainEvents();
    bloc->add(CmSelectDefaultRoomBannerEvent{u"https://default-2"_qs});
    // Three moves lead through topic and owner to the photo step; the fourth, made from there,
    // submits.
    for (int step = 0; step < 4; ++step)
        bloc->add(CmMoveToNextStepEvent{});
    drainEvents();
    NotificationCenter::unsubscribe(kCmDidCreateRoom, &observer);

    EXPECT_EQ(storage->uploads, QStringList({u"avatar /avatar.png host"_qs}));
    ASSERT_TRUE(repository->created);
    // The repository gets the trimmed name, while the form further down still holds it with its
    // spaces.
    EXPECT_EQ(repository->created->name, u"Cổ tức bền vững"_qs);
    EXPECT_EQ(repository->created->topics, QStringList({u"Điện nước"_qs, u"Cổ tức"_qs}));
    // The number from the form is sent with its unit, so the 0 typed in becomes a text.
    EXPECT_EQ(repository->created->experience, u"0 năm"_qs);
    EXPECT_EQ(repository->created->academicDegree, u"Bách khoa"_qs);
    EXPECT_EQ(repository->created->bannerUrl, u"https://default-2"_qs);
    EXPECT_EQ(repository->created->avatarUrl, u"https://files/avatar"_qs);
    EXPECT_EQ(cmUser().owningRoomId(), u"room-new"_qs);
    // The permission was granted in SetUp, so it is owning a room that takes the right away.
    EXPECT_FALSE(cmUser().canCreateRoom());
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0].id, u"room-new"_qs);
    EXPECT_EQ(successes, QStringList{u"room-new"_qs});
    EXPECT_EQ(bloc->state().step, CmCreateRoomStep::photo) << "the form keeps its step";
    EXPECT_EQ(bloc->state().roomName, u"  Cổ tức bền vững "_qs);
    EXPECT_EQ(navigation.loadingsShown, navigation.loadingsHidden);
}

// Picking uploads nothing, so storage can be made to fail after both picks and the failure falls
// into the submission. It stops before the repository is asked, shows a single dialog for the two
// pictures and closes the loading it opened.
TEST_F(CmCreateRoomTest, AFailedSubmissionKeepsTheFormAndTellsTheUser)
{
    auto bloc = makeBloc();
    fill(*bloc);
    picked = MediaFile{.path = u"/picture.png"_qs};
    bloc->add(CmUploadRoomAvatarEvent{});
    bloc->add(CmUploadRoomBannerEvent{});
    drainEvents();
    storage->fail = true;
    for (int step = 0; step < 4; ++step)
        bloc->add(CmMoveToNextStepEvent{});
    drainEvents();
    EXPECT_FALSE(repository->created);
    EXPECT_EQ(navigation.dialogs.size(), 1u);
    EXPECT_EQ(navigation.loadingsShown, navigation.loadingsHidden);
    EXPECT_EQ(bloc->state().step, CmCreateRoomStep::photo);
    EXPECT_TRUE(successes.isEmpty());
    EXPECT_TRUE(cmUser().owningRoomId().isEmpty());
}

// The first step back returns from the topic step and must not close the page; the second, made
// from the room step, does.
TEST_F(CmCreateRoomTest, BackFromTheRoomStepClosesThePageAndKeepsTheValues)
{
    auto bloc = makeBloc();
    bloc->add(CmEditRoomNameEvent{u"Vàng"_qs});
    bloc->add(CmMoveToNextStepEvent{});
    bloc->add(CmMoveToPrevStepEvent{});
    EXPECT_EQ(bloc->state().step, CmCreateRoomStep::room);
    EXPECT_TRUE(navigation.calls.filter(u"pop"_qs).isEmpty());
    bloc->add(CmMoveToPrevStepEvent{});
    EXPECT_EQ(navigation.calls.filter(u"pop"_qs).size(), 1);
    EXPECT_EQ(bloc->state().roomName, u"Vàng"_qs);
}

// The form's bloc is created once by the providers and lives on through a logout, so references to
// it must stay valid: the reset empties its state instead of replacing the object, which the
// comparison of addresses checks.
TEST_F(CmCreateRoomTest, ALogoutEmptiesTheAppWideFormAndKeepsItsHolder)
{
    Container &registry = communityInjector();
    // The factory refers to this fixture, so it is unregistered at the end, and the global pointer
    // to the local providers is cleared before they go.
    registry.registerFactory<CmCreateRoomBloc>([this] { return makeBloc(); });
    CmRoomProviders providers;
    setCmRoomProviders(&providers);
    CmCreateRoomBloc &form = providers.createRoomBloc();
    fill(form);
    picked = MediaFile{.path = u"/avatar.png"_qs};
    form.add(CmUploadRoomAvatarEvent{});
    form.add(CmMoveToNextStepEvent{});
    drainEvents();
    ASSERT_FALSE(form.state().roomAvatarPath.isEmpty());

    runTask(CmRoomsInjector().resetDI());
    EXPECT_EQ(&providers.createRoomBloc(), &form);
    EXPECT_EQ(form.state(), CmCreateRoomState{});
    setCmRoomProviders(nullptr);
    registry.unregister<CmCreateRoomBloc>();
}

} // namespace
} // namespace tovra::community
