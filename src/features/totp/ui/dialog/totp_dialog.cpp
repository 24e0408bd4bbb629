/*
 * Lays out and paints the card shared by the Smart OTP dialogs. The constructor stores the
 * arguments and builds the content from them once, so later changes of theme or language do not
 * alter existing labels. Buttons call the supplied actions and do not close the dialog themselves;
 * an action that should close it has to do so. The background is drawn by hand to get rounded
 * corners.
 */
#include "features/totp/ui/dialog/totp_dialog.h"

#include "core/i18n.h"
#include "features/totp/ui/widget/totp_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::totp {

namespace {

/// A filled, an outlined or a bare (link) button in the primary colour.
RoundedTovraButton *totpDialogButton(const QString &label, bool filled, bool link,
                                     const std::function<void()> &action)
{
    const ThemeData &theme = ThemeModel::current();
    // The action is checked on each press, so a button without one does nothing instead of
    // throwing.
    RoundedTovraButton::Args args{.title = label,
                                  .onPressed =
                                      [action] {
                                          if (action)
                                              action();
                                      },
                                  .textStyle = totpTextStyle(14, link ? 400 : 600).font()};
    // The link style wins over filled. A filled button sets no colours here and keeps the defaults
    // of the button's arguments.
    if (link) {
        args.fillColor = QColor(Qt::transparent);
        args.textColor = theme.primaryColor;
    } else if (!filled) {
        args.fillColor = theme.scaffoldBackgroundColor;
        args.bordered = true;
        args.borderColor = theme.primaryColor;
        args.textColor = theme.primaryColor;
    }
    auto *button = new RoundedTovraButton(std::move(args));
    button->setFixedHeight(link ? 32 : 44);
    return button;
}

} // namespace

// The arguments are moved into m_args, so the body must read m_args and not the emptied parameter.
TotpDialog::TotpDialog(Args args, QWidget *parent) : QWidget(parent), m_args(std::move(args))
{
    setFixedWidth(340);
    // Leaves the corners outside the rounded card see-through; paintEvent fills the rest.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 20);
    layout->setSpacing(12);

    auto *close =
        new AppBarBackButton(totpTextStyle(18).color, nullptr, AppBarBackButton::Kind::close);
    close->setObjectName(QStringLiteral("totpDialogClose"));
    close->setAccessibleName(i18n(QStringLiteral("cancel")));
    close->setFixedSize(25, 25);
    // Using this as context ends the connection with the dialog. A missing close callback makes
    // the cross do nothing.
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (m_args.close)
            m_args.close();
    });
    layout->addWidget(close, 0, Qt::AlignRight);

    auto *image = new QSvgWidget(assetsDir() + QLatin1Char('/') + m_args.imagePath);
    image->setFixedSize(120, 120);
    layout->addWidget(image, 0, Qt::AlignHCenter);

    auto *title = totpLabel(m_args.title, ThemeModel::current().headlineMedium, Qt::AlignCenter);
    layout->addWidget(title);

    auto *paragraph = new QLabel(paragraphHtml());
    paragraph->setObjectName(QStringLiteral("totpDialogParagraph"));
    paragraph->setTextFormat(Qt::RichText);
    paragraph->setAlignment(Qt::AlignCenter);
    paragraph->setWordWrap(true);
    layout->addWidget(paragraph);

    // The emphasis depends on the layout. Side by side, the secondary action is the filled button
    // and the primary one is outlined; stacked, the primary is filled and the secondary is a bare
    // link. In the row both share the width equally: 340 less margins of 20 + 20 and a gap of 12
    // leaves 288, or 144 each if the labels fit.
    if (m_args.isActionLine) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *first = totpDialogButton(m_args.primaryLabel, false, false, m_args.primaryAction);
        auto *second = totpDialogButton(m_args.secondaryLabel, true, false, m_args.secondaryAction);
        row->addWidget(first, 1);
        row->addWidget(second, 1);
        layout->addLayout(row);
    } else {
        auto *primary = totpDialogButton(m_args.primaryLabel, true, false, m_args.primaryAction);
        auto *secondary =
            totpDialogButton(m_args.secondaryLabel, false, true, m_args.secondaryAction);
        layout->addWidget(primary);
        layout->addWidget(secondary);
    }
}

QString TotpDialog::paragraphHtml() const
{
    QString html = QStringLiteral("<p style=\"line-height:140%\">");
    // Pieces are joined without a separator, so their texts must bring their own spaces. A piece
    // "5" of weight 700 and size 14 becomes a span with font-weight:700 and font-size:14px. The
    // text is escaped so that characters such as < show literally, and it is inserted in the last
    // call so that a percent sign followed by a digit in it is not taken for a place marker.
    for (const TotpTextData &piece : m_args.pieces)
        html += QStringLiteral("<span style=\"font-weight:%1;font-size:%2px;color:%3\">%4</span>")
                    .arg(piece.weight)
                    .arg(piece.size)
                    .arg(piece.color.name(), piece.text.toHtmlEscaped());
    html += QStringLiteral("</p>");
    return html;
}

void TotpDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // With a translucent window Qt paints no background of its own, so this fill with a radius of
    // 8 is the visible card.
    path.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(path, ThemeModel::current().scaffoldBackgroundColor);
}

} // namespace tovra::totp
