// sketch: the sketch of one position of an order file, with its dimension rows, as a PNG or
// SVG picture, with the workshop's marking under it on request. Drawing text needs a Qt
// application; the tool makes one for this command only.
#include <algorithm>
#include <cctype>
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
    bool title = false;
};

// Digits only, without their leading zeros; empty for anything else.
std::string PositionNumber(const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return {};
    const size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
}

// The position as written in the order (any letter case) or, failing that, by its number
// whatever the leading zeros ("1" finds "001").
const TdvkConstruction* FindPosition(const TdvkOrder& order, const std::string& posNo) {
    if (const TdvkConstruction* exact = order.FindByPosNo(posNo)) return exact;
    const std::string number = PositionNumber(posNo);
    if (number.empty()) return nullptr;
    for (int i = 0; i < order.Count(); ++i)
        if (PositionNumber(order.Items(i).PosNo) == number) return &order.Items(i);
    return nullptr;
}

// How workshops mark a drawing: "Заказ 1418/25, позиция 004, 1000 × 1000 мм".
QString Marking(const TdvkOrder& order, const TdvkConstruction& position) {
    const SizeMm size = position.GetSize();
    return QString::fromStdString("Заказ " + order.OrderNo + ", позиция " + position.PosNo + ", " +
                                  std::to_string(size.Width) + " × " + std::to_string(size.Height) +
                                  " мм");
}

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
    const TdvkConstruction* position = FindPosition(order, options.position);
    if (!position) {
        std::cerr << "В заказе \"" << options.order << "\" нет позиции с номером \""
                  << options.position << "\"\n";
        return 1;
    }
    OffscreenGuiApp app;
    SaveSketch(*position, options.out, size, options.title ? Marking(order, *position) : QString());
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
    cmd->add_option("--position", options->position,
                    "Номер позиции, как в заказе или числом (1 найдёт 001)")
        ->required();
    cmd->add_option("--out", options->out, "Файл эскиза: .svg или .png")->required();
    cmd->add_option("--width", options->width, "Ширина эскиза в точках (по умолчанию 800)");
    cmd->add_option("--height", options->height, "Высота эскиза в точках (по умолчанию 600)");
    cmd->add_flag("--title", options->title,
                  "Подписать под эскизом номер заказа, позицию и размер изделия");
    cmd->callback([&run, options] { run = [options] { return RunSketch(*options); }; });
}

}  // namespace dvk::cli
