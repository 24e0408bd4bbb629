/*
 * Shows one part of the course as a header that folds and a body that holds either its chapters or
 * a lock notice. The constructor builds the header and an empty body once; render() then asks the
 * model for the current progress, empties the body and fills it again through buildChapters() or
 * buildLocked(). A header tap flips the fold state and renders again. Taps on rows and buttons go
 * back to the model, which opens chapters or leads to the unlocking step. The model and the
 * navigation service are held by reference and must outlive the widget.
 */
#include "features/magazine/ui/education/edu_section.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/magazine/ui/education/education_change_notifier.h"
#include "features/magazine/ui/education/education_chapter_row.h"
#include "features/magazine/ui/magazine_style.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/dialogs/image_modal_dialog.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::magazine {

namespace {

// The parts are stacked as one block: position 0 rounds the top and position 4 the bottom, while
// those between stay square. The 4 is fixed, so a different number of parts needs a change here.
QString headerCorners(int position)
{
    if (position == 0)
        return QStringLiteral("border-top-left-radius: 12px; border-top-right-radius: 12px;");
    if (position == 4)
        return QStringLiteral("border-bottom-left-radius: 12px; border-bottom-right-radius: 12px;");
    return {};
}

} // namespace

EducationSectionWg::EducationSectionWg(EducationSection part, int position,
                                       EducationChangeNotifier &model,
                                       NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_part(std::move(part))
    , m_position(position)
    , m_model(model)
    , m_navigation(navigation)
{
    setObjectName(QStringLiteral("educationSection%1").arg(position));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new TapArea([this] { toggle(); }, this);
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->setCursor(Qt::PointingHandCursor);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("background: %1; %2")
                              .arg(palette::css(palette::kPaleBlue), headerCorners(position)));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 12, 14, 12);
    headerRow->setSpacing(12);
    auto *stripe = new QWidget(header);
    stripe->setFixedSize(4, 36);
    stripe->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 2px;").arg(magazinePrimaryColor().name()));
    headerRow->addWidget(stripe);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(magazineLabel(i18n(QStringLiteral("magazine_part"),
                                         {{QStringLiteral("part"), QString::number(position + 1)}}),
                                    12, 600, magazinePrimaryColor(), header));
    auto *title = magazineLabel(m_part.title.trimmed(), 16, 700, magazineTextColor(), header);
    title->setObjectName(QStringLiteral("sectionTitle"));
    titles->addWidget(title);
    headerRow->addLayout(titles, 1);
    // Left empty because render() sets the arrow to match the fold state.
    m_arrow = magazineLabel(QString(), 16, 700, magazineTextColor(), header);
    headerRow->addWidget(m_arrow);
    column->addWidget(header);

    m_body = new QWidget(this);
    m_bodyColumn = new QVBoxLayout(m_body);
    m_bodyColumn->setContentsMargins(12, 12, 12, 16);
    m_bodyColumn->setSpacing(16);
    column->addWidget(m_body);

    // Done parts start folded; later redraws keep the user's choice.
    m_isExpanded = !m_model.isUserDoneSection(m_part);
    render();
}

void EducationSectionWg::toggle()
{
    m_isExpanded = !m_isExpanded;
    // Only unfolding is tracked, and the part number sent counts from 1.
    if (m_isExpanded)
        EduTracking::trackSectionExpand(m_position + 1);
    render();
}

// Reads the model anew each time, so it can be called again whenever progress changes. It doesn't
// touch `m_isExpanded`.
void EducationSectionWg::render()
{
    m_isSectionDone = m_model.isUserDoneSection(m_part);
    // For the first part this asks about index -1, so the model has to accept that value.
    m_isPreviousSectionDone = m_model.isUserDoneSectionByIndex(m_position - 1);
    m_lockDes = m_model.getLockDescription(m_position);
    m_arrow->setText(m_isExpanded ? QStringLiteral("⌃") : QStringLiteral("⌄"));
    // Comes before the folded check, so a folded part is emptied too; without it each redraw would
    // add a second set of rows.
    clearMagazineLayout(m_bodyColumn);
    m_body->setVisible(m_isExpanded);
    if (!m_isExpanded)
        return;
    // A finished part stays open whatever the lock says. Otherwise both conditions must hold: with
    // the previous part done but a lock text present, the part is still locked.
    const bool open = m_isSectionDone || (m_isPreviousSectionDone && m_lockDes.isEmpty());
    if (open)
        buildChapters();
    else
        buildLocked();
}

// Chapters open one after another: the first is always open, and each later one opens once the
// chapter before it is done. With only chapter 0 done, rows 0 and 1 are open and row 2 is locked.
void EducationSectionWg::buildChapters()
{
    for (int j = 0; j < int(m_part.sections.size()); ++j) {
        const EducationChapterInSection &chapter = m_part.sections[j];
        const bool quiz = chapter.type() == EducationSectionType::quiz;
        const bool open = j == 0 || m_model.isUserDoneChapter(m_part.sections[j - 1].id);
        EducationChapterRow::Args args;
        // The number is the position in the part, and quizzes count too: a lesson after a quiz at
        // index 2 is numbered 4.
        args.label = quiz ? i18n(QStringLiteral("magazine_challenge"))
                          : i18n(QStringLiteral("magazine_chapter"),
                                 {{QStringLiteral("chapter"), QString::number(j + 1)}});
        // A lesson shows its subtitle and falls back to the title when that is empty.
        args.mainLine = quiz ? i18n(QStringLiteral("magazine_summary_quiz"))
                             : (chapter.displaySubtitle().isEmpty() ? chapter.displayTitle()
                                                                    : chapter.displaySubtitle());
        if (quiz)
            args.questions = chapter.noPages;
        args.pictureColor = chapter.displayColor;
        args.locked = !open;
        args.done = m_model.isUserDoneChapter(chapter.id);
        // Captures the index and the open state by value, since `chapter` and the loop variable
        // are gone by the time of a tap. The row acts on the state it was drawn with until the
        // next render().
        args.onTap = [this, j, open] {
            if (open)
                m_model.openChapter(m_position, j);
            else
                showLockedChapterDialog(j);
        };
        auto *row = new EducationChapterRow(std::move(args), m_body);
        row->setObjectName(QStringLiteral("chapterRow%1").arg(j));
        m_bodyColumn->addWidget(row);
    }
}

void EducationSectionWg::buildLocked()
{
    auto *picture =
        magazinePicture(QStringLiteral("edu/edu_locked_lession.svg"), QSize(72, 72), m_body);
    m_bodyColumn->addWidget(picture, 0, Qt::AlignHCenter);
    // Without a requirement text the part waits only for the previous one, and the shorter message
    // is used. The requirement is escaped because the label below reads its text as HTML.
    const QString text = m_lockDes.isEmpty()
                             ? i18n(QStringLiteral("magazine_locked_lesson"))
                             : i18n(QStringLiteral("magazine_locked_lesson_and"),
                                    {{QStringLiteral("requirement"), m_lockDes.toHtmlEscaped()}});
    auto *label = magazineLabel(text, 14, 400, magazineTextColor(), m_body);
    label->setObjectName(QStringLiteral("lockText"));
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignCenter);
    m_bodyColumn->addWidget(label);
    // The button leads to the outstanding requirement, so it is left out when only the previous
    // part is missing.
    if (!m_lockDes.isEmpty()) {
        auto *button =
            new RoundedTovraButton({.title = m_model.getLockTitle(m_position),
                                    .onPressed = [this] { m_model.toUnlockSection(m_position); }},
                                   m_body);
        button->setObjectName(QStringLiteral("unlockButton"));
        m_bodyColumn->addWidget(button);
    }
}

// Reached only for rows drawn as locked, so `chapter` is at least 1 and there is a previous
// chapter to offer.
void EducationSectionWg::showLockedChapterDialog(int chapter)
{
    const int position = m_position;
    // The confirm handler captures the model and plain numbers instead of `this`, so it doesn't
    // depend on this widget still existing when the user answers.
    EducationChangeNotifier *model = &m_model;
    auto *dialog =
        new ImageModalDialog({.svgPath = QStringLiteral("assets/edu/edu_locked_section.svg"),
                              .title = i18n(QStringLiteral("magazine_locked_chapter_title")),
                              .description = i18n(QStringLiteral("magazine_locked_chapter_text")),
                              .confirmTitle = i18n(QStringLiteral("magazine_previous_chapter")),
                              .onConfirm = [model, position, chapter] {
                                  model->openPreviousChapter(position, chapter);
                              }});
    launch(this, m_navigation.showDialogPage(dialog));
}

} // namespace tovra::magazine
