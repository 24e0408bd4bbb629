/*
 * Lays out an icon and a wrapping title in one row, with theme colours read once, at construction.
 */
#include "features/ekyc/document_capture/ui/widgets/ekyc_info_heading.h"

#include "core/i18n.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

namespace tovra::ekyc {

namespace {

constexpr int kIconSize = 20;

} // namespace

EkycInfoHeading::EkycInfoHeading(const QString &text, QWidget *parent) : QWidget(parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ekycInfoIcon"));
    // The pixmap is requested at the label's fixed size, so it is neither cropped nor padded.
    icon->setPixmap(
        QIcon(assetsDir() + QStringLiteral("/ekyc/information.svg")).pixmap(kIconSize, kIconSize));
    icon->setFixedSize(kIconSize, kIconSize);
    // Top alignment keeps the icon beside the first line when the title wraps to several.
    row->addWidget(icon, 0, Qt::AlignTop);
    m_title = new QLabel(text, this);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(theme.titleSmall.withColor(theme.primaryColor).styleSheet());
    row->addWidget(m_title, 1);
}

} // namespace tovra::ekyc
