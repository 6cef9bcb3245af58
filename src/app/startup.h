#pragma once
// The start-up steps that come before any window: command-line options, removal of the
// previous run's scratch folder, the configuration chooser and the settings. Each failure is
// shown through the context's Prompt; the caller ends the program on false.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/app_context.h"

namespace dvk {

inline constexpr const char* kNoSettingsFile =
    "Не найден файл конфигурации! Переустановите программу или произведите настройку вручную!";

// params are the parameters after the program name; scratchBase is where the run's scratch
// folder goes when the configuration names none. On true ctx.options, ctx.documents,
// ctx.paths and ctx.setup are filled. On false ctx.setup is empty and ctx.paths holds only what
// the process end records (SaveLastTempDir).
bool PrepareRun(AppContext& ctx, const std::vector<std::string>& params, std::mt19937& random,
                const std::filesystem::path& scratchBase);

}  // namespace dvk
