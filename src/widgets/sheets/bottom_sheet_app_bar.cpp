/*
 * Builds the title row of a sheet, with a control at its left edge and, on request, a thin line
 * below. Title and control share one grid cell, so the width of the control does not push the
 * title off centre. When the caller supplies no control, a close button is made that asks
 * ModalBarrier to close the route around this bar.
 */
#include "widgets/sheets/bottom_sheet_app_bar.h"

#include "widgets/navigation/modal_barrier.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra {

namespace {

QIcon sheetCloseIcon()
{
    QPixmap pixmap(48, 48);
    // At a ratio of 2 the 48 px pixmap measures 24 logical units, so the strokes from 6.5 to 17.5
    // are centred on 12.
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(palette::kIcon), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
    painter.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
    return QIcon(pixmap);
}

} // namespace

BottomSheetAppBar::BottomSheetAppBar(const QString &title, std::optional<QColor> backgroundColor,
                                     QWidget *leading, bool showDivider, QWidget *parent)
    : QWidget(parent)
{
    const ThemeData &theme = ThemeModel::current();
    // Without a colour nothing is filled, and whatever lies behind the bar stays visible.
    if (backgroundColor) {
        fillBackground(*this, *backgroundColor);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QGridLayout;
    bar->setContentsMargins(8, 4, 8, 4);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(theme.titleMedium.styleSheet());
    // With the 4 px margins above and below, this makes the row at least 56 px high.
    m_title->setMinimumHeight(48);
    bar->addWidget(m_title, 0, 0, Qt::AlignCenter);

    if (!leading) {
        auto *close = new QToolButton(this);
        close->setObjectName(QStringLiteral("close"));
        close->setIcon(sheetCloseIcon());
        close->setIconSize(QSize(24, 24));
        close->setFixedSize(40, 40);
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setStyleSheet(
            QStringLiteral("QToolButton { border: none; background: transparent; }"));
        connect(close, &QToolButton::clicked, this,
                [this] { ModalBarrier::closeEnclosingRoute(this); });
        leading = close;
    }
    // Reparenting hands a control supplied by the caller to this bar, which then deletes it along
    // with its other children.
    leading->setParent(this);
    m_leading = leading;
    bar->addWidget(leading, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    column->addLayout(bar);

    // When no divider is asked for, m_divider stays null, and so does the result of divider().
    if (showDivider) {
        auto *divider = new QFrame(this);
        divider->setObjectName(QStringLiteral("divider"));
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(theme.dividerColor.name()));
        column->addWidget(divider);
        m_divider = divider;
    }
}

QString BottomSheetAppBar::title() const
{
    return m_title->text();
}

} // namespace tovra
