#pragma once

#include "support/http_capture_server.h"

namespace tovra::authentication::test {

using AuthCapturedRequest = ::tovra::test::HttpCaptureServer::Request;
/// Answers every request with `answer`; the auth tests start from a custom token.
class AuthCaptureServer final : public ::tovra::test::HttpCaptureServer
{
public:
    AuthCaptureServer() { answer = R"({"status":200,"data":"custom-token","message":"OK"})"; }
};

} // namespace tovra::authentication::test
