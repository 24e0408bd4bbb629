/*
 * Shows the places the notifier holds and hands back the one that is tapped. Typing goes to the
 * notifier, which filters and signals a change, and render() then rebuilds the list from it. A tap
 * is matched to its place by row number, so the list must keep the order of the notifier's items.
 */
#include "features/ekyc/document_capture/ui/ekyc_choose_location_bottom_sheet.h"

#include "core/i18n.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace tovra::ekyc {

EkycChooseLocationBottomSheet::EkycChooseLocationBottomSheet(
    QString title, EkycChooseLocationChangeNotifier::Args args,
    std::shared_ptr<EkycLocationRepository> repository, NavigationServiceType &navigation,
    QWidget *parent)
    : QWidget(parent), m_navigation(navigation), m_repository(std::move(repository))
{
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new BottomSheetAppBar(title, QColor(Qt::white), nullptr, true, this));
    m_loading = new PlatformLoadingIndicator(28, std::nullopt, this);
    column->addWidget(m_loading, 0, Qt::AlignHCenter);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("locationSearch"));
    m_search->setPlaceholderText(i18n(QStringLiteral("ekyc_search")));
    m_search->addAction(QIcon(assetsDir() + QStringLiteral("/icons/stock/search.svg")),
                        QLineEdit::LeadingPosition);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { padding: 8px; border-radius: 8px; border: "
                                           "1px solid %1; background: %1; }")
                                .arg(theme.dividerColor.name(QColor::HexArgb)));
    // The side margins belong to the layout: a margin inside the field would leave its search
    // icon outside the rounded box.
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 0, 16, 0);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);
    m_list = new QListWidget(this);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(
        QStringLiteral("QListWidget::item { padding: 12px 16px; border-bottom: 1.3px solid %1; "
                       "color: black; }")
            .arg(theme.dividerColor.name(QColor::HexArgb)));
    column->addWidget(m_list, 1);

    // Made after the widgets that render() touches. It holds a plain reference to the repository,
    // which m_repository keeps alive.
    m_notifier = new EkycChooseLocationChangeNotifier(
        *m_repository, std::move(args),
        [this](std::exception_ptr error) { m_navigation.showExceptionDialog(error); }, this);
    connect(m_search, &QLineEdit::textChanged, m_notifier,
            &EkycChooseLocationChangeNotifier::onSearchText);
    connect(m_notifier, &CoreChangeNotifier::changed, this, &EkycChooseLocationBottomSheet::render);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = m_list->row(item);
        if (row < 0 || row >= m_notifier->items().size())
            return;
        // A copy, because the callback and the pop below may change the list the place came from.
        const account::Location chosen = m_notifier->items().at(row);
        // Told before the pop, so the caller already has the place when its wait for the sheet
        // ends.
        if (m_onChosen)
            m_onChosen(chosen);
        m_navigation.pop(std::any(chosen));
    });
    // Shows the starting state; later changes arrive through the signal connected above.
    render();
}

// Takes 93 % of the parent's height whatever the width, cut down to a whole pixel: a parent 750
// high gives 697.5, so 697.
int EkycChooseLocationBottomSheet::heightForWidth(int width) const
{
    const QWidget *over = parentWidget();
    return over ? int(over->height() * 0.93) : QWidget::heightForWidth(width);
}

EkycChooseLocationBottomSheet::~EkycChooseLocationBottomSheet()
{
    // The notifier is a child and is deleted by the base destructor, after m_repository has been
    // released. Disconnecting and disposing of it here keeps render() from running on a
    // half-destroyed sheet and stops a pending search.
    m_notifier->disconnect(this);
    m_notifier->dispose();
}

void EkycChooseLocationBottomSheet::render()
{
    const bool loading = m_notifier->isLoading();
    m_loading->setVisible(loading);
    m_search->setVisible(!loading);
    m_list->setVisible(!loading);
    // Rebuilt from scratch, so no row is left over from an earlier search. After a failed load the
    // spinner goes and the list stays empty.
    m_list->clear();
    for (const account::Location &location : m_notifier->items()) {
        const bool chosen = m_notifier->isSelectLocation(location);
        // The tick is part of the row's text, so that text cannot serve as the place's name.
        m_list->addItem(location.name + (chosen ? QStringLiteral("  ✓") : QString()));
    }
}

} // namespace tovra::ekyc
