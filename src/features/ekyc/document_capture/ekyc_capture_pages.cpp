/*
 * Builds the three capture pages and binds them to their routes. Each builder looks up the
 * navigation service and the page's navigator, wraps use cases and dialogs in callbacks, and gives
 * these to a notifier that is then handed to the screen. The notifiers thus reach the registry's
 * classes mostly through plain functions. Services and navigators are borrowed, while use cases
 * are shared with the callbacks that need them.
 */
#include "features/ekyc/document_capture/ekyc_capture_pages.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/ekyc/document_capture/ekyc_capture_routes.h"
#include "features/ekyc/document_capture/navigation/document_capture_navigators.h"
#include "features/ekyc/document_capture/ui/detect_face_camera_screen.h"
#include "features/ekyc/document_capture/ui/detect_face_notifier.h"
#include "features/ekyc/document_capture/ui/detect_face_screen.h"
#include "features/ekyc/document_capture/ui/document_information_notifier.h"
#include "features/ekyc/document_capture/ui/document_information_screen.h"
#include "features/ekyc/document_capture/ui/take_document_notifier.h"
#include "features/ekyc/document_capture/ui/take_document_screen.h"
#include "features/ekyc/domain/document_capture_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

#include <QPointer>

namespace tovra::ekyc {

namespace {

// Gives shared ownership, so that copies of a callback can hold the same use case.
template<class T> std::shared_ptr<T> ekycCaptureMake()
{
    return std::shared_ptr<T>(ekycInjector().create<T>());
}

NavigationServiceType &ekycCaptureNavigation()
{
    return locator().get<NavigationServiceType>();
}

// Only whether the check passed matters, not what it answered.
QCoro::Task<> ekycCheckFace(std::shared_ptr<EkycDetectFaceUseCase> detect, QString address)
{
    // `detect` is a by-value parameter, so the coroutine frame keeps the use case alive until the
    // check ends, even if the callback that started it is gone.
    auto checking = detect->call(std::move(address));
    // The answer is dropped; a failed check reaches the awaiting caller as an exception.
    co_await std::move(checking);
}

// A route opened without an argument counts as not coming from the account.
QWidget *buildTakeDocumentScreen(const std::optional<bool> &fromAccount)
{
    NavigationServiceType *navigation = &ekycCaptureNavigation();
    TakeDocumentNavigator *navigator = &ekycInjector().get<TakeDocumentNavigator>();
    // The pointer to the records use case is a temporary that ends with this statement; the
    // notifier keeps only what `call` returned.
    auto *notifier = new TakeDocumentNotifier(
        {.navigator = navigator,
         .records = ekycCaptureMake<EkycGetStreamUserBackendUseCase>()->call(),
         .fromAccount = fromAccount.value_or(false),
         .closePage = [navigation] { navigation->pop(); },
         .showMessage = [navigation](QString message) { navigation->showMessageDialog(message); }});
    return new TakeDocumentScreen(
        notifier, [navigator] { navigator->openGuide(); }, [navigation] { navigation->pop(); });
}

QWidget *buildDetectFaceScreen()
{
    NavigationServiceType *navigation = &ekycCaptureNavigation();
    // Borrowed by address from the registry. The callbacks below keep the plain pointer, so the
    // navigator must stay registered for as long as they can run.
    DetectFaceNavigator *navigator = &ekycInjector().get<DetectFaceNavigator>();
    auto upload = ekycCaptureMake<EkycUploadImageUseCase>();
    auto detect = ekycCaptureMake<EkycDetectFaceUseCase>();
    auto update = ekycCaptureMake<EkycUpdateUserBackendUseCase>();
    DetectFaceNotifier::Deps deps;
    // Called once while the page is being built; the notifier receives the result, not the use
    // case.
    deps.currentRecord = ekycCaptureMake<EkycCurrentUserBackendUseCase>()->call();
    // Capturing the shared pointer by value lets the use case live as long as the callback, well
    // past the end of this builder.
    deps.uploadImage = [upload](EkycUploadImageDto dto) { return upload->call(std::move(dto)); };
    // Goes through `ekycCheckFace` so that the notifier gets a task without a value, whatever the
    // use case answers.
    deps.detectFace = [detect](QString address) {
        return ekycCheckFace(detect, std::move(address));
    };
    deps.updateUserBackend = [update](account::UserBackend record) {
        return update->call(std::move(record));
    };
    deps.toAnswersQuestion = [navigator] { navigator->toAnswersQuestion(); };
    deps.backToOnboarding = [navigator] { navigator->backToOnboarding(); };
    deps.showMessage = [navigation](QString message, QString button, std::function<void()> action) {
        navigation->showMessageDialog(message, button, std::move(action));
    };
    deps.showError = [navigation](std::exception_ptr error) {
        navigation->showExceptionDialog(error);
    };
    deps.setLoading = [navigation](bool shown) {
        // One flag drives both calls, so each `true` from the notifier needs a later `false` to
        // hide the indicator.
        shown ? navigation->showLoading() : navigation->hideLoading();
    };
    deps.showSnackBar = [navigation](QString message) { navigation->showSnackBar(message); };
    auto *notifier = new DetectFaceNotifier(std::move(deps));
    // The camera page has its own lifetime and may report a photo after the notifier is deleted;
    // the guarded pointer is null by then.
    const QPointer<DetectFaceNotifier> holder(notifier);
    const auto openCamera = [navigation, holder] {
        launchRoute(nullptr, navigation->presentPage(
                                 new DetectFaceCameraScreen(*navigation, [holder](QString path) {
                                     // A photo that arrives too late is dropped.
                                     if (holder)
                                         holder->usePhoto(std::move(path));
                                 })));
    };
    return new DetectFaceScreen(notifier, openCamera, [navigation] { navigation->pop(); });
}

QWidget *buildDocumentInformationScreen(DocumentExtractV2 document)
{
    // Fetched as a pointer so that the lambdas can copy it; capturing a local reference variable
    // by reference would tie them to this call.
    NavigationServiceType *navigation = &ekycCaptureNavigation();
    DocumentInformationNavigator *navigator = &ekycInjector().get<DocumentInformationNavigator>();
    auto update = ekycCaptureMake<EkycUpdateUserBackendUseCase>();
    DocumentInformationNotifier::Deps deps;
    deps.currentRecord = ekycCaptureMake<EkycCurrentUserBackendUseCase>()->call();
    deps.updateUserBackend = [update](account::UserBackend record) {
        return update->call(std::move(record));
    };
    deps.toDetectFace = [navigator] { navigator->toDetectFace(); };
    deps.backToOnboarding = [navigator] { navigator->backToOnboarding(); };
    // A function rather than a number, so the year is read when it is needed and stays right if
    // the page is open across New Year.
    deps.currentYear = [] { return QDate::currentDate().year(); };
    deps.showMessage = [navigation](QString message) { navigation->showMessageDialog(message); };
    // `retry` comes from the notifier, which alone knows the failed step; here it is only joined
    // to the translated caption.
    deps.showError = [navigation](std::exception_ptr error, std::function<void()> retry) {
        navigation->showExceptionDialog(error, std::nullopt, i18n(QStringLiteral("Try again")),
                                        std::move(retry));
    };
    deps.setLoading = [navigation](bool shown) {
        shown ? navigation->showLoading() : navigation->hideLoading();
    };
    deps.showSnackBar = [navigation](QString message) { navigation->showSnackBar(message); };
    // The document is moved into the notifier, so `document` must not be read after this.
    return new DocumentInformationScreen(
        new DocumentInformationNotifier(std::move(document), std::move(deps)), *navigation);
}

} // namespace

// Stores builders only: the registry lookups sit inside them, so none happens during registration.
void registerEkycCapturePages(RouteTable &table)
{
    table.registerPage(kEkycTakeDocumentRoute, buildTakeDocumentScreen);
    table.registerPage(kEkycDetectFaceRoute, []() -> QWidget * { return buildDetectFaceScreen(); });
    // The argument arrives by reference and the builder takes it by value, so the page edits its
    // own copy and leaves the route's argument unchanged.
    table.registerPage(kEkycDocumentInformationRoute,
                       [](const DocumentExtractV2 &argument) -> QWidget * {
                           return buildDocumentInformationScreen(argument);
                       });
}

// Uses static functions only, so it can be called with no capture page open. A new notifier that
// keeps values beyond its page needs its own line here.
void clearEkycCaptureValues()
{
    TakeDocumentNotifier::clear();
    DocumentInformationNotifier::clear();
    DetectFaceNotifier::reset();
}

} // namespace tovra::ekyc
