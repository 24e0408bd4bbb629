/*
 * Loads the user's past feedback and shows it as a column of cards. The notifier starts the load
 * in its constructor, then stores the sorted entries or reports the error, and in both cases ends
 * the loading state and signals the change. The screen answers that signal by building its whole
 * content anew from the notifier's state.
 */
#include "features/feedback_center/ui/feedback_history_screen.h"

#include "core/i18n.h"
#include "features/feedback_center/data/feedback_service.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::feedback_center {

namespace {

// Makes a wrapping label without a parent; the layout it is added to gives it one.
QLabel *text(const QString &value, const TextStyle &style, const QColor &color)
{
    auto *label = new QLabel(value);
    label->setFont(style.font());
    label->setWordWrap(true);
    QPalette ink = label->palette();
    // A label draws its text in the WindowText role, so changing that role alone sets the colour.
    ink.setColor(QPalette::WindowText, color);
    label->setPalette(ink);
    return label;
}

// Builds one card: stars and date in the top row, then the note if there is one, then the issues.
QWidget *historyCard(const FeedbackHistory &entry, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("feedbackHistoryCard"));
    // A plain QWidget paints the background and border of a style sheet only with this attribute.
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card itself, so the labels and stars inside do not get a border of
    // their own.
    card->setStyleSheet(
        QStringLiteral("QWidget#feedbackHistoryCard { background: %1;"
                       " border: 1px solid %2; border-radius: 10px; }")
            .arg(QColor(palette::kWhite).name(), QColor(palette::kTileBorder).name()));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    // The stars are the feedback page's own star, drawn: not a character the fonts may lack.
    top->setSpacing(2);
    // One picture for each star given; a count of 0 leaves only the date in the row.
    for (int star = 0; star < entry.starNumber; ++star) {
        auto *picture =
            new QSvgWidget(assetsDir() + QStringLiteral("/feedback_center/star_active.svg"), card);
        picture->setObjectName(QStringLiteral("feedbackHistoryStar"));
        picture->setFixedSize(18, 18);
        top->addWidget(picture);
    }
    // The stretch pushes the date to the right edge.
    top->addStretch();
    // The day the feedback was sent in Vietnam, as every date the application shows.
    top->addWidget(text(entry.createdAt.toTimeZone(datetime_helper::locationVN())
                            .toString(QStringLiteral("dd/MM/yyyy")),
                        theme.bodySmall, QColor(palette::kTextMuted)));
    column->addLayout(top);
    // A note of nothing but spaces counts as none and adds no empty line.
    if (!entry.content.trimmed().isEmpty())
        column->addWidget(text(entry.content.trimmed(), theme.bodyMedium, theme.bodyLarge.color));
    // The bold tag makes the label read its text as HTML, so the issues are escaped: "A & B"
    // becomes "A &amp; B" and shows as written. The line appears even when the entry has no
    // issues, with the heading alone.
    auto *issues = new QLabel(
        QStringLiteral("<b>%1</b>").arg(i18n(QStringLiteral("feedback_needs_improvement"))) +
        entry.issues.value_or(QString()).toHtmlEscaped());
    issues->setObjectName(QStringLiteral("feedbackHistoryIssues"));
    issues->setWordWrap(true);
    issues->setFont(theme.bodyMedium.font());
    column->addWidget(issues);
    return card;
}

} // namespace

// Starts the load at once. The navigation service is captured by reference for the error case, so
// it has to outlive the load.
FeedbackHistoryNotifier::FeedbackHistoryNotifier(std::unique_ptr<FeedbackService> service,
                                                 NavigationServiceType &navigation, QObject *parent)
    : CoreChangeNotifier(parent), m_service(std::move(service))
{
    runFuture<QList<FeedbackHistory>>(
        m_service->getFeedbackHistory(),
        [this](QList<FeedbackHistory> entries) {
            // Sorted before it is stored, so listeners never see the database's order.
            sortFeedbackHistory(entries);
            m_entries = std::move(entries);
            // Cleared before the signal, because the screen reads isLoading() while it handles it.
            m_loading = false;
            notifyListeners();
        },
        [this, &navigation](std::exception_ptr error) {
            // After a failure the entries stay empty, and the page shows its empty text once
            // loading has ended.
            navigation.showExceptionDialog(error);
            m_loading = false;
            notifyListeners();
        });
}

// Defined where FeedbackService is a complete type, which the unique_ptr needs to delete it.
FeedbackHistoryNotifier::~FeedbackHistoryNotifier() = default;

// The notifier and the list are children of the screen, so Qt deletes them with it.
FeedbackHistoryScreen::FeedbackHistoryScreen(std::unique_ptr<FeedbackService> service,
                                             NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new FeedbackHistoryNotifier(std::move(service), navigation, this))
    , m_list(new ScrollPage({.margins = QMargins(16, 16, 16, 16), .spacing = 12}, this))
{
    setObjectName(QStringLiteral("feedbackHistoryScreen"));
    fillBackground(*this, ThemeModel::current().scaffoldBackgroundColor);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("feedback_history_title")),
                                      .onBack = [&navigation] { navigation.pop(); },
                                      .divider = true},
                                     this));
    outer->addWidget(m_list, 1);
    connect(m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    // Draws the state before any signal: while loading there are neither cards nor the empty text.
    render();
}

FeedbackHistoryScreen::~FeedbackHistoryScreen()
{
    // The notifier is disposed of here, while the screen is still whole; as a child object it is
    // deleted only later, by the QObject base.
    m_notifier->dispose();
}

// Builds a new content widget on each call instead of changing the old one, so a card never has to
// be updated in place.
void FeedbackHistoryScreen::render()
{
    const ThemeData &theme = ThemeModel::current();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // The loading check keeps the empty text from showing before the answer has arrived.
    if (!m_notifier->isLoading() && m_notifier->entries().isEmpty()) {
        // With the stretch at the end of the column this centres the two lines vertically.
        column->addStretch(1);
        QLabel *first = text(i18n(QStringLiteral("feedback_history_empty")),
                             theme.titleMedium.withWeight(700), theme.bodyLarge.color);
        QLabel *second = text(i18n(QStringLiteral("feedback_history_empty_hint")), theme.bodyMedium,
                              QColor(palette::kTextMuted));
        for (QLabel *line : {first, second}) {
            line->setAlignment(Qt::AlignCenter);
            column->addWidget(line);
        }
    }
    for (const FeedbackHistory &entry : m_notifier->entries())
        column->addWidget(historyCard(entry, content));
    // With cards there is no stretch above, so this one takes the spare height and keeps them at
    // the top.
    column->addStretch(1);
    m_list->setContent(content);
}

} // namespace tovra::feedback_center
