#include "sandbox_context.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tovra::sandbox::test {
namespace {

struct Engine
{
    int id = 0;
};
struct Books
{
    int id = 0;
};

// Parts are kept by their type, each apart; one removed or never set is found as none, and
// asked for outright it fails with its type's name instead of handing out a null.
TEST(SandboxContextParts, KeptByTypeAndMissingOnesNamed)
{
    SandboxContext context;
    Engine engine{1};
    Books books{2};
    EXPECT_EQ(context.findPart<Engine>(), nullptr);

    context.setPart(&engine);
    EXPECT_EQ(context.findPart<Engine>(), &engine);
    EXPECT_EQ(&context.part<Engine>(), &engine);
    EXPECT_EQ(context.findPart<Books>(), nullptr);

    context.setPart(&books);
    EXPECT_EQ(context.part<Books>().id, 2);
    EXPECT_EQ(context.part<Engine>().id, 1);

    context.setPart<Engine>(nullptr);
    EXPECT_EQ(context.findPart<Engine>(), nullptr);
    EXPECT_EQ(&context.part<Books>(), &books);
    try {
        (void)context.part<Engine>();
        FAIL() << "a missing part was handed out";
    } catch (const std::logic_error &e) {
        EXPECT_NE(std::string(e.what()).find("tovra::sandbox::test::(anonymous namespace)::Engine"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace tovra::sandbox::test
