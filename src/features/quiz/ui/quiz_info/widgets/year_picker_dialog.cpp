/*
 * Fills a list with years and hands the clicked one to a callback as the dialog closes. The
 * constructor marks the preselected year if the list has it, and showEvent scrolls to that year
 * once the dialog appears. Clicks go through pick(), which can also be called from code.
 */
#include "features/quiz/ui/quiz_info/widgets/year_picker_dialog.h"

#include "core/i18n.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tovra::quiz {

YearPickerDialog::YearPickerDialog(int lastYear, QDate selected, std::function<void(int)> onPicked,
                                   QWidget *parent)
    : DialogCard(12, parent), m_onPicked(std::move(onPicked)), m_selected(selected)
{
    setObjectName(QStringLiteral("YearPickerDialog"));
    setFixedSize(300, 380);
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    auto *band = new QLabel(i18n(QStringLiteral("year_of_birth")), this);
    band->setObjectName(QStringLiteral("quizYearBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setFont(theme.titleMedium.font());
    band->setStyleSheet(
        QStringLiteral("background: %1; color: white; padding: 16px; "
                       "border-top-left-radius: 12px; border-top-right-radius: 12px;")
            .arg(theme.primaryColor.name()));
    column->addWidget(band);
    m_years = new QListWidget(this);
    m_years->setFrameShape(QFrame::NoFrame);
    m_years->setFont(theme.bodyLarge.font());
    // Both ends are included, so a last year of 2010 gives 111 items; a last year before 1900
    // gives an empty list.
    for (int year = 1900; year <= lastYear; ++year) {
        auto *item = new QListWidgetItem(QString::number(year), m_years);
        item->setTextAlignment(Qt::AlignCenter);
        if (year == selected.year())
            m_years->setCurrentItem(item);
    }
    // The item's text is turned back into the number, so it must stay a bare year. Moving through
    // the list by keyboard does not pick.
    connect(m_years, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pick(item->text().toInt()); });
    column->addWidget(m_years, 1);
}

// Scrolling waits until the dialog is shown, as the list has no final size in the constructor.
// With no current item it goes to the latest years.
void YearPickerDialog::showEvent(QShowEvent *event)
{
    DialogCard::showEvent(event);
    if (QListWidgetItem *current = m_years->currentItem())
        m_years->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    else
        m_years->scrollToBottom();
}

void YearPickerDialog::pick(int year)
{
    // The callback and year are captured by value, so the closure needs nothing from the dialog
    // when it runs.
    closeDialogThen([onPicked = m_onPicked, year] {
        if (onPicked)
            onPicked(year);
    });
}

} // namespace tovra::quiz
