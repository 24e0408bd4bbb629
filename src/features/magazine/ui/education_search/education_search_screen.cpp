/*
 * Builds the search page and keeps it in step with its notifier. Typing goes from the field to the
 * notifier's search, whose change signal brings control back to render(), which throws away the
 * old rows and builds new ones from the results. A tap on an open row goes straight to the
 * notifier, while a locked one first shows a dialog offering the chapter before it. The notifier
 * must exist before the first render, and is disposed of when the screen is destroyed.
 */
#include "features/magazine/ui/education_search/education_search_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/magazine/ui/education/education_chapter_row.h"
#include "features/magazine/ui/education_search/education_search_notifier.h"
#include "features/magazine/ui/magazine_style.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/dialogs/image_modal_dialog.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::magazine {

EducationSearchScreen::EducationSearchScreen(std::unique_ptr<EducationSearchNotifier> model,
                                             NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_model(std::move(model)), m_navigation(navigation)
{
    setObjectName(QStringLiteral("EducationSearchScreen"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white on this widget; a bare rule would reach its children too.
    setStyleSheet(QStringLiteral("#EducationSearchScreen { background: white; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *fieldBox = new QWidget(this);
    fieldBox->setObjectName(QStringLiteral("searchBox"));
    fieldBox->setAttribute(Qt::WA_StyledBackground);
    fieldBox->setStyleSheet(QStringLiteral("#searchBox { background: %1; border-radius: 10px; }")
                                .arg(palette::css(palette::kFieldFill)));
    fieldBox->setFixedHeight(40);
    auto *fieldRow = new QHBoxLayout(fieldBox);
    fieldRow->setContentsMargins(10, 0, 8, 0);
    fieldRow->setSpacing(8);
    fieldRow->addWidget(
        magazinePicture(QStringLiteral("edu/edu_search.svg"), QSize(20, 20), fieldBox));
    m_textController = new QLineEdit(fieldBox);
    m_textController->setObjectName(QStringLiteral("educationSearchField"));
    m_textController->setFrame(false);
    m_textController->setPlaceholderText(i18n(QStringLiteral("magazine_search_hint")));
    m_textController->setStyleSheet(QStringLiteral("background: transparent; font-size: 14px;"));
    fieldRow->addWidget(m_textController, 1);
    // clear() emits textChanged with an empty text, so the same handler as for typing restores the
    // full list and hides this button.
    m_clear = new TapArea([this] { m_textController->clear(); }, fieldBox);
    m_clear->setObjectName(QStringLiteral("clearSearch"));
    m_clear->setFixedSize(20, 20);
    auto *cross = magazinePicture(QStringLiteral("edu/edu_exit.svg"), QSize(20, 20), m_clear);
    cross->move(0, 0);
    // Hidden to match `m_hasText`, which starts false; the text handler only acts when the two
    // states differ.
    m_clear->hide();
    fieldRow->addWidget(m_clear);
    auto *bar = new TovraAppBar(
        {.onBack = [this] { m_navigation.pop(); }, .titleWidget = fieldBox, .centerTitle = false},
        this);
    column->addWidget(bar);

    m_stack = new QStackedWidget(this);
    auto *empty = new QWidget(m_stack);
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(
        magazinePicture(QStringLiteral("edu/edu_search_empty.svg"), QSize(120, 120), empty), 0,
        Qt::AlignHCenter);
    auto *none = magazineLabel(i18n(QStringLiteral("magazine_no_result")), 16, 700,
                               magazineTextColor(), empty);
    none->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(none);
    auto *again = magazineLabel(i18n(QStringLiteral("magazine_search_again")), 14, 400,
                                magazineMutedColor(), empty);
    again->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(again);
    emptyColumn->addStretch(2);
    // The order of adding matters: the empty view is index 0 and the list index 1, the numbers
    // render() chooses by.
    m_stack->addWidget(empty);
    auto *list = new ScrollPage({.margins = QMargins(16, 8, 16, 16), .spacing = 12}, m_stack);
    // Only the column inside the scroll page is kept, as that is the part render() refills.
    m_rows = list->column();
    m_stack->addWidget(list);
    column->addWidget(m_stack, 1);

    connect(m_textController, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_model->search(text);
        // True only when the field turns from empty to filled or back: typing "a" shows the
        // button, going on to "ab" leaves it alone, and deleting both letters hides it.
        if (m_hasText != !text.isEmpty()) {
            m_hasText = !text.isEmpty();
            m_clear->setVisible(m_hasText);
        }
    });
    connect(m_model.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    // The connection reports later changes only, so the present state is drawn once here.
    render();
}

EducationSearchScreen::~EducationSearchScreen()
{
    // Called while the model is still alive; the unique_ptr deletes it after this body has run.
    m_model->dispose();
}

void EducationSearchScreen::render()
{
    // Takes out the trailing stretch along with the rows, so stretches don't pile up from one
    // render to the next.
    clearMagazineLayout(m_rows);
    const auto &results = m_model->results();
    m_stack->setCurrentIndex(results.isEmpty() ? 0 : 1);
    for (int r = 0; r < int(results.size()); ++r) {
        const EducationChapterInSection &chapter = results[r];
        // Judged against the whole course, so a lone search hit stays locked until the chapter
        // before it is done, even though that one isn't listed.
        const bool open = m_model->isUserDonePreviousChapter(chapter.id);
        EducationChapterRow::Args args;
        args.label = m_model->chapterLabels().value(chapter.id, QStringLiteral("--"));
        // The subtitle is the main line when there is one; the title stands in for an empty one.
        args.mainLine = chapter.displaySubtitle().isEmpty() ? chapter.displayTitle()
                                                            : chapter.displaySubtitle();
        args.pictureColor = chapter.displayColor;
        args.locked = !open;
        args.done = m_model->isUserDoneChapter(chapter.id);
        // `r` and `open` are copied, so each row keeps its own position and the lock state it was
        // drawn with. The position fits the current results because a change in them rebuilds the
        // rows.
        args.onTap = [this, r, open] {
            if (open)
                m_model->openResult(r);
            else
                showLockedDialog(r);
        };
        auto *row = new EducationChapterRow(std::move(args), m_rows->parentWidget());
        row->setObjectName(QStringLiteral("resultRow%1").arg(r));
        m_rows->addWidget(row);
    }
    // Takes up the spare height below the last row, so a few results stay at the top.
    m_rows->addStretch(1);
}

void EducationSearchScreen::showLockedDialog(int row)
{
    // The button's handler holds the model and the row number, not the chapter. openPreviousOf()
    // reads the results when the button is pressed and ignores a row that is then out of range.
    EducationSearchNotifier *model = m_model.get();
    auto *dialog =
        new ImageModalDialog({.svgPath = QStringLiteral("assets/edu/edu_locked_section.svg"),
                              .title = i18n(QStringLiteral("magazine_locked_chapter_title")),
                              .description = i18n(QStringLiteral("magazine_locked_lesson_text")),
                              .confirmTitle = i18n(QStringLiteral("magazine_previous_chapter")),
                              .onConfirm = [model, row] { model->openPreviousOf(row); }});
    launch(this, m_navigation.showDialogPage(dialog));
}

} // namespace tovra::magazine
