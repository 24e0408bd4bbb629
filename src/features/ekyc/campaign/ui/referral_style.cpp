/*
 * Gives the referral pages their colours, asset paths, labels and icons, so that the pages need
 * not name palette entries or set up fonts themselves. Colours are looked up on each call and not
 * cached here.
 */
#include "features/ekyc/campaign/ui/referral_style.h"

#include "core/i18n.h"
#include "widgets/controls/control_style.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QSvgWidget>

namespace tovra::ekyc {

QColor referralPrimary()
{
    return ctl::primaryColor();
}
QColor referralSuccess()
{
    return QColor(palette::kUp);
}
QColor referralOrange()
{
    return QColor(palette::kOrange);
}
QColor referralText()
{
    return ctl::textColor();
}
QColor referralMuted()
{
    return QColor(palette::kTextSecondary);
}
QColor referralBoxFill()
{
    return QColor(palette::kBand);
}
QColor referralPaleBlue()
{
    return QColor(palette::kSelectedFill);
}
QColor referralOwnRow()
{
    return QColor(palette::kWarningCream);
}

// Adds the separating slash itself, so the relative path should start without one.
QString referralAsset(const QString &relativePath)
{
    return assetsDir() + QLatin1Char('/') + relativePath;
}

QLabel *referralLabel(const QString &text, int pixelSize, int weight, const QColor &color,
                      QWidget *parent, bool html)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Set explicitly because QLabel would otherwise guess from the content; in plain mode a text
    // such as "<b>" is shown literally.
    label->setTextFormat(html ? Qt::RichText : Qt::PlainText);
    // Font and colour set directly, so the label measures its lines with its own font at once.
    const TextStyle style{pixelSize, weight, pixelSize + 6, color};
    label->setFont(style.font());
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    return label;
}

QWidget *referralIcon(const QString &relativePath, int size, QWidget *parent)
{
    auto *icon = new QSvgWidget(referralAsset(relativePath), parent);
    // The drawing is scaled to fill the square, so a source that is not square comes out
    // stretched.
    icon->setFixedSize(size, size);
    return icon;
}

} // namespace tovra::ekyc
