/*
 * Builds the invitation summary once, in the constructor, and picks one of three forms: nothing at
 * all, a single tappable hint when nobody was invited yet, or two equal columns with a count and a
 * button. The callbacks are moved into the widgets that fire them, and new figures need a new
 * widget.
 */
#include "features/ekyc/campaign/ui/achivement_overview.h"

#include "core/i18n.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

// Stacks icon, title, count and button for one figure. `name` becomes the count label's object
// name and, with "Button" added, the button's: "achievementTotal" gives "achievementTotalButton".
// Code that finds these widgets by name depends on both.
QWidget *achievementColumn(const QString &icon, const QString &titleKey, qint64 count,
                           const QString &buttonKey, const QString &name,
                           std::function<void()> action, QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(referralIcon(icon, 36, column), 0, Qt::AlignHCenter);
    auto *title = referralLabel(i18n(titleKey), 13, 400, referralMuted(), column);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto *value = referralLabel(i18n(QStringLiteral("referral_friend_count"),
                                     {{QStringLiteral("count"), QString::number(count)}}),
                                18, 700, referralText(), column);
    value->setObjectName(name);
    value->setAlignment(Qt::AlignCenter);
    layout->addWidget(value);
    auto *button = new RoundedTovraButton(
        {.title = i18n(buttonKey), .onPressed = std::move(action), .padding = QMargins(8, 8, 8, 8)},
        column);
    button->setObjectName(name + QStringLiteral("Button"));
    layout->addWidget(button);
    return column;
}

} // namespace

AchivementOverview::AchivementOverview(std::function<void()> onList, std::function<void()> onReward,
                                       std::optional<MyAchievement> achievement, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // Without an achievement no child is added, and the zero height keeps the empty widget from
    // taking up height in its parent's layout.
    if (!achievement) {
        setFixedHeight(0);
        return;
    }
    // With nobody invited, `onList` takes the tap and `onReward` is not used; the return keeps the
    // columns below from using a moved-from callback.
    if (achievement->totalInvite == 0) {
        auto *empty = new TapArea(std::move(onList), this);
        empty->setObjectName(QStringLiteral("achievementEmpty"));
        auto *column = new QVBoxLayout(empty);
        column->setContentsMargins(0, 8, 0, 8);
        column->addWidget(referralIcon(QStringLiteral("icons/send.svg"), 40, empty), 0,
                          Qt::AlignHCenter);
        auto *text = referralLabel(i18n(QStringLiteral("have_no_invitation")), 14, 400,
                                   referralMuted(), empty);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        layout->addWidget(empty);
        return;
    }
    // Stretch 1 on both columns shares the width evenly. With 5 invited and 2 successful, the left
    // shows 5 and its button calls `onList`, the right shows 2 and calls `onReward`.
    layout->addWidget(
        achievementColumn(QStringLiteral("icons/invite_badge.svg"), QStringLiteral("invited"),
                          achievement->totalInvite, QStringLiteral("view_list"),
                          QStringLiteral("achievementTotal"), std::move(onList), this),
        1);
    layout->addWidget(
        achievementColumn(QStringLiteral("icons/invite_gift.svg"),
                          QStringLiteral("success_invitation"), achievement->successfulInvite,
                          QStringLiteral("view_reward"), QStringLiteral("achievementSuccessful"),
                          std::move(onReward), this),
        1);
}

} // namespace tovra::ekyc
