/*
 * Builds the dialog shown after feedback was sent: a picture, a title, two lines of thanks and two
 * buttons in one column. All of it is put together in the constructor, and the two callbacks
 * decide where each button leads.
 */
#include "features/feedback_center/ui/feedback_success_dialog.h"

#include "core/i18n.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::feedback_center {

FeedbackSuccessDialog::FeedbackSuccessDialog(std::function<void()> toHistory,
                                             std::function<void()> toHome, QWidget *parent)
    : DialogCard(16, parent)
{
    setObjectName(QStringLiteral("feedbackSuccessDialog"));
    const ThemeData &theme = ThemeModel::current();
    // With side margins of 20 each, the column is 320 - 40 = 280 wide, which leaves 60 on either
    // side of the 160 wide picture.
    setFixedWidth(320);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 16);
    column->setSpacing(8);
    auto *picture =
        new QSvgWidget(assetsDir() + QStringLiteral("/feedback_center/success.svg"), this);
    picture->setFixedSize(160, 160);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto *title = new QLabel(i18n(QStringLiteral("feedback_sent")), this);
    title->setFont(theme.titleMedium.withWeight(700).font());
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // The braced list keeps both translated strings alive for the whole loop, so the reference
    // stays valid.
    for (const QString &line :
         {i18n(QStringLiteral("feedback_thanks_1")), i18n(QStringLiteral("feedback_thanks_2"))}) {
        auto *text = new QLabel(line, this);
        text->setFont(theme.bodyMedium.font());
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
    }
    column->addSpacing(8);
    // The callback is moved into the button's closure, as it runs long after the constructor has
    // returned. It is handed to closeDialogThen() instead of being called directly, so that
    // closing the dialog and going to the history stay one step.
    auto *review = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("feedback_review")),
         .onPressed = [this, toHistory = std::move(toHistory)] { closeDialogThen(toHistory); }},
        this);
    review->setFixedHeight(48);
    column->addWidget(review);
    // toHome is passed on as it is, without closeDialogThen(). The transparent fill and primary
    // text colour set this button behind the one above.
    auto *home = new RoundedTovraButton({.title = i18n(QStringLiteral("mox_to_home")),
                                         .onPressed = std::move(toHome),
                                         .fillColor = QColor(Qt::transparent),
                                         .textColor = theme.primaryColor},
                                        this);
    home->setFixedHeight(48);
    column->addWidget(home);
}

} // namespace tovra::feedback_center
