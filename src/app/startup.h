#pragma once
// The start-up steps that come before any window: command-line options, removal of the
// previous run's scratch folder, the configuration chooser and the settings. Each failure is
// shown through the context's Prompt; the caller ends the program on false.
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/app_context.h"

namespace dvk {

inline constexpr const char* kNoSettingsFile =
    "Не найден файл конфигурации! Переустановите программу или произведите настройку вручную!";

// Offered while the user has no configuration at all: makes one and returns its name, or ""
// when the user declines (start-up then ends without a message).
using FirstStart = std::function<std::string()>;

// The program's shipped data (demo catalog, demo orders, report templates): <prefix>/share/
// dorvani beside an installed program, else the source tree's data folder of a build.
std::filesystem::path FindShippedData(const std::filesystem::path& programDir);

// params are the parameters after the program name; scratchBase is where the run's scratch
// folder goes when the configuration names none. On true ctx.options, ctx.documents,
// ctx.paths and ctx.setup are filled. On false ctx.setup is empty and ctx.paths holds only what
// the process end records (SaveLastTempDir).
// A configuration made by firstStart is opened without the chooser. The Demo configuration
// gains the shipped report templates it lacks (one made by an older version had none).
bool PrepareRun(AppContext& ctx, const std::vector<std::string>& params, std::mt19937& random,
                const std::filesystem::path& scratchBase, const FirstStart& firstStart = {});

}  // namespace dvk
