/*
 * Lays out the page for editing a referral code and keeps the text field, the model and the hints
 * in step. An edit is filtered, written back to the field if anything was dropped, and stored in
 * the model. The model's changed signal then runs render(), which refreshes the counter, clear
 * button, error line and border. Saving hands the model's submit() to launch().
 */
#include "features/ekyc/campaign/ui/update_referral_code_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/campaign/domain/referral_tracking.h"
#include "features/ekyc/campaign/ui/edit_referral_code_change_notifier.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::ekyc {

// Tests each character on its own against the pattern, so the kept ones stay in their order and an
// empty text gives an empty result. The length is not limited here.
QString filterReferralCode(const QString &text)
{
    QString kept;
    for (const QChar character : text) {
        if (text_helper::referralCodeReg().match(QString(character)).hasMatch())
            kept.append(character);
    }
    return kept;
}

UpdateReferralCodeScreen::UpdateReferralCodeScreen(EditReferralCodeChangeNotifier *model,
                                                   std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("UpdateReferralCodeScreen"));
    // As a child of the page, the model is deleted by Qt along with it; the destructor only has to
    // dispose it.
    m_model->setParent(this);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    column->addWidget(new TovraAppBar(
        {.title = i18n(QStringLiteral("referral code")), .onBack = std::move(onBack)}, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 0);
    body->setSpacing(12);
    body->addWidget(referralLabel(i18n(QStringLiteral("referral_code_once"),
                                       {{QStringLiteral("colour"), referralOrange().name()}}),
                                  14, 400, referralText(), this, true));
    auto *labels = new QHBoxLayout;
    labels->addWidget(
        referralLabel(i18n(QStringLiteral("referral code")), 13, 500, referralText(), this), 1);
    m_counter = referralLabel(QString(), 13, 400, referralMuted(), this);
    m_counter->setObjectName(QStringLiteral("referralCodeCounter"));
    m_counter->setWordWrap(false);
    labels->addWidget(m_counter);
    body->addLayout(labels);

    // The field starts with the model's edited code. The current code is only a placeholder, so it
    // shows while the field is empty and is not part of the text.
    m_field = new QLineEdit(m_model->referralCode(), this);
    m_field->setObjectName(QStringLiteral("referralCodeField"));
    m_field->setPlaceholderText(m_model->currentCode());
    m_field->setMinimumHeight(44);
    m_clear = new QToolButton(m_field);
    m_clear->setObjectName(QStringLiteral("referralCodeClear"));
    m_clear->setText(QStringLiteral("✕"));
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setStyleSheet(
        QStringLiteral("QToolButton{background:%1;color:%2;border-radius:9px;"
                       "border:none;font-size:10px;}")
            .arg(palette::css(palette::kDisabled), palette::css(palette::kWhite)));
    m_clear->setFixedSize(18, 18);
    // A layout on the line edit itself keeps the clear button at its right end when the width
    // changes. Button and margin take 18 + 10 = 28 pixels, which fits in the 36 pixels of right
    // padding set in render(), so text does not run under the button.
    auto *fieldRow = new QHBoxLayout(m_field);
    fieldRow->setContentsMargins(0, 0, 10, 0);
    fieldRow->addStretch(1);
    fieldRow->addWidget(m_clear);
    body->addWidget(m_field);
    m_error = referralLabel(QString(), 12, 400, ctl::errorColor(), this);
    m_error->setObjectName(QStringLiteral("referralCodeError"));
    m_error->setMaximumHeight(40);
    body->addWidget(m_error);
    column->addLayout(body);
    column->addStretch(1);
    auto *save = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("Save")), .onPressed = [this] { this->save(); }}, this);
    save->setObjectName(QStringLiteral("referralCodeSave"));
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 0, 16, 0);
    bottom->addWidget(save);
    column->addLayout(bottom);

    // Every typed or pasted character outside the code's set is dropped at once.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString kept = filterReferralCode(text);
        if (kept != text) {
            // Must be read before setText(), which moves the cursor to the end. The cursor goes
            // back by the number of dropped characters: with 6 characters, 2 of them dropped, and
            // the cursor at 6, it lands at 4. setText() does not emit textEdited, so this handler
            // is not entered again.
            const int cursor = m_field->cursorPosition() - int(text.size() - kept.size());
            m_field->setText(kept);
            m_field->setCursorPosition(qMax(0, cursor));
        }
        m_model->setReferralCode(kept);
    });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        // clear() does not emit textEdited either, so the model has to be emptied by hand. The
        // field goes first, so that a render() caused by the model finds it empty and hides the
        // button.
        m_field->clear();
        m_model->setReferralCode(QString());
    });
    connect(m_model, &CoreChangeNotifier::changed, this, [this] { render(); });
    // The field is the timer's context object, so the callback is dropped if the page is destroyed
    // before the delay ends.
    QTimer::singleShot(kFocusDelayMs, m_field, [field = m_field] { field->setFocus(); });
    render();
}

UpdateReferralCodeScreen::~UpdateReferralCodeScreen()
{
    // The field and the model are children of the page and are deleted after this body, in the
    // base destructor, so both pointers are still valid here.
    m_field->clearFocus();
    m_model->dispose();
}

void UpdateReferralCodeScreen::save()
{
    ReferralTracking::trackSaveRefCode();
    launch(m_model, m_model->submit());
}

void UpdateReferralCodeScreen::render()
{
    const QString &code = m_model->referralCode();
    // Shows the length as, for example, 5/16 for a five-character code; the 16 is fixed text.
    m_counter->setText(QString::number(code.size()) + QStringLiteral("/16"));
    m_clear->setVisible(!m_field->text().isEmpty());
    // A non-empty error text is the only sign of an invalid code. It colours the border both with
    // and without focus, so clicking into the field does not hide the error.
    const bool invalid = !m_model->errorText().isEmpty();
    m_error->setText(m_model->errorText());
    m_error->setVisible(invalid);
    const QString border = invalid ? ctl::errorColor().name() : palette::css(palette::kBorderGrey);
    const QString focused = invalid ? ctl::errorColor().name() : ctl::primaryColor().name();
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit{border:1px solid %1;border-radius:8px;padding:0 36px 0 12px;"
                       "font-size:15px;}QLineEdit:focus{border:1px solid %2;}")
            .arg(border, focused));
}

} // namespace tovra::ekyc
