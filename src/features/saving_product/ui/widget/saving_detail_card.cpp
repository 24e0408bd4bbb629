/*
 * Lays out an amount and a list of label and value rows, then lets callers read or replace a value
 * by its row's label. The rows are not stored: the object names of the value labels are the only
 * link, so both accessors search the child widgets. The rounded white face is painted beneath
 * them.
 */
#include "features/saving_product/ui/widget/saving_detail_card.h"

#include "core/i18n.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "widgets/theme/palette.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::saving_product {

SavingDetailCard::SavingDetailCard(const QString &amount, const Rows &rows, bool semiBoldValues,
                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("saving_detail_card"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 8);
    column->setSpacing(0);
    const QColor grey = rgba(palette::kTextMuted);
    column->addWidget(svLabel(i18n(QStringLiteral("sv_amount")), 14, 400, grey, this));
    QLabel *shown = svLabel(amount, 24, 700, Qt::black, this);
    shown->setObjectName(QStringLiteral("detail_amount"));
    column->addWidget(shown);
    column->addSpacing(8);
    for (const auto &[label, value] : rows) {
        auto *line = new QFrame(this);
        line->setFixedHeight(1);
        line->setStyleSheet(
            QStringLiteral("background: %1; border: none;").arg(palette::css(palette::kDivider)));
        column->addWidget(line);
        auto *row = new QHBoxLayout();
        row->setContentsMargins(0, 12, 0, 12);
        QLabel *name = svLabel(label, 14, 400, grey, this);
        row->addWidget(name, 1);
        QLabel *text = svLabel(value, 14, semiBoldValues ? 600 : 400,
                               semiBoldValues ? QColor(Qt::black) : grey, this);
        // The lookup key is the exact text shown as the row's label, so callers must pass the
        // same, equally translated string. When two rows share a label, the search returns only
        // the first match.
        text->setObjectName(label);
        text->setWordWrap(false);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(text);
        column->addLayout(row);
    }
}

void SavingDetailCard::setValue(const QString &label, const QString &value)
{
    // A label that matches no row changes nothing.
    if (auto *text = findChild<QLabel *>(label))
        text->setText(value);
}

QString SavingDetailCard::value(const QString &label) const
{
    // An empty result can mean either that there is no such row or that the row's value is empty.
    const auto *text = findChild<QLabel *>(label);
    return text ? text->text() : QString();
}

void SavingDetailCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgba(palette::kWhite));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

} // namespace tovra::saving_product
