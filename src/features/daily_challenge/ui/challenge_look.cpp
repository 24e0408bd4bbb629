/*
 * Builds the widgets and rich text fragments that the challenge pages share. Widgets are created
 * under the given parent, which then owns them; with a null parent the caller does. Text for a
 * rich label should pass through the two HTML helpers, which escape it before adding their own
 * markup.
 */
#include "features/daily_challenge/ui/challenge_look.h"

#include "core/i18n.h"
#include "widgets/theme/palette.h"

#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPixmap>
#include <QSvgWidget>

namespace tovra::daily_challenge {

QString challengeAsset(const QString &name)
{
    return assetsDir() + QStringLiteral("/daily_challenge/") + name;
}

QWidget *challengePicture(const QString &name, QSize size, QWidget *parent)
{
    QWidget *picture = nullptr;
    // The suffix test is case-sensitive, and any other name is loaded as a pixmap.
    if (name.endsWith(QLatin1String(".svg"))) {
        auto *svg = new QSvgWidget(challengeAsset(name), parent);
        picture = svg;
    } else {
        auto *label = new QLabel(parent);
        const QPixmap pixmap(challengeAsset(name));
        label->setPixmap(pixmap.scaled(size * label->devicePixelRatioF(), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
        label->setAlignment(Qt::AlignCenter);
        picture = label;
    }
    picture->setObjectName(QFileInfo(name).completeBaseName());
    // The object name loses the suffix, so t2.png is named t2; this property keeps the full file
    // name.
    picture->setProperty("asset", name);
    picture->setFixedSize(size);
    // Clicks pass through to the widget beneath, so a picture on a clickable card does not swallow
    // them.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    return picture;
}

QLabel *challengeLabel(const QString &text, const TextStyle &style, Qt::Alignment alignment,
                       bool rich, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font());
    // The whole style in the sheet: a card's own sheet would otherwise reset the font.
    label->setStyleSheet(style.styleSheet());
    // Set explicitly because a label otherwise guesses the format, and plain text that looks like
    // markup would be rendered as such.
    label->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

QWidget *challengeCard(QWidget *parent)
{
    auto *card = new QWidget(parent);
    // The sheet below selects by this name, which keeps the background and radius off the card's
    // children. Change both together.
    card->setObjectName(QStringLiteral("challengeCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#challengeCard { background: %1; border-radius: 12px; }")
                            .arg(palette::css(palette::kWhite)));
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor::fromRgba(palette::kShadowCard));
    // The card takes ownership of the effect. A widget holds one effect at a time, so setting
    // another deletes this shadow.
    card->setGraphicsEffect(shadow);
    return card;
}

QString boldHtml(const QString &text)
{
    return QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>");
}

QString coloredHtml(const QString &text, const QColor &color, bool bold)
{
    // The three values are filled in by one call, so a text containing %1 or %2 is not expanded
    // again. The colour is written without its alpha.
    return QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
        .arg(color.name(), bold ? QStringLiteral("font-weight:700;") : QString(),
             text.toHtmlEscaped());
}

} // namespace tovra::daily_challenge
