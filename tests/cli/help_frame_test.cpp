// The tool's help and its usage errors speak Russian like the rest of it, the parser's own
// texts included, and the help keeps its columns with Russian type names.
#include <gtest/gtest.h>

#include "cli/run_cli.h"

namespace dvk {
namespace {

TEST(HelpFrame, HelpAndUsageErrorsAreRussian) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    } cases[] = {
        {{}, 2, "", "Укажите команду\nПодробнее: --help\n"},
        {{"--help"}, 0, "Использование: dorvani-cli [ПАРАМЕТРЫ] КОМАНДА", ""},
        {{"dump"}, 2, "", "Не указан обязательный параметр FILE"},
        {{"dump", "a.dfo370", "b"}, 2, "", "Лишний параметр: b"},
        {{"sketch", "--help"}, 0, "  --width ЧИСЛО               Ширина эскиза", ""},
    };
    for (const Case& c : cases) {
        const auto r = RunCli(c.args);
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        for (const char* english : {"Usage", "Options", "Subcommands", "required", "Run with"})
            EXPECT_EQ((r.out + r.err).find(english), std::string::npos) << english;
    }
}

}  // namespace
}  // namespace dvk
