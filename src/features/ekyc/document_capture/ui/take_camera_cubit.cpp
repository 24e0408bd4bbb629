/*
 * Carries the two prompts a camera page may need: the way to the system settings when the camera
 * cannot start, and a dialog for a missing picture. The first is a task the caller awaits, the
 * second is launched and left to run. The dialog returns no choice, so both of its buttons simply
 * close it.
 */
#include "features/ekyc/document_capture/ui/take_camera_cubit.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/document_capture/ui/ekyc_camera_prompt.h"
#include "features/ekyc/question/ui/ekyc_animation_circle.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

TakeCameraCubit::TakeCameraCubit(NavigationServiceType &navigation, QObject *parent)
    : QObject(parent), m_navigation(navigation)
{}

QCoro::Task<> TakeCameraCubit::openSettings()
{
    // Taken into a local so that the coroutine reads no member of this object once it is waiting.
    NavigationServiceType &navigation = m_navigation;
    co_await ekycOpenCameraSettings(navigation);
}

void TakeCameraCubit::openTakeImageFailure()
{
    // Returns at once while the dialog is still open; the caller gets no word of its closing. The
    // dialog is created without a parent and handed to the navigation service.
    launch(this, m_navigation.showDialogPage(new TakeImageFailure));
}

TakeImageFailure::TakeImageFailure(QWidget *parent) : DialogCard(12, parent)
{
    setObjectName(QStringLiteral("TakeImageFailure"));
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 20);
    column->setSpacing(12);
    auto *top = new QHBoxLayout;
    // The stretch takes the free width and pushes the close button to the right edge.
    top->addStretch(1);
    auto *close =
        new AppBarBackButton(QColor(palette::kTextStrong), this, AppBarBackButton::Kind::close);
    close->setObjectName(QStringLiteral("takeImageFailureClose"));
    connect(close, &QAbstractButton::clicked, this, [this] { closeDialog(); });
    top->addWidget(close);
    column->addLayout(top);
    column->addWidget(new EkycAnimationCircle(QStringLiteral("ekyc/take_document.svg"),
                                              QMarginsF(8, 8, 8, 8), this),
                      0, Qt::AlignHCenter);
    auto *title = new QLabel(i18n(QStringLiteral("take_image_failure_title")), this);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(theme.titleMedium.withWeight(700).styleSheet());
    column->addWidget(title);
    auto *text = new QLabel(i18n(QStringLiteral("take_image_failure_text")), this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(theme.bodyMedium.styleSheet());
    column->addWidget(text);
    auto *ok = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("ok")), .onPressed = [this] { closeDialog(); }}, this);
    ok->setMinimumHeight(48);
    column->addWidget(ok);
}

} // namespace tovra::ekyc
