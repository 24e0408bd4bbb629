/*
 * Checks the sandbox's identity, contract, award and account-closing routes by calling them as a
 * signed-in user and reading the state back. Each test builds its own SandboxFixture, trades an
 * e-mail and password for an ID token, and passes that token with its calls. The seeded accounts
 * start at different stages: demo is verified, review is incomplete, and new has one award
 * waiting. Many tests are ordered sequences in which a later expectation depends on an earlier
 * write, so steps can't be reordered freely. Contracts and owned documents are also read through
 * the storage and document routes, to show that both sides agree.
 */
#include "sandbox_test_client.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

namespace tovra::sandbox::test {
namespace {

// The review runs on the sandbox's clock, so the test moves that clock instead of sleeping. After
// a shift of 2000 the record is still pending; a further 1500, 3500 in total, completes it. The
// review length must therefore stay between those two sums.
TEST(SandboxEkyc, ConfirmedVerificationIsPendingThenCompleteAfterTheReview)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    ASSERT_EQ(f.client->api("POST", QStringLiteral("ekyc/v1/user/confirm/ekyc"), token).status,
              200);
    // Asks the server again on each call, so every expectation sees the status as of the latest
    // clock shift.
    const auto status = [&] {
        return f.client->api("GET", QStringLiteral("ekyc/v1/user/info"), token)
            .json()["data"]["ekyc_status"];
    };
    EXPECT_EQ(status(), "pending");
    f.client->shiftClock(2000);
    EXPECT_EQ(status(), "pending");
    f.client->shiftClock(1500);
    EXPECT_EQ(status(), "complete");
    // A completed verification can't be confirmed a second time: the same call that gave 200 now
    // gives 400.
    EXPECT_EQ(f.client->api("POST", QStringLiteral("ekyc/v1/user/confirm/ekyc"), token).status,
              400);
}

TEST(SandboxEkyc, ContractsAreRealPdfsInStorage)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    // The body is a named variable because api takes it by pointer.
    const Json preview = {{"contract_code", "contract_code_preview"}};
    ASSERT_EQ(
        f.client->api("POST", QStringLiteral("ekyc/v2/user/contract"), token, &preview).status,
        200);
    const Json info =
        f.client->api("GET", QStringLiteral("ekyc/v2/user/info"), token).json()["data"];
    // Despite its key, the value is a storage object name with no host, so the download address
    // has to be built from it below.
    const QString name = QString::fromStdString(info["preview_contract_url"].get<std::string>());
    EXPECT_EQ(name, QStringLiteral(
                        "public/contracts/new00000000000000000000001/contract_code_preview.pdf"));
    // The object name must fit in one path segment, so its slashes are encoded too:
    // "public/contracts/" becomes "public%2Fcontracts%2F". The alt=media query asks for the file's
    // bytes rather than its metadata.
    const Reply pdf = f.client->get(QStringLiteral("/v0/b/tovra.appspot.com/o/") +
                                        QString::fromLatin1(QUrl::toPercentEncoding(name)) +
                                        QStringLiteral("?alt=media"),
                                    token);
    ASSERT_EQ(pdf.status, 200) << pdf.body.toStdString();
    EXPECT_TRUE(pdf.body.startsWith("%PDF-1.4"));
    // Trimmed first, since a PDF may end with a line break after its end marker.
    EXPECT_TRUE(pdf.body.trimmed().endsWith("%%EOF"));

    const Json final = {{"contract_code", "contract_code_final"}};
    ASSERT_EQ(f.client->api("POST", QStringLiteral("ekyc/v2/user/contract"), token, &final).status,
              200);
    const Json signedInfo =
        f.client->api("GET", QStringLiteral("ekyc/v2/user/info"), token).json()["data"];
    EXPECT_EQ(signedInfo["last_sign_contract"]["code"], "contract_code_final");
    // The contract code ends up in the stored file's name, as the preview path above shows, so a
    // code outside the known set is refused with 400 instead of becoming part of a path.
    const Json unknown = {{"contract_code", "../../etc"}};
    EXPECT_EQ(
        f.client->api("POST", QStringLiteral("ekyc/v2/user/contract"), token, &unknown).status,
        400);
}

TEST(SandboxEkyc, EveryContractCodeTheAppSendsIsSignedAndStored)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // Order matters here: the last code signed is the one the user information must report after
    // the loop.
    for (const char *code : {"contract_code_preview", "contract_code_preview_saving",
                             "contract_code_registration_saving", "contract_code_final",
                             "contract_code_final_saving"}) {
        SCOPED_TRACE(code);
        // An explicit null date is accepted for every one of these codes, the non-saving ones
        // included.
        const Json body = {{"contract_code", code}, {"saving_registration_date", nullptr}};
        const Reply signedReply =
            f.client->api("POST", QStringLiteral("ekyc/v2/user/contract"), token, &body);
        ASSERT_EQ(signedReply.status, 200) << signedReply.body.toStdString();
        // Here the object name comes from the signing reply itself, not from the user information
        // as in the preview test.
        const QString name =
            QString::fromStdString(signedReply.json()["data"]["url"].get<std::string>());
        const Reply pdf = f.client->get(QStringLiteral("/v0/b/tovra.appspot.com/o/") +
                                            QString::fromLatin1(QUrl::toPercentEncoding(name)) +
                                            QStringLiteral("?alt=media"),
                                        token);
        EXPECT_EQ(pdf.status, 200);
        EXPECT_TRUE(pdf.body.startsWith("%PDF-1.4"));
    }
    const Json info =
        f.client->api("GET", QStringLiteral("ekyc/v2/user/info"), token).json()["data"];
    EXPECT_EQ(info["last_sign_contract"]["code"], "contract_code_final_saving");
}

// Uses the review account because its record is still incomplete, so document fields aren't locked
// yet and a refusal can only come from the body's own content.
TEST(SandboxEkyc, RecordUpdateChangesOnlyWhatTheBodyHolds)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("review@tovra.vn"), QStringLiteral("Tovra@2026"));
    const auto record = [&] {
        return f.client->api("GET", QStringLiteral("ekyc/v1/user/info"), token).json()["data"];
    };
    // Kept as the baseline for the fields that the partial update leaves out.
    const Json before = record();
    const Json phone = {
        {"phone", "+84912345678"}, {"province_id", 79}, {"province_name", "TP. Hồ Chí Minh"}};
    ASSERT_EQ(f.client->api("POST", QStringLiteral("ekyc/v1/update_info"), token, &phone).status,
              200);
    const Json after = record();
    EXPECT_EQ(after["phone"], "+84912345678");
    EXPECT_EQ(after["province_id"], 79);
    EXPECT_EQ(after["no"], before["no"]);
    EXPECT_EQ(after["face_photo"], before["face_photo"]);
    // The v1 and v2 information routes must show the same record, so a change made through v1 is
    // visible in v2.
    EXPECT_EQ(
        f.client->api("GET", QStringLiteral("ekyc/v2/user/info"), token).json()["data"]["phone"],
        "+84912345678");

    // One refused body, with a label that names the case when its expectation fails.
    struct Case
    {
        const char *what;
        Json body;
    };
    // The first four bodies try to set fields a user doesn't control, such as the status or
    // another user's id. The next four name fields with a wrong type or form: "1990-05-12" fails
    // where "01-01-2000" would have the right order. The last is an array, not an object.
    const std::vector<Case> refused = {
        {"own status", {{"ekyc_status", "complete"}}},
        {"own code", {{"code", "FREE"}}},
        {"another user's id", {{"id", kDemoUid}}},
        {"another e-mail", {{"email", "x@tovra.vn"}}},
        {"text as number", {{"no", 79}}},
        {"id as text", {{"ward_id", "1"}}},
        {"date not day-month-year", {{"date_of_birth", "1990-05-12"}}},
        {"unknown document kind", {{"document_type", "passport"}}},
        {"not a map", Json::array({1})},
    };
    for (const auto &c : refused)
        EXPECT_EQ(
            f.client->api("POST", QStringLiteral("ekyc/v1/update_info"), token, &c.body).status,
            400)
            << c.what;
    // Shows that the refused bodies left no trace: the "complete" sent in the first case wasn't
    // stored, nor was the numeric "no".
    EXPECT_EQ(record()["ekyc_status"], "incomplete");
    EXPECT_EQ(record()["no"], before["no"]);
}

TEST(SandboxEkyc, AVerifiedRecordKeepsItsDocumentFacts)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const auto record = [&] {
        return f.client->api("GET", QStringLiteral("ekyc/v1/user/info"), token).json()["data"];
    };
    const auto update = [&](const Json &body) {
        return f.client->api("POST", QStringLiteral("ekyc/v1/update_info"), token, &body);
    };
    // The whole record is kept, because the refusals below are checked against all of it and not
    // just against the fields they name.
    const Json before = record();
    ASSERT_EQ(before["ekyc_status"], "complete");

    // Each body changes at least one document fact. The last one pairs a permitted phone change
    // with a forbidden name, and must be refused as a whole.
    for (const Json &body :
         {Json{{"full_name", "Trần Văn Khác"}}, Json{{"no", "001099000111"}},
          Json{{"date_of_birth", "01-01-2000"}}, Json{{"place_of_residence", "1 Lê Lợi"}},
          Json{{"front_image", "users/x/front.jpg"}}, Json{{"document_type", "cmnd"}},
          Json{{"phone", "+84912345678"}, {"full_name", "Trần Văn Khác"}}}) {
        SCOPED_TRACE(body.dump());
        const Reply refused = update(body);
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(refused.json()["message"],
                  "Thông tin giấy tờ đã được xác thực, không thể thay đổi");
    }
    // Comparing full records catches a partial write: if the mixed body had stored its phone
    // before the name was refused, this would fail.
    EXPECT_EQ(record(), before);
    // Nor may a bank account be held in the name that was refused.
    const Json banks =
        f.client->api("GET", QStringLiteral("deposit-withdraw/v1/banks"), token).json()["data"];
    // Indexing a const JSON array past its end is undefined, so the test stops here if there is no
    // first bank to use.
    ASSERT_FALSE(banks.empty());
    const Json bankAccount = {
        {"bank_id", banks[0]["id"]}, {"name", "Trần Văn Khác"}, {"number", "0123456789"}};
    EXPECT_EQ(
        f.client->api("POST", QStringLiteral("deposit-withdraw/v2/account"), token, &bankAccount)
            .status,
        400);

    // Contact details still change, and the document's own values may be sent again as they are.
    const Json contact = {{"phone", "+84912345678"},
                          {"address_contact", "12 Lê Lợi"},
                          {"full_name", before["full_name"]},
                          {"no", before["no"]}};
    // Sending full_name and no with their stored values passes, so the lock compares values and
    // doesn't merely reject the presence of those keys.
    ASSERT_EQ(update(contact).status, 200);
    EXPECT_EQ(record()["phone"], "+84912345678");
    EXPECT_EQ(record()["full_name"], before["full_name"]);

    // A profile change is a request for the back office: the record stays as it was.
    const Json request = {{"full_name", "Trần Văn Khác"},
                          {"phone", "+84987654321"},
                          {"email", "demo@tovra.vn"},
                          {"address_contact", "9 Hai Bà Trưng"},
                          {"province_name", "Hà Nội"},
                          {"district_name", "Ba Đình"},
                          {"ward_name", "Phúc Xá"},
                          {"front_image", ""},
                          {"back_image", ""},
                          {"province_id", 1},
                          {"district_id", 1},
                          {"ward_id", 1}};
    ASSERT_EQ(
        f.client->api("POST", QStringLiteral("ekyc/users/account-update-request"), token, &request)
            .status,
        200);
    // The request was answered with 200, yet the phone is still +84912345678 from the contact
    // update, not the +84987654321 it asked for.
    const Json afterRequest = record();
    EXPECT_EQ(afterRequest["full_name"], before["full_name"]);
    EXPECT_EQ(afterRequest["phone"], "+84912345678");
    EXPECT_EQ(afterRequest["address_contact"], "12 Lê Lợi");
}

TEST(SandboxEkyc, AppConfigurationsAnswerTheirSwitches)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    const Reply reply = f.client->api("GET", QStringLiteral("ekyc/app-configurations"), token);
    ASSERT_EQ(reply.status, 200);
    const Json data = reply.json()["data"];
    // Only the types are checked, so the switches may be turned on or off in the seed without
    // breaking this test.
    EXPECT_TRUE(data["is_9pay_enabled"].is_boolean());
    EXPECT_TRUE(data["features"].is_object());
    // The same route with an empty token gives 401: the configurations need a sign-in.
    EXPECT_EQ(f.client->api("GET", QStringLiteral("ekyc/app-configurations"), {}).status, 401);
}

// The card game's award is received once, by its owner; an account with an award waiting
// cannot be deleted, and a deleted or deactivated one signs in no more.
// Every user's awards share one collection: a user's list pages their own only, newest first.
TEST(SandboxEkyc, AUsersAwardsPageNewestFirstAndHoldNoOneElses)
{
    SandboxFixture f;
    // Signs in on each call, so one helper can list awards for either account.
    const auto list = [&](const char *email, const QString &query) {
        const QByteArray token =
            f.client->idToken(QString::fromLatin1(email), QStringLiteral("Tovra@2026"));
        return f.client->api("GET", u"promotions/rewards?"_qs + query, token).json()["data"];
    };
    std::vector<std::string> ids;
    // Dates are compared as text, which follows time order when the year comes first. "9999" sorts
    // after any present-day year, so the first award passes.
    std::string previous = "9999";
    // Eleven awards in pages of four give 4, 4, 3 and then 0 items. The fourth page shows that
    // reading past the end yields an empty list with the total still 11. The previous date carries
    // over between pages, so the order is checked across page borders as well.
    for (int page = 1; page <= 4; ++page) {
        const Json data =
            list("demo@tovra.vn", u"status=pending&limit=4&page="_qs + QString::number(page));
        EXPECT_EQ(data["total"], 11);
        EXPECT_EQ(data["items"].size(), page < 3 ? 4u : page == 3 ? 3u : 0u) << "page " << page;
        for (const Json &award : data["items"]) {
            const std::string created = award.value("created_at", std::string());
            EXPECT_LE(created, previous);
            previous = created;
            ids.push_back(award["id"]);
        }
    }
    EXPECT_EQ(ids.size(), 11u);
    // The other account's waiting award sits in the same collection and must not appear in any of
    // demo's pages.
    EXPECT_EQ(std::find(ids.begin(), ids.end(), "award_new_01"), ids.end());
    EXPECT_EQ(list("demo@tovra.vn", u"status=received&limit=10"_qs)["total"], 2);
    const Json other = list("new@tovra.vn", u"status=pending&limit=10"_qs);
    ASSERT_EQ(other["items"].size(), 1u);
    EXPECT_EQ(other["items"][0]["id"], "award_new_01");
}

// Walks one account to its end. Each step sets up the next: deletion is refused while an award
// waits, the award is received, and deletion then succeeds.
TEST(SandboxEkyc, AwardsAndTheAccountEnd)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    const Json reason = {{"reason", "Không còn nhu cầu"}};
    const Reply refused = f.client->api(
        "POST", QStringLiteral("ekyc/users/account-deletion-request"), token, &reason);
    ASSERT_EQ(refused.status, 400);
    // The reply carries a fixed identifier beside a readable message; the identifier is compared
    // exactly, the message only for being present.
    EXPECT_EQ(refused.json()["data"]["ID"], "reward_is_not_received");
    EXPECT_FALSE(refused.json()["data"]["message"].get<std::string>().empty());

    // Another user's award answers 404, as if it did not exist, rather than 403.
    EXPECT_EQ(
        f.client->api("PUT", QStringLiteral("promotions/rewards/award_demo_01"), token).status,
        404);
    const Reply award =
        f.client->api("PUT", QStringLiteral("promotions/rewards/award_new_01"), token);
    ASSERT_EQ(award.status, 200) << award.body.toStdString();
    EXPECT_EQ(award.json()["data"]["reward_unit"], "FPT");
    EXPECT_EQ(award.json()["data"]["amount"], 2);
    // Receiving is not repeatable: the second identical PUT gives 400.
    EXPECT_EQ(f.client->api("PUT", QStringLiteral("promotions/rewards/award_new_01"), token).status,
              400);

    // Sent only after the award has been received, so the 400 is due to the blank reason. Earlier,
    // the waiting award alone would have caused a refusal.
    const Json blank = {{"reason", "  "}};
    EXPECT_EQ(
        f.client->api("POST", QStringLiteral("ekyc/users/account-deletion-request"), token, &blank)
            .status,
        400);
    ASSERT_EQ(
        f.client->api("POST", QStringLiteral("ekyc/users/account-deletion-request"), token, &reason)
            .status,
        200);
    // The token issued before the deletion stops working at once, without waiting for it to
    // expire.
    EXPECT_EQ(f.client->api("GET", QStringLiteral("ekyc/v1/user/info"), token).status, 401);
    // Searches the whole serialised reply, so the check doesn't depend on where the error code is
    // nested.
    EXPECT_TRUE(f.client->signIn(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"))
                    .dump()
                    .find("USER_DISABLED") != std::string::npos);

    // Deactivation needs another account, as new can no longer sign in. It takes no body, and it
    // too ends the token already held.
    const QByteArray demo =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    ASSERT_EQ(f.client->api("POST", QStringLiteral("ekyc/users/account/deactivate"), demo).status,
              200);
    EXPECT_EQ(f.client->api("GET", QStringLiteral("ekyc/v2/user/info"), demo).status, 401);
}

// Answers and awards name their owner; nobody else reads or writes them.
TEST(SandboxEkyc, OwnedDocumentsAreTheirOwnersOnly)
{
    SandboxFixture f;
    const QByteArray owner =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    const QByteArray other =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // Writes the same document with a chosen token and a chosen owner, so that the signed-in user
    // and the user_id in the body can be varied separately. The fields use Firestore's REST form,
    // where each value is wrapped in its type.
    const auto write = [&](const QByteArray &token, const char *uid) {
        const Json fields = {{"user_id", {{"stringValue", uid}}},
                             {"answer", {{"stringValue", "Không"}}}};
        return f.client->send("PATCH", kDocs + QStringLiteral("/ekyc_answers/a1"),
                              tovra::json::writeBytes(Json{{"fields", fields}}),
                              {{"authorization", "Bearer " + token}});
    };
    // These three writes cover both sides of the rule. Demo can't create an answer in new's name,
    // new can create its own, and demo then can't take over the stored document by naming itself
    // as owner.
    EXPECT_EQ(write(other, kNewUid).status, 403);
    ASSERT_EQ(write(owner, kNewUid).status, 200);
    EXPECT_EQ(write(other, kDemoUid).status, 403);

    EXPECT_EQ(f.client->get(kDocs + QStringLiteral("/ekyc_answers/a1"), owner).status, 200);
    EXPECT_EQ(f.client->get(kDocs + QStringLiteral("/ekyc_answers/a1"), other).status, 403);
    EXPECT_EQ(
        f.client->get(kDocs + QStringLiteral("/promotion_rewards/award_new_01"), other).status,
        403);
    // A list with no readable documents may lack the "documents" key, so a missing key counts as
    // zero.
    const auto listed = [&](const QByteArray &token, const QString &collection) {
        return f.client->get(kDocs + QLatin1Char('/') + collection, token)
            .json()
            .value("documents", Json::array())
            .size();
    };
    EXPECT_EQ(listed(owner, QStringLiteral("ekyc_answers")), 1u);
    EXPECT_EQ(listed(other, QStringLiteral("ekyc_answers")), 0u);
    // Matches the award list test: 11 pending and 2 received make 13, with new's award left out.
    EXPECT_EQ(listed(other, QStringLiteral("promotion_rewards")), 13u); // the demo user's own
    const Reply query = f.client->postJson(
        kDocs + QStringLiteral(":runQuery"),
        Json{{"structuredQuery", {{"from", Json::array({{{"collectionId", "ekyc_answers"}}})}}}},
        other);
    // A query without an owner filter still returns a first entry, but one that carries no
    // document.
    EXPECT_FALSE(query.json()[0].contains("document")) << query.body.toStdString();
}

} // namespace
} // namespace tovra::sandbox::test
