/*
 * Builds the feedback form and keeps it in step with two sources: the picks held by the screen
 * (stars and topics) and the notifier (topic list and note). Taps change the picks and call
 * render() directly, while notifier changes reach render() through the changed signal. render()
 * writes that state into the widgets, and send() turns it into an entry, tracks it, starts the
 * save and clears the picks. The constructor creates the lasting widgets once; only the topic
 * chips are rebuilt on each render.
 */
#include "features/feedback_center/ui/feedback_center_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/feedback_center/domain/feedback_tracking.h"
#include "features/feedback_center/navigation/feedback_center_navigator.h"
#include "features/feedback_center/ui/animation_fb_icon.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/centred_wrap_layout.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::feedback_center {

namespace {

// Counted in QString units (UTF-16), so a character outside the basic plane takes two. The
// counter's text in render() spells the same number out and has to change with it.
constexpr int kNoteLimit = 100;

constexpr int kStarIcon = 26;
// Leaves room for the swollen star: its widget is 39 wide, so it fits in the 48 of the button.
constexpr int kStarButton = 48;

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ThemeModel::current().titleMedium.withWeight(700).font());
    return label;
}

/// The header picture across the top, and over it, from the picture's height less the vertical
/// margin down, the white sheet with rounded top corners that holds the scrolling panel.
class FeedbackSheetBody final : public QWidget
{
public:
    FeedbackSheetBody(QWidget *panel, QWidget *parent)
        : QWidget(parent)
        , m_panel(panel)
        , m_picture(assetsDir() + QStringLiteral("/feedback_center/bg.png"))
    {
        // The panel is in no layout; as a child of this body it is placed by resizeEvent() alone.
        m_panel->setParent(this);
    }

    // Keeps the picture's proportions of 375 to 163. Multiplying first matters in integers: a
    // width of 750 gives 326, while 163 / 375 alone would be 0.
    [[nodiscard]] int pictureHeight() const { return width() * 163 / 375; }
    // Both the panel's geometry and the painted sheet use this value, so they stay aligned. With a
    // width of 375 and a padding of 16 it is 163 - 16 = 147; the lower bound keeps it from going
    // negative while the widget is very narrow.
    [[nodiscard]] int sheetTop() const
    {
        return std::max(0, pictureHeight() - int(SizeConfig::verticalPadding()));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_panel->setGeometry(0, sheetTop(), width(), height() - sheetTop());
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(0, 0, width(), pictureHeight()), m_picture);
        // The sheet reaches 16 below the widget, as much as the corner radius, so the rounded
        // bottom corners are cut off and only the top ones show.
        const QRectF sheet(0, sheetTop(), width(), height() - sheetTop() + 16);
        QPainterPath shape;
        shape.addRoundedRect(sheet, 16, 16);
        painter.fillPath(shape, ThemeModel::current().scaffoldBackgroundColor);
    }

private:
    QWidget *m_panel;
    QPixmap m_picture;
};

} // namespace

// Takes over the notifier, which must not be null, as its navigator is used while the page is
// being built. The widgets that render() touches are all made before the signal is connected and
// the first render runs.
FeedBackCenterScreen::FeedBackCenterScreen(std::unique_ptr<FeedbackNotifier> notifier,
                                           QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("feedbackCenterScreen"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, QColor(palette::kPaleBlue));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The back handler captures the service this reference names, not the local variable, so it
    // stays usable after the constructor returns.
    NavigationServiceType &navigation = m_notifier->navigator().navigation();
    auto *bar = new TovraAppBar({.title = i18n(QStringLiteral("support_menu_feedback")),
                                 .onBack = [&navigation] { navigation.pop(); },
                                 .titleStyle = theme.titleMedium.withWeight(700)},
                                this);
    auto *history = new QPushButton(i18n(QStringLiteral("feedback_history_tab")));
    history->setObjectName(QStringLiteral("feedbackHistoryAction"));
    history->setFlat(true);
    history->setCursor(Qt::PointingHandCursor);
    history->setFont(theme.titleSmall.withWeight(700).font());
    history->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 0 12px; }")
            .arg(theme.primaryColor.name()));
    connect(history, &QPushButton::clicked, this, [this] { m_notifier->navigator().toHistory(); });
    bar->addAction(history);
    outer->addWidget(bar);

    const int side = int(SizeConfig::horizontalPadding());
    // Made without a parent; the sheet body adopts it in its constructor.
    auto *page = new ScrollPage({.margins = QMargins(side, 20, side, 24), .spacing = 12});
    page->setObjectName(QStringLiteral("feedbackPanel"));
    auto *body = new FeedbackSheetBody(page, this);
    body->setObjectName(QStringLiteral("feedbackBody"));
    outer->addWidget(body, 1);
    QWidget *content = page->content();
    QVBoxLayout *column = page->column();

    column->addWidget(heading(i18n(QStringLiteral("feedback_satisfaction")), content));
    auto *starRow = new QHBoxLayout;
    starRow->setSpacing(12);
    starRow->addStretch();
    for (int i = 0; i < 5; ++i) {
        auto *star = new QPushButton(content);
        star->setObjectName(QStringLiteral("feedbackStar_") + QString::number(i));
        star->setFixedSize(kStarButton, kStarButton);
        star->setCursor(Qt::PointingHandCursor);
        star->setStyleSheet(
            QStringLiteral("QPushButton { border-radius: %1px; background: %2; border: none; }")
                .arg(kStarButton / 2)
                .arg(QColor(palette::kChipIdle).name()));
        auto *icon = new AnimationFbIcon(QStringLiteral("star.svg"), kStarIcon, star);
        // The icon is placed by hand, as the button has no layout: (48 - 39) / 2 gives 4 in
        // integers.
        icon->move((kStarButton - icon->width()) / 2, (kStarButton - icon->height()) / 2);
        // The index is captured by value, as the loop variable is gone by the time of a click. It
        // counts from 0, like the position in m_stars.
        connect(star, &QPushButton::clicked, this, [this, i] { tapStar(i); });
        m_stars.append(icon);
        starRow->addWidget(star);
    }
    starRow->addStretch();
    column->addLayout(starRow);

    column->addSpacing(8);
    column->addWidget(heading(i18n(QStringLiteral("feedback_improvements")), content));
    // This container stays for the life of the page; render() empties and refills its layout.
    m_chips = new QWidget(content);
    m_chips->setObjectName(QStringLiteral("feedbackTopics"));
    new CentredWrapLayout(8, m_chips);
    column->addWidget(m_chips);

    column->addSpacing(8);
    column->addWidget(heading(i18n(QStringLiteral("feedback_content")), content));
    auto *noteBox = new QWidget(content);
    auto *noteLayout = new QGridLayout(noteBox);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    m_note = new QPlainTextEdit(noteBox);
    m_note->setObjectName(QStringLiteral("feedbackNote"));
    m_note->setPlaceholderText(i18n(QStringLiteral("feedback_content_hint")));
    // The height follows the screen's width at 87 to 343: with a width of 375 and sides of 16, the
    // field is 343 wide and 87 high.
    m_note->setFixedHeight(int((SizeConfig::screenWidth() - 2 * side) * 87 / 343));
    m_note->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 8px;"
                       " padding: 6px; background: %2; }")
            .arg(theme.dividerColor.name(QColor::HexArgb), theme.scaffoldBackgroundColor.name()));
    // Enforces the limit for typing and pasting alike, then passes the note on. A paste that makes
    // 120 characters is cut to the first 100, and the notifier is given only the cut text.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        QString text = m_note->toPlainText();
        if (text.size() > kNoteLimit) {
            text.truncate(kNoteLimit);
            // Without the blocker setPlainText() would emit textChanged and enter this handler
            // again.
            const QSignalBlocker blocker(m_note);
            m_note->setPlainText(text);
            // setPlainText() puts the cursor at the start, so it is moved back to the end for
            // further typing.
            m_note->moveCursor(QTextCursor::End);
        }
        // Text cut back to what the notifier already holds needs no new notification.
        if (text != m_notifier->note())
            m_notifier->setNote(text);
    });
    noteLayout->addWidget(m_note, 0, 0);
    m_counter = new QLabel(noteBox);
    m_counter->setObjectName(QStringLiteral("feedbackCounter"));
    m_counter->setFont(theme.bodySmall.font());
    m_counter->setContentsMargins(0, 0, 10, 6);
    // The counter shares the grid cell with the note and lies over it, so clicks on it must reach
    // the field.
    m_counter->setAttribute(Qt::WA_TransparentForMouseEvents);
    // In the box's bottom-right corner.
    noteLayout->addWidget(m_counter, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addWidget(noteBox);

    m_send = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("feedback_send")), .onPressed = [this] { send(); }}, content);
    m_send->setObjectName(QStringLiteral("feedbackSend"));
    m_send->setFixedHeight(48);
    column->addWidget(m_send);
    column->addStretch(1);

    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    // Nothing has been signalled yet, so the first state is drawn by hand.
    render();
}

FeedBackCenterScreen::~FeedBackCenterScreen()
{
    // Runs while the notifier still exists: the unique_ptr releases it only after this body.
    m_notifier->dispose();
}

void FeedBackCenterScreen::tapStar(int index)
{
    // The picks belong to the screen and emit no signal, so render() has to be called here.
    m_picks.tapStar(index);
    render();
}

void FeedBackCenterScreen::tapTopic(const QString &topic)
{
    m_picks.tapTopic(topic);
    render();
}

// The press is tracked even when it leads to no entry. Without an entry nothing is saved and the
// form stays as it is; otherwise the topics and the note are tracked only if they hold text, and
// the save is started without waiting for it.
void FeedBackCenterScreen::send()
{
    FeedbackTracking::trackKeySendFeedback();
    const std::optional<FeedbackHistory> entry = m_picks.entry(m_notifier->note());
    if (!entry)
        return;
    // Calling an empty std::function would throw, so a missing hook gives an empty id instead.
    const QString userId =
        feedbackCenterHooks().userId ? feedbackCenterHooks().userId() : QString();
    // A non-empty result also means that issues holds a value, which the dereference below relies
    // on.
    if (!entry->issues.value_or(QString()).isEmpty())
        FeedbackTracking::trackKeyFeedbackImprove(userId, *entry->issues);
    if (!entry->content.isEmpty())
        FeedbackTracking::trackKeyFeedbackNote(userId, entry->content);
    launch(m_notifier.get(), m_notifier->saveFeedback(*entry));
    // The form is empty again at once, whatever the save's outcome.
    m_picks.clear();
    // The picks hold the stars and topics, while the note lives in the notifier: render() shows
    // whatever note() returns by then.
    m_note->clearFocus();
    render();
}

// Brings the widgets in line with the picks and the notifier. It can run at any time after
// construction and as often as needed, since it reads the state and changes neither source.
void FeedBackCenterScreen::render()
{
    const ThemeData &theme = ThemeModel::current();
    // The stars fill from the left: a count of 3 fills indexes 0, 1 and 2 and empties 3 and 4.
    for (int i = 0; i < m_stars.size(); ++i)
        m_stars.at(i)->setFilled(i < m_picks.starCount());
    QLayout *chips = m_chips->layout();
    // A chip may be the sender of the tap that rebuilds them: it goes once its event is done.
    while (QLayoutItem *item = chips->takeAt(0)) {
        if (QWidget *chip = item->widget()) {
            // Deletion waits for the event loop, so the old chip is hidden now and does not show
            // among the new ones.
            chip->hide();
            chip->deleteLater();
        }
        // takeAt() hands over the layout item, which is separate from the chip it held and has to
        // be deleted on its own.
        delete item;
    }
    const QStringList &topics = m_notifier->topics();
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const QString topic = topics.at(i);
        // Selection goes by the topic's text, not its position, so it survives a reordered list.
        const bool selected = m_picks.topics().contains(topic);
        auto *chip = new QPushButton(topic, m_chips);
        chip->setObjectName(QStringLiteral("feedbackTopic_") + QString::number(i));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setMinimumHeight(34);
        chip->setStyleSheet(
            QStringLiteral("QPushButton { border-radius: 17px; padding: 0 12px; background: %1;"
                           " color: %2; border: 1px solid %3; }")
                .arg(QColor(palette::kChipIdle).name(),
                     (selected ? theme.primaryColor : QColor(palette::kTextMuted)).name(),
                     (selected ? theme.primaryColor : QColor(palette::kChipIdle)).name()));
        // The topic is captured by value, so the handler does not depend on the notifier's list
        // staying unchanged.
        connect(chip, &QPushButton::clicked, this, [this, topic] { tapTopic(topic); });
        chips->addWidget(chip);
    }
    // The field is written only when it differs, because setPlainText() would reset the cursor and
    // the undo history while the user types. The blocker keeps this write from going back to the
    // notifier as an edit.
    if (m_note->toPlainText() != m_notifier->note()) {
        const QSignalBlocker blocker(m_note);
        m_note->setPlainText(m_notifier->note());
    }
    // A note of 12 characters reads "(12/100)".
    m_counter->setText(QStringLiteral("(") + QString::number(m_note->toPlainText().size()) +
                       QStringLiteral("/100)"));
    // The arguments are copied, changed in one field and set again, so the title and the press
    // handler stay. Only the colour depends on the stars here: a press without stars still calls
    // send().
    RoundedTovraButton::Args args = m_send->args();
    args.fillColor = m_picks.starCount() > 0 ? theme.primaryColor : QColor(palette::kDisabled);
    m_send->setArgs(args);
}

} // namespace tovra::feedback_center
