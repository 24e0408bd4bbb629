/*
 * Draws a white rounded card holding an icon, a title and a flat button, and behaves as one large
 * button. Presses on the labels fall through to the row and the inner button forwards its click,
 * so listeners need only the row's own clicked signal. The title stays empty until setKind is
 * called.
 */
#include "features/ekyc/document_capture/ui/widgets/ekyc_kind_row.h"

#include "core/i18n.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tovra::ekyc {

EkycKindRow::EkycKindRow(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("kindRow"));
    setCursor(Qt::PointingHandCursor);
    const ThemeData &theme = ThemeModel::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 4, 8);
    auto *icon = new QLabel(this);
    icon->setPixmap(QIcon(assetsDir() + QStringLiteral("/ekyc/card_id.svg")).pixmap(28, 20));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    m_title = new QLabel(this);
    m_title->setStyleSheet(theme.titleSmall.styleSheet());
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_title, 1);
    auto *change = new QPushButton(i18n(QStringLiteral("ekyc_change")), this);
    change->setObjectName(QStringLiteral("changeKind"));
    change->setFlat(true);
    change->setCursor(Qt::PointingHandCursor);
    change->setStyleSheet(theme.titleSmall.withColor(theme.primaryColor).styleSheet() +
                          QStringLiteral("QPushButton { border: none; padding: 4px 8px; }"));
    // The inner button takes its own mouse events, so its click is passed on to the row.
    connect(change, &QPushButton::clicked, this, &QAbstractButton::click);
    row->addWidget(change);
}

void EkycKindRow::setKind(account::DocumentType kind)
{
    m_title->setText(i18n(enumText(kind)));
}

QString EkycKindRow::title() const
{
    return m_title->text();
}

// QAbstractButton does not size itself from a layout, so the layout's hint is returned.
QSize EkycKindRow::sizeHint() const
{
    return layout()->sizeHint();
}

void EkycKindRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeModel::current().dividerColor, 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset centres the 1-pixel pen on pixels: a 100 by 40 row is outlined from 0.5
    // to 99.5 across.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace tovra::ekyc
