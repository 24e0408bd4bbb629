/*
 * Builds the page shown after a quiz and the survey shown when a lesson is dropped, both as plain
 * widget trees over a notifier they own. The congratulation page reads its texts once while it is
 * built, then reports the pressed button through the `onAction` callback and pops itself or leaves
 * closing to that callback. The survey works in a loop: taps, ticks and typing go to the notifier,
 * its `changed` signal runs render(), and render() sets the boxes and the text field's visibility
 * from the notifier alone. In button handlers that close pages, what is still needed is copied to
 * locals first.
 */
#include "features/magazine/ui/congrats/congrats_screen.h"

#include "core/i18n.h"
#include "features/magazine/ui/congrats/congrats_change_notifier.h"
#include "features/magazine/ui/congrats/edu_completion_animation.h"
#include "features/magazine/ui/magazine_style.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tovra::magazine {

// The page doesn't listen to its notifier: content() and titleBtn() are read once here, so user
// data that arrives later doesn't alter the texts on show. The finish event for the last page is
// also sent from here, once for each page built.
CongratsScreen::CongratsScreen(CongratsParams params,
                               std::unique_ptr<CongratsChangeNotifier> notifier,
                               NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_notifier(std::move(notifier))
    , m_navigation(navigation)
{
    setObjectName(QStringLiteral("CongratsScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CongratsScreen { background: white; }"));
    // Chooses between the two forms of the page: the last lesson gets the other animation, an
    // upper-case orange title, an extra line and an exit button.
    const bool last = m_notifier->isLast();
    if (last)
        EduTracking::trackFinishEdu();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    column->addStretch(1);
    // On the last page the picture fills the screen less the two 24-pixel side margins, otherwise
    // it takes two thirds of the screen. A 390-pixel screen gives 390 - 48 = 342 or 390 * 2 / 3 =
    // 260.
    const double width = SizeConfig::screenWidth() * (last ? 1.0 : 2.0 / 3.0) - (last ? 48 : 0);
    m_animation =
        new EduCompletionAnimation(last ? QStringLiteral("animations/edu_completed_animation.json")
                                        : QStringLiteral("animations/edu_success_animation.json"),
                                   int(width), this);
    m_animation->setObjectName(QStringLiteral("congratsAnimation"));
    column->addWidget(m_animation, 0, Qt::AlignHCenter);
    auto *title = magazineLabel(last ? i18n(QStringLiteral("magazine_congrats")).toUpper()
                                     : i18n(QStringLiteral("magazine_lesson_done")),
                                24, 700, last ? magazineOrangeColor() : magazineTextColor(), this);
    title->setObjectName(QStringLiteral("congratsTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    if (last) {
        auto *all = magazineLabel(i18n(QStringLiteral("magazine_all_lessons_done")), 15, 700,
                                  magazineTextColor(), this);
        all->setAlignment(Qt::AlignCenter);
        column->addWidget(all);
    }
    auto *content = magazineLabel(m_notifier->content(), 14, 400, magazineMutedColor(), this);
    content->setObjectName(QStringLiteral("congratsContent"));
    content->setAlignment(Qt::AlignCenter);
    column->addWidget(content);
    column->addStretch(1);
    m_main = new RoundedTovraButton({.title = m_notifier->titleBtn(),
                                     .onPressed =
                                         [this] {
                                             // Asked at the press and not while building, and
                                             // before pop(), because it needs the notifier that
                                             // this page owns.
                                             const CongratsActionType action =
                                                 m_notifier->positiveAction();
                                             // Copied to the stack because pop() closes the page
                                             // that holds `m_params`; after it, only the two
                                             // locals are used. The callback runs last, so
                                             // whatever it opens comes after this page has gone.
                                             const auto onAction = m_params.onAction;
                                             m_navigation.pop();
                                             if (onAction)
                                                 onAction(action);
                                         }},
                                    this);
    m_main->setObjectName(QStringLiteral("congratsMain"));
    column->addWidget(m_main);
    m_second =
        new RoundedTovraButton({.title = last ? i18n(QStringLiteral("exit"))
                                              : i18n(QStringLiteral("magazine_back_to_knowledge")),
                                .onPressed =
                                    [this, last] {
                                        // Both the callback and the navigation reference are taken
                                        // out of the page first, since the callback may close the
                                        // page and the lines after it must not read members.
                                        const auto onAction = m_params.onAction;
                                        NavigationServiceType &navigation = m_navigation;
                                        // On the last page the callback alone decides what
                                        // happens; this branch doesn't pop anything itself.
                                        if (last) {
                                            if (onAction)
                                                onAction(CongratsActionType::exit);
                                            return;
                                        }
                                        // The quiz's `back` closes this page; the second close
                                        // takes the quiz away.
                                        if (onAction)
                                            onAction(CongratsActionType::back);
                                        // Goes through the local reference because the page may
                                        // already be closed at this point.
                                        navigation.pop();
                                    },
                                .fillColor = QColor(Qt::white),
                                .textColor = magazinePrimaryColor(),
                                .bordered = true},
                               this);
    m_second->setObjectName(QStringLiteral("congratsSecond"));
    column->addWidget(m_second);
}

// Defaulted here and not in the header, where the notifier is only forward-declared and
// `unique_ptr` could not delete it.
CongratsScreen::~CongratsScreen() = default;

// The order matters: the entry at index i is shown under the translation key ending in i + 1, so
// "Nội dung khó hiểu" at index 3 belongs to `magazine_survey_reason_4`. Moving an entry without
// its translations would send a different reason from the one the user read. The list is a local
// static, so the returned reference stays valid between calls.
const QStringList &EducationSurveyScreen::reasons()
{
    // Sent as written, whatever the language.
    static const QStringList fixed{
        QStringLiteral("Tôi đang bận và sẽ quay lại học sau"),
        QStringLiteral("Các kiến thức này tôi đã biết rồi"),
        QStringLiteral("Có quá nhiều chữ, tôi thích học qua video/hình ảnh hơn"),
        QStringLiteral("Nội dung khó hiểu"),
        QStringLiteral("Tôi thấy các kiến thức này chưa giúp ích cho việc đầu tư"),
        QStringLiteral("Tôi không đủ tin tưởng vào độ chính xác của thông tin"),
        QStringLiteral("Giọng đọc khó nghe"),
    };
    return fixed;
}

EducationSurveyScreen::EducationSurveyScreen(
    std::unique_ptr<EducationSurveyChangeNotifier> notifier, NavigationServiceType &navigation,
    QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier)), m_navigation(navigation)
{
    setObjectName(QStringLiteral("EducationSurveyScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#EducationSurveyScreen { background: %1; }")
                      .arg(palette::css(palette::kPageGrey)));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 16);
    auto *page = new ScrollPage({.margins = QMargins(16, 24, 16, 16), .spacing = 12}, this);
    outer->addWidget(page, 1);
    page->column()->addWidget(magazineLabel(i18n(QStringLiteral("magazine_survey_title")), 22, 700,
                                            magazineTextColor(), page->content()));
    // Makes one white card with no tap action yet; the caller sets it with setOnTap() once the
    // card's content exists. The style sheet selects by object name, so it applies to the card and
    // not to the labels inside.
    const auto card = [page](QWidget **box) {
        auto *tap = new TapArea({}, page->content());
        tap->setAttribute(Qt::WA_StyledBackground);
        tap->setObjectName(QStringLiteral("surveyCard"));
        tap->setStyleSheet(
            QStringLiteral("#surveyCard { background: white; border-radius: 12px; }"));
        *box = tap;
        return tap;
    };
    // Each card shows the translated label but carries the fixed sentence, which is what goes to
    // the notifier.
    for (qsizetype i = 0; i < reasons().size(); ++i) {
        const QString &reason = reasons()[i];
        QWidget *box = nullptr;
        auto *tap = card(&box);
        auto *row = new QHBoxLayout(tap);
        row->setContentsMargins(14, 12, 14, 12);
        row->addWidget(magazineLabel(i18n(QStringLiteral("magazine_survey_reason_%1").arg(i + 1)),
                                     15, 500, magazineTextColor(), tap),
                       1);
        auto *check = new QCheckBox(tap);
        check->setObjectName(QStringLiteral("reasonCheck"));
        // render() compares this property with the notifier's reason to decide which box is
        // ticked, so it must be the same text that setReason() gets.
        check->setProperty("reason", reason);
        row->addWidget(check);
        tap->setOnTap([this, reason] { m_notifier->setReason(reason); });
        // The box takes its own clicks, so it needs the same action as the card around it.
        // `clicked` comes from the user only and not from setChecked(), so render() can't trigger
        // it.
        connect(check, &QCheckBox::clicked, this,
                [this, reason] { m_notifier->setReason(reason); });
        page->column()->addWidget(tap);
    }
    QWidget *otherBox = nullptr;
    auto *other = card(&otherBox);
    other->setObjectName(QStringLiteral("otherCard"));
    // The card was styled under the name `surveyCard`; after the rename that selector no longer
    // matches, so the style is given again for the new name.
    other->setStyleSheet(QStringLiteral("#otherCard { background: white; border-radius: 12px; }"));
    auto *otherColumn = new QVBoxLayout(other);
    otherColumn->setContentsMargins(14, 12, 14, 12);
    auto *otherRow = new QHBoxLayout;
    otherRow->addWidget(magazineLabel(i18n(QStringLiteral("magazine_survey_other")), 15, 500,
                                      magazineTextColor(), other),
                        1);
    auto *otherCheck = new QCheckBox(other);
    otherCheck->setObjectName(QStringLiteral("otherCheck"));
    otherRow->addWidget(otherCheck);
    otherColumn->addLayout(otherRow);
    // Groups the divider and the field so that render() can show or hide them together.
    m_fieldBox = new QWidget(other);
    auto *fieldColumn = new QVBoxLayout(m_fieldBox);
    fieldColumn->setContentsMargins(0, 8, 0, 0);
    auto *line = new QWidget(m_fieldBox);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(palette::css(palette::kDivider)));
    fieldColumn->addWidget(line);
    m_field = new QPlainTextEdit(m_fieldBox);
    m_field->setObjectName(QStringLiteral("otherField"));
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setPlaceholderText(i18n(QStringLiteral("magazine_survey_other_hint")));
    // Room for four lines of text in the field's font plus 12 pixels; at a line spacing of 18 that
    // is 84.
    m_field->setFixedHeight(m_field->fontMetrics().lineSpacing() * 4 + 12);
    fieldColumn->addWidget(m_field);
    otherColumn->addWidget(m_fieldBox);
    // A tap on the card passes a fixed word, whereas ticking the box passes whatever the field
    // holds at that moment.
    other->setOnTap([this] { m_notifier->setOtherReason(QStringLiteral("Khác")); });
    connect(otherCheck, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked)
            m_notifier->setOtherReason(m_field->toPlainText());
        else
            render(); // unticking changes nothing
    });
    // Each edit passes the whole text again, so the notifier holds the current wording without
    // reading the field on submit.
    connect(m_field, &QPlainTextEdit::textChanged, this,
            [this] { m_notifier->setOtherReason(m_field->toPlainText()); });
    // Moving the cursor in the field also counts as choosing the free-text reason. The focus check
    // limits this to a field the user is in, so cursor moves made by code elsewhere don't change
    // the choice.
    connect(m_field, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (m_field->hasFocus())
            m_notifier->setOtherReason(m_field->toPlainText());
    });
    page->column()->addWidget(other);
    page->column()->addStretch(1);

    auto *send = new RoundedTovraButton({.title = i18n(QStringLiteral("magazine_survey_send")),
                                         .onPressed = [this] { m_notifier->submit(); }},
                                        this);
    send->setObjectName(QStringLiteral("surveySend"));
    auto *home = new RoundedTovraButton({.title = i18n(QStringLiteral("magazine_to_home")),
                                         .onPressed =
                                             [this] {
                                                 // Two pages are closed, this one and the one below
                                                 // it. The reference is copied first because the
                                                 // first pop() may take this page away, and with it
                                                 // `m_navigation`.
                                                 NavigationServiceType &navigation = m_navigation;
                                                 navigation.pop();
                                                 navigation.pop();
                                             },
                                         .fillColor = QColor(Qt::white),
                                         .textColor = magazinePrimaryColor(),
                                         .bordered = true},
                                        this);
    home->setObjectName(QStringLiteral("surveyHome"));
    for (auto *button : {send, home}) {
        button->setContentsMargins(16, 0, 16, 0);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(16, 4, 16, 4);
        row->addWidget(button);
        outer->addLayout(row);
    }
    // The signal only reports later changes, so render() is also called once by hand to set the
    // boxes and hide or show the field at the start.
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

EducationSurveyScreen::~EducationSurveyScreen()
{
    // Runs while the notifier is still whole. The member is destroyed right after this body, and
    // the child widgets later still, by the QWidget base.
    m_notifier->dispose();
}

// Sets the widgets from the notifier and never the other way round, so it can run at any time and
// also undoes a tick the notifier didn't accept. With no free-text choice and a reason that
// matches no card, such as the initial empty one, no box is ticked.
void EducationSurveyScreen::render()
{
    for (QCheckBox *check : findChildren<QCheckBox *>(QStringLiteral("reasonCheck"))) {
        // setChecked() emits `toggled` when the state changes; blocking it keeps a redraw from
        // looking like user input.
        const QSignalBlocker quiet(check);
        check->setChecked(!m_notifier->isOtherReason() &&
                          check->property("reason").toString() == m_notifier->reason());
    }
    if (auto *other = findChild<QCheckBox *>(QStringLiteral("otherCheck"))) {
        const QSignalBlocker quiet(other);
        other->setChecked(m_notifier->isOtherReason());
    }
    m_fieldBox->setVisible(m_notifier->isOtherReason());
}

} // namespace tovra::magazine
