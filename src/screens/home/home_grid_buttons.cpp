/*
 * Lays out the home's shortcuts in a grid on a rounded panel and turns their clicks into actions.
 * Invite, gift and education go to the holder as events; savings asks a gate and then calls the
 * navigator directly; the daily challenge and an optional contest button come from hooks in Args.
 * The constructor fixes the column count, collects the cells and places them once, while resizing
 * only changes their height. The badge and the rate chip are updated later from outside.
 */
#include "screens/home/home_grid_buttons.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "screens/home/home_bloc.h"
#include "screens/home/home_navigator.h"
#include "screens/home/home_shortcut.h"
#include "screens/screen_injector.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tovra::screens {

namespace {

constexpr int kRowSpacing = 20;

/// The fixed-term plan's yearly rate in whole percent, as the plans last loaded say: a rate
/// with decimals is cut toward zero, so that the chip does not turn from "6%" to "6,5%".
QString homeRateChip()
{
    using saving_product::SavingRateConfig;
    return QString::number(qint64(std::trunc(SavingRateConfig::fixedInterestRate))) +
           i18n(QStringLiteral("home_rate_per_year"));
}

} // namespace

HomeGridButtons::HomeGridButtons(HomeBloc &bloc, int badgeNumber, Args args, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_args(std::move(args))
{
    setObjectName(QStringLiteral("HomeGridButtons"));
    const bool tall = SizeConfig::is4KResolution();
    // The column count and the width-to-height ratio belong together: five columns have cells
    // wider than tall, four have square ones. Both are chosen once, so a later change of the
    // resolution does not rearrange the grid.
    m_columns = tall ? 5 : 4;
    m_aspect = tall ? 1.3 : 1.0;
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(12, 16, 12, 16);
    m_grid->setVerticalSpacing(kRowSpacing);
    m_grid->setHorizontalSpacing(4);

    auto *invite = new HomeShortcut({.icon = QStringLiteral("icons/home/invite_friend.svg"),
                                     .label = i18n(QStringLiteral("invite_friend"))},
                                    this);
    connect(invite, &QAbstractButton::clicked, this, [this] { m_bloc.add(HomeToInviteMeEvent{}); });
    m_gift = new HomeShortcut({.icon = QStringLiteral("icons/home/gift.svg"),
                               .label = i18n(QStringLiteral("gift")),
                               .badgeNumber = badgeNumber},
                              this);
    connect(m_gift, &QAbstractButton::clicked, this, [this] { m_bloc.add(HomeToAwardEvent{}); });
    auto *education = new HomeShortcut({.icon = QStringLiteral("icons/home/education.svg"),
                                        .label = i18n(QStringLiteral("education")),
                                        .isNew = true},
                                       this);
    connect(education, &QAbstractButton::clicked, this, [this] {
        TrackingService::shared().trackFirebaseEvent(QStringLiteral("edu_lession_click"));
        m_bloc.add(HomeToEducationEvent{});
    });
    m_savings = new HomeShortcut({.icon = QStringLiteral("icons/home/pig.svg"),
                                  .label = i18n(QStringLiteral("home_savings")),
                                  .rateChip = homeRateChip()},
                                 this);
    connect(m_savings, &QAbstractButton::clicked, this, [this] {
        TrackingService::shared().trackFirebaseEvent(QStringLiteral("svp_home_button_clicked"));
        // Opens savings only if the hook is set and returns true. The click has been tracked by
        // then, so a refused tap counts as well.
        if (m_args.passSavingsGate && m_args.passSavingsGate())
            screenInjector().get<HomeNavigator>().toSaving();
    });
    auto *challenge = new HomeShortcut({.icon = QStringLiteral("icons/home/rabit.png"),
                                        .label = i18n(QStringLiteral("home_daily_challenge")),
                                        .isDailyChallenge = true},
                                       this);
    // The opening sends "challenge_draggable_clicked" itself.
    connect(challenge, &QAbstractButton::clicked, this, [this] {
        if (m_args.openDailyChallenge)
            m_args.openDailyChallenge();
    });
    m_cells = {invite, m_gift, education, m_savings, challenge};
    // The hook receives this grid as the parent for its button. Without the hook the grid ends
    // with the challenge.
    if (m_args.contestButton)
        m_cells.append(m_args.contestButton(this));
    // Has to follow the last append, since place() walks m_cells once and a cell added later would
    // get no position.
    place();
}

// The chip's text is taken from a shared rate when the grid is built, so a rate loaded afterwards
// shows only once this is called. An unchanged text is not set again.
void HomeGridButtons::refreshRateChip()
{
    const QString chip = homeRateChip();
    if (m_savings->markText() != chip)
        m_savings->setRateChip(chip);
}

void HomeGridButtons::setBadgeNumber(int number)
{
    m_gift->setBadgeNumber(number);
}

// Fills row by row: cell 4 lands in row 1, column 0 with four columns, and in row 0, column 4 with
// five. Equal stretch shares the width evenly, even when the last row is not full.
void HomeGridButtons::place()
{
    for (int i = 0; i < m_cells.size(); ++i)
        m_grid->addWidget(m_cells[i], i / m_columns, i % m_columns);
    for (int column = 0; column < m_columns; ++column)
        m_grid->setColumnStretch(column, 1);
}

void HomeGridButtons::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The 24 is the left and right margin of 12 each. At a width of 360, four columns give 336 / 4
    // = 84 and a height of 84; five give 67 after integer division and 67 / 1.3, cut to 51.
    const int cellWidth = (width() - 24) / m_columns;
    const int cellHeight = int(cellWidth / m_aspect);
    for (QWidget *cell : m_cells)
        cell->setFixedHeight(cellHeight);
}

void HomeGridButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // Only the rounded shape is filled, so the corners outside the 12-pixel radius stay unpainted.
    panel.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(panel, ThemeModel::current().canvasColor);
}

} // namespace tovra::screens
