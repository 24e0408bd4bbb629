#pragma once

namespace tovra {
class NavigationServiceType;
}

namespace tovra::support_chat {

class SupportChatNavigator
{
public:
    virtual ~SupportChatNavigator() = default;
    /// Starts the client's initialisation with the channel key (a failure is recorded, not
    /// shown) and opens the chat window at once, whatever the outcome.
    virtual void toChatWithTovra() = 0;
};

class SupportChatNavigatorImpl final : public SupportChatNavigator
{
public:
    explicit SupportChatNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation)
    {}

    void toChatWithTovra() override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::support_chat
