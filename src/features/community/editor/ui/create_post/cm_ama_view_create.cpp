/*
 * Builds the session card of the post editor and keeps its topic, day, start and end in one data
 * record. A tap on a row launches a coroutine that opens a picker, waits for the answer, checks it
 * and stores it. Every stored change then passes through handOver(), which redraws the rows and
 * gives the record to the owner's callback. The fields build on each other: a start needs a day,
 * and an end needs a start.
 */
#include "features/community/editor/ui/create_post/cm_ama_view_create.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "widgets/controls/tap_area.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/community_create_post_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace editor_colors = palette::community_create_post;

// 31 days of 86,400 seconds: 31 × 86,400 = 2,678,400.
constexpr qint64 kLastDaySeconds = 2678400;
// 1,800 seconds, used twice: from now to the earliest start, and from the start to the earliest
// end.
constexpr qint64 kMinimumLeadSeconds = 30 * 60;

QLabel *amaLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet() + QStringLiteral("background: transparent;"));
    return label;
}

/// The chosen day at the picked hour and minute, local time.
QDateTime onDay(const QDate &day, const QTime &time)
{
    // Seconds are dropped, so a picked 14:30:45 is stored as 14:30:00 and comparisons work on
    // whole minutes.
    return QDateTime(day, QTime(time.hour(), time.minute()));
}

} // namespace

CmAmaViewCreate::CmAmaViewCreate(CmUiAmaData data, NavigationServiceType &navigation,
                                 Change onChange, QWidget *parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_navigation(navigation)
    , m_onChange(std::move(onChange))
{
    setObjectName(QStringLiteral("CmAmaViewCreate"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // id selector below keeps the border off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmAmaViewCreate { background: white; border: 1px solid %1; "
                                 "border-radius: 8px; }")
                      .arg(QColor(editor_colors::kCardBorder).name()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *title = new QWidget(this);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(16, 12, 16, 12);
    titleRow->setSpacing(8);
    titleRow->addWidget(cmSvg(QStringLiteral("ic_ama_pencil.svg"), QSize(20, 20), title));
    m_topic = new QLineEdit(m_data.topic.value_or(QString()), title);
    m_topic->setObjectName(QStringLiteral("CmAmaTopic"));
    m_topic->setPlaceholderText(i18n(QStringLiteral("cm_ama_topic_hint")));
    m_topic->setFrame(false);
    m_topic->setFont(TextStyle{14, 600, 20, QColor(editor_colors::kName)}.font());
    m_topic->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }")
                               .arg(QColor(editor_colors::kName).name()));
    titleRow->addWidget(m_topic, 1);
    column->addWidget(title);
    // textEdited fires for typing but not for setText(), so filling the field from code does not
    // call the owner back.
    connect(m_topic, &QLineEdit::textEdited, this, [this](const QString &text) {
        // An emptied field is stored as an empty topic, not as none.
        m_data.topic = text;
        handOver();
    });
    column->addWidget(new CmFullWidthDivider(1, QColor(editor_colors::kCardBorder), this));

    // Each picker first takes the focus from the topic, which closes the keyboard.
    const auto run = [this](QCoro::Task<> (CmAmaViewCreate::*choose)()) {
        // Copies the member pointer, because the returned callback outlives this call of run.
        return [this, choose] {
            if (QWidget *focused = window()->focusWidget())
                focused->clearFocus();
            launch(this, (this->*choose)());
        };
    };
    m_dateRow = pickerRow(QStringLiteral("ic_ama_calendar.svg"), run(&CmAmaViewCreate::chooseDate),
                          m_dateCaption, m_dateValue);
    m_dateRow->setObjectName(QStringLiteral("CmAmaDate"));
    column->addWidget(m_dateRow);
    column->addWidget(new CmFullWidthDivider(1, QColor(editor_colors::kCardBorder), this));
    auto *times = new QHBoxLayout();
    times->setSpacing(0);
    m_startRow = pickerRow(QStringLiteral("ic_ama_clock.svg"), run(&CmAmaViewCreate::chooseStart),
                           m_startCaption, m_startValue);
    m_startRow->setObjectName(QStringLiteral("CmAmaStart"));
    m_endRow = pickerRow(QStringLiteral("ic_ama_clock.svg"), run(&CmAmaViewCreate::chooseEnd),
                         m_endCaption, m_endValue);
    m_endRow->setObjectName(QStringLiteral("CmAmaEnd"));
    times->addWidget(m_startRow, 1);
    auto *between = new QWidget(this);
    between->setFixedWidth(1);
    between->setAttribute(Qt::WA_StyledBackground);
    between->setStyleSheet(
        QStringLiteral("background: %1;").arg(QColor(editor_colors::kCardBorder).name()));
    times->addWidget(between);
    times->addWidget(m_endRow, 1);
    column->addLayout(times);
    // The captions are still empty and all six labels now exist, which render() relies on. The
    // owner is not called for this first drawing.
    render();
}

// Hands the two new labels back through the reference parameters, so the caller's members are set
// once this returns. render() fills in their texts later.
TapArea *CmAmaViewCreate::pickerRow(const QString &icon, std::function<void()> onTap,
                                    QLabel *&caption, QLabel *&value)
{
    auto *row = new TapArea(std::move(onTap), this);
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(56);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(16, 8, 12, 8);
    line->setSpacing(8);
    auto *picture = cmSvg(icon, QSize(20, 20), row);
    // Lets a click on the icon reach the row beneath, which handles the tap.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(picture);
    auto *texts = new QVBoxLayout();
    texts->setSpacing(0);
    caption = amaLabel(QString(), TextStyle{14, 400, 20, QColor(editor_colors::kMuted)}, row);
    value = amaLabel(QString(), TextStyle{14, 700, 20, QColor(editor_colors::kName)}, row);
    // All three rows use this object name, so a lookup has to start from the row and not from the
    // card.
    value->setObjectName(QStringLiteral("CmAmaValue"));
    texts->addWidget(caption);
    texts->addWidget(value);
    line->addLayout(texts, 1);
    auto *arrow = cmSvg(QStringLiteral("ic_ama_chevron_down.svg"), QSize(16, 16), row);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(arrow);
    return row;
}

QCoro::Task<> CmAmaViewCreate::chooseDate()
{
    // The card may be destroyed while the picker is open; the pointer then turns null and the
    // coroutine stops before touching a member.
    const QPointer<CmAmaViewCreate> self(this);
    const QDateTime now = clock().now();
    auto picking = m_navigation.openDatePicker(now.date(), now.addSecs(kLastDaySeconds).date(),
                                               now.addSecs(-10).date());
    const std::optional<QDate> day = co_await std::move(picking);
    if (!self)
        co_return;
    // A picker closed without a day clears it.
    m_data.date = day;
    handOver();
}

QCoro::Task<> CmAmaViewCreate::chooseStart()
{
    // Without a day there is nothing to attach the time to, so the picker is not opened.
    if (!m_data.date) {
        m_navigation.showMessageDialog(i18n(QStringLiteral("cm_ama_need_date")));
        co_return;
    }
    const QPointer<CmAmaViewCreate> self(this);
    const QDateTime midnight(*m_data.date, QTime(0, 0));
    // For a chosen 5 May the two arguments are 12:00 and 00:00 of that day.
    auto picking = m_navigation.openTimePicker(midnight.addSecs(12 * 3600), midnight);
    const std::optional<QTime> time = co_await std::move(picking);
    // The day is checked again because it can be cleared during the wait. Unlike the date picker,
    // closing this one without a time keeps the old value.
    if (!self || !time || !m_data.date)
        co_return;
    const QDateTime candidate = onDay(*m_data.date, *time);
    // The clock is read after the wait, so time spent in the picker counts. At 10:00:20 the limit
    // is 10:30:20: a start at 10:30 is refused and 10:31 is the first accepted.
    if (candidate < clock().now().addSecs(kMinimumLeadSeconds)) {
        m_navigation.showMessageDialog(i18n(QStringLiteral("cm_ama_start_too_soon")));
        co_return;
    }
    if (m_data.endTime && candidate > *m_data.endTime)
        co_return;
    m_data.startTime = candidate;
    handOver();
}

QCoro::Task<> CmAmaViewCreate::chooseEnd()
{
    if (!m_data.startTime) {
        m_navigation.showMessageDialog(i18n(QStringLiteral("cm_ama_need_start")));
        co_return;
    }
    const QPointer<CmAmaViewCreate> self(this);
    // A copy taken before the wait, used only to set up the picker; the check afterwards reads the
    // member again.
    const QDateTime start = *m_data.startTime;
    // With a start at 14:00 and no end yet, the picker gets 14:30; an end chosen earlier is
    // offered again.
    const QDateTime initial = m_data.endTime.value_or(start.addSecs(kMinimumLeadSeconds));
    auto picking = m_navigation.openTimePicker(initial, start);
    const std::optional<QTime> time = co_await std::move(picking);
    if (!self || !time || !m_data.date || !m_data.startTime)
        co_return;
    // The end lies on the chosen day: a session never runs past midnight.
    const QDateTime candidate = onDay(*m_data.date, *time);
    // Exactly 30 minutes is enough: after a 14:00 start, 14:29 is refused with a message and 14:30
    // is accepted.
    if (candidate < m_data.startTime->addSecs(kMinimumLeadSeconds)) {
        m_navigation.showMessageDialog(i18n(QStringLiteral("cm_ama_end_too_soon")));
        co_return;
    }
    m_data.endTime = candidate;
    handOver();
}

// Call this after changing m_data, never before, since both the rows and the owner read the new
// values from it. The callback comes last and may be empty; it receives a reference to the card's
// own record, not a copy.
void CmAmaViewCreate::handOver()
{
    render();
    if (m_onChange)
        m_onChange(m_data);
}

void CmAmaViewCreate::render()
{
    const QString muted = TextStyle{14, 400, 20, QColor(editor_colors::kMuted)}.styleSheet();
    const QString small = TextStyle{12, 400, 16, QColor(editor_colors::kMuted)}.styleSheet();
    const auto show = [&](QLabel *caption, QLabel *value, const QString &title,
                          const std::optional<QString> &text) {
        caption->setText(title);
        // With a value below it the caption shrinks from 14 to 12; alone it keeps the larger size
        // and reads like a placeholder. Setting a style sheet replaces the old one, so the
        // transparent background is added again.
        caption->setStyleSheet((text ? small : muted) + QStringLiteral("background: transparent;"));
        value->setText(text.value_or(QString()));
        // A hidden label takes no room in the layout, so a caption without a value has the row to
        // itself.
        value->setVisible(text.has_value());
    };
    show(m_dateCaption, m_dateValue,
         i18n(m_data.date ? QStringLiteral("cm_ama_date") : QStringLiteral("cm_ama_pick_date")),
         m_data.date ? std::optional(m_data.date->toString(QStringLiteral("dd/MM/yyyy")))
                     : std::nullopt);
    // Keeps none as none, so show() hides the value; five past nine becomes "09:05".
    const auto time = [](const std::optional<QDateTime> &at) -> std::optional<QString> {
        return at ? std::optional(at->toString(QStringLiteral("HH:mm"))) : std::nullopt;
    };
    show(m_startCaption, m_startValue, i18n(QStringLiteral("cm_ama_start")),
         time(m_data.startTime));
    show(m_endCaption, m_endValue, i18n(QStringLiteral("cm_ama_end")), time(m_data.endTime));
}

} // namespace tovra::community
