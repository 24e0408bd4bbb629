/*
 * Shows a year of birth on a button and lets the user change it through a dialog, unless it comes
 * from a completed identity check. m_date holds the value and m_editable the lock; render()
 * derives the button's text and colour from both. A pick travels from the dialog through
 * selectDate to m_onChange.
 */
#include "features/quiz/ui/quiz_info/widgets/dob_tile.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "features/quiz/ui/quiz_info/widgets/choose_button.h"
#include "features/quiz/ui/quiz_info/widgets/info_input_title.h"
#include "features/quiz/ui/quiz_info/widgets/year_picker_dialog.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::quiz {

DateOfBirthTile::DateOfBirthTile(std::function<void(QDate)> onChange,
                                 const std::optional<account::UserBackend> &userBackend,
                                 NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_onChange(std::move(onChange)), m_navigation(navigation)
{
    setObjectName(QStringLiteral("DateOfBirthTile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_title = new InfoInputTitle(i18n(QStringLiteral("year_of_birth")), false, this);
    column->addWidget(m_title);
    m_button = new ChooseButton({.arrow = true}, this);
    m_button->setObjectName(QStringLiteral("quizYearButton"));
    column->addWidget(m_button);
    // Both conditions are needed for the lock. A birth date without a completed check is not even
    // prefilled, and the field stays editable.
    if (userBackend && userBackend->ekycStatus == account::EkycStatus::complete &&
        userBackend->dateOfBirth) {
        m_date = *userBackend->dateOfBirth;
        const QDate locked = *m_date;
        // The report is deferred because the owner is still constructing this tile and has no
        // pointer to it yet; QuizInfoView's callback would use that pointer. With this as context,
        // the call is dropped if the tile is destroyed first.
        QTimer::singleShot(0, this, [this, locked] {
            if (m_onChange)
                m_onChange(locked);
        });
    } else {
        m_editable = true;
    }
    render();
}

// The button keeps its tap action even when locked; showYearPickerDialog returns early in that
// case. A locked year is drawn in the same grey as the prompt.
void DateOfBirthTile::render()
{
    m_button->setArgs(
        {.text = m_date ? QString::number(m_date->year())
                        : i18n(QStringLiteral("choose_year_of_birth")),
         .onTap = [this] { showYearPickerDialog(); },
         .textColor = m_editable && m_date ? QColor(palette::kBlack) : QColor(palette::kTextGrey),
         .arrow = true});
}

void DateOfBirthTile::showYearPickerDialog()
{
    if (!m_editable)
        return;
    const int year = clock().now().date().year();
    // With no date yet the preselection lies one year past the list: in 2024 it is 2011 while the
    // list ends at 2010, so no year is marked.
    const QDate selected = m_date.value_or(QDate(year - 13, 1, 1));
    // The dialog may outlive this tile, so its callback checks a guarded pointer.
    const QPointer<DateOfBirthTile> self(this);
    auto *dialog = new YearPickerDialog(lastYearOffered(year), selected, [self](int picked) {
        if (self)
            self->selectDate(QDate(picked, 1, 1));
    });
    launch(nullptr, m_navigation.showDialogPage(dialog));
}

void DateOfBirthTile::selectDate(QDate date)
{
    // m_date is set before the callback, since the owner reads date() there to decide on the error
    // mark.
    m_date = date;
    if (m_onChange)
        m_onChange(date);
    render();
}

void DateOfBirthTile::setError(bool error)
{
    m_title->setError(error);
}

} // namespace tovra::quiz
