#pragma once

#include "features/community/data/cm_comment_records.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::community {

/// What the report screen names.
struct CmReportTarget
{
    QString ownerId;
    QString postId;
    CmReportType type = CmReportType::post;
    std::optional<QString> commentId;
    std::optional<QString> replyId;
};

/// The reason's text for the report's type as the backend stores it; empty for `none`.
[[nodiscard]] QString reportReasonText(ReportReason reason, CmReportType type);
/// The reason as the report screen shows it, in the app's language.
[[nodiscard]] QString reportReasonLabel(ReportReason reason, CmReportType type);

/// The report screen: one reason, or "Lý do khác" with a text of its own. The report is sent
/// while the screen waits; only once it was received does the screen close and thank the user.
class CmPostReport final : public QWidget
{
    Q_OBJECT

public:
    /// `send` delivers the report (the backend's by default).
    using Sender = std::function<QCoro::Task<>(CmReport)>;
    CmPostReport(CmReportTarget target, NavigationServiceType &navigation, Sender send = {},
                 QWidget *parent = nullptr);

    static constexpr int kMaxOtherLength = 300;

    [[nodiscard]] ReportReason reason() const { return m_reason; }
    void choose(ReportReason reason);
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] QPlainTextEdit *otherField() const { return m_other; }
    [[nodiscard]] RoundedTovraButton *sendButton() const { return m_send; }
    [[nodiscard]] CmReport report() const;
    /// What the send button does.
    void submit();

private:
    void refresh();
    [[nodiscard]] QCoro::Task<> sendReport(CmReport report);

    CmReportTarget m_target;
    NavigationServiceType &m_navigation;
    Sender m_sender;
    ReportReason m_reason = ReportReason::none;
    QList<std::pair<ReportReason, QWidget *>> m_markers;
    QWidget *m_otherBox = nullptr;
    QPlainTextEdit *m_other = nullptr;
    QLabel *m_counter = nullptr;
    RoundedTovraButton *m_send = nullptr;
    bool m_sending = false;
};

/// The thanks sheet after a report was received.
class BottomReportSuccess final : public QWidget
{
    Q_OBJECT

public:
    explicit BottomReportSuccess(CmReportType type, QWidget *parent = nullptr);

    [[nodiscard]] static QString message(CmReportType type);
};

} // namespace tovra::community
