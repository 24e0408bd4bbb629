/*
 * Stands in for real navigation by recording what it is asked and answering at once. Named pushes
 * go through recordPush(), while dialogs and message sheets with texts go through recordDialog();
 * the other calls write their line themselves. The coroutines never wait for anything, so an
 * awaiting caller gets its scripted answer without an event loop turn. Queued answers are used up
 * front to back, whereas the single ones, such as confirmAnswer, stay until the test changes them,
 * so a test sets them before the call that needs them.
 */
#include "support/recording_navigation.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace tovra::test {
namespace {

/// " <objectName>" of a handed-over widget, nothing when it has none; deletes the widget.
QString recordingTakeWidget(QWidget *widget)
{
    // The name has to be read before the widget is deleted. A null widget gives an empty suffix.
    QString suffix;
    if (widget && !widget->objectName().isEmpty())
        suffix = QLatin1Char(' ') + widget->objectName();
    delete widget;
    return suffix;
}

} // namespace

const RecordingNavigation::Dialog *RecordingNavigation::lastDialog(Dialog::Kind kind) const
{
    // Searches from the newest back. Message sheets are kept in `sheets`, so asking for that kind
    // finds nothing here. The pointer stays valid when later dialogs are appended to the deque,
    // but not once its entry is removed.
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}

QString RecordingNavigation::argumentText(const std::any &argument)
{
    if (!argument.has_value())
        return QStringLiteral("-");
    // any_cast matches the exact type and yields null otherwise, so each type needs its own test:
    // a double, for instance, falls through to "?".
    if (const bool *flag = std::any_cast<bool>(&argument))
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    if (const QString *text = std::any_cast<QString>(&argument))
        return QLatin1Char('"') + *text + QLatin1Char('"');
    if (const int *number = std::any_cast<int>(&argument))
        return QString::number(*number);
    return QStringLiteral("?");
}

QString RecordingNavigation::errorText(const ErrorValue &error)
{
    if (const auto *text = std::get_if<QString>(&error))
        return *text;
    try {
        // An exception_ptr can only be read by throwing it again. It must not be null here;
        // anything not derived from std::exception ends as "?".
        std::rethrow_exception(std::get<std::exception_ptr>(error));
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

std::any RecordingNavigation::takeFront(std::deque<std::any> &answers)
{
    if (answers.empty())
        return {};
    std::any answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

namespace {

// A key with an optional argument carries it wrapped; tests read the value itself, or none.
template<class T> bool unwrapOptional(std::any &argument)
{
    const auto *optional = std::any_cast<std::optional<T>>(&argument);
    if (!optional)
        return false;
    // The new value is fully built before the assignment destroys the optional that `optional`
    // points into. An empty optional becomes an empty argument, the same as passing none.
    argument = *optional ? std::any(**optional) : std::any();
    return true;
}

void unwrapOptionalArgument(std::any &argument)
{
    (void)(unwrapOptional<bool>(argument) || unwrapOptional<int>(argument) ||
           unwrapOptional<qint64>(argument) || unwrapOptional<QString>(argument));
}

} // namespace

QCoro::Task<std::any> RecordingNavigation::recordPush(QString kind, QString name, std::any argument)
{
    // Done before both the line and the record are made, so they agree: an empty optional<bool>
    // pushed to "login" reads "push login -" when linesShowArguments is set.
    unwrapOptionalArgument(argument);
    QString line = kind + QLatin1Char(' ') + name;
    if (linesShowArguments)
        line += QLatin1Char(' ') + argumentText(argument);
    // A QCoro task starts running when called, so the line and the record exist even before the
    // caller awaits the result. The line is built above because the strings are moved away next.
    calls << line;
    pushes.push_back({std::move(kind), std::move(name), std::move(argument)});
    co_return takeFront(pushAnswers);
}

void RecordingNavigation::recordDialog(Dialog dialog, const QString &line)
{
    calls << line;
    // The button and action are taken before `dialog` is moved into its list below.
    lastDialogButton = dialog.button;
    if (dialog.action) {
        // Kept alive by the call itself, since showing the next dialog replaces it.
        auto action = std::make_shared<std::function<void()>>(dialog.action);
        // The local `running` holds the function while it runs. If the action shows another
        // dialog, lastDialogAction is overwritten and this lambda's own capture is destroyed with
        // it.
        lastDialogAction = [action] {
            const auto running = action;
            (*running)();
        };
    } else {
        // Clears the action of an earlier dialog, so a test cannot run a stale one by mistake.
        lastDialogAction = {};
    }
    if (dialog.kind == Dialog::Kind::messageSheet)
        sheets.push_back(std::move(dialog));
    else
        dialogs.push_back(std::move(dialog));
}

QCoro::Task<std::any> RecordingNavigation::pushRoute(QString name, std::any arguments)
{
    return recordPush(QStringLiteral("push"), std::move(name), std::move(arguments));
}

QCoro::Task<std::any> RecordingNavigation::pushReplacementRoute(QString name, std::any arguments)
{
    return recordPush(QStringLiteral("replace"), std::move(name), std::move(arguments));
}

// The route at which removal stops is not recorded.
QCoro::Task<std::any> RecordingNavigation::pushAndRemoveUntilRoute(QString name, std::any arguments,
                                                                   std::optional<QString>)
{
    return recordPush(QStringLiteral("pushAndRemoveUntil"), std::move(name), std::move(arguments));
}

QCoro::Task<std::any> RecordingNavigation::pushAndRemoveUntilOrNullRoute(QString name,
                                                                         std::any arguments,
                                                                         QString, QStringList)
{
    return recordPush(QStringLiteral("pushAndRemoveUntilOrNull"), std::move(name),
                      std::move(arguments));
}

// Takes its answer from the same queue as the named pushes, so answers must be queued in the
// overall order of pushing. Nothing is added to `pushes`, and the caller must not touch the page
// afterwards.
QCoro::Task<std::any> RecordingNavigation::pushPage(QWidget *page)
{
    calls << QStringLiteral("pushPage") + recordingTakeWidget(page);
    co_return takeFront(pushAnswers);
}

QCoro::Task<std::any> RecordingNavigation::presentPage(QWidget *page)
{
    calls << QStringLiteral("presentPage") + recordingTakeWidget(page);
    co_return takeFront(pushAnswers);
}

void RecordingNavigation::pop(std::any result)
{
    calls << QStringLiteral("pop");
    // Copied here and moved below, so both hold the value. A pop without a result still adds an
    // empty entry, while the popTo calls add none.
    pops.push_back(result);
    lastPopResult = std::move(result);
}

void RecordingNavigation::popToRoot()
{
    calls << QStringLiteral("popToRoot");
}

void RecordingNavigation::popToPath(const QString &name)
{
    calls << QStringLiteral("popToPath ") + name;
}

void RecordingNavigation::popToAnyPath(const QStringList &names)
{
    calls << QStringLiteral("popToAnyPath ") + names.join(u',');
}

void RecordingNavigation::showLoading()
{
    // Shown and hidden are counted apart, so openLoadings() is above zero while a loading is left
    // open and below zero after one hide too many.
    ++loadingsShown;
    calls << QStringLiteral("showLoading");
}

void RecordingNavigation::hideLoading()
{
    ++loadingsHidden;
    calls << QStringLiteral("hideLoading");
}

void RecordingNavigation::showSnackBar(const QString &message, const QColor &,
                                       std::chrono::milliseconds, const QIcon &)
{
    snackBars << message;
    calls << QStringLiteral("snackBar ") + message;
}

void RecordingNavigation::showExceptionDialog(const ErrorValue &error,
                                              const std::optional<QString> &title,
                                              const std::optional<QString> &titleButton,
                                              std::function<void()> onPressed)
{
    // Two texts are kept: the description meant for the user goes into the line and `message`, the
    // error's own text into `error`.
    const QString shown = describeError(error);
    recordDialog({Dialog::Kind::exception, title, shown, titleButton, std::move(onPressed),
                  errorText(error)},
                 QStringLiteral("exceptionDialog ") + shown);
}

QCoro::Task<bool> RecordingNavigation::showConfirmDialog(QString title,
                                                         std::optional<QString> description,
                                                         std::optional<QString> confirmTitle,
                                                         std::optional<QString>,
                                                         std::optional<bool>)
{
    // Both bars are written even when a part is absent: title "Delete" with only the confirm title
    // "Yes" gives "confirm Delete||Yes".
    const QString line = QStringLiteral("confirm ") + title + QLatin1Char('|') +
                         description.value_or(QString()) + QLatin1Char('|') +
                         confirmTitle.value_or(QString());
    // The dialog has no action, so this also empties lastDialogAction; the outcome comes from
    // confirmAnswer alone.
    recordDialog(
        {Dialog::Kind::confirm, title, description.value_or(QString()), confirmTitle, {}, {}},
        line);
    co_return confirmAnswer;
}

void RecordingNavigation::showMessageDialog(const QString &message,
                                            const std::optional<QString> &titleButton,
                                            std::function<void()> onPressed)
{
    recordDialog(
        {Dialog::Kind::message, std::nullopt, message, titleButton, std::move(onPressed), {}},
        QStringLiteral("messageDialog ") + message);
}

void RecordingNavigation::showSimpleAlertDialog(const QString &title, const QString &content,
                                                const QString &buttonText,
                                                std::function<void()> action)
{
    // The line carries only the content; the title and button text are found in `dialogs`.
    recordDialog({Dialog::Kind::alert, title, content, buttonText, std::move(action), {}},
                 QStringLiteral("alert ") + content);
}

QCoro::Task<bool> RecordingNavigation::showDialogPage(QWidget *dialog)
{
    calls << QStringLiteral("dialog") + recordingTakeWidget(dialog);
    co_return dialogPageAnswer;
}

QCoro::Task<std::any> RecordingNavigation::showWidgetDialogValue(QWidget *dialog)
{
    calls << QStringLiteral("widgetDialog") + recordingTakeWidget(dialog);
    co_return takeFront(dialogAnswers);
}

void RecordingNavigation::showAlertActionSheetDailog(std::vector<AlerActionSheetAction> actions,
                                                     AlerActionSheetAction)
{
    // Only the titles are kept, joined as in "actionSheet A,B". The actions are not run, and the
    // cancel action is left out.
    QStringList titles;
    for (const AlerActionSheetAction &action : actions)
        titles << action.title;
    calls << QStringLiteral("actionSheet ") + titles.join(u',');
}

QCoro::Task<std::any> RecordingNavigation::modalBottomPage(QWidget *content)
{
    // The content's object name is not recorded, so sheets look alike in `calls`.
    delete content;
    calls << QStringLiteral("sheet");
    co_return takeFront(sheetAnswers);
}

QCoro::Task<> RecordingNavigation::showSafeAppBottomSheet(QWidget *content)
{
    delete content;
    calls << QStringLiteral("safeSheet");
    co_return;
}

void RecordingNavigation::showMessageBottomSheet(const QString &message,
                                                 const std::optional<QString> &title,
                                                 const std::optional<QString> &titleButton,
                                                 std::function<void()> onPressed)
{
    recordDialog(
        {Dialog::Kind::messageSheet, title, message, titleButton, std::move(onPressed), {}},
        QStringLiteral("messageSheet ") + message);
}

QCoro::Task<std::optional<QDate>> RecordingNavigation::openDatePicker(QDate, QDate,
                                                                      std::optional<QDate>)
{
    // The date limits are ignored, so dateAnswer is returned even outside them; left unset, it
    // stands for a picker closed without a choice.
    calls << QStringLiteral("datePicker");
    co_return dateAnswer;
}

QCoro::Task<std::optional<QTime>> RecordingNavigation::openTimePicker(QDateTime, QDateTime)
{
    calls << QStringLiteral("timePicker");
    co_return timeAnswer;
}

} // namespace tovra::test
