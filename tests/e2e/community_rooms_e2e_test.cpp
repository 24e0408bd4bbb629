// A member creates a room through its four steps; another member asks to join from their own
// app, the host approves, and the new member's post shows in the room's posts tab. The room's
// tabs and the create-room steps are drawn.

#include "core/launch.h"
#include "core/registry/container.h"
#include "e2e_pages.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_room_repository.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/navigation/community_navigator.h"
#include "features/community/rooms/ui/cm_room_providers.h"
#include "features/community/rooms/ui/create_room/cm_create_room_bloc.h"
#include "features/community/rooms/ui/create_room/cm_create_room_screen.h"
#include "features/community/rooms/ui/create_room/cm_room_form_fields.h"
#include "features/community/rooms/ui/room/cm_member_bloc.h"
#include "features/community/rooms/ui/room/cm_room_bloc.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "features/community/rooms/ui/room/cm_room_members_tab.h"
#include "features/community/rooms/ui/room/cm_room_overview_screen.h"
#include "features/community/rooms/ui/room/cm_room_post_bloc.h"
#include "features/community/rooms/ui/room/cm_room_posts_tab.h"
#include "features/community/rooms/ui/room/cm_room_share_dialog.h"
#include "features/community/rooms/ui/room/cm_room_topic_picker.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "features/community/rooms/ui/room/cm_user_status_type_button.h"
#include "platform/net/http_transport.h"
#include "support/screenshot_folder.h"
#include "support/window_clicks.h"
#include "widgets/controls/tap_area.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

namespace tovra::test {
namespace {

using namespace tovra::community;

// Each test runs one app window, signed in as the demo member, while Minh acts beside it through
// plain HTTP requests in asOther. The helpers that use ASSERT return void, and a failed ASSERT
// leaves only the helper: the calling test goes on, so a test checks for itself what it needs
// next.
class CommunityRoomsE2E : public PagesE2E
{
protected:
    /// The platform's file dialog cannot be driven here: the form picks this picture instead.
    void pickPicturesFrom(const QString &path)
    {
        // The path is captured by value, so a bloc made long after this call returns still has it.
        // Only blocs made after the registration get this picker; one that already exists keeps
        // the Deps it was built with.
        communityInjector().registerFactory<CmCreateRoomBloc>([path] {
            return std::make_unique<CmCreateRoomBloc>(CmCreateRoomBloc::Deps{
                .navigation = locator().get<NavigationServiceType>(),
                .repository = communityInjector().create<CmRoomRepository>(),
                .storage = communityInjector().create<CmStorageService>(),
                .pickImage = [path]() -> QCoro::Task<std::optional<MediaFile>> {
                    // The optional always holds a file, as if the user had picked one and never
                    // cancelled. QCoro tasks start at once, so the path is read before the call
                    // returns.
                    co_return MediaFile{.path = path};
                },
                .showSuccess =
                    [](const QString &roomId) {
                        auto &navigation = locator().get<NavigationServiceType>();
                        // Qualified to tell it from the launch the tests call with an e-mail
                        // address. The callback is no coroutine and cannot await the push, so the
                        // task is handed over to run by itself.
                        tovra::launch(nullptr,
                                      navigation.pushPage(new CmCreateRoomSuccess(roomId)));
                    }});
        });
    }
    /// Speaks to the backend as another seeded member, as their own app would.
    nlohmann::ordered_json asOther(const QByteArray &method, const QString &path,
                                   const nlohmann::ordered_json &body)
    {
        // Fetched at the first call and reused for the rest of the test. GoogleTest builds a new
        // fixture for each test, so the token never passes from one test to the next.
        if (m_otherToken.isEmpty())
            m_otherToken = seededMemberToken(QStringLiteral("minh.tran@tovra.vn"));
        net::HttpRequest request;
        request.method = method;
        // The path is appended as it stands, so it must begin with a slash.
        request.url = QUrl(m_server.baseUrl() + path);
        request.headers.append(
            {QStringLiteral("content-type"), QStringLiteral("application/json")});
        request.headers.append(
            {QStringLiteral("authorization"), QStringLiteral("Bearer ") + m_otherToken});
        request.body = QByteArray::fromStdString(body.dump());
        const net::HttpAnswer answer = runTask(net::send(std::move(request)));
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The body is
        // printed with the path, since the backend's answer usually tells why a request was
        // refused.
        EXPECT_EQ(answer.status, 200) << path.toStdString() << ' ' << answer.body.toStdString();
        // With exceptions switched off, a body that is not JSON gives a discarded value instead of
        // throwing out of the helper.
        return nlohmann::ordered_json::parse(answer.body.toStdString(), nullptr, false);
    }
    // The condition never holds, so the wait lasts its full 600 ms: a fixed pause in which the
    // page can finish drawing. Whatever is short-lived on screen must be checked before calling
    // this.
    void save(const QString &name) const
    {
        (void)pagesWaitFor([] { return false; }, 600);
        // The result is not read: the pictures are for looking at, and one that cannot be written
        // does not fail the test.
        m_app->grab().save(QDir(screenshotFolder()).filePath(name + QStringLiteral(".png")));
    }
    /// A click where `widget` is drawn, sent to its window as the pointer gives it.
    static void clickOnWindow(QWidget *widget)
    {
        // Checked first because the next line dereferences the pointer; callers may pass the null
        // of a search that found nothing.
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(waitForTapToLand(*widget, widget->rect().center()));
        // The event goes to the window, not to the widget, so Qt itself finds what lies under the
        // point. A tab covered by something else does not get the click, which a call on the
        // widget would hide.
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          windowPointOf(*widget));
    }
    /// The visible widget named `name`: a list drawn again leaves its old rows behind, hidden,
    /// until they go.
    [[nodiscard]] QWidget *visibleNamed(const QString &name) const
    {
        for (QWidget *widget : m_app->window()->findChildren<QWidget *>(name))
            if (widget->isVisible())
                return widget;
        // Null when every match is hidden or none exists, so callers can poll this until the
        // widget shows.
        return nullptr;
    }
    // Looks at the first match only and gives null if that one is hidden, even when a later one is
    // visible. It suits a name carried by one widget at a time; for rows that are redrawn use
    // visibleNamed.
    template<class T> T *shown(const QString &name) const
    {
        T *widget = m_app->window()->findChild<T *>(name);
        return widget && widget->isVisible() ? widget : nullptr;
    }
    /// Key clicks take ASCII only: a Vietnamese text arrives as one edit.
    static void typeText(QWidget *root, const QString &name, const QString &text)
    {
        auto *field = root->findChild<QLineEdit *>(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        field->setText(text);
        // QLineEdit emits textEdited only for the user's own edits, not for setText. Without this
        // line, code that listens for edits would never learn of the new text.
        Q_EMIT field->textEdited(text);
    }
    // Null when another kind of page is on top, which also makes it the test for whether the form
    // has opened.
    CmCreateRoomScreen *createScreen() const
    {
        return qobject_cast<CmCreateRoomScreen *>(topPage());
    }
    void next()
    {
        CmCreateRoomScreen *screen = createScreen();
        ASSERT_NE(screen, nullptr);
        // The button turns active only after the step's input has been taken in, so a tap without
        // the wait could be lost. The helper returns right after the tap and does not wait for the
        // next step to appear.
        ASSERT_TRUE(pagesWaitFor([&] { return screen->nextButton()->isActive(); }))
            << "\"Tiếp\" stays grey on " << screen->title().toStdString();
        pagesTap(screen->nextButton());
    }
    // Empty until asOther has fetched it.
    QString m_otherToken;
    // The folder is deleted with the fixture, so a file in it stays readable for as long as the
    // test body runs.
    QTemporaryDir m_pictures;
};

// The whole path is one test because each part needs the one before: the room's id comes from the
// form, the request needs the id, and the post needs an approved member.
TEST_F(CommunityRoomsE2E, AHostCreatesARoomApprovesAMemberAndTheirPostShowsInTheRoom)
{
    QImage picture(400, 400, QImage::Format_RGB32);
    picture.fill(QColor(0x2F, 0x8B, 0xCB));
    // The painter is a temporary that ends with this statement, so the picture is no longer being
    // painted when it is saved. The result is a white 200 by 200 square in the middle of a 400 by
    // 400 blue one.
    QPainter(&picture).fillRect(100, 100, 200, 200, Qt::white);
    const QString picturePath = m_pictures.filePath(QStringLiteral("room.png"));
    ASSERT_TRUE(picture.save(picturePath));

    launch(QStringLiteral("demo@tovra.vn"));
    ASSERT_TRUE(cmUser().canCreateRoom());
    // Done before the test first asks for createRoomBloc(), so that the form's bloc can be made
    // with the fixed picture.
    pickPicturesFrom(picturePath);
    // The community tab loads the member's rooms; a new one is appended to them.
    CmRoomListBloc &rooms = cmRoomProviders().roomListBloc();
    rooms.add(CmGetPersonalRoomListEvent{true});
    ASSERT_TRUE(
        pagesWaitFor([&] { return rooms.state().personalState == DataLoadStatus::success; }));
    // Counted only after the load has succeeded. Taken earlier, the count could miss rooms still
    // on their way, and the later check for exactly one more would compare with the wrong number.
    const qsizetype roomsBefore = rooms.state().personalRooms.size();
    CmCreateRoomScreen::push(cmRoomProviders().createRoomBloc(), navigation());
    ASSERT_TRUE(pagesWaitFor([&] { return createScreen() != nullptr; }));
    CmCreateRoomScreen *screen = createScreen();
    // An empty form must not let the user go on; this also shows that the wait in next() means
    // something.
    ASSERT_FALSE(screen->nextButton()->isActive());

    // The room: name and introduction.
    typeText(screen, u"CmCreateRoomName"_qs, u"Đầu tư cổ phiếu công nghệ"_qs);
    screen->findChild<CmRoomTextArea *>(u"CmCreateRoomAbout"_qs)
        ->setText(u"Cùng theo dõi FPT, CMG, ELC và các doanh nghiệp phần mềm niêm yết."_qs);
    save(u"community_create_room_1_room"_qs);
    next();

    // Its topics.
    ASSERT_TRUE(pagesWaitFor([&] { return screen->findChild<CmRoomTopicPickerView *>(); }));
    screen->findChild<CmRoomTopicPickerView *>()->tapTopic(u"Đầu tư tăng trưởng"_qs);
    // Looked up again instead of keeping the first pointer, so the second tap does not depend on
    // the picker surviving the redraw that the first may cause.
    ASSERT_TRUE(pagesWaitFor([&] { return screen->findChild<CmRoomTopicPickerView *>(); }));
    screen->findChild<CmRoomTopicPickerView *>()->tapTopic(u"Phân tích cơ bản"_qs);
    save(u"community_create_room_2_topic"_qs);
    next();

    // The host.
    auto *experience = screen->findChild<CmRoomExperienceField *>();
    ASSERT_NE(experience, nullptr);
    // A digit is ASCII and can go in as real key clicks; the profession below has Vietnamese
    // letters and needs typeText.
    pagesType(experience->edit(), u"6"_qs);
    typeText(screen, u"CmCreateRoomProfession"_qs, u"Kỹ sư phần mềm"_qs);
    save(u"community_create_room_3_owner"_qs);
    next();

    // The pictures: an avatar file and the first default banner once its picture has shown.
    pagesTap(screen->findChild<TapArea *>(u"CmCreateRoomUploadAvatar"_qs));
    // Tile and picture are searched for anew at each try and may both be missing at first. The tap
    // waits for the real picture, so a storage that does not answer fails here with its own
    // message.
    ASSERT_TRUE(pagesWaitFor([&] {
        auto *tile = screen->findChild<TapArea *>(u"CmDefaultRoomBanner1"_qs);
        auto *thumb = tile ? tile->findChild<CmRoomPicture *>() : nullptr;
        return thumb && !thumb->showsPlaceholder();
    })) << "the default banner's picture did not load from storage";
    pagesTap(screen->findChild<TapArea *>(u"CmDefaultRoomBanner1"_qs));
    // Waits for the bloc's state and not for the look of the tile, since the state is what the
    // last step has to work with.
    ASSERT_TRUE(pagesWaitFor([&] {
        return !cmRoomProviders().createRoomBloc().state().roomBannerDefaultUrl.isEmpty();
    }));
    save(u"community_create_room_4_photo"_qs);
    next();

    // The tap in next() on the fourth step sends the form. The page comes from the showSuccess
    // callback in pickPicturesFrom, so its arrival means that the room was accepted.
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::community::CmCreateRoomSuccess"); }))
        << "no success page";
    const QString roomId = cmUser().owningRoomId();
    ASSERT_FALSE(roomId.isEmpty());
    ASSERT_TRUE(pagesWaitFor([&] { return rooms.state().personalRooms.size() == roomsBefore + 1; }))
        << "the new room did not join the member's rooms";
    // New rooms are appended, so the last entry must be this one and not merely some additional
    // room.
    EXPECT_EQ(rooms.state().personalRooms.last().id, roomId);
    save(u"community_create_room_success"_qs);

    // Another member joins the community and asks to join the room from their own app.
    asOther("POST", u"/api/community/users"_qs, {{"full_name", "Trần Quốc Minh"}});
    asOther("POST", u"/api/community/rooms/members/actions/send_join_room_request"_qs,
            {{"room_id", roomId.toStdString()},
             {"full_name", "Trần Quốc Minh"},
             {"nickname", "minh"},
             {"avatar_url", ""}});

    // The host opens the room from the success page and approves the request.
    qobject_cast<CmCreateRoomSuccess *>(topPage())->viewRoom();
    CmRoomOverviewScreen *overview = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        auto *loader = qobject_cast<CmRoomOverviewScreenNoData *>(topPage());
        // The page on top is a loader that has no overview until the room's data is there, so both
        // the cast and the overview can be null during the wait.
        overview = loader ? loader->overview() : nullptr;
        return overview != nullptr;
    })) << "the room did not open";
    // The tabs count from 0: introduction, posts, members.
    EXPECT_EQ(overview->tabIndex(), 1) << "the host lands on the posts";
    ASSERT_NE(overview->requestBloc(), nullptr);
    ASSERT_TRUE(
        pagesWaitFor([&] { return overview->requestBloc()->state().requests.size() == 1; }));
    // Asking to join adds nobody: the count stays at the host alone until the approval.
    EXPECT_EQ(overview->roomBloc().state().room.memberCount, 1);
    overview->selectTab(2);
    save(u"community_room_members_requests"_qs);
    // Copied before the approval, which takes the request out of the list and leaves no
    // requests[0] to read.
    const QString requester = overview->requestBloc()->state().requests[0].id;
    auto *approve = overview->membersTab()->findChild<TapArea *>(u"CmRoomApprove"_qs);
    ASSERT_NE(approve, nullptr);
    pagesTap(approve);
    // Three blocs must agree at the same moment: no request left, two members listed, and a member
    // count of 2. Checking one alone would miss a list that was not brought up to date.
    ASSERT_TRUE(pagesWaitFor([&] {
        return overview->requestBloc()->state().requests.isEmpty() &&
               overview->memberBloc().state().members.size() == 2 &&
               overview->roomBloc().state().room.memberCount == 2;
    })) << "the approval did not reach the members";
    // The newest first, down to the host, who joined when the room was made.
    EXPECT_EQ(overview->memberBloc().state().members[0].id, requester);
    EXPECT_EQ(overview->memberBloc().state().members[1].id, cmUser().userInfo()->id);
    overview->membersTab()->selectSubTab(CmMemberSubTab::members);
    save(u"community_room_members"_qs);

    // The new member writes in the room; the host's pull to refresh shows it in the posts tab.
    postSandboxControl(
        m_server, u"/__sandbox/community/room_post"_qs,
        {{"email", "minh.tran@tovra.vn"},
         {"room_id", roomId.toStdString()},
         {"text", "Chào cả nhà, mình theo dõi FPT từ 2019, rất vui được tham gia!"}});
    overview->selectTab(1);
    // The post was written straight into the sandbox, so the app is asked to load again. The room
    // is new, hence exactly one post.
    overview->refresh();
    ASSERT_TRUE(pagesWaitFor([&] { return overview->postsTab()->shownPostIds().size() == 1; }))
        << "the member's post did not show";
    save(u"community_room_posts"_qs);
    overview->selectTab(0);
    save(u"community_room_intro"_qs);
}

// A room of its host alone: its members tab lists the host, to a visitor as to the host on the
// members' sub-tab, where both get to it by clicking.
TEST_F(CommunityRoomsE2E, ARoomOfItsHostAloneShowsTheHostInItsMembersTab)
{
    launch(QStringLiteral("demo@tovra.vn"));
    // Another member makes a room of their own from their app.
    const nlohmann::ordered_json joined =
        asOther("POST", u"/api/community/users"_qs, {{"full_name", "Trần Quốc Minh"}});
    // A missing id becomes an empty string, which the next line reports together with the whole
    // answer.
    const QString host = QString::fromStdString(joined["data"].value("id", std::string()));
    ASSERT_FALSE(host.isEmpty()) << joined.dump();
    const nlohmann::ordered_json made = asOther("POST", u"/api/community/rooms"_qs,
                                                {{"name", "Góc cổ tức của Minh"},
                                                 {"introduction", "Cùng xem lịch chốt quyền"},
                                                 {"categories", {"Cổ tức"}},
                                                 {"avatar_url", "http://127.0.0.1/a.png"},
                                                 {"banner_url", "http://127.0.0.1/b.png"}});
    // Here data is the room's id itself, while the answer for a new user holds an object with the
    // id inside.
    const QString visited = QString::fromStdString(made.value("data", std::string()));
    ASSERT_FALSE(visited.isEmpty()) << made.dump();

    // The host's row, once the members tab is clicked and whatever else must be.
    const auto hostRowAfterClicking = [&](const QString &roomId, const QString &hostId,
                                          const QString &subTab) {
        communityInjector().create<CommunityNavigator>()->toRoomOverviewScreen(roomId);
        CmRoomOverviewScreen *overview = nullptr;
        EXPECT_TRUE(pagesWaitFor([&] {
            auto *loader = qobject_cast<CmRoomOverviewScreenNoData *>(topPage());
            overview = loader ? loader->overview() : nullptr;
            return overview != nullptr;
        })) << "the room did not open";
        // The cast gives both returns the type QWidget *; with a bare nullptr the lambda's return
        // type could not be deduced.
        if (!overview)
            return static_cast<QWidget *>(nullptr);
        // Clicked once the lists have loaded and the tab stands still.
        const auto clickNamed = [&](const QString &name) {
            // Found again at each try, because a list that finishes loading may replace its
            // widgets. A room without a request bloc counts as loaded.
            QWidget *target = nullptr;
            EXPECT_TRUE(pagesWaitFor([&] {
                target = visibleNamed(name);
                return target && !overview->memberBloc().state().isLoading &&
                       (!overview->requestBloc() || !overview->requestBloc()->state().isLoading);
            })) << name.toStdString()
                << " does not show";
            clickOnWindow(target);
        };
        clickNamed(u"CmRoomTab2"_qs);
        // A visitor gets the member list directly and passes an empty name; the host has sub-tabs
        // and must click one more.
        if (!subTab.isEmpty())
            clickNamed(subTab);
        QWidget *row = nullptr;
        EXPECT_TRUE(pagesWaitFor([&] {
            row = visibleNamed(u"CmRoomMember_"_qs + hostId);
            return row != nullptr;
        })) << "the members tab shows no host";
        return row;
    };
    const auto rowTexts = [](const QWidget *row) {
        QStringList texts;
        for (const QLabel *label : row->findChildren<QLabel *>())
            texts.append(label->text());
        return texts;
    };

    QWidget *row = hostRowAfterClicking(visited, host, {});
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(rowTexts(row).contains(u"Trần Quốc Minh"_qs))
        << rowTexts(row).join(u'|').toStdString();
    save(u"community_room_host_alone_visitor"_qs);
    // The first room has to go before the second opens: the wait above accepts whichever room page
    // is on top and could take this one for the new one.
    navigation().pop();

    // The demo member's own new room, seen by its host.
    CmCreateRoomData data;
    data.name = u"Phòng của Demo"_qs;
    data.introduction = u"Giới thiệu phòng"_qs;
    data.topics = {u"Ngân hàng"_qs};
    data.avatarUrl = u"http://127.0.0.1/a.png"_qs;
    data.bannerUrl = u"http://127.0.0.1/b.png"_qs;
    // Made through the repository, without the four steps, as only the finished room matters here.
    const CmRoomBasics own =
        runTask(communityInjector().create<CmRoomRepository>()->createRoom(data));
    const QString me = cmUser().userInfo()->id;
    row = hostRowAfterClicking(own.id, me, u"CmRoomSubTabMembers"_qs);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(rowTexts(row).contains(u"@demo"_qs)) << rowTexts(row).join(u'|').toStdString();
    save(u"community_room_host_alone_owner"_qs);
}

TEST_F(CommunityRoomsE2E, AMemberSeesASeededRoomAndItsLockedPostsAfterLeaving)
{
    launch(QStringLiteral("demo@tovra.vn"));
    communityInjector().create<CommunityNavigator>()->toRoomOverviewScreen(u"cm-room-001"_qs);
    CmRoomOverviewScreen *overview = nullptr;
    // Waits for the posts as well as the page, since their order is read right after.
    ASSERT_TRUE(pagesWaitFor([&] {
        auto *loader = qobject_cast<CmRoomOverviewScreenNoData *>(topPage());
        overview = loader ? loader->overview() : nullptr;
        return overview && overview->postBloc().state().type == CmPostStateType::success;
    }));
    // The pinned AMAs lead, earliest first, then the others newest first.
    EXPECT_EQ(overview->postsTab()->shownPostIds(),
              QStringList({u"cm-room-post-004"_qs, u"cm-room-post-003"_qs, u"cm-room-post-001"_qs,
                           u"cm-room-post-002"_qs, u"cm-room-post-005"_qs}));
    save(u"community_room_member_posts"_qs);
    EXPECT_EQ(overview->statusButton()->chipText(), u"Đã tham gia"_qs);
    overview->statusButton()->tapChip();
    save(u"community_room_leave_menu"_qs);
    // Polled because the menu may not be open at the first try. The wait ends at the first true,
    // so leaving is chosen once.
    ASSERT_TRUE(pagesWaitFor([&] { return overview->statusButton()->chooseLeave(); }))
        << "the leave menu did not open";
    // The role in the room's state and the notice in the posts tab are two results of leaving, and
    // both must arrive.
    ASSERT_TRUE(pagesWaitFor([&] {
        return overview->roomBloc().state().room.userType == CmRoomUserType::nonOwnerNotJoined &&
               overview->postsTab()->showsLockedNotice();
    })) << "leaving did not lock the posts";
    EXPECT_EQ(overview->statusButton()->chipText(), u"+ Tham gia nhóm"_qs);
    save(u"community_room_locked"_qs);
}

// "Chia sẻ trên ứng dụng khác" closes the sheet, copies the room's link and shows the message
// with the loading overlay while it runs; both go when it ends.
TEST_F(CommunityRoomsE2E, TheRoomsLinkIsSharedWithItsMessageShownWhileTheStepRuns)
{
    launch(QStringLiteral("demo@tovra.vn"));
    communityInjector().create<CommunityNavigator>()->toRoomOverviewScreen(u"cm-room-001"_qs);
    CmRoomOverviewScreen *overview = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        auto *loader = qobject_cast<CmRoomOverviewScreenNoData *>(topPage());
        overview = loader ? loader->overview() : nullptr;
        return overview && overview->roomBloc().state().room.id == u"cm-room-001"_qs;
    }));
    // Emptied first, so that text left from an earlier copy cannot satisfy the check below.
    QApplication::clipboard()->clear();
    pagesTap(overview->findChild<QWidget *>(u"CmRoomShare"_qs));
    CmRoomShareDialog *sheet = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        sheet = qobject_cast<CmRoomShareDialog *>(topOverlay());
        return sheet != nullptr;
    }));
    // The demo member may post: both ways are offered.
    QStringList labels;
    // The labels are compared as a whole list, so an additional entry or another order fails too.
    for (QLabel *label : sheet->findChildren<QLabel *>())
        labels.append(label->text());
    EXPECT_EQ(labels,
              (QStringList{u"Chia sẻ lên Cộng đồng Tovra"_qs, u"Chia sẻ trên ứng dụng khác"_qs}));
    save(u"community_room_share_sheet"_qs);
    sheet->shareToApps();

    QLabel *message = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        message = shown<QLabel>(u"CmFlushBar"_qs);
        return message != nullptr;
    })) << "the message did not show";
    // Message, overlay and clipboard are read before save(), whose 600 ms pause could outlast the
    // step.
    EXPECT_EQ(message->text(), u"Link phòng sẽ được sao chép vào Clipboard"_qs);
    EXPECT_EQ(navigation().loadingCount(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), CmRoomShareDialog::roomLink(u"cm-room-001"_qs));
    save(u"community_room_share_message"_qs);
    // The overlay is counted, not just shown or hidden: the 1 seen above must be back at 0, or the
    // app would stay covered.
    ASSERT_TRUE(pagesWaitFor([&] {
        return !shown<QLabel>(u"CmFlushBar"_qs) && navigation().loadingCount() == 0;
    })) << "the message or the overlay stayed";
}

} // namespace
} // namespace tovra::test
