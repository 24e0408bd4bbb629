#pragma once

#include <QString>

#include <vector>

namespace tovra::sandbox {

struct SandboxMail;

/// Keeps `mail` as a file of its own under "mail/" in `dataDir`: header lines (To, Subject, Date,
/// Code), a blank line, then the body. A person reads the codes there or on the mailbox page.
void keepMailFile(const QString &dataDir, const SandboxMail &mail);

/// Every mail kept under "mail/" in `dataDir`, newest first.
[[nodiscard]] std::vector<SandboxMail> readMailFiles(const QString &dataDir);

} // namespace tovra::sandbox
