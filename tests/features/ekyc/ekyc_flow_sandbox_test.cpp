/*
 * Takes one signed-in user through verification, using the use cases that the eKYC container
 * resolves and the documents of a sandbox session. The gate refuses the user at first, confirming
 * makes the record pending, and moving the session's clock makes it complete, after which the same
 * gate check passes. The document client has to be installed before the container is set up, and
 * both are taken down at the end.
 */
#include "ekyc_core_fakes.h"

#include "core/registry/container.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/question/data/ekyc_firestore_data_source.h"
#include "features/ekyc/question/ekyc_question_injector.h"
#include "features/ekyc/ui/gate/ekyc_helper.h"
#include "platform/firestore/document_client.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <gtest/gtest.h>

#include <QTest>

namespace tovra::ekyc {
namespace {

// A user who has not verified yet confirms the verification: the record is pending, the
// review completes it, and the gate then lets money and trading through.
TEST(EkycFlowSandbox, ConfirmedVerificationOpensTheGateOnceReviewed)
{
    tovra::test::SandboxSession session;
    session.signIn(QStringLiteral("new@tovra.vn"));
    setEkycDocumentClient(
        [&session]() -> firestore::DocumentClient & { return session.documents(); });
    tovra::test::runTask(EkycInjector().initDI());
    Container &c = ekycInjector();

    const account::UserInfoV2 before = tovra::test::runTask(c.create<GetUserInfoUseCase>()->call());
    test::GateNavigation navigation;
    EXPECT_FALSE(checkEkycCondition(before, navigation, [] {}));

    const account::UserBackend loaded =
        tovra::test::runTask(c.create<EkycGetUserBackendUseCase>()->call());
    EXPECT_EQ(loaded.ekycStatus, EkycStatus::incomplete);
    tovra::test::runTask(c.create<EkycConfirmCompleteUseCase>()->call());
    // The use case called here reads the held record without a task, so its change is polled for
    // up to 10 seconds instead of being expected as soon as the confirmation returns.
    EXPECT_TRUE(QTest::qWaitFor(
        [&c] {
            return c.create<EkycCurrentUserBackendUseCase>()->call()->ekycStatus ==
                   EkycStatus::pending;
        },
        10000))
        << "the confirmed record never reached the held one";
    EXPECT_EQ(tovra::test::runTask(c.create<EkycGetUserBackendUseCase>()->call()).ekycStatus,
              EkycStatus::pending);

    session.shiftClock(3500);
    EXPECT_EQ(tovra::test::runTask(c.create<EkycGetUserBackendUseCase>()->call()).ekycStatus,
              EkycStatus::complete);
    const account::UserInfoV2 after = tovra::test::runTask(c.create<GetUserInfoUseCase>()->call());
    EXPECT_TRUE(checkEkycCondition(after, navigation, [] {}));

    tovra::test::runTask(EkycInjector().resetDI());
    c.resetLazySingleton<EkycFirestoreDataSource>();
    // The installed function captures session by reference, so it is replaced before session goes
    // out of scope.
    setEkycDocumentClient({});
}

} // namespace
} // namespace tovra::ekyc
