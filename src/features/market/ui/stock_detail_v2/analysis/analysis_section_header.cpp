/*
 * Builds the title line used above the analysis blocks as a plain widget with a row layout. The
 * help callback goes to exactly one of two buttons, chosen by `questionIcon`, and the object name
 * tells which one was built.
 */
#include "features/market/ui/stock_detail_v2/analysis/analysis_section_header.h"

#include "core/i18n.h"
#include "widgets/controls/info_button.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace tovra::market {

QWidget *analysisSectionHeader(const QString &title, bool questionIcon,
                               std::function<void()> onHelp, QWidget *parent, bool large)
{
    const ThemeData &theme = ThemeModel::current();
    // The label, the button and the layout belong to the header, so deleting the header or its
    // parent frees them all.
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto *label = new QLabel(title, header);
    label->setStyleSheet(
        (large ? theme.titleMedium.withWeight(700) : theme.titleSmall).styleSheet());
    row->addWidget(label);
    if (questionIcon) {
        auto *button = new QToolButton(header);
        button->setObjectName(QStringLiteral("question"));
        button->setIcon(QIcon(assetsDir() + QStringLiteral("/marketplace/images/question.svg")));
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        // The header is the connection's context, so the callback is dropped with it. Whatever the
        // callback refers to must live that long.
        QObject::connect(button, &QToolButton::clicked, header, std::move(onHelp));
        row->addWidget(button);
    } else {
        auto *info =
            new InfoButton(std::move(onHelp), std::nullopt, 16, QMargins(4, 8, 4, 4), header);
        info->setObjectName(QStringLiteral("info"));
        row->addWidget(info);
    }
    // The stretch takes the spare width and keeps the button next to the title.
    row->addStretch();
    return header;
}

} // namespace tovra::market
