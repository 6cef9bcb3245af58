// sketch: the sketch of one position of an order file, with its dimension rows, as a PNG or
// SVG picture. Drawing text needs a Qt application; the tool makes one for this command only.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/commands.h"
#include "cli/json_values.h"
#include "common/console_prompt.h"
#include "common/datetime.h"
#include "common/error.h"
#include "common/file_io.h"
#include "documents/order.h"
#include "draw/offscreen_gui_app.h"
#include "draw/sketch_file.h"

namespace dvk::cli {
namespace {

struct SketchOptions {
    std::string order;
    std::string position;
    std::string out;
    int width = 800;
    int height = 600;
};

int RunSketch(const SketchOptions& options) {
    const QSize size(options.width, options.height);
    if (const auto fault = SketchFileFault(options.out, size)) {
        std::cerr << *fault << '\n';
        return 2;
    }
    ConsolePrompt prompt(std::cerr);
    SystemClock clock;
    TdvkOrder order(prompt, clock);
    if (!order.LoadFromFile(options.order)) return 1;  // the load has shown why
    const TdvkConstruction* position = order.FindByPosNo(options.position);
    if (!position) {
        std::cerr << "В заказе \"" << options.order << "\" нет позиции с номером \""
                  << options.position << "\"\n";
        return 1;
    }
    OffscreenGuiApp app;
    SaveSketch(*position, options.out, size);
    nlohmann::json result = {{"out", options.out},
                             {"posNo", position->PosNo},
                             {"width", options.width},
                             {"height", options.height}};
    PrintJson(std::cout, result, -1);
    return 0;
}

}  // namespace

void AddSketchCommand(CLI::App& app, Runner& run) {
    auto options = std::make_shared<SketchOptions>();
    CLI::App* cmd = app.add_subcommand("sketch", "Эскиз позиции заказа с размерами (PNG или SVG)");
    cmd->add_option("--order", options->order, "Файл заказа")->required();
    cmd->add_option("--position", options->position, "Номер позиции")->required();
    cmd->add_option("--out", options->out, "Файл эскиза: .svg или .png")->required();
    cmd->add_option("--width", options->width, "Ширина эскиза в точках (по умолчанию 800)");
    cmd->add_option("--height", options->height, "Высота эскиза в точках (по умолчанию 600)");
    cmd->callback([&run, options] { run = [options] { return RunSketch(*options); }; });
}

}  // namespace dvk::cli
