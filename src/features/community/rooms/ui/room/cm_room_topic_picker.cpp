/*
 * Lets the user choose room topics from wrapping chips and apply them as a filter. The picker
 * draws a given set and reports taps; the screen owns the working set and rebuilds the picker
 * after each change. A tap thus runs from chip to toggle(), to render(), to a new picker and a
 * refreshed apply button. The chosen set leaves the screen through apply() alone.
 */
#include "features/community/rooms/ui/room/cm_room_topic_picker.h"

#include "core/i18n.h"
#include "features/community/domain/cm_room_tracking.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/rooms/ui/room/cm_room_topics.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

/// Lays its children out in rows that wrap at its width.
class TopicWrap final : public QWidget
{
public:
    using QWidget::QWidget;

    // Tells the parent layout to ask heightForWidth(), since the number of rows depends on the
    // width.
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return place(width, false); }
    // No real width is known here, so the height is worked out for a nominal 320.
    [[nodiscard]] QSize sizeHint() const override { return {320, place(320, false)}; }

protected:
    void resizeEvent(QResizeEvent *) override { place(width(), true); }

private:
    // Measuring and moving share one pass, so the height reported matches the rows drawn. With
    // width 320 and chips 100 by 32, chips sit at 0, 110 and 220; the fourth would end at 430 and
    // wraps to y 47, giving a height of 79.
    int place(int width, bool move) const
    {
        int x = 0;
        int y = 0;
        int rowHeight = 0;
        // Direct children alone are chips; a deeper search would also move the labels inside them.
        for (QWidget *chip : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QSize size = chip->sizeHint();
            // A chip wider than the whole row stays at the row's start, since wrapping it would
            // only leave an empty row above.
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += rowHeight + 15;
                rowHeight = 0;
            }
            if (move)
                chip->setGeometry(x, y, size.width(), size.height());
            x += size.width() + 10;
            rowHeight = std::max(rowHeight, size.height());
        }
        // The last row is added here because the loop adds a row's height when the next one
        // starts. Without chips the result is 0.
        return y + rowHeight;
    }
};

} // namespace

CmRoomTopicPickerView::CmRoomTopicPickerView(QSet<QString> chosen,
                                             std::function<void(const QString &)> onToggle,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CmRoomTopicPicker"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bool first = true;
    for (const CmRoomTopicSection &section : cmRoomTopicCatalogue()) {
        if (!first)
            column->addSpacing(24);
        first = false;
        column->addWidget(cmCreateRoomTitle(i18n(section.titleKey), false, this));
        column->addSpacing(12);
        auto *wrap = new TopicWrap(this);
        for (const QString &topic : section.topics) {
            const bool isChosen = chosen.contains(topic);
            // Each chip holds its own copy of the callback and topic, so neither depends on the
            // constructor's arguments.
            auto *chip = new TapArea([onToggle, topic] { onToggle(topic); }, wrap);
            chip->setObjectName(QStringLiteral("CmRoomTopic"));
            // Keeps the stored topic, not the translated label, for tapTopic() to match.
            chip->setProperty("topic", topic);
            chip->setProperty("chosen", isChosen);
            chip->setAttribute(Qt::WA_StyledBackground);
            // A radius beyond half the height would not be drawn at all.
            chip->setFixedHeight(32);
            chip->setStyleSheet(
                QStringLiteral("#CmRoomTopic { background: %1; border-radius: 16px; }")
                    .arg(QColor(isChosen ? palette::kPrimary : colors::kRoomPale).name()));
            auto *inner = new QHBoxLayout(chip);
            inner->setContentsMargins(14, 6, 14, 6);
            inner->addWidget(roomText(
                cmRoomTopicLabel(topic),
                TextStyle{14, 400, 20, isChosen ? QColor(Qt::white) : QColor(colors::kRoomDark)},
                chip));
        }
        column->addWidget(wrap);
    }
}

void CmRoomTopicPickerView::tapTopic(const QString &topic)
{
    for (TapArea *chip : findChildren<TapArea *>(QStringLiteral("CmRoomTopic")))
        if (chip->property("topic").toString() == topic) {
            chip->tap();
            // One call gives one tap; a topic without a chip does nothing.
            return;
        }
}

// The initial set is copied before the argument is moved into the working set. This relies on
// m_initial being declared first; the other order would copy from a moved-from set.
CmRoomFilterScreen::CmRoomFilterScreen(QSet<QString> initial,
                                       std::function<void(QSet<QString>)> onApply,
                                       NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_initial(initial)
    , m_working(std::move(initial))
    , m_onApply(std::move(onApply))
    , m_navigation(navigation)
{
    setObjectName(QStringLiteral("CmRoomFilterScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmRoomFilterScreen { background: white; }"));
    CmRoomTracking::trackScreenViewRoomFilter();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("cm_room_filter_title")),
                                       .onBack = [this] { m_navigation.pop(); },
                                       .leading = AppBarBackButton::Kind::close,
                                       .divider = true},
                                      this));
    auto *page = new ScrollPage({.margins = QMargins(16, 16, 16, 16)}, this);
    // A host of its own lets render() swap the picker while the page and the buttons stay.
    m_pickerHost = new QWidget(page->content());
    // The layout installs itself on the widget passed to it, so its pointer isn't kept.
    new QVBoxLayout(m_pickerHost);
    m_pickerHost->layout()->setContentsMargins(0, 0, 0, 0);
    page->column()->addWidget(m_pickerHost);
    page->column()->addStretch(1);
    column->addWidget(page, 1);
    column->addWidget(new CmFullWidthDivider(1, QColor(colors::kTabLine), this));
    auto *bar = new QHBoxLayout();
    bar->setContentsMargins(16, 12, 16, 16);
    bar->setSpacing(12);
    auto *reset = new TapArea([this] { clear(); }, this);
    reset->setObjectName(QStringLiteral("CmRoomFilterReset"));
    reset->setFixedHeight(40);
    reset->setAttribute(Qt::WA_StyledBackground);
    reset->setStyleSheet(
        QStringLiteral("#CmRoomFilterReset { border: 1px solid %1; border-radius: 4px; }")
            .arg(QColor(palette::kPrimary).name()));
    auto *resetRow = new QHBoxLayout(reset);
    resetRow->addWidget(roomText(i18n(QStringLiteral("cm_room_filter_reset")),
                                 TextStyle{14, 700, 20, QColor(palette::kPrimary)}, reset),
                        0, Qt::AlignCenter);
    bar->addWidget(reset, 1);
    m_apply = new CmRoomButton(
        i18n(QStringLiteral("cm_room_filter_apply")), 40, 14, [this] { apply(); }, this);
    m_apply->setObjectName(QStringLiteral("CmRoomFilterApply"));
    bar->addWidget(m_apply, 1);
    column->addLayout(bar);
    // Comes last because render() uses both the picker host and the apply button.
    render();
}

void CmRoomFilterScreen::toggle(const QString &topic)
{
    // remove() tells whether the topic was there. From {A}, toggling B gives {A, B}, which can be
    // applied; toggling B again gives {A}, which can't.
    if (!m_working.remove(topic))
        m_working.insert(topic);
    render();
}

void CmRoomFilterScreen::clear()
{
    // Empties the set instead of going back to the initial one: from {A} the empty set can be
    // applied, from an empty start it can't.
    m_working.clear();
    render();
}

void CmRoomFilterScreen::apply()
{
    // Checked here too, as this method is public and can be called without the button.
    if (!canApply())
        return;
    // The set and the callback are copied because popping the page may destroy this screen;
    // nothing after the pop reads a member.
    const QSet<QString> chosen = m_working;
    const auto onApply = m_onApply;
    m_navigation.pop();
    onApply(chosen);
}

void CmRoomFilterScreen::render()
{
    QLayout *layout = m_pickerHost->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        // takeAt() hands the item over to the caller, and deleting it leaves the widget alone.
        delete item;
    }
    layout->addWidget(new CmRoomTopicPickerView(
        m_working, [this](const QString &topic) { toggle(topic); }, m_pickerHost));
    m_apply->setActive(canApply());
}

} // namespace tovra::community
