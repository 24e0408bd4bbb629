/*
 * Builds the capture page and the cubit behind it. create() gathers use cases and navigators into
 * a set of callbacks, gives them to a new cubit, starts its data load and pushes the page. The
 * page keeps no capture data of its own: each stateChanged runs render(), which copies the cubit's
 * state into the kind row, the two cards and the Continue button. Taps go the other way, to the
 * cubit, the camera page, the guide or the form, and the camera page and form work on the same
 * cubit by reference.
 */
#include "features/ekyc/document_capture/ui/take_document_v2_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/ekyc/document_capture/navigation/document_capture_navigators.h"
#include "features/ekyc/document_capture/ui/document_extract_screen.h"
#include "features/ekyc/document_capture/ui/ekyc_capture_header.h"
#include "features/ekyc/document_capture/ui/take_document_camera_v2.h"
#include "features/ekyc/document_capture/ui/take_document_cubit.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_id_card.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_kind_row.h"
#include "features/ekyc/domain/document_capture_use_cases.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "features/ekyc/ekyc_injector.h"
#include "platform/camera/image_helper.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

// Puts the created object under shared ownership, so a lambda can capture it by copy and keep it
// alive as long as the lambda, or a copy of it, exists.
template<class T> std::shared_ptr<T> takeDocumentV2Make()
{
    return std::shared_ptr<T>(ekycInjector().create<T>());
}

// The use cases travel inside the callbacks that call them. The navigators and the navigation
// service are held only as raw pointers, so they must outlive the cubit that receives these
// callbacks.
TakeDocumentCubit::Deps takeDocumentV2Deps(NavigationServiceType &navigation)
{
    auto stream = takeDocumentV2Make<EkycGetStreamUserBackendUseCase>();
    auto front = takeDocumentV2Make<EkycExtractFrontUseCase>();
    auto back = takeDocumentV2Make<EkycExtractBackUseCase>();
    auto upload = takeDocumentV2Make<EkycUploadImageUseCase>();
    auto update = takeDocumentV2Make<EkycUpdateUserBackendUseCase>();
    TakeDocumentNavigator *documents = &ekycInjector().get<TakeDocumentNavigator>();
    DetectFaceNavigator *face = &ekycInjector().get<DetectFaceNavigator>();
    NavigationServiceType *shown = &navigation;
    TakeDocumentCubit::Deps deps;
    deps.recordStream = [stream] { return stream->call(); };
    deps.extractFront = [front] { return front->call(); };
    deps.extractBack = [back](account::DocumentType kind) { return back->call(kind); };
    deps.uploadImage = [upload](EkycUploadImageDto dto) { return upload->call(std::move(dto)); };
    deps.updateUserBackend = [update](account::UserBackend record) {
        return update->call(std::move(record));
    };
    deps.chooseKind = [documents](account::DocumentType kind) {
        return documents->openChooseTypeNation(kind);
    };
    deps.openGuide = [documents] { documents->openGuide(); };
    deps.toDetectFace = [face] { face->startWithPreviousIsOnboarding(); };
    // Read at each call, not once here, so a page left open over New Year reports the new year.
    deps.currentYear = [] { return QDate::currentDate().year(); };
    deps.showMessage = [shown](const QString &message) { shown->showMessageDialog(message); };
    deps.showError = [shown](std::exception_ptr error, std::function<void()> retry) {
        shown->showExceptionDialog(error, std::nullopt, i18n(QStringLiteral("Try again")),
                                   std::move(retry));
    };
    deps.setLoading = [shown](bool visible) {
        visible ? shown->showLoading() : shown->hideLoading();
    };
    deps.showSnackBar = [shown](const QString &message) { shown->showSnackBar(message); };
    deps.compressImage = [](const QString &path) { return UtilsImageHelper::compressImage(path); };
    return deps;
}

// A side counts as stored only with a non-empty path; a missing value and an empty string are the
// same here. render() uses this one test for title, status and Continue, which keeps the three in
// agreement.
bool takeDocumentV2Stored(const std::optional<QString> &path)
{
    return path && !path->isEmpty();
}

} // namespace

void TakeDocumentV2Screen::create(NavigationServiceType &navigation)
{
    auto *cubit = new TakeDocumentCubit(takeDocumentV2Deps(navigation));
    auto *screen = new TakeDocumentV2Screen(cubit, navigation);
    // Called after the constructor has connected stateChanged, so a state that arrives during or
    // after the load reaches render().
    cubit->getDataUser();
    launch(nullptr, navigation.pushPage(screen));
}

TakeDocumentV2Screen::TakeDocumentV2Screen(TakeDocumentCubit *cubit,
                                           NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_cubit(cubit), m_navigation(navigation)
{
    setObjectName(QStringLiteral("takeDocumentV2"));
    // Hands ownership to the page: the cubit is deleted with the page's children, which happens
    // after the destructor body, so that body may still use it.
    cubit->setParent(this);
    fillBackground(*this, Qt::white);
    const ThemeData &theme = ThemeModel::current();
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new TovraAppBar({.onBack = [this] { m_navigation.pop(); }}, this));
    const int side = int(SizeConfig::horizontalPadding());
    auto *scroll = new ScrollPage({.margins = QMargins(side, 0, side, 24), .spacing = 12}, this);
    root->addWidget(scroll, 1);
    QWidget *content = scroll->content();
    QVBoxLayout *column = scroll->column();
    addEkycCaptureHeader(*column, content, QStringLiteral("ekyc/take_document.svg"),
                         i18n(QStringLiteral("take_id")), i18n(QStringLiteral("take_id_detail")));
    m_kindRow = new EkycKindRow(content);
    connect(m_kindRow, &QAbstractButton::clicked, this, [this] { m_cubit->changeNationType(); });
    column->addWidget(m_kindRow);
    // The front card is made first and so stands above the back one. Each starts with its side
    // only; pictures, titles and status come from render() at the end of the constructor.
    for (const bool front : {true, false}) {
        auto *card = new EkycIdCard({.isFront = front}, content);
        card->setObjectName(front ? QStringLiteral("frontCard") : QStringLiteral("backCard"));
        // The side is captured by value because the loop variable is gone when the tap comes.
        connect(card, &QAbstractButton::clicked, this,
                [this, front] { TakeDocumentCameraV2::push(m_navigation, *m_cubit, front); });
        column->addWidget(card);
        (front ? m_front : m_back) = card;
    }
    auto *guide = new QPushButton(i18n(QStringLiteral("guide")), content);
    guide->setObjectName(QStringLiteral("guide"));
    guide->setFlat(true);
    guide->setCursor(Qt::PointingHandCursor);
    guide->setStyleSheet(theme.titleSmall.withColor(theme.primaryColor).styleSheet() +
                         QStringLiteral("QPushButton { border: none; }"));
    connect(guide, &QPushButton::clicked, this, [this] {
        EkycTracking::trackIdGuidelineClick();
        ekycInjector().get<TakeDocumentNavigator>().openGuide();
    });
    column->addWidget(guide, 0, Qt::AlignHCenter);
    // The form works on this page's cubit, so the page has to stay alive beneath it. Whether the
    // button is enabled is left to render().
    m_continue = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("continue")),
         .onPressed =
             [this] {
                 launch(nullptr,
                        m_navigation.pushPage(new DocumentExtractScreen(*m_cubit, m_navigation)));
             }},
        content);
    m_continue->setFixedHeight(48);
    column->addWidget(m_continue);
    column->addStretch(1);
    // Connected only once all widgets exist, because render() uses the row, both cards and the
    // button without a null check.
    connect(cubit, &TakeDocumentCubit::stateChanged, this, &TakeDocumentV2Screen::render);
    EkycTracking::trackScanView();
    // Draws the state the cubit already holds; the signal covers later changes only.
    render();
}

TakeDocumentV2Screen::~TakeDocumentV2Screen()
{
    // Cut the connection before closing, so that a state emitted from here on can't run render()
    // on a page that is being destroyed.
    m_cubit->disconnect(this);
    m_cubit->close();
}

void TakeDocumentV2Screen::render()
{
    const TakeDocumentState &state = m_cubit->state();
    m_kindRow->setKind(state.documentType);
    const auto &document = state.documentExtract;
    // Without an extracted document both sides fall back to no image, just like a document that
    // lacks them.
    const std::optional<QString> frontImage = document ? document->frontImage : std::nullopt;
    const std::optional<QString> backImage = document ? document->backImage : std::nullopt;
    // Builds a complete set of arguments for each redraw, so nothing from an earlier state lingers
    // on a card. For a first photo being sent, local is set, stored is empty and uploading is
    // true: the card gets the photo, its title and the uploading text. Once a stored path arrives
    // and uploading ends, the title goes and the uploaded text replaces the other.
    const auto cardArgs = [](bool front, const std::optional<QString> &local,
                             const std::optional<QString> &stored, bool uploading) {
        EkycIdCard::Args args;
        args.isFront = front;
        args.localPath = local.value_or(QString());
        args.storagePath = ekycCardStoragePath(stored.value_or(QString()));
        args.showTitle = !takeDocumentV2Stored(stored);
        args.title = i18n(front ? QStringLiteral("take_document_front")
                                : QStringLiteral("take_document_back"));
        args.uploading = uploading;
        // Uploading is tested first, so a side that is being replaced reads as uploading although
        // an older image is still stored.
        args.status = uploading                      ? i18n(QStringLiteral("ekyc_uploading"))
                      : takeDocumentV2Stored(stored) ? i18n(QStringLiteral("ekyc_uploaded"))
                                                     : QString();
        return args;
    };
    m_front->setArgs(cardArgs(true, state.frontLocalPath, frontImage, state.isUploadFront));
    m_back->setArgs(cardArgs(false, state.backLocalPath, backImage, state.isUploadBack));
    // Works on a copy of the button's current arguments, which keeps its title and press handler
    // and changes only the disabled flag.
    auto args = m_continue->args();
    // Both sides are needed: with the front stored and the back empty this is !(true && false), so
    // the button stays disabled.
    args.disabled = !(takeDocumentV2Stored(frontImage) && takeDocumentV2Stored(backImage));
    m_continue->setArgs(std::move(args));
}

} // namespace tovra::ekyc
