#pragma once

#include "widgets/navigation/navigation_service_type.h"

#include <QStringList>

#include <any>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tovra::test {

/// A navigation service that shows nothing: it writes one line per call into `calls` ("push
/// <route>", "pop", "showLoading", "exceptionDialog <text>", …), keeps what each call carried, and
/// answers awaited calls from scripted values. Pages, dialogs and sheets handed to it are deleted
/// at once.
class RecordingNavigation : public NavigationServiceType
{
public:
    /// A named push: kind is "push", "replace", "pushAndRemoveUntil" or "pushAndRemoveUntilOrNull".
    struct Push
    {
        QString kind;
        QString name;
        std::any argument;
    };

    /// A dialog or a message sheet with the texts and the button action it was shown with.
    struct Dialog
    {
        enum class Kind { exception, confirm, message, alert, messageSheet };
        Kind kind = Kind::message;
        std::optional<QString> title;
        /// The text shown; for exception dialogs the description the user reads.
        QString message;
        std::optional<QString> button;
        std::function<void()> action;
        /// For exception dialogs: the error's own text (what() or the plain value).
        QString error;
    };

    RecordingNavigation() = default;
    /// Writes the lines into `journal`, shared with other fakes so a test can check their order.
    explicit RecordingNavigation(QStringList &journal) : calls(journal) {}
    RecordingNavigation(const RecordingNavigation &) = delete;
    RecordingNavigation &operator=(const RecordingNavigation &) = delete;

private:
    QStringList m_ownCalls;

public:
    QStringList &calls = m_ownCalls;

    /// Named push lines carry the argument too ("push /onboarding true", "push login -").
    bool linesShowArguments = false;

    std::vector<Push> pushes;
    std::vector<std::any> pops;
    std::any lastPopResult;
    // Deques: a dialog's action may show the next one while it runs.
    std::deque<Dialog> dialogs;
    /// Message bottom sheets (showMessageBottomSheet), in the order shown.
    std::deque<Dialog> sheets;
    QStringList snackBars;
    int loadingsShown = 0;
    int loadingsHidden = 0;
    /// The action and button of the last dialog or message sheet shown; the action may be
    /// called straight from here even when it shows another dialog.
    std::function<void()> lastDialogAction;
    std::optional<QString> lastDialogButton;

    // Scripted answers; an empty queue answers "closed without a value".
    bool confirmAnswer = false;
    bool dialogPageAnswer = false;
    std::deque<std::any> pushAnswers;
    std::deque<std::any> sheetAnswers;
    std::deque<std::any> dialogAnswers;
    std::optional<QDate> dateAnswer;
    std::optional<QTime> timeAnswer;

    [[nodiscard]] int openLoadings() const { return loadingsShown - loadingsHidden; }
    /// The last dialog of `kind`, or null.
    [[nodiscard]] const Dialog *lastDialog(Dialog::Kind kind) const;
    /// "-" for none, true/false, "text" in quotes, numbers; "?" for other types.
    [[nodiscard]] static QString argumentText(const std::any &argument);
    /// The error's own text: what() of an exception, or the plain value.
    [[nodiscard]] static QString errorText(const ErrorValue &error);

    // Named pushes from tests and links alike; typed pushes arrive here too.
    QCoro::Task<std::any> pushRoute(QString name, std::any arguments) override;
    QCoro::Task<std::any> pushReplacementRoute(QString name, std::any arguments) override;
    QCoro::Task<std::any> pushAndRemoveUntilRoute(QString name, std::any arguments,
                                                  std::optional<QString> routeEnd) override;
    QCoro::Task<std::any> pushAndRemoveUntilOrNullRoute(QString name, std::any arguments,
                                                        QString endRouteName,
                                                        QStringList routeNames) override;

    QCoro::Task<std::any> pushPage(QWidget *page) override;
    QCoro::Task<std::any> presentPage(QWidget *page) override;
    void pop(std::any result = {}) override;
    void popToRoot() override;
    void popToPath(const QString &name) override;
    void popToAnyPath(const QStringList &names) override;
    void showLoading() override;
    void hideLoading() override;
    void showSnackBar(const QString &message, const QColor &backgroundColor = QColor(0xFF27AE60),
                      std::chrono::milliseconds duration = std::chrono::seconds(1),
                      const QIcon &icon = QIcon()) override;
    void showExceptionDialog(const ErrorValue &error,
                             const std::optional<QString> &title = std::nullopt,
                             const std::optional<QString> &titleButton = std::nullopt,
                             std::function<void()> onPressed = {}) override;
    QCoro::Task<bool>
    showConfirmDialog(QString title, std::optional<QString> description = std::nullopt,
                      std::optional<QString> confirmTitle = std::nullopt,
                      std::optional<QString> cancelTitle = std::nullopt,
                      std::optional<bool> isDestructiveConfirmAction = std::nullopt) override;
    void showMessageDialog(const QString &message,
                           const std::optional<QString> &titleButton = std::nullopt,
                           std::function<void()> onPressed = {}) override;
    void showSimpleAlertDialog(const QString &title, const QString &content,
                               const QString &buttonText, std::function<void()> action) override;
    QCoro::Task<bool> showDialogPage(QWidget *dialog) override;
    QCoro::Task<std::any> showWidgetDialogValue(QWidget *dialog) override;
    void showAlertActionSheetDailog(std::vector<AlerActionSheetAction> actions,
                                    AlerActionSheetAction cancelAction) override;
    QCoro::Task<std::any> modalBottomPage(QWidget *content) override;
    QCoro::Task<> showSafeAppBottomSheet(QWidget *content) override;
    void showMessageBottomSheet(const QString &message,
                                const std::optional<QString> &title = std::nullopt,
                                const std::optional<QString> &titleButton = std::nullopt,
                                std::function<void()> onPressed = {}) override;
    QCoro::Task<std::optional<QDate>>
    openDatePicker(QDate initialDate, QDate lastDate,
                   std::optional<QDate> minimumDate = std::nullopt) override;
    QCoro::Task<std::optional<QTime>> openTimePicker(QDateTime initialTime,
                                                     QDateTime earliest) override;

private:
    QCoro::Task<std::any> recordPush(QString kind, QString name, std::any argument);
    void recordDialog(Dialog dialog, const QString &line);
    static std::any takeFront(std::deque<std::any> &answers);
};

} // namespace tovra::test
