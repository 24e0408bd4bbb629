/*
 * Lays out a fixed-width notice in one column: a picture with a close cross, a title, a wrapped
 * message and a confirm button. All of it is built in the constructor, with texts and theme values
 * read once at that moment. The cross and the button do the same thing, which is to run the
 * caller's callback. The dialog does not dismiss itself here, so that callback has to do it.
 */
#include "features/community/feed/ui/widget/community_testing_dialog.h"

#include "core/i18n.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::community {

CommunityTestingDialog::CommunityTestingDialog(std::function<void()> onClose, QWidget *parent)
    : DialogCard(16, parent)
{
    setObjectName(QStringLiteral("CommunityTestingDialog"));
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);

    // Equal stretches centre the picture in the space left of the cross, so it sits slightly left
    // of the card's middle. The cross is aligned to the top of the row.
    auto *top = new QHBoxLayout();
    auto *picture =
        new QSvgWidget(assetsDir() + QStringLiteral("/community/community_testing.svg"), this);
    picture->setFixedSize(160, 120);
    top->addStretch(1);
    top->addWidget(picture);
    top->addStretch(1);
    auto *close = new TapArea(
        [onClose] {
            // Calling an empty std::function throws, so a dialog made without a callback simply
            // ignores the tap. The lambda holds its own copy, which stays valid after the
            // constructor returns.
            if (onClose)
                onClose();
        },
        this);
    close->setObjectName(QStringLiteral("CommunityTestingDialogClose"));
    auto *cross = new QSvgWidget(assetsDir() + QStringLiteral("/community/ic_close.svg"), close);
    // The 20-pixel cross is placed by hand inside the 24-pixel tap area, leaving 2 pixels on each
    // side: 2 + 20 + 2 = 24.
    cross->setGeometry(2, 2, 20, 20);
    close->setFixedSize(24, 24);
    top->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(top);

    auto *title = new QLabel(i18n(QStringLiteral("cm_testing_title")), this);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(TextStyle{16, 700, 24, Qt::black}.font());
    column->addWidget(title);
    auto *message = new QLabel(i18n(QStringLiteral("cm_testing_message")), this);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setFont(theme.bodyMedium.font());
    message->setStyleSheet(theme.bodyMedium.withColor(QColor(palette::kTextGrey)).styleSheet());
    column->addWidget(message);

    // This button holds a second copy of the callback, so state kept by value inside the callback
    // is not shared between the two controls.
    auto *agree = new RoundedTovraButton({.title = i18n(QStringLiteral("cm_testing_agree")),
                                          .onPressed =
                                              [onClose] {
                                                  if (onClose)
                                                      onClose();
                                              },
                                          .fillColor = QColor(palette::kPrimary),
                                          .textStyle = TextStyle{16, 700, 24, Qt::white}.font(),
                                          .textColor = QColor(Qt::white)},
                                         this);
    agree->setMinimumHeight(40);
    column->addWidget(agree);
    // With 16 pixels of margin on each side, 320 leaves 288 for the content; the message wraps
    // within that and longer text makes the card taller.
    setFixedWidth(320);
}

} // namespace tovra::community
