/*
 * Builds one tappable list row, with the name and stock count on the left and an edit picture or
 * tick box at the end. The constructor copies what it shows out of the list into labels, so a
 * changed list needs a new row. The row itself is the button and reports a tap through its clicked
 * signal.
 */
#include "features/watch_list_v2/ui/watch_list_item_row.h"

#include "core/i18n.h"
#include "features/watch_list/data/model/watch_list.h"
#include "features/watch_list/kit/watch_list_icon.h"
#include "features/watch_list_v2/ui/watch_list_tick_box.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::watch_list_v2 {

WatchListItemRow::WatchListItemRow(const watch_list::WatchList &list, Trailing trailing,
                                   QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("watchListRow"));
    setProperty("watchListId", list.id);
    setCursor(Qt::PointingHandCursor);
    const ThemeData &theme = ThemeModel::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = new QLabel(list.name);
    QFont bold = theme.titleSmall.font();
    bold.setWeight(QFont::Bold);
    name->setFont(bold);
    m_count = new QLabel(i18n(QStringLiteral("watch_list_item_count"),
                              {{QStringLiteral("count"), QString::number(list.stocks.size())}}));
    m_count->setStyleSheet(
        QStringLiteral("color: %1;").arg(theme.disabledColor.name(QColor::HexArgb)));
    // The labels let the mouse through, so a press on the text counts as a press on the row.
    for (QLabel *label : {name, m_count}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
    if (trailing == Trailing::tick) {
        // The tick box is a button of its own: a click on it does not click the row, so the owner
        // has to connect both.
        m_tick = new WatchListTickBox;
        row->addWidget(m_tick);
    } else {
        auto *edit = new QLabel;
        edit->setPixmap(watch_list::watchListIcon(QStringLiteral("icons/watch_list/edit.svg"))
                            .pixmap(20, 20, QIcon::Normal));
        edit->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(edit);
    }
}

QString WatchListItemRow::countText() const
{
    return m_count->text();
}

QSize WatchListItemRow::sizeHint() const
{
    return layout()->sizeHint();
}

void WatchListItemRow::paintEvent(QPaintEvent *)
{
    // Just the pressed background is painted here; the child widgets draw themselves over it.
    if (!isDown())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), ThemeModel::current().dividerColor);
}

} // namespace tovra::watch_list_v2
