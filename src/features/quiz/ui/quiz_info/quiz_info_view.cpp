/*
 * Builds a form whose fields report through lambdas, and gathers their values as JSON in
 * m_entries. Each report goes through setEntry and then renderErrors, so the error marks follow
 * the latest input. start() compares the stored keys with the required ones and either turns the
 * marks on or passes copies of the JSON to m_onStart. The income field exists only when a question
 * is supplied; without one m_earning stays null.
 */
#include "features/quiz/ui/quiz_info/quiz_info_view.h"

#include "core/i18n.h"
#include "features/quiz/ui/quiz_info/widgets/dob_tile.h"
#include "features/quiz/ui/quiz_info/widgets/earning_tile.h"
#include "features/quiz/ui/quiz_info/widgets/gender_radio.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::quiz {

namespace {

// These keys only identify entries inside this view: start() passes on the JSON values without
// them.
const QString kSex = QStringLiteral("sex_radio");
const QString kBirthday = QStringLiteral("birthday");
const QString kEarning = QStringLiteral("earning");

} // namespace

// Without an income question there is nothing to validate, so m_isEarningValid starts true. The
// question is held as a bare pointer and written to later, so it must outlive this view.
QuizInfoView::QuizInfoView(std::function<void(QuizEntries)> onStart, QuizQuestion *earningQuestion,
                           const std::optional<account::UserBackend> &userBackend,
                           NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_onStart(std::move(onStart))
    , m_earningQuestion(earningQuestion)
    , m_isEarningValid(earningQuestion == nullptr)
{
    setObjectName(QStringLiteral("QuizInfoView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *scroll = new ScrollPage({.margins = QMargins(0, 0, 0, 0), .spacing = 20}, this);
    column->addWidget(scroll, 1);
    QVBoxLayout *fields = scroll->column();
    auto *heading = new QLabel(i18n(QStringLiteral("basic_info")), scroll->content());
    heading->setFont(ThemeModel::current().titleMedium.withWeight(700).font());
    fields->addWidget(heading);
    m_gender = new GenderRadio(
        [this](Gender gender) {
            // The answer texts are literals rather than i18n lookups, so the stored value does not
            // change with the language of the labels.
            const nlohmann::ordered_json answer{{"text", gender == Gender::female ? "Nữ" : "Nam"}};
            setEntry(kSex, QuizQuestion::createMap(answer, QStringLiteral("Giới tính")));
            m_isGenderGiven = true;
            renderErrors();
        },
        userBackend, scroll->content());
    fields->addWidget(m_gender);
    m_dateOfBirth = new DateOfBirthTile(
        [this](QDate date) {
            // Only the year goes into the entry: 17 May 1990 is stored as "1990".
            const nlohmann::ordered_json answer{
                {"text", QString::number(date.year()).toStdString()}};
            setEntry(kBirthday, QuizQuestion::createMap(answer, QStringLiteral("Năm sinh")));
            m_isYearGiven = true;
            renderErrors();
        },
        userBackend, navigation, scroll->content());
    fields->addWidget(m_dateOfBirth);
    if (m_earningQuestion) {
        m_earning = new EarningTile(
            [this](const QuizAnswer &answer) {
                // The answer is set on the question first, because the entry is made from the
                // question as a whole.
                m_earningQuestion->answer = answer;
                setEntry(kEarning, m_earningQuestion->toJson());
                m_isEarningValid = true;
                renderErrors();
            },
            m_earningQuestion->answers, scroll->content());
        fields->addWidget(m_earning);
    }
    fields->addStretch(1);
    auto *startButton = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("quiz_start")), .onPressed = [this] { start(); }}, this);
    startButton->setObjectName(QStringLiteral("quizInfoStart"));
    column->addWidget(startButton);
}

bool QuizInfoView::hasEntry(const QString &key) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&key](const auto &entry) { return entry.first == key; });
}

// Replaces an entry in place, so a changed answer keeps its position: gender, birthday, then
// gender again still leaves gender first.
void QuizInfoView::setEntry(const QString &key, nlohmann::ordered_json entry)
{
    for (auto &held : m_entries) {
        if (held.first == key) {
            held.second = std::move(entry);
            return;
        }
    }
    m_entries.append({key, std::move(entry)});
}

// Marks stay off until start() has run once; after that a mark goes away as soon as its field is
// filled. It uses m_gender and m_dateOfBirth without a check, so both must exist before a field
// reports.
void QuizInfoView::renderErrors()
{
    m_gender->setError(m_isStartPressed && !m_gender->selected());
    m_dateOfBirth->setError(m_isStartPressed && !m_dateOfBirth->date());
    if (m_earning)
        m_earning->setError(m_isStartPressed && !m_isEarningValid);
}

void QuizInfoView::start()
{
    m_isStartPressed = true;
    // Completeness goes by stored entries, not by what the widgets show, so a locked field counts
    // once its deferred report has arrived.
    const bool complete =
        hasEntry(kSex) && hasEntry(kBirthday) && (!m_earningQuestion || hasEntry(kEarning));
    if (!complete) {
        renderErrors();
        return;
    }
    renderErrors();
    // The values are copied, so m_entries stays intact and start() can run again with the same or
    // changed answers.
    QuizEntries values;
    for (const auto &entry : m_entries)
        values.append(entry.second);
    if (m_onStart)
        m_onStart(std::move(values));
}

} // namespace tovra::quiz
