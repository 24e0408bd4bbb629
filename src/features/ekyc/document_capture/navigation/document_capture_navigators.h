#pragma once

#include "core/bases/core_navigator.h"

#include <QString>

#include <any>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

// The capture screens arrive later; until then their routes show the route table's
// "No path for " page.

class TakeDocumentNavigator : public CoreNavigator<std::any>
{};

class DocumentInformationNavigator : public CoreNavigator<std::any>
{};

class DetectFaceNavigator : public CoreNavigator<std::any>
{};

/// Pushes `route` with the start argument.
class DocumentCaptureRouteNavigator
{
public:
    DocumentCaptureRouteNavigator(NavigationServiceType &navigation, QString route)
        : m_navigation(navigation), m_route(std::move(route))
    {}

protected:
    void open(std::optional<std::any> argument);

private:
    NavigationServiceType &m_navigation;
    QString m_route;
};

class TakeDocumentNavigatorImpl final : public TakeDocumentNavigator,
                                        private DocumentCaptureRouteNavigator
{
public:
    explicit TakeDocumentNavigatorImpl(NavigationServiceType &navigation);
    void start(std::optional<std::any> argument = {}) override { open(std::move(argument)); }
};

class DocumentInformationNavigatorImpl final : public DocumentInformationNavigator,
                                               private DocumentCaptureRouteNavigator
{
public:
    explicit DocumentInformationNavigatorImpl(NavigationServiceType &navigation);
    void start(std::optional<std::any> argument = {}) override { open(std::move(argument)); }
};

class DetectFaceNavigatorImpl final : public DetectFaceNavigator,
                                      private DocumentCaptureRouteNavigator
{
public:
    explicit DetectFaceNavigatorImpl(NavigationServiceType &navigation);
    void start(std::optional<std::any> argument = {}) override { open(std::move(argument)); }
};

} // namespace tovra::ekyc
