/*
 * Lays out the six VIP benefits as a white column of cells separated by thin lines. endows()
 * supplies the texts and picture paths, buildEndowCell() turns one entry into a row, and the
 * constructor stacks the rows in array order. The entries are not stored: each endows() call
 * builds them anew, with the texts i18n() returns at that moment.
 */
#include "features/vip_dashboard/ui/vip_user_endow.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/clamped_label.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace tovra::vip_dashboard {

namespace {

constexpr int kImageSize = 28;
constexpr int kTextColumnWidth = 294;

// The parent owns the returned label; the caller still has to name it and place it in a layout.
QLabel *endowText(const QString &text, int lines, const TextStyle &style, QWidget *parent)
{
    auto *label = new ClampedLabel(text, lines, parent);
    label->setFont(style.font());
    label->setStyleSheet(style.styleSheet());
    return label;
}

} // namespace

// The position in this array sets the display order. The size is part of the return type, so
// adding a seventh entry means changing it here and in the header.
std::array<VipEndow, 6> VipUserEndow::endows()
{
    return {{
        {i18n(QStringLiteral("vip_free_share_title")), i18n(QStringLiteral("vip_free_share_text")),
         QStringLiteral("assets/images/vip_dashboard/icon_1.png")},
        {i18n(QStringLiteral("vip_free_trading_title")),
         i18n(QStringLiteral("vip_free_trading_text")),
         QStringLiteral("assets/images/vip_dashboard/icon_2.png")},
        {i18n(QStringLiteral("vip_free_advance_title")),
         i18n(QStringLiteral("vip_free_advance_text")),
         QStringLiteral("assets/images/vip_dashboard/icon_3.png")},
        {i18n(QStringLiteral("vip_lot_title")), i18n(QStringLiteral("vip_lot_text")),
         QStringLiteral("assets/images/vip_dashboard/icon_4.png")},
        {i18n(QStringLiteral("vip_picks_title")), i18n(QStringLiteral("vip_picks_text")),
         QStringLiteral("assets/images/vip_dashboard/icon_5.png")},
        {i18n(QStringLiteral("vip_publications_title")),
         i18n(QStringLiteral("vip_publications_text")),
         QStringLiteral("assets/images/vip_dashboard/icon_6.png")},
    }};
}

VipUserEndow::VipUserEndow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vipUserEndow"));
    fillBackground(*this, Qt::white);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Computed once, so the divider inset does not follow later size changes; the cast drops any
    // fraction.
    const int margin = int(SizeConfig::calculateWidth(16));
    for (int index = 0; index < int(endows().size()); ++index) {
        column->addWidget(buildEndowCell(index));
        // Leaving before the divider code on the last entry gives five dividers for six cells.
        if (index + 1 == int(endows().size()))
            break;
        auto *divider = new QWidget(this);
        divider->setObjectName(QStringLiteral("vipEndowDivider"));
        divider->setFixedHeight(1);
        fillBackground(*divider, QColor(palette::kDivider));
        // The column has no margins of its own, so this wrapping row is what insets the line on
        // both sides.
        auto *row = new QHBoxLayout;
        row->setContentsMargins(margin, 0, margin, 0);
        row->addWidget(divider);
        column->addLayout(row);
    }
}

// The cell becomes a child of this widget but is not placed in its layout; the constructor does
// that. An index outside 0 to 5 makes at() throw std::out_of_range.
QWidget *VipUserEndow::buildEndowCell(int index)
{
    const VipEndow endow = endows().at(std::size_t(index));
    auto *cell = new QWidget(this);
    cell->setObjectName(QStringLiteral("vipEndowCell"));
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 16, 0, 16);
    row->setSpacing(16);
    // Equal stretches at both ends centre the group, which is 28 + 16 + 294 = 338 pixels wide.
    row->addStretch(1);
    auto *image = new QLabel(cell);
    image->setFixedSize(kImageSize, kImageSize);
    // Swaps the leading "assets" for the real directory: dropping six characters from
    // "assets/images/vip_dashboard/icon_1.png" leaves "/images/vip_dashboard/icon_1.png", whose
    // slash joins the two parts.
    const QString file = assetsDir() + endow.image.mid(int(qstrlen("assets")));
    // The picture is fitted inside the square without distortion, so a 56 by 28 image becomes 28
    // by 14. If the file cannot be loaded the pixmap is null, and the label's fixed size still
    // holds the place.
    image->setPixmap(QPixmap(file).scaled(kImageSize, kImageSize, Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation));
    row->addWidget(image, 0, Qt::AlignVCenter);
    auto *texts = new QWidget(cell);
    texts->setFixedWidth(kTextColumnWidth);
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *title =
        endowText(endow.title, 2, TextStyle{14, 500, 20, QColor(palette::kTextStrong)}, texts);
    title->setObjectName(QStringLiteral("vipEndowTitle"));
    column->addWidget(title);
    auto *text =
        endowText(endow.text, 3, TextStyle{12, 500, 16, QColor(palette::kTextMuted)}, texts);
    text->setObjectName(QStringLiteral("vipEndowText"));
    column->addWidget(text);
    row->addWidget(texts);
    row->addStretch(1);
    return cell;
}

} // namespace tovra::vip_dashboard
