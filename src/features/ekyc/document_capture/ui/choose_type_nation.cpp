/*
 * Builds the sheet of four card kinds and reports the tapped one by popping the sheet with that
 * kind in a std::any. A tap goes through select(), which stores the kind, redraws the rows and
 * schedules the pop. render() does all the row styling from m_selected. Rows and kinds are matched
 * by position, so the constructor fills m_rows in table order before it renders.
 */
#include "features/ekyc/document_capture/ui/choose_type_nation.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

// The order of the rows on the sheet. render() pairs entry i with m_rows[i], while row() uses the
// enum value as the index, so the table has to follow the enum's values from zero.
constexpr account::DocumentType kChooseTypeNationKinds[] = {
    account::DocumentType::cmnd, account::DocumentType::cmnd_12, account::DocumentType::cccd,
    account::DocumentType::cccd_chip};

/// The selected row's light ground: a tenth of the primary colour over white.
QColor chooseTypeNationLight(const QColor &primary)
{
    // Integer division keeps a tenth of each channel's distance from 255: 55 gives 255 - 200 / 10
    // = 235, and 255 stays 255.
    const auto mix = [](int channel) { return 255 - (255 - channel) / 10; };
    return QColor(mix(primary.red()), mix(primary.green()), mix(primary.blue()));
}

} // namespace

ChooseTypeNation::ChooseTypeNation(account::DocumentType selected,
                                   NavigationServiceType *navigation, QWidget *parent)
    : QWidget(parent), m_selected(selected), m_navigation(navigation)
{
    fillBackground(*this, Qt::white);
    auto *column = new QVBoxLayout(this);
    const int side = int(SizeConfig::horizontalPadding());
    column->setContentsMargins(0, 0, 0, side);
    column->setSpacing(int(SizeConfig::verticalPadding()));
    auto *header = new BottomSheetAppBar(i18n(QStringLiteral("ekyc_choose_document_type")),
                                         QColor(Qt::white), nullptr, false, this);
    // This sheet closes from the right.
    if (auto *bar = header->findChild<QGridLayout *>())
        bar->setAlignment(header->leading(), Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(header);
    for (const account::DocumentType kind : kChooseTypeNationKinds) {
        auto *row = new QPushButton(i18n(enumText(kind)), this);
        row->setObjectName(enumText(kind));
        row->setMinimumHeight(48);
        row->setCursor(Qt::PointingHandCursor);
        // The kind is captured by value because the loop variable is gone by the time a tap
        // arrives.
        connect(row, &QPushButton::clicked, this, [this, kind] { select(kind); });
        auto *inset = new QHBoxLayout();
        inset->setContentsMargins(side, 0, side, 0);
        inset->addWidget(row);
        column->addLayout(inset);
        m_rows.append(row);
    }
    render();
}

QPushButton *ChooseTypeNation::row(account::DocumentType kind) const
{
    // QList::value() returns a null pointer for an index outside the list, so a kind without a row
    // gives null.
    return m_rows.value(int(kind));
}

void ChooseTypeNation::select(account::DocumentType kind)
{
    // Tapping the current kind leaves the sheet open, and m_closing drops further taps during the
    // delay so that the sheet pops once.
    if (kind == m_selected || m_closing)
        return;
    m_selected = kind;
    m_closing = true;
    render();
    // The delay lets the new mark be seen before the sheet goes. With this as its context the
    // timer is dropped if the sheet is destroyed first, so it cannot pop some other page.
    QTimer::singleShot(50, this, [this] {
        if (m_navigation)
            m_navigation->pop(std::any(m_selected));
    });
}

void ChooseTypeNation::render()
{
    const ThemeData &theme = ThemeModel::current();
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool on = kChooseTypeNationKinds[i] == m_selected;
        const QColor border = on ? theme.primaryColor : theme.dividerColor;
        const QColor fill = on ? chooseTypeNationLight(theme.primaryColor) : QColor(Qt::white);
        const QColor text = on ? theme.primaryColor : QColor(Qt::black);
        m_rows[i]->setText((on ? QStringLiteral("●  ") : QStringLiteral("○  ")) +
                           i18n(enumText(kChooseTypeNationKinds[i])));
        m_rows[i]->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 0 12px; border: 1px solid "
                           "%1; border-radius: 8px; background: %2; color: %3; font-size: 15px; }")
                .arg(border.name(QColor::HexArgb), fill.name(QColor::HexArgb),
                     text.name(QColor::HexArgb)));
    }
}

} // namespace tovra::ekyc
