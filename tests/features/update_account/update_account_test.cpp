/*
 * Checks the account update form from three sides: the JSON body built from its parameters, the
 * first message given for a form that does not pass, and the screen's texts in both languages. The
 * first two work on plain values, without a screen or an injector. The screen test runs the
 * feature's injector before it builds the screen and resets it at the end, so that the
 * registration does not outlast the test.
 */
#include "features/update_account/data/update_account_params.h"
#include "features/update_account/ui/update_account_change_notifier.h"
#include "features/update_account/ui/update_account_screen.h"
#include "features/update_account/update_account_injector.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/shown_language.h"

#include <gtest/gtest.h>

namespace tovra::update_account {
namespace {

TEST(UpdateAccountParams, TwelveKeysInOrderWithNumbersForTheIdsAndEmptyTexts)
{
    const UpdateAccountParams params{.fullName = QStringLiteral("Nguyễn Văn An "),
                                     .phone = QStringLiteral("0912345678"),
                                     .email = QStringLiteral("an@tovra.vn"),
                                     .addressContact = QStringLiteral("12 Lê Lợi"),
                                     .province = {.id = 79, .name = QStringLiteral("TP HCM")},
                                     .district = {.id = 760, .name = QStringLiteral("Quận 1")},
                                     .ward = {.id = 26734, .name = QStringLiteral("Bến Nghé")}};
    // ordered_json keeps the order of insertion, so the loop below sees the keys as toMap() wrote
    // them. The default nlohmann::json would sort them and hide a changed order.
    const nlohmann::ordered_json body = params.toMap();
    std::vector<std::string> keys;
    for (const auto &[key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"full_name", "phone", "email", "address_contact",
                                              "province_id", "province_name", "district_id",
                                              "district_name", "ward_id", "ward_name",
                                              "front_image", "back_image"}));
    EXPECT_TRUE(body["province_id"].is_number_integer());
    EXPECT_EQ(body["ward_id"], 26734);
    EXPECT_EQ(body["full_name"], "Nguyễn Văn An ") << "taken as typed";
    // Neither image is set in params, yet both keys are written, as empty strings rather than as
    // null.
    EXPECT_EQ(body["front_image"], "");
    EXPECT_EQ(body["back_image"], "");
}

TEST(UpdateAccountForm, TheFirstFailingCheckNamesItsMessage)
{
    // Passes as it stands, so a case below that changes one field of a copy gets the message of
    // that field alone.
    const UpdateAccountForm complete{.phone = QStringLiteral("0912345678"),
                                     .email = QStringLiteral("an@tovra.vn"),
                                     .fullName = QStringLiteral("An"),
                                     .addressContact = QStringLiteral("12 Lê Lợi"),
                                     .province = account::Location{.id = 1},
                                     .district = account::Location{.id = 2},
                                     .ward = account::Location{.id = 3}};
    EXPECT_EQ(updateAccountRefusal(complete), std::nullopt);
    // Changes a fresh copy of the complete form, so no case sees the change of another. "passes"
    // stands for no refusal, which lets both outcomes be compared as text.
    const auto with = [&](auto change) {
        UpdateAccountForm form = complete;
        change(form);
        return updateAccountRefusal(form).value_or(QStringLiteral("passes"));
    };
    // Several fields are wrong at once here, so the message also shows that the province is
    // checked before them.
    EXPECT_EQ(with([](UpdateAccountForm &f) { f = {}; }), QStringLiteral("Province invalid"));
    EXPECT_EQ(with([](UpdateAccountForm &f) { f.district.reset(); }),
              QStringLiteral("District invalid"));
    EXPECT_EQ(with([](UpdateAccountForm &f) { f.ward.reset(); }), QStringLiteral("Ward invalid"));
    EXPECT_EQ(with([](UpdateAccountForm &f) { f.addressContact.clear(); }),
              QStringLiteral("Address contact invalid"));
    EXPECT_EQ(with([](UpdateAccountForm &f) { f.addressContact = QStringLiteral("  "); }),
              QStringLiteral("passes"))
        << "blanks are not empty";
    // In turn: no dot in the domain, a blank inside the address, and an empty address.
    for (const char *email : {"an@tovra", "a n@tovra.vn", ""})
        EXPECT_EQ(with([&](UpdateAccountForm &f) { f.email = QString::fromLatin1(email); }),
                  QStringLiteral("Email invalid"))
            << email;
    EXPECT_EQ(with([](UpdateAccountForm &f) { f.fullName.clear(); }),
              QStringLiteral("Fullname invalid"));
    for (const char *phone : {"+84912345678", "84912345678", "0312345678"})
        EXPECT_EQ(with([&](UpdateAccountForm &f) { f.phone = QString::fromLatin1(phone); }),
                  QStringLiteral("passes"))
            << phone;
    // The first has ten digits but a 2 after the zero, the second is one digit short, and the
    // third has the right digits but its blanks are not stripped before the check.
    for (const char *phone : {"0212345678", "091234567", "091 234 5678"})
        EXPECT_EQ(with([&](UpdateAccountForm &f) { f.phone = QString::fromLatin1(phone); }),
                  QStringLiteral("Phone invalid"))
            << phone;
}

TEST(UpdateAccountScreen, TheFormSpeaksTheChosenLanguage)
{
    test::runTask(UpdateAccountInjector().initDI());
    test::RecordingNavigation navigation;
    account::UserBackend record;
    record.fullName = QStringLiteral("Nguyen Van An");
    record.phone = QStringLiteral("0912345678");
    test::expectBothLanguages({
        {"update account",
         [&] { return std::make_unique<UpdateAccountScreen>(navigation, record); }},
    });
    test::runTask(UpdateAccountInjector().resetDI());
}

} // namespace
} // namespace tovra::update_account
