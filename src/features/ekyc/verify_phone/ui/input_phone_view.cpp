/*
 * Builds the number page: texts, input field, error line and continue button. Typing goes from the
 * field to the notifier, and the notifier's changes come back through refresh(), which redraws the
 * border, the error line and, if needed, the text. The button and the return key share one submit
 * path, which calls the stored callback only for a valid number.
 */
#include "features/ekyc/verify_phone/ui/input_phone_view.h"

#include "core/i18n.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "features/ekyc/verify_phone/ui/input_phone_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tovra::ekyc {

InputPhoneView::InputPhoneView(InputPhoneNotifier *notifier,
                               std::function<void(const QString &number)> onValid, QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_onValid(std::move(onValid))
{
    // The page becomes the owner, so the notifier must not be deleted elsewhere while the page
    // lives.
    notifier->setParent(this);
    const ThemeData &theme = ThemeModel::current();
    const int margin = int(SizeConfig::horizontalPadding());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(margin, 24, margin, margin);
    column->setSpacing(8);

    auto *title = new QLabel(i18n("enter_phone"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setWordWrap(true);
    title->setStyleSheet(TextStyle{20, 700, 28, Qt::black}.styleSheet());
    column->addWidget(title);

    auto *subtitle = new QLabel(i18n("we_sent_otp_phone"), this);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(TextStyle{14, 400, 20, QColor(palette::kTextGrey)}.styleSheet());
    column->addWidget(subtitle);
    column->addSpacing(16);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("phone"));
    m_field->setPlaceholderText(i18n("your_phone"));
    m_field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Filters characters only: "+84 912" can be typed, a letter cannot. Whether the digits form a
    // valid number is decided on submit.
    m_field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+ ]*")), m_field));
    m_field->setMinimumHeight(48);
    m_field->setText(notifier->text());
    // Lets eventFilter() see clicks that land on the field itself.
    m_field->installEventFilter(this);
    column->addWidget(m_field);

    m_error = new QLabel(i18n("invalid_phone"), this);
    m_error->setObjectName(QStringLiteral("error"));
    m_error->setStyleSheet(TextStyle{12, 400, 16, theme.errorColor}.styleSheet());
    column->addWidget(m_error);
    column->addStretch();

    m_continue = new RoundedTovraButton({.title = i18n("continue"),
                                         .onPressed =
                                             [this] {
                                                 if (m_notifier)
                                                     m_notifier->onSubmit(m_onValid);
                                             }},
                                        this);
    m_continue->setObjectName(QStringLiteral("continue"));
    m_continue->setMinimumHeight(48);
    column->addWidget(m_continue);

    // textEdited fires for user edits but not for setText(), so the text written by refresh() does
    // not loop back into the notifier.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_notifier)
            m_notifier->setText(text);
    });
    // A line edit with a validator emits this only for acceptable input. The pattern also accepts
    // empty text, so pressing return in an empty field still submits and brings up the error.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_notifier)
            m_notifier->onSubmit(m_onValid);
    });
    connect(notifier, &InputPhoneNotifier::changed, this, &InputPhoneView::refresh);
    connect(notifier, &InputPhoneNotifier::focusRequested, this, [this] { m_field->setFocus(); });
    connect(notifier, &InputPhoneNotifier::unfocusRequested, this,
            [this] { m_field->clearFocus(); });
    // Applies the initial state, which among other things hides the error line until a check
    // fails.
    refresh();
}

InputPhoneView::~InputPhoneView()
{
    // The guard is null if the notifier was deleted earlier. Disconnecting before dispose() keeps
    // late signals from reaching a page whose destruction has begun.
    if (m_notifier) {
        m_notifier->disconnect(this);
        m_notifier->dispose();
    }
}

void InputPhoneView::onShown()
{
    EkycTracking::trackPhoneEnterView();
}

bool InputPhoneView::eventFilter(QObject *watched, QEvent *event)
{
    // Tapping the field removes the error before anything is typed. The event is not consumed, so
    // the field still places its cursor and takes the focus.
    if (watched == m_field && event->type() == QEvent::MouseButtonPress && m_notifier)
        m_notifier->clearError();
    return QWidget::eventFilter(watched, event);
}

void InputPhoneView::mousePressEvent(QMouseEvent *event)
{
    // A press on the page outside the field ends editing.
    m_field->clearFocus();
    QWidget::mousePressEvent(event);
}

void InputPhoneView::refresh()
{
    if (!m_notifier)
        return;
    const ThemeData &theme = ThemeModel::current();
    const bool error = m_notifier->isError();
    const QColor border = error ? theme.errorColor : theme.dividerColor;
    // The colour is written as #AARRGGBB, which preserves the transparency of the theme colour.
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 12px; padding: 0 12px; "
                       "font-size: 16px; background: white; }")
            .arg(border.name(QColor::HexArgb)));
    m_error->setVisible(error);
    // Writing identical text would still move the cursor to the end, which would disturb someone
    // editing in the middle of the number.
    if (m_field->text() != m_notifier->text())
        m_field->setText(m_notifier->text());
}

} // namespace tovra::ekyc
