#pragma once

#include <QCoroTask>

#include <memory>

namespace tovra {

/// The platform's store-review prompt.
class StoreReviewClient
{
public:
    virtual ~StoreReviewClient() = default;

    [[nodiscard]] virtual QCoro::Task<bool> isAvailable() = 0;
    /// Shows the prompt; not waited for.
    virtual void requestReview() = 0;
};

/// The desktop has no store-review prompt: never available.
class DesktopStoreReviewClient final : public StoreReviewClient
{
public:
    [[nodiscard]] QCoro::Task<bool> isAvailable() override;
    void requestReview() override {}
};

/// Asks for a store review at most once in five days; the time of the last prompt is kept in
/// the preferences.
class InAppReviewService
{
public:
    explicit InAppReviewService(std::unique_ptr<StoreReviewClient> client);

    /// The application's instance, over the desktop client, created on first use.
    [[nodiscard]] static InAppReviewService &share();

    /// Waits 3 seconds, then prompts unless the last prompt is fewer than 5 whole days old.
    [[nodiscard]] QCoro::Task<> requestReview();

    static constexpr int kDaysBetweenPrompts = 5;
    static constexpr int kDelayMs = 3000;

private:
    std::unique_ptr<StoreReviewClient> m_client;
};

} // namespace tovra
