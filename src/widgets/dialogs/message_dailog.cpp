/*
 * Shows a fixed picture, a centred message and one button. The button hands m_onPressed to
 * closeDialogThen, so the callback is tied to the press and not to other ways of closing.
 */
#include "widgets/dialogs/message_dailog.h"

#include "core/i18n.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/dialogs/dialog_parts.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace tovra {

// The card's background must be known to the base class, so the theme is read in the initialiser
// list, before the local reference below exists.
MessageDailog::MessageDailog(const QString &message, std::function<void()> onPressed,
                             const std::optional<QString> &titleButton, QWidget *parent)
    : DialogCard(8, parent, ThemeModel::current().scaffoldBackgroundColor)
    , m_onPressed(std::move(onPressed))
{
    const ThemeData &theme = ThemeModel::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 24, 16, 16);
    layout->setSpacing(16);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    const QPixmap pixmap(assetsDir() + QStringLiteral("/images/buysell/ic_empty_passcode.png"));
    // The image is fitted inside 128 by 128 without distortion, so 256 by 128 becomes 128 by 64.
    // The label's fixed square keeps the layout the same whatever the proportions.
    picture->setPixmap(pixmap.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setFixedSize(128, 128);
    layout->addWidget(picture, 0, Qt::AlignHCenter);

    layout->addWidget(makeDialogLabel(message, QStringLiteral("message"),
                                      theme.bodyMedium.withColor(theme.unselectedWidgetColor), this,
                                      true));

    m_button = makeDialogRoundedButton(
        titleButton.value_or(i18n(QStringLiteral("ok"))), [this] { closeDialogThen(m_onPressed); },
        this);
    layout->addWidget(m_button);
}

} // namespace tovra
