#include "ekyc_core_fakes.h"

#include "core/registry/container.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/question/data/ekyc_firestore_data_source.h"
#include "features/ekyc/question/ekyc_question_registry.h"
#include "features/ekyc/ui/gate/ekyc_helper.h"
#include "platform/api/api_manager_v2.h"
#include "platform/firestore/document_client.h"
#include "platform/identity/identity_client.h"
#include "platform/net/http_transport.h"
#include "platform/preferences_store.h"
#include "platform/storage/file_secure_store.h"
#include "sandbox_server.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/run_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovra::ekyc {
namespace {

// A user who has not verified yet confirms the verification: the record is pending, the
// review completes it, and the gate then lets money and trading through.
TEST(EkycFlowSandbox, ConfirmedVerificationOpensTheGateOnceReviewed)
{
    QTemporaryDir data;
    QTemporaryDir device;
    sandbox::SandboxServer server({.port = 0, .ntpPort = 0, .dataDir = data.path(), .testControls = true});
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    if (!appFlavor())
        setAppFlavor(FlavorType::prod);
    qputenv("TOVRA_BACKEND_URL", (server.baseUrl() + QStringLiteral("/api/")).toUtf8());
    Config::reloadSettings();
    auto secure = std::make_shared<FileSecureStore>(device.path());
    IdentityClient identity(IdentityEndpoints{server.baseUrl() + QStringLiteral("/identitytoolkit.googleapis.com/v1/"),
                                              server.baseUrl() + QStringLiteral("/securetoken.googleapis.com/v1/token"),
                                              QStringLiteral("test-key")},
                            tovra::test::runTask(PreferencesStore::create(secure)));
    tovra::test::runTask(identity.signInWithEmailAndPassword(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026")));
    IdentityClient *client = &identity;
    const auto idToken = [client](bool force) -> QCoro::Task<QString> { co_return co_await client->idToken(force); };
    ApiManagerV2::shared().setEnvironment(ApiEnvironment{idToken, [] { return QString(); }, QStringLiteral("1.0.0"), 1});
    firestore::DocumentClient documents(
        firestore::DocumentEndpoints{server.baseUrl() + QStringLiteral("/v1/projects/tovra/databases/(default)/documents"),
                                     QStringLiteral("ws://127.0.0.1:%1/listen").arg(server.port())},
        idToken);
    setEkycDocumentClient([&documents]() -> firestore::DocumentClient & { return documents; });
    tovra::test::runTask(EkycInjector().initDI());
    Container &c = ekycInjector();

    const UserInfoV2 before = tovra::test::runTask(c.create<GetUserInfoUseCase>()->call());
    test::GateNavigation navigation;
    EXPECT_FALSE(checkEkycCondition(before, navigation, [] {}));

    const UserBackend loaded = tovra::test::runTask(c.create<EkycGetUserBackendUseCase>()->call());
    EXPECT_EQ(loaded.ekycStatus, EkycStatus::incomplete);
    tovra::test::runTask(c.create<EkycConfirmCompleteUseCase>()->call());
    tovra::test::runTask(tovra::test::sleepFor(1200));
    EXPECT_EQ(c.create<EkycCurrentUserBackendUseCase>()->call()->ekycStatus, EkycStatus::pending);
    EXPECT_EQ(tovra::test::runTask(c.create<EkycGetUserBackendUseCase>()->call()).ekycStatus, EkycStatus::pending);

    net::HttpRequest shift;
    shift.method = "POST";
    shift.url = QUrl(server.baseUrl() + QStringLiteral("/__sandbox/clock"));
    shift.headers.append({QStringLiteral("content-type"), QStringLiteral("application/json")});
    shift.body = QByteArray(R"({"shiftMs": 3500})");
    (void)tovra::test::runTask(net::send(shift));
    EXPECT_EQ(tovra::test::runTask(c.create<EkycGetUserBackendUseCase>()->call()).ekycStatus, EkycStatus::complete);
    const UserInfoV2 after = tovra::test::runTask(c.create<GetUserInfoUseCase>()->call());
    EXPECT_TRUE(checkEkycCondition(after, navigation, [] {}));

    tovra::test::runTask(EkycInjector().resetDI());
    c.resetLazySingleton<EkycFirestoreDataSource>();
    setEkycDocumentClient({});
    server.stop();
    qunsetenv("TOVRA_BACKEND_URL");
    Config::reloadSettings();
}

} // namespace
} // namespace tovra::ekyc
