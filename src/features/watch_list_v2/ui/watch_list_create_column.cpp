/*
 * Lays out a create button that stays put above a scrolling area, and leaves an empty inner column
 * for the owner to fill with rows.
 */
#include "features/watch_list_v2/ui/watch_list_create_column.h"

#include "core/i18n.h"
#include "widgets/controls/create_list_button.h"
#include "widgets/lists/scroll_page.h"

#include <QVBoxLayout>

namespace tovra::watch_list_v2 {

WatchListCreateColumn::WatchListCreateColumn(int plusSize, std::function<void()> onCreate,
                                             QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_create = new CreateListButton({.title = i18n(QStringLiteral("add_stock_list")),
                                     .onPressed = std::move(onCreate),
                                     .plusSize = plusSize},
                                    this);
    m_create->setObjectName(QStringLiteral("watchListCreateNew"));
    column->addWidget(m_create);
    auto *scroll = new ScrollPage({}, this);
    // Rows get a layout of their own, so clearing it leaves the stretch below alone; that stretch
    // keeps a few rows at the top.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    scroll->column()->addLayout(m_rows);
    scroll->column()->addStretch(1);
    column->addWidget(scroll, 1);
}

} // namespace tovra::watch_list_v2
