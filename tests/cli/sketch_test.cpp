// sketch: a position of an order file drawn into a PNG or SVG file by the built tool.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "common/datetime.h"
#include "common/file_io.h"
#include "documents/order.h"
#include "run_cli.h"
#include "support/recording_prompt.h"
#include "support/sketch_positions.h"
#include "support/temp_folder.h"

namespace dvk {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// Width and height from a PNG's header chunk; (0, 0) when the bytes are no PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::string& bytes) {
    // Only the letters at offsets 1 to 3 of the signature and the first chunk's type at 12 to 15
    // are checked. At least 24 bytes are needed because width and height are the 4-byte fields at
    // offsets 16 and 20.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // Reads four bytes most significant first. The cast to unsigned char keeps bytes of 0x80 and
    // up from sign-extending, so 00 00 02 80 gives 640.
    const auto be32 = [&bytes](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// Each test starts with a fresh temporary folder holding order 77, saved with two positions, "Б1"
// and "002", which the tests look up.
class SketchCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingPrompt prompt;
        FixedClock clock(MakeDate(2024, 3, 1));
        TdvkOrder order(prompt, clock);
        order.OrderNo = "77";
        TdvkConstruction& stulp = order.Add();
        stulp.PosNo = "Б1";
        stulp.BuildContour(
            {.Width = 1200, .Height = 1400, .Kind = ShapeKind::TwoRightMain, .HX = 500, .HY = 700},
            0);
        test::OpenAt(*stulp.Flugel2, 2, {{0, 2}, {1, 3}});
        TdvkConstruction& arch = order.Add();
        arch.PosNo = "002";
        arch.BuildContour({.Width = 1000,
                           .Height = 1500,
                           .Kind = ShapeKind::Arch,
                           .HX = 300,
                           .R1 = 566.6667f,
                           .R2 = 566.6667f},
                          0);
        // ASSERT in SetUp stops the test before its body if the order file cannot be saved.
        ASSERT_TRUE(order.SaveToFile(orderFile));
    }
    std::string Out(const char* name) const { return (folder.Path() / name).string(); }

    test::TempFolder folder;
    // Members initialize in declaration order, and this initializer calls folder.Path(), so folder
    // must stay declared above it.
    const std::string orderFile = (folder.Path() / "77.dfo370").string();
};

TEST_F(SketchCliTest, DrawsThePositionAsPngOrSvg) {
    // Position numbers are found whatever their letter case.
    auto r = RunCli({"sketch", "--order", orderFile, "--position", "б1", "--out", Out("b1.png"),
                     "--width", "640", "--height", "480"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "") << "nothing but the result is printed";
    EXPECT_EQ(PngSize(ReadWholeFile(Out("b1.png"))), std::make_pair(640u, 480u));
    // The result on stdout is JSON. posNo gives the position as stored, in upper case, not as it
    // was typed.
    const auto printed = nlohmann::json::parse(r.out);
    EXPECT_EQ(printed["posNo"], "Б1");
    EXPECT_EQ(printed["out"], Out("b1.png"));

    // The upper-case extension still picks SVG, and with no --width or --height the default size
    // applies.
    r = RunCli({"sketch", "--order", orderFile, "--position", "002", "--out", Out("arch.SVG")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string svg = ReadWholeFile(Out("arch.SVG"));
    EXPECT_THAT(svg, HasSubstr("viewBox=\"0 0 800 600\"")) << "800 x 600 unless told";
    EXPECT_THAT(svg, HasSubstr(">300<")) << "the arch's rise is dimensioned";
    EXPECT_THAT(svg, HasSubstr("</svg>"));
}

// A position is found as written or by its number; --title marks the drawing under it with the
// order, the position and its size, inside the picture.
TEST_F(SketchCliTest, FindsThePositionByNumberAndMarksTheDrawing) {
    struct Case {
        const char* position;
        const char* found;
    };
    // "2" and "0002" both find "002": a numeric request matches the position's number whatever its
    // leading zeros.
    for (const Case c : {Case{"002", "002"}, Case{"2", "002"}, Case{"0002", "002"}}) {
        SCOPED_TRACE(c.position);
        // Every pass writes the same a.svg, so each check reads the file that pass just wrote.
        const auto r = RunCli({"sketch", "--order", orderFile, "--position", c.position, "--out",
                               Out("a.svg"), "--title"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["posNo"], c.found);
        const std::string svg = ReadWholeFile(Out("a.svg"));
        // The title uses the stored position number and the position's width × height, whichever
        // spelling found it.
        EXPECT_THAT(svg, HasSubstr("Заказ 77, позиция 002, 1000 × 1500 мм"));
        // The title fits inside the default 800 × 600 picture instead of enlarging it.
        EXPECT_THAT(svg, HasSubstr("viewBox=\"0 0 800 600\""));
    }
    const auto r =
        RunCli({"sketch", "--order", orderFile, "--position", "Б1", "--out", Out("b.svg")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(ReadWholeFile(Out("b.svg")), Not(HasSubstr("Заказ 77"))) << "no title unasked";
}

TEST_F(SketchCliTest, FaultsWriteNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    // Exit code 1 marks a lookup or file failure and 2 a bad argument. "1" does not find "Б1"
    // because that number holds a letter.
    const Case cases[] = {
        {"unknown position",
         {"--position", "003", "--out", Out("x.png")},
         1,
         "нет позиции с номером \"003\""},
        {"no such number",
         {"--position", "3", "--out", Out("x.png")},
         1,
         "нет позиции с номером \"3\""},
        {"a number never matches letters",
         {"--position", "1", "--out", Out("x.png")},
         1,
         "нет позиции с номером \"1\""},
        {"unknown format",
         {"--position", "002", "--out", Out("x.jpg")},
         2,
         "расширением: .svg или .png"},
        {"too small",
         {"--position", "002", "--out", Out("x.png"), "--width", "10"},
         2,
         "Размер эскиза должен быть от 50 до 10000"},
        {"no order file",
         {"--order", Out("none.dfo370"), "--position", "002", "--out", Out("x.png")},
         1,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"sketch"};
        // Cases that name their own order file get no default --order prepended.
        if (c.args[0] != "--order") args.insert(args.end(), {"--order", orderFile});
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        // The missing-file case expects an empty message, which any text contains, so the next
        // check still demands some text on stderr.
        EXPECT_THAT(r.err, HasSubstr(c.message));
        EXPECT_FALSE(r.err.empty());
        // Every case shares these two names, so an output left behind by any failing run would
        // show up here.
        EXPECT_FALSE(fs::exists(Out("x.png")));
        EXPECT_FALSE(fs::exists(Out("x.jpg")));
    }
}

}  // namespace
}  // namespace dvk
