#include "features/feedback_center/ui/feedback_center_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/feedback_center/domain/feedback_tracking.h"
#include "features/feedback_center/navigation/feedback_center_navigator.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::feedback_center {

namespace {

constexpr int kNoteLimit = 100;

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ThemeModel::current().titleMedium.withWeight(700).font());
    return label;
}

} // namespace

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

    auto *page = new ScrollPage({.margins = QMargins(16, 20, 16, 24), .spacing = 12}, this);
    page->setObjectName(QStringLiteral("feedbackPanel"));
    outer->addWidget(page, 1);
    QWidget *content = page->content();
    fillBackground(*content, theme.scaffoldBackgroundColor);
    QVBoxLayout *column = page->column();

    column->addWidget(heading(i18n(QStringLiteral("feedback_satisfaction")), content));
    auto *starRow = new QHBoxLayout;
    starRow->setSpacing(12);
    starRow->addStretch();
    for (int i = 0; i < 5; ++i) {
        auto *star = new QPushButton(QStringLiteral("★"), content);
        star->setObjectName(QStringLiteral("feedbackStar_") + QString::number(i));
        star->setFixedSize(48, 48);
        star->setCursor(Qt::PointingHandCursor);
        connect(star, &QPushButton::clicked, this, [this, i] { tapStar(i); });
        m_stars.append(star);
        starRow->addWidget(star);
    }
    starRow->addStretch();
    column->addLayout(starRow);

    column->addSpacing(8);
    column->addWidget(heading(i18n(QStringLiteral("feedback_improvements")), content));
    m_chips = new QWidget(content);
    new QGridLayout(m_chips);
    column->addWidget(m_chips);

    column->addSpacing(8);
    column->addWidget(heading(i18n(QStringLiteral("feedback_content")), content));
    auto *noteBox = new QWidget(content);
    auto *noteLayout = new QVBoxLayout(noteBox);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->setSpacing(2);
    m_note = new QPlainTextEdit(noteBox);
    m_note->setObjectName(QStringLiteral("feedbackNote"));
    m_note->setPlaceholderText(i18n(QStringLiteral("feedback_content_hint")));
    m_note->setFixedHeight(96);
    m_note->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 8px;"
                       " padding: 6px; background: %2; }")
            .arg(theme.dividerColor.name(QColor::HexArgb), theme.scaffoldBackgroundColor.name()));
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        QString text = m_note->toPlainText();
        if (text.size() > kNoteLimit) {
            text.truncate(kNoteLimit);
            const QSignalBlocker blocker(m_note);
            m_note->setPlainText(text);
            m_note->moveCursor(QTextCursor::End);
        }
        if (text != m_notifier->note())
            m_notifier->setNote(text);
    });
    noteLayout->addWidget(m_note);
    m_counter = new QLabel(noteBox);
    m_counter->setObjectName(QStringLiteral("feedbackCounter"));
    m_counter->setAlignment(Qt::AlignRight);
    m_counter->setFont(theme.bodySmall.font());
    noteLayout->addWidget(m_counter);
    column->addWidget(noteBox);

    m_send = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("feedback_send")), .onPressed = [this] { send(); }}, content);
    m_send->setObjectName(QStringLiteral("feedbackSend"));
    m_send->setFixedHeight(48);
    column->addWidget(m_send);
    column->addStretch(1);

    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

FeedBackCenterScreen::~FeedBackCenterScreen()
{
    m_notifier->dispose();
}

void FeedBackCenterScreen::tapStar(int index)
{
    m_picks.tapStar(index);
    render();
}

void FeedBackCenterScreen::tapTopic(const QString &topic)
{
    m_picks.tapTopic(topic);
    render();
}

void FeedBackCenterScreen::send()
{
    FeedbackTracking::trackKeySendFeedback();
    const std::optional<FeedbackHistory> entry = m_picks.entry(m_notifier->note());
    if (!entry)
        return;
    const QString userId =
        feedbackCenterHooks().userId ? feedbackCenterHooks().userId() : QString();
    if (!entry->issues.value_or(QString()).isEmpty())
        FeedbackTracking::trackKeyFeedbackImprove(userId, *entry->issues);
    if (!entry->content.isEmpty())
        FeedbackTracking::trackKeyFeedbackNote(userId, entry->content);
    launch(m_notifier.get(), m_notifier->saveFeedback(*entry));
    // The form is empty again at once, whatever the save's outcome.
    m_picks.clear();
    m_note->clearFocus();
    render();
}

void FeedBackCenterScreen::render()
{
    const ThemeData &theme = ThemeModel::current();
    for (int i = 0; i < m_stars.size(); ++i) {
        const bool filled = i < m_picks.starCount();
        m_stars.at(i)->setProperty("filled", filled);
        m_stars.at(i)->setStyleSheet(
            QStringLiteral("QPushButton { border-radius: 24px; background: %1; color: %2;"
                           " font-size: 26px; border: none; }")
                .arg(QColor(palette::kChipIdle).name(),
                     QColor(filled ? palette::kReference : palette::kTextHint).name()));
    }
    auto *grid = static_cast<QGridLayout *>(m_chips->layout());
    // A chip may be the sender of the tap that rebuilds them: it goes once its event is done.
    while (QLayoutItem *item = grid->takeAt(0)) {
        if (QWidget *chip = item->widget()) {
            chip->hide();
            chip->deleteLater();
        }
        delete item;
    }
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    const QStringList &topics = m_notifier->topics();
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const QString topic = topics.at(i);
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
        connect(chip, &QPushButton::clicked, this, [this, topic] { tapTopic(topic); });
        grid->addWidget(chip, int(i / 2), int(i % 2));
    }
    if (m_note->toPlainText() != m_notifier->note()) {
        const QSignalBlocker blocker(m_note);
        m_note->setPlainText(m_notifier->note());
    }
    m_counter->setText(QStringLiteral("(") + QString::number(m_note->toPlainText().size()) +
                       QStringLiteral("/100)"));
    RoundedTovraButton::Args args = m_send->args();
    args.fillColor = m_picks.starCount() > 0 ? theme.primaryColor : QColor(palette::kDisabled);
    m_send->setArgs(args);
}

} // namespace tovra::feedback_center
