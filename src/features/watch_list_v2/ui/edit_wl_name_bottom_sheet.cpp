/*
 * Asks for a changed name, starting from the present one, and hands it to the caller; it stores
 * nothing itself. The shared name sheet calls submit(), which closes first and reports second.
 */
#include "features/watch_list_v2/ui/edit_wl_name_bottom_sheet.h"

#include "features/watch_list_v2/ui/watch_list_name_field.h"
#include "features/watch_list_v2/ui/watch_list_name_sheet.h"

namespace tovra::watch_list_v2 {

EditWlNameBottomSheet::EditWlNameBottomSheet(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("EditWlNameBottomSheet"));
    m_name = buildWatchListNameSheet(
                 this, m_args.name,
                 [this] {
                     if (m_args.close)
                         m_args.close(false);
                 },
                 [this] { submit(); })
                 .field;
}

void EditWlNameBottomSheet::submit()
{
    if (!m_name->isAcceptable())
        return;
    // Copied to locals because close may delete this sheet, and onChanged is still to be called
    // after it.
    const QString name = m_name->text();
    const auto onChanged = m_args.onChanged;
    const auto close = m_args.close;
    if (close)
        close(true);
    if (onChanged)
        onChanged(name);
}

} // namespace tovra::watch_list_v2
