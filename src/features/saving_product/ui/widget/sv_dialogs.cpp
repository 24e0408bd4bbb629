/*
 * Builds the savings dialogs on one shared frame. The SvDialogBase constructor fills a column from
 * top to bottom, and each subclass constructor then appends its own controls through column(), so
 * they land below the shared part. Most controls end the dialog through closeDialog(); the
 * unsubscribe button instead adds an action to the bloc and leaves the dialog open.
 */
#include "features/saving_product/ui/widget/sv_dialogs.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "features/saving_product/ui/widget/sv_button.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "features/saving_product/ui/widget/sv_picture.h"
#include "features/saving_product/ui/widget/sv_text.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

// The green disc with a white check mark.
class SvCheckPicture final : public QWidget
{
public:
    explicit SvCheckPicture(QWidget *parent) : QWidget(parent) { setFixedSize(52, 52); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Runs from the top left corner to the bottom right one, so the shade changes diagonally.
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, rgba(palette::kSavingGreenDeep));
        fill.setColorAt(1, rgba(palette::kSavingGreenLight));
        painter.setBrush(fill);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(rect());
        painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // These points are fixed for the 52 by 52 disc; another widget size would need new ones.
        painter.drawPolyline(QPolygonF{{15, 27}, {23, 35}, {38, 18}});
    }
};

// Only builds the icon; the caller connects its click, since the result to close with differs by
// dialog.
QAbstractButton *closeIcon(QWidget *parent)
{
    auto *close = new AppBarBackButton(Qt::black, parent, AppBarBackButton::Kind::close);
    close->setObjectName(QStringLiteral("sv_dialog_close"));
    close->setFixedSize(22, 22);
    return close;
}

} // namespace

// `content` is read only during construction, so callers may pass a temporary.
SvDialogBase::SvDialogBase(const Content &content, QWidget *parent)
    : DialogCard(8, parent), m_column(new QVBoxLayout(this))
{
    // Less the 16 at each side, the contents get 311 of this width; the description gives up
    // another 16 at each side and wraps at 279.
    setFixedWidth(343);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(8);
    QAbstractButton *close = closeIcon(this);
    // The result is copied into the lambda because `content` may be gone by the time the icon is
    // clicked.
    connect(close, &QAbstractButton::clicked, this,
            [this, result = content.closeResult] { closeDialog(result); });
    m_column->addWidget(close, 0, Qt::AlignRight);
    // An empty file name selects the painted check mark at 52 by 52; a given one is drawn at 64 by
    // 64.
    if (content.picture.isEmpty())
        m_column->addWidget(new SvCheckPicture(this), 0, Qt::AlignHCenter);
    else
        m_column->addWidget(new SvPicture(content.picture, QSize(64, 64), this), 0,
                            Qt::AlignHCenter);
    m_column->addSpacing(8);
    QLabel *title = svLabel(content.title, 16, 700, rgba(palette::kSavingBrown), this);
    title->setObjectName(QStringLiteral("sv_dialog_title"));
    title->setAlignment(Qt::AlignCenter);
    m_column->addWidget(title);
    // With an empty description no label is made, so the dialog has no blank padded block, and
    // `descriptionColor` goes unused.
    if (!content.description.isEmpty()) {
        QLabel *description = svLabel(content.description, 14, 400, content.descriptionColor, this);
        description->setObjectName(QStringLiteral("sv_dialog_description"));
        description->setAlignment(Qt::AlignCenter);
        description->setContentsMargins(16, 10, 16, 10);
        m_column->addWidget(description);
    }
    // Sets the subclass's controls apart from the shared part, with or without a description.
    m_column->addSpacing(8);
}

// The close icon carries false, like the go-home text, so true can come only from the continue
// button. The empty picture name brings the check mark.
SvActiveSuccessDialog::SvActiveSuccessDialog(QWidget *parent)
    : SvDialogBase({QString(), i18n(QStringLiteral("sv_active_success_title")),
                    i18n(QStringLiteral("sv_active_success_description")),
                    rgba(palette::kSavingBrown), false},
                   parent)
{
    column()->addWidget(new SvButton(
        i18n(QStringLiteral("sv_continue")),
        [this] {
            // Posted before closing, so the notification has gone out before the dialog ends with
            // true.
            NotificationCenter::post(QStringLiteral("savingDidChangeProfile"));
            closeDialog(true);
        },
        false, this));
    auto *home = new SvText({.text = i18n(QStringLiteral("sv_go_home")),
                             .onTap = [this] { closeDialog(false); },
                             .size = 16,
                             .alignment = Qt::AlignCenter},
                            this);
    home->setFixedHeight(30);
    column()->addWidget(home);
}

// The empty braces at the end are a `closeResult` without a value, so the close icon reports no
// choice.
SvCreateFailure::SvCreateFailure(QWidget *parent)
    : SvDialogBase({QStringLiteral("pig_pink.svg"),
                    i18n(QStringLiteral("sv_create_failure_title")),
                    i18n(QStringLiteral("sv_create_failure_description")),
                    rgba(palette::kSavingBrown),
                    {}},
                   parent)
{
    column()->addWidget(new SvButton(
        i18n(QStringLiteral("sv_understood")), [this] { closeDialog(); }, false, this));
}

// The bloc is kept by reference in the click handler, so it must outlive the dialog. The gradient
// button is the one that keeps the plan; cancelling it gets the plain outlined button.
SvUnSubScribeConfirm::SvUnSubScribeConfirm(SvProductBloc &bloc, QWidget *parent)
    : SvDialogBase({QStringLiteral("pig_pink.svg"),
                    i18n(QStringLiteral("sv_unsubscribe_title")),
                    i18n(QStringLiteral("sv_unsubscribe_description")),
                    rgba(palette::kTextHint),
                    {}},
                   parent)
{
    column()->addWidget(new SvButton(
        i18n(QStringLiteral("sv_keep_saving")), [this] { closeDialog(); }, false, this));
    column()->addSpacing(10);
    auto *unsubscribe = new QPushButton(i18n(QStringLiteral("sv_unsubscribe")), this);
    unsubscribe->setObjectName(QStringLiteral("sv_unsubscribe"));
    unsubscribe->setMinimumHeight(48);
    unsubscribe->setCursor(Qt::PointingHandCursor);
    unsubscribe->setStyleSheet(
        QStringLiteral("background: white; border: 1px solid %1; "
                       "border-radius: 8px; color: %2; font-size: 16px;")
            .arg(palette::css(palette::kDivider), palette::css(palette::kTextMuted)));
    // The holder leaves to the first route on success, which removes this dialog too.
    connect(unsubscribe, &QPushButton::clicked, this, [&bloc] {
        // The profile is read at the click, not when the dialog is built, so the id is the one
        // held by the state at that moment. Without a profile the action still goes out, with an
        // empty id.
        const std::optional<SvProductProfile> &profile = bloc.state().profile;
        bloc.add(SvProductActionAccount{profile ? profile->id : QString(),
                                        SvProductStatus::Unsubscribe});
    });
    column()->addWidget(unsubscribe);
}

// Differs from SvCreateFailure in its texts and description colour only; its button just closes,
// and trying again is up to the caller.
SvUnsubscribeFailure::SvUnsubscribeFailure(QWidget *parent)
    : SvDialogBase({QStringLiteral("pig_pink.svg"),
                    i18n(QStringLiteral("sv_unsubscribe_failure_title")),
                    i18n(QStringLiteral("sv_unsubscribe_failure_description")),
                    rgba(palette::kTextHint),
                    {}},
                   parent)
{
    column()->addWidget(new SvButton(
        i18n(QStringLiteral("sv_understood")), [this] { closeDialog(); }, false, this));
}

// Passes no description, since its text is the bulleted list added below; the default colour is
// therefore never applied.
SvTutorialDialog::SvTutorialDialog(QWidget *parent)
    : SvDialogBase({QStringLiteral("pink.svg"),
                    i18n(QStringLiteral("sv_interest_today")),
                    QString(),
                    {},
                    {}},
                   parent)
{
    const QString lines[] = {
        i18n(QStringLiteral("sv_tutorial_line_1")),
        i18n(QStringLiteral("sv_tutorial_line_2")),
    };
    // Each line gets its own row with the bullet in a separate cell, so wrapped text lines up
    // under the text and not under the bullet. Another line needs only another entry in the array.
    for (const QString &line : lines) {
        auto *row = new QHBoxLayout();
        row->setSpacing(10);
        QLabel *dot = svLabel(QStringLiteral("•"), 14, 700, rgba(palette::kTextHint), this);
        dot->setAlignment(Qt::AlignTop);
        // Keeps the bullet beside the first line when the text wraps over several.
        row->addWidget(dot, 0, Qt::AlignTop);
        QLabel *text = svLabel(line, 14, 400, rgba(palette::kTextHint), this);
        text->setObjectName(QStringLiteral("sv_tutorial_line"));
        // The stretch of 1 gives the text all the width that the bullet leaves.
        row->addWidget(text, 1);
        // The row is created without a parent; adding it to the column hands over its ownership.
        column()->addLayout(row);
    }
    column()->addSpacing(8);
    column()->addWidget(new SvButton(
        i18n(QStringLiteral("sv_understood")), [this] { closeDialog(); }, false, this));
}

} // namespace tovra::saving_product
