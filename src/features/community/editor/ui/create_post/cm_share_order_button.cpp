/*
 * A bordered button that keeps its own copy of an order and, on a tap, records the share for
 * tracking and then hands the order to the callback it was given. `openEditor` must hold a
 * function, as it is called without a check.
 */
#include "features/community/editor/ui/create_post/cm_share_order_button.h"

#include "core/i18n.h"
#include "core/tracking_service.h"
#include "features/community/community_hooks.h"
#include "widgets/theme/community_create_post_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tovra::community {

CmShareOrderButtonBordered::CmShareOrderButtonBordered(
    buysell::Order order, std::function<void(const buysell::Order &)> openEditor, QWidget *parent)
    : TapArea({}, parent), m_order(std::move(order)), m_openEditor(std::move(openEditor))
{
    namespace editor_colors = palette::community_create_post;
    setObjectName(QStringLiteral("CmShareOrderButtonBordered"));
    // Set here and not through the base, whose constructor runs before the order and the callback
    // are stored.
    setOnTap([this] { share(); });
    setFixedHeight(48);
    setCursor(Qt::PointingHandCursor);
    // Lets a widget subclass paint the background and border its style sheet gives it.
    setAttribute(Qt::WA_StyledBackground);
    // The name selector keeps the border on the button; a bare rule would reach the label inside
    // too.
    setStyleSheet(QStringLiteral("#CmShareOrderButtonBordered { background: transparent; border: "
                                 "1px solid %1; border-radius: 8px; }")
                      .arg(QColor(editor_colors::kActive).name()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    auto *label = new QLabel(i18n(QStringLiteral("community share")), this);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(TextStyle{16, 600, 24, QColor(editor_colors::kActive)}.styleSheet() +
                         QStringLiteral("background: transparent; border: none;"));
    row->addWidget(label);
}

void CmShareOrderButtonBordered::share()
{
    TrackingService::shared().trackFirebaseEvent(
        QStringLiteral("action_sharing_transaction_from_history"),
        QVariantMap{{QStringLiteral("user_id"), communityUserId()},
                    {QStringLiteral("order_id"), m_order.id}});
    // The editor's opening passes the community gate itself.
    m_openEditor(m_order);
}

} // namespace tovra::community
