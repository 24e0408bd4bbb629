/*
 * Draws a card that shows how far a new user has come and sends a tap on it to the holder as a
 * navigation event. The constructor builds the widgets once; after that a change of step or of the
 * checklist's opening goes through render(), which rewrites the texts, the bar, the ticks and the
 * chevron from the two stored values. displayIndex() is the one mapping from step to number,
 * shared by the drawing, the tap and the tracking. The round toggle sits outside the layout,
 * placed by hand on resize.
 */
#include "screens/home/home_first_time_user.h"

#include "core/i18n.h"
#include "screens/home/home_bloc.h"
#include "screens/home/home_tracking.h"
#include "screens/tutorial/center_aware.h"
#include "widgets/animation/expanded_section.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::screens {

namespace {

// Has to agree with the length of checklist() and with the "/4" that render() writes.
constexpr int kStepCount = 4;
constexpr int kCardRadius = 12;
// Half of this, 14 pixels, hangs below the card. The outer margin, the painted shape and the
// toggle's position all rely on that half, so they move together.
constexpr int kToggleSize = 28;
constexpr int kChecklistMs = 350;

// The radius of 9 is half of the 18-pixel label set in the constructor, which makes the square a
// circle; change both together.
QString homeCircleStyle(bool ticked, const QColor &primary)
{
    return ticked ? QStringLiteral("QLabel { background: %1; color: white; border-radius: 9px; }")
                        .arg(primary.name())
                  : QStringLiteral("QLabel { border: 1.5px solid %1; border-radius: 9px; }")
                        .arg(primary.name());
}

} // namespace

HomeFirstTimeUser::HomeFirstTimeUser(FirstTimeUserStep step, HomeBloc &bloc, QWidget *parent)
    : QWidget(parent), m_firstTimeStep(step), m_bloc(bloc)
{
    const ThemeData &theme = ThemeModel::current();
    setObjectName(QStringLiteral("HomeFirstTimeUser"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, kToggleSize / 2);
    outer->setSpacing(0);
    auto *card = new QWidget(this);
    outer->addWidget(new CenterAware(CenterKey::ekyc(), card, this));
    auto *column = new QVBoxLayout(card);
    // The toggle covers the card's lowest 14 pixels, so the bottom margin of 14 + 6 = 20 leaves 6
    // pixels free between the content and the button.
    column->setContentsMargins(16, 14, 16, kToggleSize / 2 + 6);
    column->setSpacing(8);

    auto *banner = new QPushButton(card);
    banner->setObjectName(QStringLiteral("HomeFirstTimeBanner"));
    banner->setFlat(true);
    banner->setCursor(Qt::PointingHandCursor);
    banner->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto *bannerColumn = new QVBoxLayout(banner);
    bannerColumn->setContentsMargins(0, 0, 0, 0);
    bannerColumn->setSpacing(8);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(i18n(QStringLiteral("home_first_time_title")), banner);
    title->setFont(theme.titleMedium.font());
    m_count = new QLabel(banner);
    m_count->setObjectName(QStringLiteral("HomeFirstTimeCount"));
    m_count->setFont(theme.titleSmall.font());
    titleRow->addWidget(title, 1);
    titleRow->addWidget(m_count);
    bannerColumn->addLayout(titleRow);
    auto *barRow = new QHBoxLayout;
    m_progress = new QProgressBar(banner);
    m_progress->setRange(0, kStepCount);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    m_progress->setStyleSheet(
        QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                       "QProgressBar::chunk { background: %2; border-radius: 3px; }")
            .arg(theme.dividerColor.name(QColor::HexArgb), theme.primaryColor.name()));
    auto *arrow = new QLabel(banner);
    arrow->setPixmap(QIcon(assetsDir() + QStringLiteral("/icons/ic_arrow_right.svg"))
                         .pixmap(QSize(16, 16), devicePixelRatioF()));
    barRow->addWidget(m_progress, 1);
    barRow->addWidget(arrow);
    bannerColumn->addLayout(barRow);
    m_next = new QLabel(banner);
    m_next->setObjectName(QStringLiteral("HomeFirstTimeNext"));
    m_next->setFont(theme.bodyMedium.font());
    m_next->setTextFormat(Qt::RichText);
    bannerColumn->addWidget(m_next);
    // The labels and the bar lie over the button and could take part in mouse handling; made
    // transparent, they let the press through to the banner. The loop finds only children that
    // exist by now, so a widget added to the banner later needs the attribute too.
    for (QWidget *child : banner->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A button sizes itself by its text; its rows need their own height.
    banner->setMinimumHeight(bannerColumn->sizeHint().height());
    connect(banner, &QPushButton::clicked, this, &HomeFirstTimeUser::onBannerTapped);
    column->addWidget(banner);

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 8, 0, 0);
    rows->setSpacing(10);
    auto *divider = new QWidget(list);
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("background: %1;").arg(theme.dividerColor.name(QColor::HexArgb)));
    rows->addWidget(divider);
    // Circles are appended in checklist order, so position i in m_circles is step i for render().
    for (const QString &stepTitle : checklist()) {
        auto *row = new QHBoxLayout;
        auto *circle = new QLabel(list);
        circle->setFixedSize(18, 18);
        circle->setAlignment(Qt::AlignCenter);
        m_circles.append(circle);
        auto *text = new QLabel(stepTitle, list);
        text->setFont(theme.bodyMedium.font());
        row->addWidget(circle);
        row->addWidget(text, 1);
        rows->addLayout(row);
    }
    // Starts closed, in line with the initial false of m_checklistExpanded; the chevron and the
    // section would disagree otherwise.
    m_section = new ExpandedSection(list, false, kChecklistMs, card);
    column->addWidget(m_section);

    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(QStringLiteral("HomeFirstTimeToggle"));
    m_toggle->setFixedSize(kToggleSize, kToggleSize);
    m_toggle->setIconSize(QSize(16, 16));
    // The first arg() call fills %1 and %2, the second puts 14 into %3: half of the 28-pixel size,
    // hence a round button.
    m_toggle->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 1px solid %2; "
                       "border-radius: %3px; }")
            .arg(theme.canvasColor.name(), theme.dividerColor.name(QColor::HexArgb))
            .arg(kToggleSize / 2));
    connect(m_toggle, &QToolButton::clicked, this, &HomeFirstTimeUser::toggleChecklist);
    // Comes last because render() writes to the count, the bar, the next-step label, the circles
    // and the toggle, which must all exist.
    render();
}

QStringList HomeFirstTimeUser::checklist()
{
    return {i18n(QStringLiteral("home_step_register")), i18n(QStringLiteral("home_step_ekyc")),
            i18n(QStringLiteral("home_step_deposit")), i18n(QStringLiteral("home_step_trade"))};
}

void HomeFirstTimeUser::setStep(FirstTimeUserStep step)
{
    m_firstTimeStep = step;
    render();
}

// The result is both the number of ticked steps and the zero-based index of the next one, since
// registering counts as done from the start. It stays within 1 to 3, which keeps checklist().at()
// in range for the callers.
int HomeFirstTimeUser::displayIndex() const
{
    switch (m_firstTimeStep) {
    case FirstTimeUserStep::ekyc:
        return 1;
    case FirstTimeUserStep::deposit:
        return 2;
    case FirstTimeUserStep::trade:
    case FirstTimeUserStep::done:
        return 3;
    }
    // Reached only if the stored value is none of the enumerators.
    return 1;
}

// With the step at deposit, n is 2: the count reads "2/4", the bar stands at 2 of 4, circles 0 and
// 1 are ticked, and the next step is entry 2, the deposit title.
void HomeFirstTimeUser::render()
{
    const ThemeData &theme = ThemeModel::current();
    const int n = displayIndex();
    m_count->setText(QString::number(n) + QStringLiteral("/4"));
    m_progress->setValue(n);
    // The label is rich text, so the translated strings are escaped and the span is the only
    // markup. The two-argument arg() fills both places in one pass, so a "%1" inside a title would
    // not be replaced again.
    m_next->setText(i18n(QStringLiteral("home_first_time_next")).toHtmlEscaped() +
                    QStringLiteral("<span style=\"color:%1\">%2</span>")
                        .arg(theme.primaryDarkColor.name(), checklist().at(n).toHtmlEscaped()));
    for (int i = 0; i < m_circles.size(); ++i) {
        const bool ticked = i < n;
        m_circles[i]->setText(ticked ? QStringLiteral("✓") : QString());
        m_circles[i]->setProperty("ticked", ticked);
        m_circles[i]->setStyleSheet(homeCircleStyle(ticked, theme.primaryColor));
    }
    m_toggle->setIcon(QIcon(assetsDir() + (m_checklistExpanded
                                               ? QStringLiteral("/icons/home/chevron_up.svg")
                                               : QStringLiteral("/icons/home/chevron_down.svg"))));
}

void HomeFirstTimeUser::onBannerTapped()
{
    // Tracking gets the step itself, not the index, so trade and done remain distinct there
    // although both lead to the market place below.
    HomeTracking::trackStartCardClick(m_firstTimeStep);
    switch (displayIndex()) {
    case 1:
        m_bloc.add(HomeToEkycEvent{});
        break;
    case 2:
        m_bloc.add(HomeToDepositEvent{});
        break;
    default:
        m_bloc.add(HomeToMarketPlaceEvent{});
        break;
    }
}

void HomeFirstTimeUser::toggleChecklist()
{
    // Reports the title of the next step, in the current language, on opening and closing alike.
    HomeTracking::trackStartCardChevronClick(checklist().at(displayIndex()));
    m_checklistExpanded = !m_checklistExpanded;
    m_section->setExpand(m_checklistExpanded);
    render();
}

void HomeFirstTimeUser::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Stops 14 pixels above the widget's bottom, so the lower half of the toggle stands outside
    // the card.
    card.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -kToggleSize / 2), kCardRadius,
                        kCardRadius);
    painter.fillPath(card, ThemeModel::current().canvasColor);
}

// Centres the toggle on the card's bottom edge. At a width of 360 its x is (360 - 28) / 2 = 166;
// its top is 28 above the widget's bottom and the card ends 14 above it, so the edge runs through
// the middle. raise() keeps it over the card.
void HomeFirstTimeUser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_toggle->move((width() - kToggleSize) / 2, height() - kToggleSize);
    m_toggle->raise();
}

} // namespace tovra::screens
