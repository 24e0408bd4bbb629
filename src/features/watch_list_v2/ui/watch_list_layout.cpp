/*
 * Empties a layout from the front, deleting the items at once and their widgets later; an item
 * without a widget is simply deleted.
 */
#include "features/watch_list_v2/ui/watch_list_layout.h"

#include <QLayout>
#include <QWidget>

namespace tovra::watch_list_v2 {

void clearWatchListLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace tovra::watch_list_v2
