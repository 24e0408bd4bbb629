/*
 * Builds a static list of two tappable rows, one for changing the PIN and one for the terms, under
 * an app bar with a back action. The screen keeps no state: each callback is moved into the row or
 * bar that fires it, and the caller decides where it leads. Both rows come from one helper, so
 * they share height, arrow and click handling.
 */
#include "features/totp/ui/screen/totp_manage_screen.h"

#include "core/i18n.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_style.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "widgets/theme/fill_background.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::totp {

namespace {

/// One row of the list: the title at the left, the arrow at the right edge.
QPushButton *totpManageRow(const QString &title, const QString &objectName,
                           std::function<void()> action)
{
    auto *row = new QPushButton;
    row->setObjectName(objectName);
    // The button has no text of its own, since the title sits in a child label, so assistive tools
    // need the name set here.
    row->setAccessibleName(title);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(52);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *label = totpLabel(title, totpTextStyle(14), Qt::AlignLeft | Qt::AlignVCenter);
    auto *arrow = totpLabel(QStringLiteral("›"), totpTextStyle(16),
                            Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("totpManageArrow"));
    // The labels lie on top of the button. Letting the mouse pass through them makes the whole row
    // act as one click target.
    for (QLabel *part : {label, arrow})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(label, 1);
    line->addWidget(arrow);
    QObject::connect(row, &QPushButton::clicked, row, [action = std::move(action)] {
        // Calling an empty std::function throws, so a row built without an action ignores the
        // click.
        if (action)
            action();
    });
    return row;
}

} // namespace

TotpManageScreen::TotpManageScreen(std::function<void()> onChangePin, std::function<void()> onRules,
                                   std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *list = new QWidget;
    fillBackground(*list, theme.scaffoldBackgroundColor);
    auto *column = new QVBoxLayout(list);
    const int padding = totpPadding();
    column->setContentsMargins(padding, 8, padding, 8);
    column->setSpacing(0);
    column->addWidget(totpManageRow(i18n(QStringLiteral("totp_change_pin")),
                                    QStringLiteral("totpChangePin"), std::move(onChangePin)));
    auto *divider = new QWidget;
    // With the column spacing at 0, this one-pixel widget is all that separates the two rows.
    divider->setFixedHeight(1);
    fillBackground(*divider, theme.dividerColor);
    column->addWidget(divider);
    column->addWidget(totpManageRow(i18n(QStringLiteral("totp_terms")), QStringLiteral("totpTerms"),
                                    std::move(onRules)));
    // Takes up the spare height, so the rows stay together at the top.
    column->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(
        new TotpAppBar(i18n(QStringLiteral("totp_manage_title")), false, std::move(onBack)), list));
}

} // namespace tovra::totp
