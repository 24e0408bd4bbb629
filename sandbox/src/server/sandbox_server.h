#pragma once

#include "sandbox_options.h"

#include <QString>

#include <memory>

namespace tovra::sandbox {

class SandboxMarket;

/// The local stand-in for the backend, identity service, document database and file storage.
/// Runs on the caller's event loop.
class SandboxServer
{
public:
    explicit SandboxServer(SandboxOptions options);
    ~SandboxServer();
    SandboxServer(const SandboxServer &) = delete;
    SandboxServer &operator=(const SandboxServer &) = delete;

    /// Opens the data folder and starts listening; false (with `errorString()`) on failure.
    bool start();
    void stop();

    [[nodiscard]] quint16 port() const;
    [[nodiscard]] quint16 ntpPort() const;
    /// "http://127.0.0.1:<port>"
    [[nodiscard]] QString baseUrl() const;
    [[nodiscard]] QString errorString() const;
    /// The market while the server runs, else nullptr: benchmarks step it in-process.
    [[nodiscard]] SandboxMarket *market() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tovra::sandbox
