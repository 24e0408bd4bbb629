/*
 * Lays out an optional picture, a title, a description and one or two buttons, side by side or
 * stacked depending on the axis. The arguments are kept in m_args because the button handlers need
 * the callbacks long after construction. Both buttons end in finish, which closes the dialog with
 * the answer and then runs the matching callback.
 */
#include "widgets/dialogs/image_modal_dialog.h"

#include "core/i18n.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra {

namespace {

QString imageModalAssetPath(const QString &path)
{
    // Callers name assets as "assets/…"; they live in the assets folder in use.
    static const QString prefix = QStringLiteral("assets/");
    // "assets/images/a.png" loses its 7-character prefix and becomes assetsDir() +
    // "/images/a.png"; a path without the prefix is used as given.
    return path.startsWith(prefix) ? assetsDir() + QLatin1Char('/') + path.mid(prefix.size())
                                   : path;
}

} // namespace

ImageModalDialog::ImageModalDialog(Args args, QWidget *parent)
    : DialogCard(8, parent), m_args(std::move(args))
{
    const ThemeData &theme = ThemeModel::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 24, 16, 16);
    layout->setSpacing(8);

    // imagePath wins when both pictures are given. With neither, m_picture stays null and the
    // column starts with the title.
    if (m_args.imagePath) {
        auto *label = new QLabel(this);
        const QPixmap pixmap(imageModalAssetPath(*m_args.imagePath));
        // Scaling by height keeps the proportions, so a 200 by 100 image becomes 160 by 80. An
        // image that cannot be loaded leaves the label blank but still 80 high.
        label->setPixmap(pixmap.scaledToHeight(80, Qt::SmoothTransformation));
        label->setFixedHeight(80);
        m_picture = label;
    } else if (!m_args.svgPath.isEmpty()) {
        auto *svg = new QSvgWidget(imageModalAssetPath(m_args.svgPath), this);
        const QSize size = svg->renderer()->defaultSize();
        // An SVG keeps its own default size rather than the fixed height of 80; the square is used
        // only when it has no valid size.
        svg->setFixedSize(size.isValid() ? size : QSize(80, 80));
        m_picture = svg;
    }
    if (m_picture) {
        m_picture->setObjectName(QStringLiteral("picture"));
        layout->addWidget(m_picture, 0, Qt::AlignHCenter);
        // Adds to the column's own spacing of 8, so the picture stands 16 above the title.
        layout->addSpacing(8);
    }

    auto *titleLabel = new QLabel(m_args.title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setWordWrap(true);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(TextStyle{16, 600, 24, QColor(palette::kTextStrong)}.styleSheet());
    layout->addWidget(titleLabel);

    auto *descriptionLabel = new QLabel(m_args.description, this);
    descriptionLabel->setObjectName(QStringLiteral("description"));
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setAlignment(Qt::AlignCenter);
    descriptionLabel->setStyleSheet(
        theme.bodyMedium.withColor(theme.secondaryHeaderColor).styleSheet());
    layout->addWidget(descriptionLabel);
    layout->addSpacing(16);

    const QColor accent = m_args.color.value_or(theme.primaryColor);
    if (m_args.axis == Qt::Horizontal) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        // Cancel is added first and so comes before confirm. Equal stretch gives both the same
        // width, and without a cancel title confirm fills the whole row.
        if (m_args.cancelTitle) {
            DialogButton::Look look = DialogButton::outlined(theme.labelLarge.color);
            look.textStyle = theme.labelLarge.withColor(QColor(palette::kTextStrong));
            m_cancel = makeDialogRoundedButton(
                *m_args.cancelTitle, [this] { finish(false); }, this, look);
            row->addWidget(m_cancel, 1);
        }
        m_confirm = makeDialogRoundedButton(
            m_args.confirmTitle, [this] { finish(true); }, this);
        row->addWidget(m_confirm, 1);
        layout->addLayout(row);
    } else {
        // Stacked, the order turns round: confirm comes on top, filled with the accent, and cancel
        // goes below it, outlined in the same colour.
        DialogButton::Look filled;
        filled.fill = accent;
        filled.textStyle = theme.labelLarge.withColor(theme.scaffoldBackgroundColor);
        m_confirm = makeDialogRoundedButton(
            m_args.confirmTitle, [this] { finish(true); }, this, filled);
        layout->addWidget(m_confirm);
        if (m_args.cancelTitle) {
            m_cancel = makeDialogRoundedButton(
                *m_args.cancelTitle, [this] { finish(false); }, this,
                DialogButton::outlined(accent));
            layout->addWidget(m_cancel);
        }
    }
    m_confirm->setObjectName(QStringLiteral("confirm"));
    // Cancel exists only when a cancel title was given, whereas both branches create confirm.
    if (m_cancel)
        m_cancel->setObjectName(QStringLiteral("cancel"));
}

void ImageModalDialog::finish(bool confirmed)
{
    // The callback is copied out before closing, so it can still run if closing destroys the
    // dialog and m_args with it. For finish(false) the dialog closes with false, then onCancel
    // runs if it is set.
    const auto action = confirmed ? m_args.onConfirm : m_args.onCancel;
    closeDialog(confirmed);
    if (action)
        action();
}

} // namespace tovra
