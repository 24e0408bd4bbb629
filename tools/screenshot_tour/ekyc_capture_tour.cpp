/*
 * Plays the identity capture from start to end with a drawn card in place of a live camera. The
 * card is painted to a file, a camera provider serving that file replaces the registered one, and
 * then the pages are opened and saved one after another. The capture screen opened first owns the
 * run's state: its cubit is handed to the camera page and the confirmation form. Sheets and pages
 * above that screen are popped as the tour goes, and the screen itself leaves only in the closing
 * loop.
 */
#include "ekyc_capture_tour.h"

#include "core/registry/container.h"
#include "features/ekyc/document_capture/ui/detect_face_camera_screen.h"
#include "features/ekyc/document_capture/ui/document_extract_screen.h"
#include "features/ekyc/document_capture/ui/ekyc_identity_form.h"
#include "features/ekyc/document_capture/ui/take_document_camera_v2.h"
#include "features/ekyc/document_capture/ui/take_document_cubit.h"
#include "features/ekyc/document_capture/ui/take_document_v2_screen.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_address_contact.h"
#include "platform/camera/camera_source.h"
#include "widgets/navigation/navigation_service.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>

namespace tovra::tour {

namespace {

/// A made-up card drawn by the tour: a title band, a portrait box and text lines.
QString tourCardPicture(const QString &folder)
{
    QImage card(1200, 760, QImage::Format_RGB32);
    // Fills the whole image first, as a new QImage starts with uninitialised pixels.
    card.fill(QColor(235, 242, 250));
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, 1200, 110), QColor(47, 107, 255));
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(44);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 1200, 110), Qt::AlignCenter, QStringLiteral("CĂN CƯỚC CÔNG DÂN"));
    painter.setBrush(QColor(168, 196, 255));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(60, 170, 300, 400), 16, 16);
    painter.setBrush(QColor(47, 107, 255));
    painter.drawEllipse(QRect(140, 230, 140, 160));
    painter.setPen(Qt::black);
    font.setBold(false);
    font.setPixelSize(40);
    painter.setFont(font);
    painter.drawText(QPointF(420, 220), QStringLiteral("Số: 001099012345"));
    painter.drawText(QPointF(420, 320), QStringLiteral("Họ và tên: NGUYỄN VĂN AN"));
    painter.drawText(QPointF(420, 420), QStringLiteral("Ngày sinh: 15/08/1995"));
    painter.end();
    // The name is fixed, so a later run with the same folder writes over the earlier card.
    const QString path = QDir(folder).filePath(QStringLiteral("tour_card.png"));
    card.save(path, "PNG");
    return path;
}

} // namespace

void tourEkycCapture(NavigationService &navigation, QWidget &window, const QString &pictureFolder,
                     const std::function<void(QWidget &, const QString &, const QString &)> &save,
                     const std::function<void(int ms)> &settle)
{
    const QString picture = tourCardPicture(pictureFolder);
    // Clears the way for the tour's own provider, before the first page opens, so that pages
    // looking up a camera get the picture file. The replacement stays registered when the tour
    // ends.
    if (locator().isRegistered<CameraProvider>())
        locator().unregister<CameraProvider>();
    // The lambda holds its own copy of the path, so the provider can go on using it after this
    // function has returned.
    locator().registerSingleton<CameraProvider>(
        std::make_unique<ImageFileCameraProvider>([picture] { return picture; }));
    const int before = navigation.routeCount();

    ekyc::TakeDocumentV2Screen::create(navigation);
    settle(800);
    save(window, QStringLiteral("take_document_v2"), QStringLiteral("second generation, guide"));
    // Takes the guide off the screen; the cast below expects the capture screen itself to be on
    // top.
    navigation.pop();
    settle(300);
    save(window, QStringLiteral("take_document_v2"), QStringLiteral("second generation"));
    auto *screen = qobject_cast<ekyc::TakeDocumentV2Screen *>(
        navigation.routeContent(navigation.routeCount() - 1));
    if (!screen)
        return;
    // Borrowed from the screen. The pages pushed below use this same cubit, so the screen's route
    // has to stay on the stack until they are done.
    ekyc::TakeDocumentCubit &cubit = *screen->cubit();
    // Brings up the card-kind sheet as a route of its own, which the pop after the picture closes
    // again.
    cubit.changeNationType();
    settle(500);
    save(window, QStringLiteral("take_document_v2"), QStringLiteral("card-kind sheet"));
    navigation.pop();
    settle(300);

    ekyc::TakeDocumentCameraV2::push(navigation, cubit, true);
    settle(1200);
    save(window, QStringLiteral("take_document_camera"), QStringLiteral("front, picture file"));
    // Only the camera page can take a picture, so the cast guards this second shot; the pop after
    // it runs either way and clears the page.
    if (auto *camera = qobject_cast<ekyc::TakeDocumentCameraV2 *>(
            navigation.routeContent(navigation.routeCount() - 1))) {
        camera->takePicture();
        settle(600);
        save(window, QStringLiteral("take_document_camera"), QStringLiteral("picture held"));
    }
    navigation.pop();
    settle(300);

    auto form = navigation.pushPage(new ekyc::DocumentExtractScreen(cubit, navigation));
    settle(800);
    save(window, QStringLiteral("document_extract"), QStringLiteral("confirmation form"));
    // Drives the cubit directly, with no field typed in by the tour, so that going on brings out
    // the marks on the missing fields.
    cubit.updateEnableContinueButton();
    cubit.next();
    settle(400);
    save(window, QStringLiteral("document_extract"), QStringLiteral("missing fields marked"));
    if (auto *page = qobject_cast<ekyc::DocumentExtractScreen *>(
            navigation.routeContent(navigation.routeCount() - 1))) {
        // The sheet opens over the form, and the pop inside this block closes the sheet alone; the
        // form stays below the face page until the end.
        page->form()->address()->openSelector(ekyc::EkycInformationAddressContact::Level::province);
        settle(1200);
        save(window, QStringLiteral("document_extract"), QStringLiteral("province sheet"));
        navigation.pop();
        settle(300);
    }

    auto face = navigation.presentPage(new ekyc::DetectFaceCameraScreen(navigation, {}));
    settle(1200);
    save(window, QStringLiteral("detect_face_camera"), QStringLiteral("face, picture file"));
    // By now the capture screen, the form and the face page are stacked up; the loop drops them
    // down to the count taken at entry.
    while (navigation.routeCount() > before)
        navigation.pop();
    settle(200);
}

} // namespace tovra::tour
