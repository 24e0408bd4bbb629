#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::test {

/// A mail as the mailbox page shows it.
struct JourneyMail
{
    QString to;
    QString subject;
    /// The code the mail carries, as the page shows it; empty when it carries none.
    QString code;
    QString body;
};

/// The sandbox as `scripts/run` starts it: its own executable as a child process on a free port,
/// a data folder of its own, no test controls. Throws when it does not start.
class JourneySandbox
{
public:
    /// `clockStartMs`: where the sandbox clock starts (milliseconds since the epoch); none: now.
    explicit JourneySandbox(std::optional<qint64> clockStartMs = std::nullopt);
    ~JourneySandbox();
    JourneySandbox(const JourneySandbox &) = delete;
    JourneySandbox &operator=(const JourneySandbox &) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] quint16 ntpPort() const { return m_ntpPort; }
    [[nodiscard]] QString baseUrl() const;
    [[nodiscard]] QString dataFolder() const { return m_data.path(); }

    /// The mailbox page at "/mailbox", as a browser would fetch it.
    [[nodiscard]] QString mailboxPage() const;
    /// The mails the page lists for `email`, newest first.
    [[nodiscard]] QList<JourneyMail> mailsTo(const QString &email) const;
    /// Waits up to ten seconds for a mail to `email` beyond the first `seen` ones; its code.
    [[nodiscard]] QString waitForNewCode(const QString &email, int seen) const;

    /// What the backend answers `email` for GET `path` under "/api/", as the user's own client
    /// reads it: signed in with the password, the envelope's "data". Throws on a refusal.
    [[nodiscard]] nlohmann::ordered_json backendData(const QString &email, const QString &password,
                                                     const QString &path) const;
    /// The documents of `email`'s own collection `path` ("users/<uid>/watch_list"), as the
    /// user's own client lists them: the answer's "documents" (none when empty).
    [[nodiscard]] nlohmann::ordered_json
    userDocuments(const QString &email, const QString &password, const QString &path) const;

    /// What the sandbox wrote to its output and error streams so far.
    [[nodiscard]] QString log();

private:
    /// The answer to GET `absolutePath`, signed in as `email`; throws unless it is 200.
    [[nodiscard]] nlohmann::ordered_json userGet(const QString &email, const QString &password,
                                                 const QString &absolutePath) const;

    QTemporaryDir m_data;
    QProcess m_process;
    QByteArray m_log;
    quint16 m_port = 0;
    quint16 m_ntpPort = 0;
};

} // namespace tovra::test
