/*
 * Checks how account and identity data are read from JSON and written back, how the backend client
 * shares and updates its record stream, how refused deletions are reported, and what the gate
 * shows for each status. The client tests hand makeClient a FakeBackend held by shared_ptr, so a
 * test can change the scripted answer or failure while the client is in use and then inspect the
 * logged requests. Tasks are finished with runTask or drainEvents, and delays pass by advancing
 * FakeClock. The reader and gate tests need no backend.
 */
#include "ekyc_core_fakes.h"

#include "core/json/json_reader.h"
#include "features/account/data/ekyc_user_backend_api_service.h"
#include "features/account/data/user_backend.h"
#include "features/account/data/user_info_v2.h"
#include "features/ekyc/data/ekyc_document_api_service.h"
#include "features/ekyc/ui/gate/ekyc_helper.h"
#include "platform/api/api_exception.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::ekyc::test {

namespace {

using Json = nlohmann::ordered_json;

// A map UserInfoV2::fromJson accepts as it stands, so a case that changes one key shows the effect
// of that key alone.
Json infoMap()
{
    return Json{{"id", "u1"}, {"ekyc_status", "complete"}, {"code", "ABC"}};
}

// The status is a parameter because the stream tests change it between reads. UserBackend::fromMap
// refuses a map without email_verified, so the key has to stay here.
Json recordMap(const char *status = "incomplete")
{
    return Json{{"id", "u1"}, {"email_verified", true}, {"ekyc_status", status}, {"phone", "0900"}};
}

/// Answers like the backend from a script; records every request.
struct FakeBackend
{
    QList<APIInput> requests;
    Json record = recordMap();
    // Null means answer normally. Once set, it is thrown for each request, whatever its method.
    std::exception_ptr failure;
};

// A free coroutine taking its arguments by value, so its frame shares ownership of the backend and
// holds the input until it finishes. The request is logged before the failure is thrown, so
// refused calls are recorded too.
QCoro::Task<Json> fakeBackendAnswer(std::shared_ptr<FakeBackend> backend, APIInput input)
{
    backend->requests.append(input);
    if (backend->failure)
        std::rethrow_exception(backend->failure);
    if (input.method() == HTTPMethodAPI::get)
        co_return backend->record;
    // Anything but a GET gets a null JSON value, so writes never return the scripted record.
    co_return Json();
}

// The lambda only forwards to the coroutine above and is not one itself, so nothing that suspends
// depends on its captures. The two address parts are put before the route: with "v1/user/info"
// they give the URL checked in TwoSubscribersOneRead.
account::EkycUserBackendApiServiceImpl makeClient(const std::shared_ptr<FakeBackend> &backend)
{
    return account::EkycUserBackendApiServiceImpl(
        [backend](APIInput input) { return fakeBackendAnswer(backend, std::move(input)); },
        QStringLiteral("http://b/"), QStringLiteral("ekyc/"));
}

// Counts reads only, so any writes in the log do not affect the result.
int getCount(const FakeBackend &backend)
{
    return int(
        std::count_if(backend.requests.begin(), backend.requests.end(),
                      [](const APIInput &input) { return input.method() == HTTPMethodAPI::get; }));
}

} // namespace

TEST(EkycCoreReaders, UserInfoTable)
{
    // Each case edits a fresh valid map and says whether reading must then throw. The pairs mark
    // the limits: an empty code is accepted but a null or missing one is refused, and "deposit" is
    // a known step while "Deposit" is not.
    struct Case
    {
        const char *name;
        std::function<void(Json &)> change;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"no code", [](Json &m) { m.erase("code"); }, true},
        {"empty code", [](Json &m) { m["code"] = ""; }, false},
        {"null code", [](Json &m) { m["code"] = nullptr; }, true},
        {"no status", [](Json &m) { m.erase("ekyc_status"); }, true},
        {"capital step", [](Json &m) { m["first_time_step"] = "Deposit"; }, true},
        {"step", [](Json &m) { m["first_time_step"] = "deposit"; }, false},
        {"null source", [](Json &m) { m["source"] = nullptr; }, true},
        {"bad date", [](Json &m) { m["created_at"] = "yesterday"; }, true},
        {"number feature", [](Json &m) { m["feature_registrations"] = Json::array({1}); }, true},
    };
    for (const auto &c : cases) {
        Json map = infoMap();
        c.change(map);
        if (c.refused)
            EXPECT_ANY_THROW((void)account::UserInfoV2::fromJson(map)) << c.name;
        else
            EXPECT_NO_THROW((void)account::UserInfoV2::fromJson(map)) << c.name;
    }
}

TEST(EkycCoreReaders, UserInfoValues)
{
    Json map = infoMap();
    // A missing partnership gives no value, while an explicit null, set below, gives an empty
    // string. The later comparison with QString() fails if the optional is unset, so it tells the
    // two apart.
    EXPECT_FALSE(account::UserInfoV2::fromJson(map).partnership.has_value());
    // Without first_time_step the reader falls back to the ekyc step instead of refusing the map.
    EXPECT_EQ(account::UserInfoV2::fromJson(map).firstTimeStep, FirstTimeUserStep::ekyc);
    EXPECT_FALSE(account::UserInfoV2::fromJson(map).isMxRegistrations());
    map["partnership"] = nullptr;
    map["first_time_step"] = "deposit";
    map["feature_registrations"] = Json::array({"mx"});
    const account::UserInfoV2 info = account::UserInfoV2::fromJson(map);
    EXPECT_EQ(info.partnership, QString());
    EXPECT_EQ(info.firstTimeStep, FirstTimeUserStep::deposit);
    EXPECT_TRUE(info.isMxRegistrations());
    EXPECT_EQ(info.ekycStatus, EkycStatus::complete);
}

TEST(EkycCoreReaders, UserBackendRead)
{
    Json map = recordMap();
    // Dates are read day first, so this is 7 March 1992. An empty date gives no value.
    map["date_of_birth"] = "07-03-1992";
    map["date_of_issue"] = "";
    // The id comes without a province name, and the reader then leaves the province unset instead
    // of building half of one.
    map["province_id"] = 79;
    map["document_type"] = "passport";
    const account::UserBackend record = account::UserBackend::fromMap(map);
    EXPECT_EQ(record.dateOfBirth, QDate(1992, 3, 7));
    EXPECT_FALSE(record.dateOfIssue.has_value());
    EXPECT_FALSE(record.province.has_value());
    EXPECT_FALSE(record.documentType.has_value());

    map.erase("email_verified");
    EXPECT_ANY_THROW((void)account::UserBackend::fromMap(map));
    // An unknown status makes the whole record fail, unlike the unknown document type above, which
    // is only left unset.
    Json badStatus = recordMap("done");
    EXPECT_ANY_THROW((void)account::UserBackend::fromMap(badStatus));
}

TEST(EkycCoreReaders, RecognitionResultsAreTypedAndABadDateFailsThemWhole)
{
    using Json = nlohmann::ordered_json;
    const ekyc::DocumentExtractFront front =
        ekyc::DocumentExtractFront::fromMap(Json{{"id", "079188004321"},
                                                 {"name", "TRẦN THỊ BÌNH"},
                                                 {"birthday", "02-03-1988"},
                                                 {"type", "cccd_chip"}});
    EXPECT_EQ(front.id, QStringLiteral("079188004321"));
    EXPECT_EQ(front.birthday, QDate(1988, 3, 2));
    EXPECT_EQ(front.type, account::DocumentType::cccd_chip);
    EXPECT_TRUE(front.domicile.isEmpty());
    // An empty birthday and an unknown type are accepted as absent. A date that is present but not
    // in day-month-year form with dashes throws instead, as the checks below show.
    const ekyc::DocumentExtractFront blank =
        ekyc::DocumentExtractFront::fromMap(Json{{"birthday", ""}, {"type", "passport"}});
    EXPECT_FALSE(blank.birthday);
    EXPECT_FALSE(blank.type);
    const ekyc::DocumentExtractBack back =
        ekyc::DocumentExtractBack::fromMap(Json{{"date_of_issue", "11-11-2022"}});
    EXPECT_EQ(back.dateOfIssue, QDate(2022, 11, 11));
    EXPECT_FALSE(back.dateOfExpiry);

    EXPECT_THROW((void)ekyc::DocumentExtractFront::fromMap(Json{{"birthday", "02/03/1988"}}),
                 json::JsonFormatError);
    EXPECT_THROW((void)ekyc::DocumentExtractBack::fromMap(Json{{"date_of_expiry", "2030-01-01"}}),
                 json::JsonFormatError);
    EXPECT_THROW((void)ekyc::DocumentExtractBack::fromMap(Json::array()), json::JsonFormatError);
}

TEST(EkycCoreReaders, ToMapSendsOnlyWhatChanged)
{
    account::UserBackend phoneOnly;
    phoneOnly.phone = QStringLiteral("0900");
    // Comparing the whole body proves that unset fields are left out. The extra parentheses around
    // the expected value keep the macro from splitting it at the comma inside the braces.
    EXPECT_EQ(phoneOnly.toMap(), (Json{{"phone", "0900"}}));

    account::UserBackend full = account::UserBackend::fromMap(recordMap("complete"));
    full.code = QStringLiteral("ABC");
    full.province = account::Location{1, QString(), QString()};
    // Verification flag, status and code are held by the record but do not go into the body. A
    // province with an empty name still sends both of its keys.
    const Json body = full.toMap();
    EXPECT_FALSE(body.contains("email_verified"));
    EXPECT_FALSE(body.contains("ekyc_status"));
    EXPECT_FALSE(body.contains("code"));
    EXPECT_EQ(body["province_id"], 1);
    EXPECT_EQ(body["province_name"], "");
    // The body is an ordered_json, which keeps insertion order, so its last element is the last
    // key written.
    EXPECT_EQ(std::prev(body.end()).key(), "province_name");

    account::UserBackend named;
    // Surrounding spaces do not count: the last word of the trimmed name is "An".
    named.fullName = QStringLiteral("  Nguyen Van An ");
    EXPECT_EQ(named.lastName(), QStringLiteral("An"));
}

// Both subscribers get the record once, yet only one GET is sent, so a second listener must not
// start a read of its own.
TEST(EkycCoreStream, TwoSubscribersOneRead)
{
    auto backend = std::make_shared<FakeBackend>();
    auto client = makeClient(backend);
    QList<EkycStatus> first, second;
    const auto a = client.getUserBackendStream().listen(
        [&](const account::UserBackend &r) { first << r.ekycStatus; });
    const auto b = client.getUserBackendStream().listen(
        [&](const account::UserBackend &r) { second << r.ekycStatus; });
    ::tovra::test::drainEvents();
    EXPECT_EQ(getCount(*backend), 1);
    EXPECT_EQ(first.size(), 1);
    EXPECT_EQ(second.size(), 1);
    EXPECT_EQ(backend->requests.first().url(), QStringLiteral("http://b/ekyc/v1/user/info"));
}

TEST(EkycCoreStream, ConfirmTurnsPendingOneSecondLater)
{
    ::tovra::test::FakeClock clock;
    auto backend = std::make_shared<FakeBackend>();
    auto client = makeClient(backend);
    QList<EkycStatus> seen;
    const auto listening = client.getUserBackendStream().listen(
        [&](const account::UserBackend &r) { seen << r.ekycStatus; });
    ::tovra::test::runTask(client.confirmCompleteEkyc());
    // Confirming leaves the read status in place at first. At 999 ms the list still has one entry;
    // at 1000 ms pending is added and becomes the current record too.
    EXPECT_EQ(seen, QList<EkycStatus>{EkycStatus::incomplete});
    clock.advance(std::chrono::milliseconds(999));
    EXPECT_EQ(seen.size(), 1);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(seen, (QList<EkycStatus>{EkycStatus::incomplete, EkycStatus::pending}));
    EXPECT_EQ(client.currentUserBackend()->ekycStatus, EkycStatus::pending);
}

TEST(EkycCoreStream, PendingNeverOverwritesANewerRecord)
{
    ::tovra::test::FakeClock clock;
    auto backend = std::make_shared<FakeBackend>();
    auto client = makeClient(backend);
    const auto listening =
        client.getUserBackendStream().listen([](const account::UserBackend &) {});
    ::tovra::test::runTask(client.confirmCompleteEkyc());
    // A newer record is read while the pending change is still waiting. The clock then moves 2
    // seconds, past the 1 second delay, so a late overwrite would show up here.
    backend->record = recordMap("complete");
    (void)::tovra::test::runTask(client.getUserBackend());
    clock.advance(std::chrono::seconds(2));
    EXPECT_EQ(client.currentUserBackend()->ekycStatus, EkycStatus::complete);
}

TEST(EkycCoreStream, DisposeEndsTheStream)
{
    auto backend = std::make_shared<FakeBackend>();
    auto client = makeClient(backend);
    bool ended = false;
    const auto listening = client.getUserBackendStream().listen([](const account::UserBackend &) {},
                                                                {}, [&] { ended = true; });
    // The third callback given to listen must run during this call, as no events are drained
    // before the check.
    client.onDispose();
    EXPECT_TRUE(ended);
}

TEST(EkycCoreDeletion, Refusals)
{
    // Describes a status 400 refusal and what must come of it. A known ID maps to its own error
    // and an unknown or missing one to undefined; the text is the body's message or, without one,
    // the exception's own.
    struct Case
    {
        Json data;
        int status;
        account::DeleteAccountError error;
        QString message;
    };
    const std::vector<Case> cases = {
        {Json{{"ID", "stock_portfolio_not_empty"}, {"message", "M"}}, 400,
         account::DeleteAccountError::stock_portfolio_not_empty, QStringLiteral("M")},
        {Json{{"ID", "something_else"}, {"message", "M"}}, 400,
         account::DeleteAccountError::undefined, QStringLiteral("M")},
        {Json{{"message", "M"}}, 400, account::DeleteAccountError::undefined, QStringLiteral("M")},
        {Json{{"ID", "cash_balance_not_empty"}}, 400,
         account::DeleteAccountError::cash_balance_not_empty, QStringLiteral("own")},
    };
    for (const auto &c : cases) {
        auto backend = std::make_shared<FakeBackend>();
        backend->failure =
            std::make_exception_ptr(DataApiException(QStringLiteral("own"), c.status, c.data));
        auto client = makeClient(backend);
        try {
            ::tovra::test::runTask(client.deleteAccount(QStringLiteral("r")));
            // Reached only if the deletion did not throw. An exception of another type passes the
            // catch below and fails the test as well.
            ADD_FAILURE() << "no refusal";
        } catch (const account::DeleteAccountException &e) {
            EXPECT_EQ(e.error(), c.error);
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // A status of 500 is not a refusal: the original DataApiException must come through
    // untranslated even though the body has an ID.
    auto backend = std::make_shared<FakeBackend>();
    backend->failure =
        std::make_exception_ptr(DataApiException(QStringLiteral("own"), 500, Json{{"ID", "x"}}));
    auto client = makeClient(backend);
    EXPECT_THROW(::tovra::test::runTask(client.deleteAccount(QStringLiteral("r"))),
                 DataApiException);
}

TEST(EkycCoreGate, EachStatus)
{
    const auto info = [](EkycStatus status) {
        account::UserInfoV2 value;
        value.ekycStatus = status;
        return value;
    };
    GateNavigation navigation;
    int opened = 0;
    // Counts how often the flow is opened. It is 1 after the first sheet's action runs, so the
    // checks before it did not open anything by themselves.
    const auto open = [&opened] { ++opened; };

    EXPECT_TRUE(checkEkycCondition(info(EkycStatus::complete), navigation, open));
    EXPECT_TRUE(navigation.sheets.empty());

    EXPECT_FALSE(checkEkycCondition(info(EkycStatus::incomplete), navigation, open,
                                    QStringLiteral("custom")));
    ASSERT_EQ(navigation.sheets.size(), 1u);
    EXPECT_EQ(navigation.sheets[0].message, QStringLiteral("custom"));
    ASSERT_TRUE(navigation.sheets[0].action);
    navigation.sheets[0].action();
    EXPECT_EQ(opened, 1);

    // The caller's text replaces the message only for an incomplete user; a failed one gets its
    // own wording but can still open the flow. Sheets pile up in one list, so each check looks at
    // the newest index.
    EXPECT_FALSE(
        checkEkycCondition(info(EkycStatus::failed), navigation, open, QStringLiteral("ignored")));
    ASSERT_EQ(navigation.sheets.size(), 2u);
    EXPECT_NE(navigation.sheets[1].message, QStringLiteral("ignored"));
    navigation.sheets[1].action();
    EXPECT_EQ(opened, 2);

    EXPECT_FALSE(checkEkycCondition(info(EkycStatus::pending), navigation, open));
    ASSERT_EQ(navigation.sheets.size(), 3u);
    EXPECT_TRUE(navigation.sheets[2].title.has_value());
    // A pending user has a titled sheet with no action, so there is nothing to open while waiting.
    EXPECT_FALSE(navigation.sheets[2].action);
}

} // namespace tovra::ekyc::test
